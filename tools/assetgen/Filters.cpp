/*
 * Adjusts a whole canvas in place after drawing. The filters work directly on premultiplied
 * pixels, so colour changes have to respect each pixel's alpha, and fading scales all four
 * channels.
 */
#include "Filters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rl::assetgen {
namespace {

Pixel Add(Pixel a, Pixel b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
Pixel Sub(Pixel a, Pixel b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
Pixel Times(Pixel a, float s) {
  return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// Box filter along one line with clamped edges.
void BoxLine(std::vector<Pixel>& line, int radius) {
  // Keeps a running sum of the window, so the cost per pixel does not grow with the radius.
  // Positions past either end repeat the end pixel, which keeps the borders from darkening.
  const int n = static_cast<int>(line.size());
  std::vector<Pixel> out(line.size());
  auto at = [&](int i) { return line[std::size_t(std::clamp(i, 0, n - 1))]; };
  Pixel sum{};
  for (int i = -radius; i <= radius; ++i) sum = Add(sum, at(i));
  const float norm = 1.0f / static_cast<float>(2 * radius + 1);
  for (int i = 0; i < n; ++i) {
    out[std::size_t(i)] = Times(sum, norm);
    // Slides the window one step: with radius 1, moving from index 0 to 1 adds pixel 2 and drops
    // index -1, which clamps to pixel 0.
    sum = Sub(Add(sum, at(i + radius + 1)), at(i - radius));
  }
  line.swap(out);
}

}  // namespace

void BlurCanvas(Canvas& canvas, int radius) {
  // Each pass uses half the requested radius: 10 gives a box of 5, a window of 11 pixels. The
  // minimum of 1 means that even radius 0 blurs slightly.
  const int box = std::max(1, radius / 2);
  const int w = canvas.Width();
  const int h = canvas.Height();
  std::vector<Pixel> line;
  for (int pass = 0; pass < 3; ++pass) {
    line.resize(std::size_t(w));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) line[std::size_t(x)] = canvas.At(x, y);
      BoxLine(line, box);
      for (int x = 0; x < w; ++x) canvas.At(x, y) = line[std::size_t(x)];
    }
    line.resize(std::size_t(h));
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) line[std::size_t(y)] = canvas.At(x, y);
      BoxLine(line, box);
      for (int y = 0; y < h; ++y) canvas.At(x, y) = line[std::size_t(y)];
    }
  }
}

void TintCanvas(Canvas& canvas, Rgba color, float amount) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      Pixel& p = canvas.At(x, y);
      const float t = amount * color.a;
      // The target is multiplied by the pixel's alpha to match the stored form; otherwise
      // transparent areas would pick up colour.
      p.r = Mixf(p.r, color.r * p.a, t);
      p.g = Mixf(p.g, color.g * p.a, t);
      p.b = Mixf(p.b, color.b * p.a, t);
    }
  }
}

void Vignette(Canvas& canvas, float strength, float inner) {
  const float cx = canvas.Width() * 0.5f;
  const float cy = canvas.Height() * 0.5f;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const float dx = (float(x) + 0.5f - cx) / cx;
      const float dy = (float(y) + 0.5f - cy) / cy;
      // A corner lies at distance sqrt(2) in these units, so dividing makes it 1 and the middle of
      // a side about 0.71.
      const float r = std::sqrt(dx * dx + dy * dy) / 1.4142f;
      const float k = 1.0f - strength * SmoothStep(inner, 1.0f, r);
      Pixel& p = canvas.At(x, y);
      p = {p.r * k, p.g * k, p.b * k, p.a};
    }
  }
}

void Desaturate(Canvas& canvas, float amount) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      Pixel& p = canvas.At(x, y);
      // The weights add up to 1, so the grey of premultiplied channels carries the same alpha
      // factor and needs no division.
      const float grey = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
      p = {Mixf(p.r, grey, amount), Mixf(p.g, grey, amount), Mixf(p.b, grey, amount), p.a};
    }
  }
}

void FadeCanvas(Canvas& canvas, float opacity) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) canvas.At(x, y) = Times(canvas.At(x, y), opacity);
  }
}

}  // namespace rl::assetgen
