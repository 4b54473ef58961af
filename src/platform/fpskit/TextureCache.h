#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rl::fps {

// A decoded picture, 0xAARRGGBB pixels.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool loaded = false;  // false: a procedural stand-in

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// Pictures by asset name, decoded once through rl::PixelLoader. Names the
// loader cannot give (no loader, missing file) get a procedural picture, so
// drawing never fails; the loader is asked again once it is installed.
const Texture& GetTexture(const std::string& name);
// Drops everything (tests that swap the loader).
void ClearTextures();

}  // namespace rl::fps
