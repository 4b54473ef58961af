#pragma once

#include "Canvas.h"
#include "Paint.h"
#include "Shape.h"

namespace rl::assetgen {

struct FillStyle {
  // Width of the edge ramp in pixels: 1 is a crisp anti-aliased edge, more is a soft glow.
  float softness = 1.0f;
  float opacity = 1.0f;
  BlendMode mode = BlendMode::Over;
};

void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, const FillStyle& style = {});
void Fill(Canvas& canvas, const Shape& shape, Rgba color, const FillStyle& style = {});
// Paints every pixel of the canvas.
void FillAll(Canvas& canvas, const Paint& paint);

// Light from the top left on the inner rim of a shape, for a soft raised look.
struct Bevel {
  float width = 6.0f;
  float light = 0.35f;
  float shade = 0.25f;
  Vec2 lightFrom{-0.45f, -0.9f};
};
void FillBevel(Canvas& canvas, const Shape& shape, const Bevel& bevel);

// Paints the part of a shape that its copy moved by `away` does not cover: a rim of light
// (or shade) along the opposite side.
void FillRim(Canvas& canvas, const Shape& shape, Vec2 away, Rgba color, float opacity = 1.0f);

// Soft drop shadow, then an outline, then the shape: the look of every icon and prop.
struct Sticker {
  Rgba outline;
  float outlineWidth = 3.0f;
  Rgba shadow{0.0f, 0.0f, 0.0f, 0.35f};
  Vec2 shadowOffset{0.0f, 3.0f};
  float shadowSoftness = 6.0f;
};
void FillSticker(Canvas& canvas, const Shape& shape, const Paint& paint, const Sticker& sticker);

}  // namespace rl::assetgen
