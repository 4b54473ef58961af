/*
 * Copies one canvas onto another through a geometric mapping, and makes smaller copies. Drawing
 * walks the target pixels and asks the inverse mapping which source point lands there, so
 * enlarging or slanting leaves no holes; the forward mapping serves only to find the area to
 * visit. Pixel colours are treated as already multiplied by their alpha, which is why sampling,
 * blending and averaging can work on the four channels alike.
 */
#include "Resample.h"

#include <algorithm>
#include <cmath>

namespace rl::assetgen {
namespace {

Pixel SampleBilinear(const Canvas& c, Vec2 p) {
  // Pixel centres lie at half coordinates, so 0.5 comes off first: x = 10.5 gives 10.0 and reads
  // column 10 alone.
  const float fx = p.x - 0.5f;
  const float fy = p.y - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  Pixel out{};
  const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
  const int xs[4] = {x0, x0 + 1, x0, x0 + 1};
  const int ys[4] = {y0, y0, y0 + 1, y0 + 1};
  for (int i = 0; i < 4; ++i) {
    // Corners outside the source add nothing, which fades the picture's edge to transparent over
    // one pixel instead of smearing the border.
    if (!c.Contains(xs[i], ys[i])) continue;
    const Pixel& s = c.At(xs[i], ys[i]);
    out = {out.r + s.r * weights[i], out.g + s.g * weights[i], out.b + s.b * weights[i], out.a + s.a * weights[i]};
  }
  return out;
}

// Lays `source` over `target` through a mapping: `forward` takes source points to
// the target, `backward` target points back to the source.
template <class Forward, class Backward>
void Composite(Canvas& target, const Canvas& source, float opacity, Forward forward, Backward backward) {
  const float w = static_cast<float>(source.Width());
  const float h = static_cast<float>(source.Height());
  const Bounds box = Bounds::Around({forward({0, 0}), forward({w, 0}), forward({0, h}), forward({w, h})});
  // The extra pixel on each side takes in the soft edge that bilinear sampling spreads past the
  // corners. Clamping to the target keeps At in range, and an area wholly outside makes the loops
  // empty.
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)) - 1);
  const int x1 = std::min(target.Width() - 1, static_cast<int>(std::ceil(box.x1)) + 1);
  const int y1 = std::min(target.Height() - 1, static_cast<int>(std::ceil(box.y1)) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Pixel s = SampleBilinear(source, backward({float(x) + 0.5f, float(y) + 0.5f}));
      if (s.a <= 0.0f) continue;
      Pixel& d = target.At(x, y);
      // Source alpha 0.5 at opacity 0.5 covers a quarter, so 0.75 of the target stays.
      const float keep = 1.0f - s.a * opacity;
      d = {s.r * opacity + d.r * keep, s.g * opacity + d.g * keep, s.b * opacity + d.b * keep,
           s.a * opacity + d.a * keep};
    }
  }
}

}  // namespace

void DrawCanvas(Canvas& target, const Canvas& source, const Placement& placement, float opacity) {
  Composite(
      target, source, opacity, [&](Vec2 p) { return placement.Apply(p); }, [&](Vec2 p) { return placement.Invert(p); });
}

namespace {

Vec2 Apply3(const float (&m)[9], Vec2 p) {
  const float x = m[0] * p.x + m[1] * p.y + m[2];
  const float y = m[3] * p.x + m[4] * p.y + m[5];
  const float w = m[6] * p.x + m[7] * p.y + m[8];
  return {x / w, y / w};
}

}  // namespace

Warp::Warp(float sourceWidth, float sourceHeight, const Vec2 (&q)[4]) {
  // Unit square to quad, then pre-scaled by the source size.
  const float sx = q[0].x - q[1].x + q[2].x - q[3].x;
  const float sy = q[0].y - q[1].y + q[2].y - q[3].y;
  const float dx1 = q[1].x - q[2].x, dx2 = q[3].x - q[2].x;
  const float dy1 = q[1].y - q[2].y, dy2 = q[3].y - q[2].y;
  // `den` is the cross product of the two edges meeting at the bottom-right corner, so the three
  // corners there must not lie on one line. For a parallelogram sx and sy are 0, hence g and h
  // too, and the mapping has no foreshortening.
  const float den = dx1 * dy2 - dx2 * dy1;
  const float g = (sx * dy2 - dx2 * sy) / den;
  const float h = (dx1 * sy - sx * dy1) / den;
  const float a = q[1].x - q[0].x + g * q[1].x, b = q[3].x - q[0].x + h * q[3].x, c = q[0].x;
  const float d = q[1].y - q[0].y + g * q[1].y, e = q[3].y - q[0].y + h * q[3].y, f = q[0].y;
  // Dividing by the source size lets Forward take pixel units: at (sourceWidth, 0) x is (a + c) /
  // (g + 1), which is q[1].x.
  const float m[9] = {a / sourceWidth, b / sourceHeight, c,   d / sourceWidth, e / sourceHeight, f,
                      g / sourceWidth, h / sourceHeight, 1.0f};
  std::copy(m, m + 9, m_);
  const float det =
      m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
  const float inv[9] = {
      (m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
      (m[5] * m[6] - m[3] * m[8]) / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
      (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
  std::copy(inv, inv + 9, inv_);
}

Vec2 Warp::Forward(Vec2 source) const {
  return Apply3(m_, source);
}
Vec2 Warp::Backward(Vec2 target) const {
  return Apply3(inv_, target);
}

void DrawWarped(Canvas& target, const Canvas& source, const Warp& warp) {
  Composite(
      target, source, 1.0f, [&](Vec2 p) { return warp.Forward(p); }, [&](Vec2 p) { return warp.Backward(p); });
}

Canvas FitInto(const Canvas& source, int maxWidth, int maxHeight) {
  // The 1.0 stops small sources being enlarged. A 960 by 540 source in a 480 by 480 limit scales
  // by 0.5 to 480 by 270.
  const float scale =
      std::min({1.0f, float(maxWidth) / float(source.Width()), float(maxHeight) / float(source.Height())});
  // Rounding may give 0 for a very thin picture, so each side keeps at least one pixel.
  const int w = std::max(1, static_cast<int>(std::lround(float(source.Width()) * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(float(source.Height()) * scale)));
  Canvas out(w, h);
  for (int y = 0; y < h; ++y) {
    // Integer division splits the source into adjoining blocks without gaps: 5 rows into 2 become
    // rows 0 to 1 and 2 to 4.
    const int sy0 = y * source.Height() / h;
    const int sy1 = std::max(sy0 + 1, (y + 1) * source.Height() / h);
    for (int x = 0; x < w; ++x) {
      const int sx0 = x * source.Width() / w;
      const int sx1 = std::max(sx0 + 1, (x + 1) * source.Width() / w);
      Pixel sum{};
      for (int sy = sy0; sy < sy1; ++sy) {
        for (int sx = sx0; sx < sx1; ++sx) {
          const Pixel& s = source.At(sx, sy);
          sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
        }
      }
      const float n = 1.0f / static_cast<float>((sy1 - sy0) * (sx1 - sx0));
      out.At(x, y) = {sum.r * n, sum.g * n, sum.b * n, sum.a * n};
    }
  }
  return out;
}

}  // namespace rl::assetgen
