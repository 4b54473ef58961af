#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Sound.h"

namespace rl::assetgen {

class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WrittenAsset {
  std::string name;
  std::string shape;  // "96x96" or "1.20 s"
  std::uintmax_t bytes = 0;
};

// The picture as PNG file bytes, for pictures kept inside other files.
std::vector<std::uint8_t> EncodePng(const Canvas& canvas);

// Puts finished pictures and sounds under the output folder and keeps a list of them.
// Saving is safe from several painting threads at once.
class AssetWriter {
 public:
  explicit AssetWriter(std::filesystem::path root) : root_(std::move(root)) {}

  // Creates the folder and proves it is writable; throws WriteError otherwise.
  void Prepare() const;
  void SavePng(const std::string& name, const Canvas& canvas);
  void SaveWav(const std::string& name, const Sound& sound);
  // A finished .glb file; `shape` says what it holds ("1520 triangles").
  void SaveModel(const std::string& name, const std::vector<std::uint8_t>& glb, std::string shape);
  // Sorted by name, so reports do not depend on thread timing.
  std::vector<WrittenAsset> Written() const;
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path PathFor(const std::string& name) const;
  void Record(const std::string& name, std::string shape);

  std::filesystem::path root_;
  mutable std::mutex mutex_;
  std::vector<WrittenAsset> written_;
};

}  // namespace rl::assetgen
