/*
 * Reads files and their sizes through the installed functions, or through std::ifstream where none
 * is installed. Reader and sizer are checked separately, so one may be replaced without the other.
 */
#include "engine/core/ContentFiles.h"

#include <fstream>
#include <utility>

namespace rl {
namespace {

bool ReadWithStream(const std::string& path, std::string& out, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.clear();
  char chunk[16384];
  // With a limit of 0 nothing is read and a file that opens still gives true, which Exists relies
  // on.
  while (out.size() < limit && in) {
    const std::size_t want = std::min(sizeof chunk, limit - out.size());
    in.read(chunk, static_cast<std::streamsize>(want));
    // The last chunk is usually short. Reaching the end sets the eof and fail bits but not bad, so
    // a file shorter than the limit still succeeds.
    out.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return !in.bad();
}

ContentFiles::Reader& Installed() {
  static ContentFiles::Reader reader;
  return reader;
}

ContentFiles::Sizer& InstalledSizer() {
  static ContentFiles::Sizer sizer;
  return sizer;
}

}  // namespace

bool ContentFiles::Read(const std::string& path, std::string& out, std::size_t limit) {
  if (Installed()) return Installed()(path, out, limit);
  return ReadWithStream(path, out, limit);
}

std::optional<std::uint64_t> ContentFiles::SizeOf(const std::string& path) {
  if (InstalledSizer()) return InstalledSizer()(path);
  // Opened at the end, so the position is the size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff end = in.tellg();
  if (end < 0) return std::nullopt;
  return static_cast<std::uint64_t>(end);
}

bool ContentFiles::Exists(const std::string& path) {
  std::string ignored;
  return Read(path, ignored, 0);
}

void ContentFiles::SetReader(Reader reader, Sizer sizer) {
  Installed() = std::move(reader);
  InstalledSizer() = std::move(sizer);
}

}  // namespace rl
