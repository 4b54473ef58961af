#pragma once

#include <cstddef>
#include <vector>

#include "Color.h"

namespace rl::assetgen {

// Row-major offset of a cell, in size_t so large grids cannot overflow int.
inline std::size_t GridIndex(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}
inline std::size_t GridCells(int width, int height) {
  return GridIndex(0, height, width);
}

// Premultiplied colour, the form pixels are kept in while drawing.
struct Pixel {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

enum class BlendMode { Over, Add, Erase, Behind };

// A float RGBA picture; everything is drawn into one of these and saved at the end.
class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Pixel& At(int x, int y) { return pixels_[Index(x, y)]; }
  const Pixel& At(int x, int y) const { return pixels_[Index(x, y)]; }
  Rgba StraightAt(int x, int y) const;

  // Composites a straight colour at the given coverage (0..1).
  void Blend(int x, int y, Rgba color, float coverage, BlendMode mode = BlendMode::Over);
  void Clear(Rgba color);
  // Draws another canvas on top at an integer offset.
  void Compose(const Canvas& top, int offsetX, int offsetY, float opacity = 1.0f);

 private:
  int Index(int x, int y) const { return y * width_ + x; }

  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

}  // namespace rl::assetgen
