/*
 * Softens, thickens, measures and paints grids of coverage values. Blurring and dilation both
 * split a 2D operation into row and column passes, and each returns a new mask, leaving its input
 * untouched. Reads outside a mask count as empty, which the blur relies on at the borders.
 * Painting turns each covered cell into one blended canvas pixel.
 */
#include "Mask.h"

#include <algorithm>
#include <cmath>

namespace rl::assetgen {

float Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
  return values_[GridIndex(x, y, width_)];
}

namespace {

// Slides a window sum along each line, so the cost per cell doesn't grow with the radius. The
// divisor stays 2 * radius + 1 even at the borders, so ink fades there. `in` and `out` must be
// different masks, because cells behind the current one are read again when they leave the window.
void BoxPass(const Mask& in, Mask& out, int radius, bool horizontal) {
  const int w = in.Width();
  const int h = in.Height();
  const int lines = horizontal ? h : w;
  const int length = horizontal ? w : h;
  const float norm = 1.0f / static_cast<float>(2 * radius + 1);
  for (int line = 0; line < lines; ++line) {
    auto sample = [&](int i) { return horizontal ? in.At(i, line) : in.At(line, i); };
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
  // Repeated box passes approximate a Gaussian. Radius 8 gives box 4, so ink can spread up to 12
  // cells along each axis.
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(a, b, box, true);
    BoxPass(b, a, box, false);
  }
  return a;
}

namespace {

constexpr float kFar = 1e12f;

// Exact squared distance transform of one line (Felzenszwalb and Huttenlocher).
void DistanceLine(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
  const int n = static_cast<int>(f.size());
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    float s = 0.0f;
    while (true) {
      const int p = v[std::size_t(k)];
      s = ((f[std::size_t(q)] + float(q * q)) - (f[std::size_t(p)] + float(p * p))) / float(2 * q - 2 * p);
      if (s > z[std::size_t(k)] || k == 0) break;
      --k;
    }
    // Only reachable at k == 0, where the new parabola replaces the whole envelope.
    if (s <= z[std::size_t(k)]) {
      v[0] = q;
      z[0] = -kFar;
      z[1] = kFar;
      k = 0;
      continue;
    }
    ++k;
    v[std::size_t(k)] = q;
    z[std::size_t(k)] = s;
    z[std::size_t(k) + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[std::size_t(k) + 1] < float(q)) ++k;
    const int p = v[std::size_t(k)];
    d[std::size_t(q)] = float((q - p) * (q - p)) + f[std::size_t(p)];
  }
}

}  // namespace

Mask Dilated(const Mask& mask, int radius) {
  const int w = mask.Width();
  const int h = mask.Height();
  std::vector<float> grid(GridCells(w, h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) grid[GridIndex(x, y, w)] = mask.At(x, y) >= 0.5f ? 0.0f : kFar;
  }
  const int longest = std::max(w, h);
  const auto size = static_cast<std::size_t>(longest);
  std::vector<float> f(size);
  std::vector<float> d(size);
  std::vector<float> z(size + 1);
  std::vector<int> v(size);
  for (int pass = 0; pass < 2; ++pass) {
    const bool rows = pass == 0;
    const int lines = rows ? h : w;
    const int length = rows ? w : h;
    // DistanceLine takes its line length from f, while v and z stay sized for the longer side.
    f.resize(std::size_t(length));
    d.resize(std::size_t(length));
    for (int line = 0; line < lines; ++line) {
      for (int i = 0; i < length; ++i) f[std::size_t(i)] = grid[rows ? GridIndex(i, line, w) : GridIndex(line, i, w)];
      DistanceLine(f, d, v, z);
      for (int i = 0; i < length; ++i) grid[rows ? GridIndex(i, line, w) : GridIndex(line, i, w)] = d[std::size_t(i)];
    }
  }
  Mask out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float dist = std::sqrt(grid[GridIndex(x, y, w)]);
      // Gives a one-cell soft rim: with radius 3, distance 2.5 yields 1, 3 yields 0.5 and 3.5
      // yields 0. The max keeps existing faint coverage.
      out.Set(x, y, std::max(mask.At(x, y), Clamp01(static_cast<float>(radius) + 0.5f - dist)));
    }
  }
  return out;
}

// Bounds are inclusive. Without ink it returns false and leaves x1 and y1 at -1.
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

void DrawMask(Canvas& canvas, const Mask& mask, int left, int top, const Paint& paint, float opacity, BlendMode mode) {
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      const float v = mask.At(x, y) * opacity;
      if (v <= 0.0f) continue;
      const int cx = left + x;
      const int cy = top + y;
      // Paint is sampled at the canvas pixel centre, so a gradient follows canvas position, not
      // the mask's own.
      canvas.Blend(cx, cy, paint({float(cx) + 0.5f, float(cy) + 0.5f}), v, mode);
    }
  }
}

}  // namespace rl::assetgen
