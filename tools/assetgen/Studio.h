#pragma once

#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Text.h"

namespace rl::assetgen {

// What every painter gets: lettering, and a place to save its pictures.
class Studio {
 public:
  Studio(AssetWriter& writer, TextPainter& text) : writer_(writer), text_(text) {}

  TextPainter& Text() { return text_; }
  void Save(const std::string& name, const Canvas& canvas);
  void Save(const std::string& name, const Sound& sound) { writer_.SaveWav(name, sound); }
  // Pictures that wanted lettering but had no font.
  const std::vector<std::string>& WithoutText() const { return withoutText_; }

 private:
  AssetWriter& writer_;
  TextPainter& text_;
  std::vector<std::string> withoutText_;
};

}  // namespace rl::assetgen
