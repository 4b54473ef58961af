/*
 * Writes pictures, sounds and model bytes as files under one root folder and lists what was saved.
 * Pictures pass through a temporary SDL surface, either to a file or into memory for embedding
 * elsewhere. Each save resolves its path first, then writes and checks the result, and records the
 * asset last, so a failed write throws WriteError and leaves no entry. The mutex guards just the
 * list, so file work can overlap between threads.
 */
#include "AssetWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>

#include "WavFile.h"

namespace rl::assetgen {
namespace {

// Rounds to nearest instead of truncating: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Straight RGBA bytes, as PNG stores them.
void CopyPixels(const Canvas& canvas, SDL_Surface* surface) {
  auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < canvas.Height(); ++y) {
    // Rows are stepped by pitch, since SDL may pad a row beyond four bytes per pixel.
    std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < canvas.Width(); ++x) {
      const Rgba c = canvas.StraightAt(x, y);
      // The zero tests below use the rounded byte, so a faint alpha such as 0.001, which rounds to
      // 0, also drops its colour.
      const std::uint8_t a = ToByte(c.a);
      row[4 * x + 0] = a == 0 ? 0 : ToByte(c.r);
      row[4 * x + 1] = a == 0 ? 0 : ToByte(c.g);
      row[4 * x + 2] = a == 0 ? 0 : ToByte(c.b);
      row[4 * x + 3] = a;
    }
  }
}

// The caller owns the surface and must release it with SDL_FreeSurface.
SDL_Surface* SurfaceOf(const Canvas& canvas) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, canvas.Width(), canvas.Height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) throw WriteError(std::string("cannot make a surface: ") + SDL_GetError());
  CopyPixels(canvas, surface);
  return surface;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Canvas& canvas) {
  SDL_Surface* surface = SurfaceOf(canvas);
  // Stored-size bound: a PNG of raw rows never grows past this much.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(canvas.Width() * 4 + 1) * canvas.Height() * 2 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  const int result = rw != nullptr ? IMG_SavePNG_RW(surface, rw, 0) : -1;
  // The write position after encoding is the PNG's length, so it has to be read before the stream
  // is closed.
  const Sint64 size = rw != nullptr ? SDL_RWtell(rw) : -1;
  if (rw != nullptr) SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  if (result != 0 || size <= 0) throw WriteError(std::string("cannot encode a picture: ") + IMG_GetError());
  bytes.resize(static_cast<std::size_t>(size));
  return bytes;
}

void AssetWriter::Prepare() const {
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (error) throw WriteError("cannot create output folder " + root_.string() + ": " + error.message());
  const std::filesystem::path probe = root_ / ".write-test";
  {
    // The inner scope closes the probe before it is removed; Windows refuses to delete a file that
    // is still open.
    std::ofstream file(probe, std::ios::binary);
    if (!file || !(file << "ok") || !file.flush()) {
      throw WriteError("output folder " + root_.string() + " is not writable");
    }
  }
  std::filesystem::remove(probe, error);
}

// A name may contain folders: "fps/scope.png" creates fps under the root. A folder that already
// exists is not an error.
std::filesystem::path AssetWriter::PathFor(const std::string& name) const {
  std::filesystem::path path = root_ / name;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) throw WriteError("cannot create folder " + path.parent_path().string() + ": " + error.message());
  return path;
}

void AssetWriter::Record(const std::string& name, std::string shape) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(root_ / name, error);
  const std::lock_guard<std::mutex> lock(mutex_);
  // A size that cannot be read is listed as 0, because the asset itself is already saved.
  written_.push_back({name, std::move(shape), error ? 0 : bytes});
}

std::vector<WrittenAsset> AssetWriter::Written() const {
  std::vector<WrittenAsset> all;
  {
    // Copies under the lock and sorts after releasing it, so savers wait for the copy alone.
    const std::lock_guard<std::mutex> lock(mutex_);
    all = written_;
  }
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return all;
}

void AssetWriter::SavePng(const std::string& name, const Canvas& canvas) {
  // Resolved before the surface exists, so a throw here leaks nothing.
  const std::filesystem::path path = PathFor(name + ".png");
  SDL_Surface* surface = SurfaceOf(canvas);
  const int result = IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  if (result != 0) throw WriteError("cannot write " + path.string() + ": " + IMG_GetError());
  Record(name + ".png", std::to_string(canvas.Width()) + "x" + std::to_string(canvas.Height()));
}

void AssetWriter::SaveWav(const std::string& name, const Sound& sound) {
  const std::filesystem::path path = PathFor(name + ".wav");
  const std::vector<std::uint8_t> bytes = EncodeWav(sound);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state, so this one check covers those as
  // well. The flush must also precede Record, which reads the file size while the stream is still
  // open.
  if (!file.flush()) throw WriteError("cannot write " + path.string());
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", static_cast<double>(sound.Seconds()));
  Record(name + ".wav", seconds);
}

void AssetWriter::SaveModel(const std::string& name, const std::vector<std::uint8_t>& glb, std::string shape) {
  const std::filesystem::path path = PathFor(name + ".glb");
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(glb.data()), static_cast<std::streamsize>(glb.size()));
  if (!file.flush()) throw WriteError("cannot write " + path.string());
  Record(name + ".glb", std::move(shape));
}

}  // namespace rl::assetgen
