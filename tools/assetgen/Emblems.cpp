/*
 * Draws the shared symbols by combining simple shapes and passing them mostly through DrawBadge,
 * which adds shadow, outline, gradient and bevel. Padlock, star and coin are laid out in units of
 * a 96-high design, and s scales those units to the requested size.
 */
#include "Emblems.h"

#include "Draw.h"
#include "Palette.h"
#include "ShapeOps.h"

namespace rl::assetgen {

void DrawBadge(Canvas& canvas, const Shape& shape, Rgba fill, float outline) {
  const Bounds box = shape.Box();
  // The gradient spans the shape's own box, so the light and dark ends land on its top and bottom
  // at any size.
  FillSticker(canvas, shape, Vertical(box.y0, box.y1, Gradient(Lighten(fill, 0.22f), Darken(fill, 0.12f))),
              {.outline = pal::kInk,
               .outlineWidth = outline,
               .shadowOffset = {0.0f, outline * 0.8f},
               .shadowSoftness = outline * 2.0f});
  FillBevel(canvas, shape, {.width = outline * 1.6f, .light = 0.3f, .shade = 0.22f});
}

void DrawPadlock(Canvas& canvas, Vec2 centre, float size) {
  const float s = size / 96.0f;
  const Vec2 shackleCentre = centre + Vec2{0.0f, -12.0f * s};
  // The rectangle keeps the upper half of the ring, and two straight legs continue it downwards.
  // The ring covers 17 ± 4.5 units, which is why the legs run from 12.5 to 21.5; change one and
  // the other must follow.
  const Shape shackle =
      Union(Intersect(Ring(shackleCentre, 17.0f * s, 9.0f * s),
                      RectFromTo(shackleCentre - Vec2{40.0f * s, 40.0f * s}, shackleCentre + Vec2{40.0f * s, 0.0f})),
            Union(RectFromTo(shackleCentre + Vec2{-21.5f * s, 0.0f}, shackleCentre + Vec2{-12.5f * s, 14.0f * s}),
                  RectFromTo(shackleCentre + Vec2{12.5f * s, 0.0f}, shackleCentre + Vec2{21.5f * s, 14.0f * s})));
  DrawBadge(canvas, shackle, pal::kSteel, 4.0f * s);
  // Drawn after the shackle to hide the leg ends: the body starts 7 units above centre, while the
  // legs reach 2 below it.
  const Shape body = RoundRect(centre + Vec2{0.0f, 16.0f * s}, {29.0f * s, 23.0f * s}, 7.0f * s);
  DrawBadge(canvas, body, pal::kAmber, 4.0f * s);
  const Vec2 hole = centre + Vec2{0.0f, 12.0f * s};
  Fill(canvas, Union(Circle(hole, 6.0f * s), Capsule(hole, hole + Vec2{0.0f, 12.0f * s}, 3.0f * s)), pal::kInk);
}

void DrawStar(Canvas& canvas, Vec2 centre, float size, bool filled) {
  const float s = size / 96.0f;
  // Growing by 3 takes the tips from 37 to about 40 units from the star's centre.
  const Shape star = Grown(Star(centre + Vec2{0.0f, 3.0f * s}, 37.0f * s, 16.0f * s, 5), 3.0f * s);
  if (filled) {
    DrawBadge(canvas, star, pal::kAmber, 4.5f * s);
    return;
  }
  // An unfilled star stays flat grey, without gradient or bevel, and gets an inset line instead.
  FillSticker(canvas, star, Solid(Hex(0x3a4250)),
              {.outline = pal::kInk, .outlineWidth = 4.5f * s, .shadowOffset = {0.0f, 3.0f * s}});
  Fill(canvas, Outline(Grown(star, -4.0f * s), 2.5f * s), WithAlpha(pal::kGrey, 0.8f));
}

void DrawCoin(Canvas& canvas, Vec2 centre, float size) {
  const float s = size / 96.0f;
  DrawBadge(canvas, Circle(centre, 40.0f * s), pal::kAmber, 4.0f * s);
  Fill(canvas, Ring(centre, 30.0f * s, 3.0f * s), pal::kAmberDark);
}

}  // namespace rl::assetgen
