/*
 * Paints the promotional art as saved pictures: a scene and an icon for each promoted game, and
 * three ad layouts. One index picks a game's table row and its emblem, so the two must stay in
 * step. A job builds a canvas from back to front, backdrop first, then emblem and lettering, and
 * hands the finished canvas to the studio to save. The two large ads reuse the table's scenes, but
 * the ads spell out their titles, so a renamed game has to be changed in both places.
 */
#include "PromoArt.h"

#include <string>

#include "Draw.h"
#include "Filters.h"
#include "Landscape.h"
#include "Palette.h"
#include "ShapeOps.h"

namespace rl::assetgen {
namespace {

struct PromoGame {
  const char* title;
  SceneRecipe scene;
  Rgba badge;
};

// The order is tied to Emblem, which draws the jet for 0, the buggy for 1 and the boat for any
// other index.
const PromoGame kGames[] = {
    {"SKY RAIDERS",
     {.theme = Theme::Mountain, .time = DayTime::Day, .seed = 501, .horizon = 0.72f, .sunX = 0.8f},
     pal::kBlue},
    {"DUNE RALLY",
     {.theme = Theme::Desert, .time = DayTime::Dusk, .seed = 502, .horizon = 0.6f, .sunX = 0.3f},
     pal::kDuskOrange},
    {"DEEP PATROL",
     {.theme = Theme::Harbour, .time = DayTime::Night, .seed = 503, .horizon = 0.55f, .sunX = 0.7f},
     pal::kTeal},
};

// Scales outline, spacing and shadow with the letters, so titles keep one look at different sizes.
// Size 58 gives an outline of 58 / 14 = 4 and a blur of 7; the floor of 2 matters below size 28.
TextStyle Title(int size) {
  return {.size = size,
          .top = pal::kOffWhite,
          .bottom = pal::kAmberLight,
          .tracking = size * 0.08f,
          .outline = std::max(2, size / 14),
          .outlineColor = pal::kInk,
          .shadowBlur = size / 8,
          .shadowOffset = {0.0f, size / 14.0f},
          .shadowColor = WithAlpha(pal::kInk, 0.6f)};
}

// The game's hero object: a jet, a buggy or a patrol boat, in units of `s`.
void Emblem(Canvas& c, int game, Vec2 at, float s) {
  const Rgba body = pal::kGunmetalLight;
  auto piece = [&](const Shape& shape, Rgba colour) {
    // The ink copy, two units larger, goes down first and shows as a rim once the coloured shape
    // covers its middle. The rim scales with the emblem: 4.8 pixels at a scale of 2.4.
    Fill(c, Grown(shape, 2.0f * s), pal::kInk);
    Fill(c, shape, Vertical(shape.Box().y0, shape.Box().y1, Gradient(Lighten(colour, 0.25f), Darken(colour, 0.15f))));
  };
  if (game == 0) {
    const auto p = [&](float x, float y) { return at + Vec2{x, y} * s; };
    piece(Polygon({p(-40, 2), p(30, -4), p(44, 0), p(30, 4), p(-40, 6)}), body);
    piece(Polygon({p(-6, 0), p(-22, 26), p(-12, 26), p(16, 2)}), Darken(body, 0.1f));
    piece(Polygon({p(-34, 0), p(-44, -16), p(-36, -16), p(-24, 0)}), Darken(body, 0.1f));
    Fill(c, Ellipse(p(18, -3), Vec2{8, 3} * s), pal::kIce);
    return;
  }
  if (game == 1) {
    const auto p = [&](float x, float y) { return at + Vec2{x, y} * s; };
    piece(Polygon({p(-38, 4), p(-30, -10), p(-8, -12), p(6, -26), p(22, -26), p(30, -10), p(40, -6), p(40, 6)}),
          pal::kAmber);
    piece(Polygon({p(2, -24), p(8, -12), p(20, -12), p(20, -24)}), pal::kIce);
    // The wheels come last so they cover the lower edge of the body.
    for (float x : {-24.0f, 26.0f}) {
      piece(Circle(p(x, 8), 12.0f * s), pal::kInk);
      Fill(c, Circle(p(x, 8), 5.0f * s), pal::kSteel);
    }
    return;
  }
  const auto p = [&](float x, float y) { return at + Vec2{x, y} * s; };
  piece(Polygon({p(-44, -4), p(40, -6), p(48, -14), p(44, 8), p(-40, 8)}), pal::kSlateLight);
  piece(RectFromTo(p(-16, -20), p(12, -5), 2.0f * s), pal::kMist);
  piece(RectFromTo(p(-6, -32), p(-2, -20)), pal::kSteel);
  Fill(c, RectFromTo(p(-12, -16), p(8, -11)), pal::kIce);
}

void PaintPromo(Studio& studio, int game) {
  const PromoGame& g = kGames[game];
  Canvas picture(640, 360);
  PaintLandscape(picture, g.scene);
  Emblem(picture, game, {game == 0 ? 460.0f : 470.0f, game == 0 ? 180.0f : 265.0f}, 2.4f);
  studio.Text().Draw(picture, g.title, {320.0f, 70.0f}, Title(58));
  studio.Save("promo/game" + std::to_string(game), picture);

  Canvas icon(128, 128);
  const Shape tile = RoundRect({64.0f, 64.0f}, {58.0f, 58.0f}, 24.0f);
  Fill(icon, Translated(tile, {0.0f, 3.0f}), WithAlpha(pal::kInk, 0.4f), {.softness = 4.0f});
  Fill(icon, tile, Vertical(6.0f, 122.0f, Gradient(Lighten(g.badge, 0.25f), Darken(g.badge, 0.35f))));
  Fill(icon, Outline(Grown(tile, -2.0f), 2.0f), WithAlpha(pal::kWhite, 0.35f));
  // At this scale the boat's bow reaches 64 + 48 * 1.1 = 116.8, inside the tile's right edge at
  // 122.
  Emblem(icon, game, {64.0f, 66.0f}, 1.1f);
  studio.Save("promo/game" + std::to_string(game) + "_icon", icon);
}

void PaintButtonWithLabel(Canvas& c, TextPainter& text, Vec2 centre, Vec2 half, const char* label) {
  // A corner radius equal to the half height makes both ends full half circles.
  const Shape b = RoundRect(centre, half, half.y);
  Fill(c, Translated(b, {0.0f, 4.0f}), WithAlpha(pal::kInk, 0.5f), {.softness = 5.0f});
  Fill(c, b, Vertical(centre.y - half.y, centre.y + half.y, Gradient(pal::kAmberLight, pal::kAmberDark)));
  Fill(c, Outline(b, 2.0f), pal::kInk);
  text.Draw(c, label, centre,
            {.size = static_cast<int>(half.y), .top = pal::kInk, .bottom = pal::kInk, .tracking = 2.0f});
}

void AdLabel(Canvas& c, TextPainter& text, Vec2 at) {
  Fill(c, RoundRect(at, {20.0f, 11.0f}, 4.0f), WithAlpha(pal::kInk, 0.7f));
  text.Draw(c, "AD", at, {.size = 14, .top = pal::kAmberLight, .bottom = pal::kAmberLight});
}

void PaintAds(Studio& studio) {
  TextPainter& text = studio.Text();
  Canvas banner(1280, 100);
  FillAll(banner,
          Linear({0, 0}, {1280, 0}, Gradient({{0.0f, pal::kNavy}, {0.6f, pal::kSlate}, {1.0f, pal::kNavyLight}})));
  // The right edge slants from 140 at the top to 100 at the bottom. At row 52, where the jet is
  // centred, it stands at about 119, clear of the nose at 62 + 44 = 106.
  Fill(banner, Polygon({{0, 0}, {140, 0}, {100, 100}, {0, 100}}), pal::kAmber);
  Emblem(banner, 0, {62.0f, 52.0f}, 1.0f);
  text.Draw(banner, "SKY RAIDERS", {170.0f, 38.0f},
            {.size = 34, .top = pal::kOffWhite, .bottom = pal::kMist, .align = Align::Left});
  text.Draw(banner, "Take to the air. Free to play.", {172.0f, 72.0f},
            {.weight = FontWeight::Regular, .size = 20, .top = pal::kMist, .bottom = pal::kMist, .align = Align::Left});
  PaintButtonWithLabel(banner, text, {1120.0f, 50.0f}, {90.0f, 26.0f}, "PLAY");
  AdLabel(banner, text, {1250.0f, 16.0f});
  studio.Save("ads/banner", banner);

  Canvas full(1280, 720);
  PaintLandscape(full, kGames[1].scene);
  // The panel dims the scene before the emblem and text go on, so they stand out against it.
  Fill(full, RoundRect({640.0f, 380.0f}, {380.0f, 220.0f}, 30.0f), WithAlpha(pal::kNavyDeep, 0.75f));
  Emblem(full, 1, {640.0f, 355.0f}, 2.6f);
  text.Draw(full, "DUNE RALLY", {640.0f, 220.0f}, Title(72));
  text.Draw(full, "Race the desert at sundown", {640.0f, 440.0f},
            {.weight = FontWeight::Regular, .size = 30, .top = pal::kOffWhite, .bottom = pal::kMist});
  PaintButtonWithLabel(full, text, {640.0f, 530.0f}, {150.0f, 34.0f}, "INSTALL");
  AdLabel(full, text, {1240.0f, 24.0f});
  studio.Save("ads/interstitial", full);

  Canvas video(1280, 720);
  PaintLandscape(video, kGames[2].scene);
  Emblem(video, 2, {640.0f, 430.0f}, 4.0f);
  text.Draw(video, "DEEP PATROL", {640.0f, 120.0f}, Title(80));
  const Shape play = Circle({640.0f, 280.0f}, 70.0f);
  Fill(video, play, WithAlpha(pal::kInk, 0.55f));
  Fill(video, Outline(play, 6.0f), pal::kOffWhite);
  Fill(video, Grown(Polygon({{615.0f, 240.0f}, {675.0f, 280.0f}, {615.0f, 320.0f}}), 3.0f), pal::kOffWhite);
  Fill(video, RoundRect({640.0f, 690.0f}, {600.0f, 5.0f}, 5.0f), WithAlpha(pal::kWhite, 0.3f));
  // Both bars start at 40: the track runs to 1240 and the amber part to 620, which shows a video a
  // little under half played.
  Fill(video, RoundRect({330.0f, 690.0f}, {290.0f, 5.0f}, 5.0f), pal::kAmber);
  AdLabel(video, text, {1240.0f, 24.0f});
  studio.Save("ads/video", video);
}

}  // namespace

void QueuePromoArt(JobQueue& queue) {
  // The count must match kGames. Each job copies its index, so it doesn't depend on the loop
  // variable when it runs.
  for (int game = 0; game < 3; ++game) {
    queue.Add("promo", [game](Studio& studio) { PaintPromo(studio, game); });
  }
  queue.Add("ads", PaintAds);
}

}  // namespace rl::assetgen
