#pragma once

#include <string>

namespace rl::assetgen {

struct FontFiles {
  std::string bold;
  std::string regular;
};

// Finds the lettering faces as the game does, through fontconfig: DejaVu Sans, else the system's
// sans-serif (a RIDGELINE_FONT_DIR holding the DejaVu files wins).
// Empty paths mean the lettering is left out.
FontFiles LocateFonts();

}  // namespace rl::assetgen
