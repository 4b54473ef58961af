#pragma once

#include <string>

namespace rl::assetgen {

struct FontFiles {
  std::string bold;
  std::string regular;
};

// Finds the DejaVu Sans faces in the usual system font folders (or under RIDGELINE_FONT_DIR).
// Empty paths mean the lettering is left out.
FontFiles LocateFonts();

}  // namespace rl::assetgen
