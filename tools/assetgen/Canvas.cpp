/*
 * Keeps a picture as premultiplied float pixels and combines colours into it. Straight colours are
 * multiplied by alpha on the way in, by Blend and Clear, and divided by it on the way out, by
 * StraightAt. Compose works on two canvases that are both premultiplied, so it needs neither step.
 */
#include "Canvas.h"

#include <algorithm>

namespace rl::assetgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

Rgba Canvas::StraightAt(int x, int y) const {
  const Pixel& p = At(x, y);
  // Guards the division below; an empty pixel has no colour to recover.
  if (p.a <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::Blend(int x, int y, Rgba color, float coverage, BlendMode mode) {
  // Positions off the canvas are ignored, so callers may draw shapes that overhang its edges.
  if (!Contains(x, y) || coverage <= 0.0f) return;
  Pixel& d = At(x, y);
  const float a = Clamp01(color.a * coverage);
  switch (mode) {
    case BlendMode::Over: {
      const float keep = 1.0f - a;
      d = {color.r * a + d.r * keep, color.g * a + d.g * keep, color.b * a + d.b * keep, a + d.a * keep};
      break;
    }
    case BlendMode::Add:
      d = {std::min(d.r + color.r * a, 1.0f), std::min(d.g + color.g * a, 1.0f), std::min(d.b + color.b * a, 1.0f),
           std::min(d.a + a, 1.0f)};
      break;
    case BlendMode::Erase: {
      const float keep = 1.0f - a;
      d = {d.r * keep, d.g * keep, d.b * keep, d.a * keep};
      break;
    }
    case BlendMode::Behind: {
      // Fills just the share still uncovered: over alpha 0.75, an opaque colour adds 0.25 and
      // brings the total to 1.
      const float add = a * (1.0f - d.a);
      d = {d.r + color.r * add, d.g + color.g * add, d.b + color.b * add, d.a + add};
      break;
    }
  }
}

void Canvas::Clear(Rgba color) {
  const Pixel p{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
  std::fill(pixels_.begin(), pixels_.end(), p);
}

void Canvas::Compose(const Canvas& top, int offsetX, int offsetY, float opacity) {
  for (int y = 0; y < top.Height(); ++y) {
    for (int x = 0; x < top.Width(); ++x) {
      const int tx = x + offsetX;
      const int ty = y + offsetY;
      if (!Contains(tx, ty)) continue;
      const Pixel& s = top.At(x, y);
      Pixel& d = At(tx, ty);
      // The top pixel's colour already contains its alpha, so opacity scales all four channels
      // alike.
      const float keep = 1.0f - s.a * opacity;
      d = {s.r * opacity + d.r * keep, s.g * opacity + d.g * keep, s.b * opacity + d.b * keep,
           s.a * opacity + d.a * keep};
    }
  }
}

}  // namespace rl::assetgen
