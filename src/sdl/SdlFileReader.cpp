/*
 * Reads a file into a string, up to a byte limit, or finds its size, opening and closing an SDL
 * stream within each call.
 */
#include "sdl/SdlFileReader.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/ContentFiles.h"

namespace rl {

bool SdlFileReader::Read(const std::string& path, std::string& out, std::size_t limit) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) return false;
  // Cleared only once the file is open, so a failed open leaves the caller's text as it was.
  out.clear();
  char chunk[16384];
  while (out.size() < limit) {
    // With a limit of 20000 the passes ask for 16384, then 3616 bytes, so the limit is never
    // passed.
    const std::size_t want = std::min(sizeof chunk, limit - out.size());
    const std::size_t got = SDL_RWread(file, chunk, 1, want);
    out.append(chunk, got);
    if (got < want) break;
  }
  SDL_RWclose(file);
  return true;
}

std::optional<std::uint64_t> SdlFileReader::SizeOf(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  const Sint64 size = SDL_RWsize(file);
  SDL_RWclose(file);
  // A negative size means unknown; cast to unsigned it would look enormous.
  if (size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(size);
}

void SdlFileReader::Install() {
  ContentFiles::SetReader(&SdlFileReader::Read, &SdlFileReader::SizeOf);
}

}  // namespace rl
