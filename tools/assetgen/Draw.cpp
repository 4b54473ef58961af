/*
 * Rasterises shapes given as signed distances, negative inside and positive outside. Each fill
 * visits the pixels around the shape's box, turns the distance at the pixel centre into coverage
 * and hands the paint's colour to Canvas::Blend. Bevels, rims and stickers are built from the same
 * distances, and their layers depend on the order of drawing.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

#include "ShapeOps.h"

namespace rl::assetgen {
namespace {

float Coverage(float distance, float softness) {
  const float t = Clamp01(0.5f - distance / softness);
  return softness > 1.5f ? t * t * (3.0f - 2.0f * t) : t;
}

struct PixelSpan {
  int x0, y0, x1, y1;
};

// Both ends are inclusive and clipped to the canvas. A box wholly outside it yields an end below
// its start, so the loops do not run.
PixelSpan SpanOf(const Canvas& canvas, const Bounds& box) {
  return {std::max(0, static_cast<int>(std::floor(box.x0))), std::max(0, static_cast<int>(std::floor(box.y0))),
          std::min(canvas.Width() - 1, static_cast<int>(std::ceil(box.x1))),
          std::min(canvas.Height() - 1, static_cast<int>(std::ceil(box.y1)))};
}

}  // namespace

void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, const FillStyle& style) {
  // The ramp reaches half the softness beyond the edge, so the box must grow or glows would be cut
  // off square.
  const PixelSpan span = SpanOf(canvas, shape.Box().Expanded(style.softness + 1.0f));
  for (int y = span.y0; y <= span.y1; ++y) {
    for (int x = span.x0; x <= span.x1; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float cover = Coverage(shape.Distance(p), style.softness) * style.opacity;
      if (cover > 0.0f) canvas.Blend(x, y, paint(p), cover, style.mode);
    }
  }
}

void Fill(Canvas& canvas, const Shape& shape, Rgba color, const FillStyle& style) {
  Fill(canvas, shape, Solid(color), style);
}

void FillAll(Canvas& canvas, const Paint& paint) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      canvas.Blend(x, y, paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 1.0f);
    }
  }
}

void FillBevel(Canvas& canvas, const Shape& shape, const Bevel& bevel) {
  const Vec2 light = Normalized(bevel.lightFrom);
  const PixelSpan span = SpanOf(canvas, shape.Box().Expanded(1.0f));
  for (int y = span.y0; y <= span.y1; ++y) {
    for (int x = span.x0; x <= span.x1; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float d = shape.Distance(p);
      // Beyond 0.5 outside the coverage is zero, and deeper than the bevel width the rim has faded
      // out.
      if (d > 0.5f || d < -bevel.width) continue;
      // Distance grows outwards, so its differences across one pixel in x and y point along the
      // outward normal.
      const Vec2 n = Normalized({shape.Distance(p + Vec2{0.5f, 0.0f}) - shape.Distance(p - Vec2{0.5f, 0.0f}),
                                 shape.Distance(p + Vec2{0.0f, 0.5f}) - shape.Distance(p - Vec2{0.0f, 0.5f})});
      const float facing = Dot(n, light);
      const float rim = 1.0f - SmoothStep(0.0f, bevel.width, -d);
      const float edge = Coverage(d, 1.0f);
      if (facing > 0.0f) {
        canvas.Blend(x, y, {1, 1, 1, 1}, facing * rim * bevel.light * edge);
      } else {
        // Facing is zero or negative here; the sign is flipped to give a positive strength for the
        // shade.
        canvas.Blend(x, y, {0, 0, 0, 1}, -facing * rim * bevel.shade * edge);
      }
    }
  }
}

void FillRim(Canvas& canvas, const Shape& shape, Vec2 away, Rgba color, float opacity) {
  Fill(canvas, Subtract(shape, Translated(shape, away)), color, {.opacity = opacity});
}

void FillSticker(Canvas& canvas, const Shape& shape, const Paint& paint, const Sticker& sticker) {
  const Shape rim = Grown(shape, sticker.outlineWidth);
  // The shadow is cast by the grown shape, so it matches the outlined silhouette.
  Fill(canvas, Translated(rim, sticker.shadowOffset), sticker.shadow, {.softness = sticker.shadowSoftness});
  if (sticker.outlineWidth > 0.0f) Fill(canvas, rim, sticker.outline);
  Fill(canvas, shape, paint);
}

}  // namespace rl::assetgen
