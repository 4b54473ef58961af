#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Text.h"

namespace rl::assetgen {

// A small copy of a saved picture, for the contact sheet.
struct Thumbnail {
  std::string name;
  int width = 0;
  int height = 0;
  Canvas image{1, 1};
};

// What every painter gets: lettering, and a place to save its pictures and sounds.
// Painters run on several threads and share one studio.
class Studio {
 public:
  Studio(AssetWriter& writer, TextPainter& text) : writer_(writer), text_(text) {}

  TextPainter& Text() { return text_; }
  void Save(const std::string& name, const Canvas& canvas);
  void Save(const std::string& name, const Sound& sound) { writer_.SaveWav(name, sound); }
  void SaveModel(const std::string& name, const std::vector<std::uint8_t>& glb, std::string shape) {
    writer_.SaveModel(name, glb, std::move(shape));
  }
  // Sorted by name.
  std::vector<Thumbnail> Thumbnails() const;

 private:
  AssetWriter& writer_;
  TextPainter& text_;
  mutable std::mutex mutex_;
  std::vector<Thumbnail> thumbnails_;
};

}  // namespace rl::assetgen
