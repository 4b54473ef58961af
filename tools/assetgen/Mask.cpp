#include "Mask.h"

#include <algorithm>

namespace rl::assetgen {

float Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
  return values_[std::size_t(y * width_ + x)];
}

namespace {

void BoxPass(const Mask& in, Mask& out, int radius, bool horizontal) {
  const int w = in.Width();
  const int h = in.Height();
  const int lines = horizontal ? h : w;
  const int length = horizontal ? w : h;
  const float norm = 1.0f / static_cast<float>(2 * radius + 1);
  for (int line = 0; line < lines; ++line) {
    auto sample = [&](int i) {
      return horizontal ? in.At(i, line) : in.At(line, i);
    };
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) sum += sample(i);
    for (int i = 0; i < length; ++i) {
      if (horizontal) {
        out.Set(i, line, sum * norm);
      } else {
        out.Set(line, i, sum * norm);
      }
      sum += sample(i + radius + 1) - sample(i - radius);
    }
  }
}

}  // namespace

Mask Blurred(const Mask& mask, int radius) {
  if (radius <= 0) return mask;
  const int box = std::max(1, radius / 2);
  Mask a = mask;
  Mask b(mask.Width(), mask.Height());
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(a, b, box, true);
    BoxPass(b, a, box, false);
  }
  return a;
}

Mask Dilated(const Mask& mask, int radius) {
  Mask out(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      float best = 0.0f;
      for (int dy = -radius; dy <= radius && best < 1.0f; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          const float reach = static_cast<float>(radius) + 0.5f - Vec2{float(dx), float(dy)}.Length();
          if (reach <= 0.0f) continue;
          best = std::max(best, mask.At(x + dx, y + dy) * std::min(reach, 1.0f));
        }
      }
      out.Set(x, y, best);
    }
  }
  return out;
}

bool InkBounds(const Mask& mask, int& x0, int& y0, int& x1, int& y1) {
  x0 = mask.Width();
  y0 = mask.Height();
  x1 = -1;
  y1 = -1;
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      if (mask.At(x, y) < 0.25f) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  return x1 >= 0;
}

void DrawMask(Canvas& canvas, const Mask& mask, int left, int top, const Paint& paint, float opacity,
              BlendMode mode) {
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      const float v = mask.At(x, y) * opacity;
      if (v <= 0.0f) continue;
      const int cx = left + x;
      const int cy = top + y;
      canvas.Blend(cx, cy, paint({float(cx) + 0.5f, float(cy) + 0.5f}), v, mode);
    }
  }
}

}  // namespace rl::assetgen
