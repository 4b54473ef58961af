#include "HudFeedbackArt.h"

#include <cmath>

#include "Draw.h"
#include "Palette.h"
#include "Shape.h"
#include "ShapeOps.h"

namespace rl::assetgen {
namespace {

// A ring, bright red at its middle and soft at both edges; the game fills a short stretch of it.
void PaintDamageArc(Studio& studio) {
  constexpr int kSize = 512;
  Canvas arc(kSize, kSize);
  FillAll(arc, [](Vec2 p) {
    const float r = std::hypot(p.x - 256.0f, p.y - 256.0f) / 256.0f;
    const float band = SmoothStep(0.74f, 0.86f, r) * (1.0f - SmoothStep(0.9f, 0.99f, r));
    return Rgba{0.95f, 0.12f, 0.08f, 0.9f * band};
  });
  studio.Save("fps/damage_arc", arc);
}

// Dark red closing in from the edges, the centre left clear to aim through.
void PaintVignette(Studio& studio) {
  Canvas vignette(640, 360);
  FillAll(vignette, [](Vec2 p) {
    const float dx = (p.x - 320.0f) / 320.0f;
    const float dy = (p.y - 180.0f) / 180.0f;
    const float r = std::sqrt(dx * dx * 0.8f + dy * dy) / 1.35f;
    return Rgba{0.4f, 0.0f, 0.0f, SmoothStep(0.18f, 0.8f, r)};
  });
  studio.Save("fps/vignette", vignette);
}

void PaintMiniMapMarks(Studio& studio) {
  // The map's round window, white to take the game's tint, with a light rim.
  Canvas back(256, 256);
  Fill(back, Circle({128.0f, 128.0f}, 127.0f), WithAlpha(pal::kWhite, 0.55f));
  Fill(back, Circle({128.0f, 128.0f}, 122.0f), pal::kWhite);
  studio.Save("fps/minimap_back", back);

  // The player: an arrowhead pointing up (the way he looks), with a dark rim to read on any floor.
  Canvas player(64, 64);
  const Shape head = Polygon({{32.0f, 6.0f}, {54.0f, 56.0f}, {32.0f, 44.0f}, {10.0f, 56.0f}});
  Fill(player, Grown(head, 3.0f), WithAlpha(pal::kInk, 0.85f));
  Fill(player, head, Hex(0xf4f1e6));
  studio.Save("fps/minimap_player", player);

  // A soldier: a round dot with a rim.
  Canvas dot(32, 32);
  Fill(dot, Circle({16.0f, 16.0f}, 14.0f), WithAlpha(pal::kInk, 0.85f));
  Fill(dot, Circle({16.0f, 16.0f}, 11.0f), pal::kWhite);
  studio.Save("fps/minimap_dot", dot);

  // The way to the last soldier: a chevron pointing up, drawn white and tinted by the game.
  Canvas chevron(64, 64);
  const Shape tip =
      Polygon({{32.0f, 4.0f}, {60.0f, 40.0f}, {44.0f, 40.0f}, {32.0f, 24.0f}, {20.0f, 40.0f}, {4.0f, 40.0f}});
  Fill(chevron, Grown(tip, 3.0f), WithAlpha(pal::kInk, 0.85f));
  Fill(chevron, tip, pal::kWhite);
  studio.Save("fps/minimap_marker", chevron);
}

}  // namespace

void QueueHudFeedbackArt(JobQueue& queue) {
  queue.Add("hud feedback", [](Studio& studio) {
    PaintDamageArc(studio);
    PaintVignette(studio);
    PaintMiniMapMarks(studio);
  });
}

}  // namespace rl::assetgen
