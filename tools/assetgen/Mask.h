#pragma once

#include <vector>

#include "Canvas.h"
#include "Paint.h"

namespace rl::assetgen {

// A grid of coverage values 0..1: rendered text, or anything that needs blurring or widening.
class Mask {
 public:
  Mask(int width, int height) : width_(width), height_(height), values_(GridCells(width, height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  float At(int x, int y) const;
  void Set(int x, int y, float v) { values_[GridIndex(x, y, width_)] = v; }

 private:
  int width_;
  int height_;
  std::vector<float> values_;
};

// Three box passes, close to a gaussian of the given radius. Keeps the size, so leave margins.
Mask Blurred(const Mask& mask, int radius);
// Each value becomes the largest within a disc: for outlines around text.
Mask Dilated(const Mask& mask, int radius);
// Bounding box of the pixels above a threshold; false when the mask is empty.
bool InkBounds(const Mask& mask, int& x0, int& y0, int& x1, int& y1);

void DrawMask(Canvas& canvas, const Mask& mask, int left, int top, const Paint& paint, float opacity = 1.0f,
              BlendMode mode = BlendMode::Over);

}  // namespace rl::assetgen
