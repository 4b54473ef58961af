#include "AppIconArt.h"

#include <string>

#include "Draw.h"
#include "Palette.h"
#include "ShapeOps.h"

namespace rl::assetgen {
namespace {

// Drawn on a 512-unit grid and scaled, so every size is painted sharp rather than resampled.
constexpr float kGrid = 512.0f;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 512};

struct Grid {
  float s;
  Vec2 P(float x, float y) const { return {x * s, y * s}; }
  float L(float v) const { return v * s; }
};

Shape Tile(const Grid& g) {
  return RoundRect(g.P(256, 256), g.P(232, 232), g.L(96));
}

// A dusk sky over a snow-capped ridge: the game's name in a picture.
void PaintScene(Canvas& c, const Grid& g) {
  const Shape tile = Tile(g);
  Fill(c, tile,
       Vertical(g.L(24), g.L(488),
                Gradient({{0.0f, pal::kDuskPurple}, {0.55f, pal::kDuskRose}, {1.0f, pal::kDuskGold}})));
  Fill(c, Intersect(Circle(g.P(352, 214), g.L(70)), tile), pal::kSunGlow, {g.L(2.0f), 0.9f});
  const Shape far =
      Polygon({g.P(24, 360), g.P(130, 250), g.P(200, 300), g.P(300, 190), g.P(488, 330), g.P(488, 488), g.P(24, 488)});
  Fill(c, Intersect(far, tile), pal::kSlateMid);
  const Shape ridge =
      Polygon({g.P(24, 420), g.P(170, 200), g.P(232, 270), g.P(300, 150), g.P(488, 400), g.P(488, 488), g.P(24, 488)});
  Fill(c, Intersect(ridge, tile), Vertical(g.L(150), g.L(488), Gradient(pal::kSlate, pal::kSlateDeep)));
  const Shape snow =
      Polygon({g.P(300, 150), g.P(345, 210), g.P(318, 200), g.P(298, 222), g.P(276, 196), g.P(256, 208)});
  Fill(c, snow, pal::kSnow);
}

// Cross-hairs on the peak, bold enough to read at 48 pixels.
void PaintSight(Canvas& c, const Grid& g) {
  const Vec2 centre = g.P(300, 250);
  const float w = g.L(14);
  const Shape sight =
      Union({Ring(centre, g.L(92), w), Capsule(g.P(300, 132), g.P(300, 196), w * 0.5f),
             Capsule(g.P(300, 304), g.P(300, 368), w * 0.5f), Capsule(g.P(182, 250), g.P(246, 250), w * 0.5f),
             Capsule(g.P(354, 250), g.P(418, 250), w * 0.5f)});
  Fill(c, Grown(sight, g.L(5)), pal::kInk, {g.L(3.0f), 0.5f});  // a dark halo keeps it apart from the sky
  Fill(c, sight, pal::kOffWhite);
  Fill(c, Circle(centre, g.L(12)), pal::kRed);
}

}  // namespace

void QueueAppIconArt(JobQueue& queue) {
  for (int size : kSizes) {
    queue.Add("appicon " + std::to_string(size), [size](Studio& studio) {
      Canvas canvas(size, size);
      const Grid g{static_cast<float>(size) / kGrid};
      PaintScene(canvas, g);
      PaintSight(canvas, g);
      FillRim(canvas, Tile(g), {0.0f, g.L(6)}, pal::kWhite, 0.25f);
      studio.Save("appicon/" + std::to_string(size), canvas);
    });
  }
}

}  // namespace rl::assetgen
