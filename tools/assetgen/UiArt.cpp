/*
 * Paints the interface pictures: panels, buttons, a spinner, bars, small parts, two backdrops and
 * the splash. Each painter builds a canvas by stacking fills from back to front, so the order of
 * the calls decides what covers what, and then hands it to the Studio under its asset name.
 * QueueUiArt groups the painters into jobs that have no canvas in common; the Studio is what they
 * share.
 */
#include "UiArt.h"

#include <cmath>
#include <vector>

#include "Draw.h"
#include "Filters.h"
#include "Landscape.h"
#include "Noise.h"
#include "Palette.h"
#include "ShapeOps.h"

namespace rl::assetgen {
namespace {

// Light panels keep the tint the scenes give them; the dark one is for text on top of art.
void PaintPanel(Studio& studio, const char* name, bool dark) {
  Canvas canvas(256, 256);
  // The body covers rows 8 to 244, the same range as its gradient. It sits 2 pixels above the
  // middle to leave room for the shadow, which is moved down by 4.
  const Shape body = RoundRect({128.0f, 126.0f}, {120.0f, 118.0f}, 30.0f);
  Fill(canvas, Translated(body, {0.0f, 4.0f}), WithAlpha(pal::kInk, 0.35f), {.softness = 6.0f});
  const Rgba top = dark ? Hex(0x263447) : Hex(0xfbfaf7);
  const Rgba bottom = dark ? Hex(0x152031) : Hex(0xdedfe2);
  Fill(canvas, body, Vertical(8.0f, 244.0f, Gradient(top, bottom)));
  Fill(canvas, Outline(Grown(body, -1.5f), 3.0f),
       dark ? WithAlpha(pal::kSlateLight, 0.5f) : WithAlpha(Hex(0x9aa2ad), 0.8f));
  Fill(canvas, Outline(Grown(body, -6.0f), 1.5f), WithAlpha(pal::kWhite, dark ? 0.08f : 0.6f));
  studio.Save(name, canvas);
}

// Only the width varies. The body keeps 5 pixels free at each side and always covers rows 6 to 68.
void PaintButton(Studio& studio, const char* name, int width) {
  const float w = static_cast<float>(width);
  Canvas canvas(width, 80);
  const Shape body = RoundRect({w * 0.5f, 37.0f}, {w * 0.5f - 5.0f, 31.0f}, 24.0f);
  Fill(canvas, Translated(body, {0.0f, 4.0f}), WithAlpha(pal::kInk, 0.4f), {.softness = 5.0f});
  // A solid grey copy 3 pixels lower stays visible under the body as its thickness.
  Fill(canvas, Translated(body, {0.0f, 3.0f}), Hex(0xa9afb8));
  Fill(canvas, body,
       Vertical(6.0f, 68.0f, Gradient({{0.0f, Hex(0xffffff)}, {0.5f, Hex(0xf1f2f4)}, {1.0f, Hex(0xd3d7dd)}})));
  // Cutting the shrunken body at row 34 lets the gloss follow the rounded upper corners and end in
  // a straight line.
  const Shape gloss = Intersect(Grown(body, -4.0f), RectFromTo({0.0f, 0.0f}, {w, 34.0f}));
  Fill(canvas, gloss, WithAlpha(pal::kWhite, 0.45f));
  Fill(canvas, Outline(body, 2.0f), WithAlpha(Hex(0x7d8591), 0.9f));
  studio.Save(name, canvas);
}

void PaintSpinner(Studio& studio) {
  Canvas canvas(128, 128);
  const Vec2 c{64.0f, 64.0f};
  for (int i = 0; i < 12; ++i) {
    // With y pointing down, the quarter turn back puts the first stroke at the top and the next
    // ones follow clockwise.
    const float a = kTau * static_cast<float>(i) / 12.0f - kPi * 0.5f;
    // Dividing by 11, not 12, makes the last of the twelve strokes fully opaque: the fade runs
    // from 0.15 to 1.
    const float fade = 0.15f + 0.85f * static_cast<float>(i) / 11.0f;
    const Shape dot = Capsule(c + FromAngle(a, 34.0f), c + FromAngle(a, 52.0f), 6.0f);
    Fill(canvas, Grown(dot, 1.5f), WithAlpha(pal::kInk, 0.35f * fade));
    Fill(canvas, dot, WithAlpha(pal::kWhite, fade));
  }
  studio.Save("ui/spinner", canvas);
}

void PaintArc(Studio& studio) {
  Canvas canvas(160, 160);
  // The ring is closed all the way round; nothing here cuts it into an arc.
  Fill(canvas, Ring({80.0f, 80.0f}, 66.0f, 18.0f), pal::kWhite);
  Fill(canvas, Ring({80.0f, 80.0f}, 72.0f, 2.0f), WithAlpha(pal::kGreyLight, 0.7f));
  studio.Save("ui/arc", canvas);
}

void PaintBars(Studio& studio) {
  // Back and fill are painted from the same body on canvases of equal size, so the fill lies
  // exactly over the back when both are placed alike. Change them together.
  const Shape body = RoundRect({256.0f, 16.0f}, {252.0f, 12.0f}, 12.0f);
  Canvas back(512, 32);
  Fill(back, Grown(body, 2.0f), WithAlpha(pal::kInk, 0.75f));
  Fill(back, body, Vertical(4.0f, 28.0f, Gradient(Hex(0x1a2330, 0.9f), Hex(0x2c3848, 0.9f))));
  studio.Save("ui/bar_back", back);
  Canvas fill(512, 32);
  Fill(fill, body,
       Vertical(4.0f, 28.0f, Gradient({{0.0f, Hex(0xffffff)}, {0.55f, Hex(0xeceef0)}, {1.0f, Hex(0xbfc5cc)}})));
  Fill(fill, RoundRect({256.0f, 10.0f}, {244.0f, 3.0f}, 3.0f), WithAlpha(pal::kWhite, 0.7f));
  studio.Save("ui/bar_fill", fill);
}

void PaintSmallParts(Studio& studio) {
  Canvas white(8, 8);
  white.Clear(pal::kWhite);
  studio.Save("ui/white", white);
  Canvas knob(48, 48);
  // The centre is one pixel above the middle, which leaves more room for the shadow below.
  const Shape disc = Circle({24.0f, 23.0f}, 18.0f);
  Fill(knob, Translated(disc, {0.0f, 2.5f}), WithAlpha(pal::kInk, 0.45f), {.softness = 4.0f});
  Fill(knob, disc, Vertical(5.0f, 41.0f, Gradient(Hex(0xffffff), Hex(0xcfd4da))));
  Fill(knob, Outline(disc, 2.0f), Hex(0x7d8591));
  Fill(knob, Circle({24.0f, 23.0f}, 6.0f), pal::kAmber);
  studio.Save("ui/slider_handle", knob);
}

// Contour lines of a height field: the map a squad leader reads before moving out.
void PaintTopography(Canvas& canvas, std::uint32_t seed, Rgba line, float spacing) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  // Heights are stored first, because the slope at a pixel needs its neighbours on both sides.
  std::vector<float> height(GridCells(w, h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Scaling by spacing puts the contours at whole numbers, so a larger value gives more lines:
      // noise of 0.5 with 14 lies on contour 7.
      height[GridIndex(x, y, w)] = Fbm(float(x) / 260.0f, float(y) / 260.0f, seed, 4) * spacing;
    }
  }
  // The outermost pixels have no neighbour on one side, so they get no lines.
  for (int y = 1; y < h - 1; ++y) {
    for (int x = 1; x < w - 1; ++x) {
      const float hgt = height[GridIndex(x, y, w)];
      const float dx = (height[GridIndex(x + 1, y, w)] - height[GridIndex(x - 1, y, w)]) * 0.5f;
      const float dy = (height[GridIndex(x, y + 1, w)] - height[GridIndex(x, y - 1, w)]) * 0.5f;
      // The small constant avoids a division by zero on flat ground.
      const float grad = std::sqrt(dx * dx + dy * dy) + 1e-4f;
      const float frac = std::fabs(hgt - std::round(hgt));
      // Every fifth contour is a major one, drawn wider and stronger.
      const bool major = static_cast<int>(std::lround(hgt)) % 5 == 0;
      const float width = major ? 1.2f : 0.6f;
      // Height difference divided by slope is roughly the distance to the contour in pixels, so
      // lines keep their width on steep and gentle ground. At height 5.1 with slope 0.05 the line
      // is 2 pixels away, and a major one covers 1 - (2 - 1.2) * 0.8 = 0.36.
      const float cover = Clamp01(1.0f - (frac / grad - width) * 0.8f);
      if (cover > 0.0f) canvas.Blend(x, y, line, cover * (major ? 1.0f : 0.6f));
    }
  }
}

void PaintBackdrops(Studio& studio) {
  Canvas menu(1280, 720);
  PaintLandscape(menu, {.theme = Theme::Mountain, .time = DayTime::Dusk, .seed = 7, .horizon = 0.66f, .sunX = 0.62f});
  // The dark tint is strongest at the left edge and fades to nothing at the right.
  Fill(menu, RectFromTo({0, 0}, {1280, 720}),
       Linear({0, 0}, {1280, 0}, Gradient(Hex(0x0d1524, 0.7f), Hex(0x0d1524, 0.0f))));
  Vignette(menu, 0.35f, 0.4f);
  studio.Save("ui/background_menu", menu);

  Canvas level(1280, 720);
  FillAll(level, Radial({640.0f, 300.0f}, 900.0f, Gradient(Hex(0x2a3a50), Hex(0x0f1726))));
  PaintTopography(level, 21u, WithAlpha(pal::kSlateLight, 0.18f), 14.0f);
  Vignette(level, 0.5f, 0.35f);
  studio.Save("ui/background_level", level);
}

void PaintSplash(Studio& studio) {
  Canvas canvas(1280, 720);
  PaintLandscape(canvas, {.theme = Theme::Mountain, .time = DayTime::Dusk, .seed = 3, .horizon = 0.7f, .sunX = 0.5f});
  // Darkens the top and bottom while the middle row stays clear. It comes before the lettering,
  // which would otherwise be tinted too.
  Fill(canvas, RectFromTo({0, 0}, {1280, 720}),
       Vertical(0.0f, 720.0f,
                Gradient({{0.0f, Hex(0x0d1524, 0.55f)}, {0.5f, Hex(0x0d1524, 0.0f)}, {1.0f, Hex(0x0d1524, 0.5f)}})));
  // The results of Draw are ignored: without a font the splash is saved as the bare landscape.
  TextPainter& text = studio.Text();
  text.Draw(canvas, "RIDGELINE", {640.0f, 250.0f},
            {.size = 150,
             .top = pal::kSunGlow,
             .bottom = pal::kDuskOrange,
             .tracking = 10.0f,
             .outline = 7,
             .outlineColor = pal::kInk,
             .shadowBlur = 12,
             .shadowOffset = {0.0f, 8.0f},
             .shadowColor = WithAlpha(pal::kInk, 0.7f)});
  // No shadow colour is set, and the default has zero alpha, so Draw skips the shadow for this
  // line.
  text.Draw(canvas, "HOLD THE HIGH GROUND", {640.0f, 360.0f},
            {.size = 34,
             .top = pal::kOffWhite,
             .bottom = pal::kMist,
             .tracking = 8.0f,
             .outline = 3,
             .outlineColor = pal::kInk});
  studio.Save("ui/splash", canvas);
}

}  // namespace

// The two large landscape painters get jobs of their own, while the small pictures are grouped.
void QueueUiArt(JobQueue& queue) {
  queue.Add("splash", PaintSplash);
  queue.Add("backdrops", PaintBackdrops);
  queue.Add("panels", [](Studio& s) {
    PaintPanel(s, "ui/panel", false);
    PaintPanel(s, "ui/panel_dark", true);
  });
  queue.Add("buttons", [](Studio& s) {
    PaintButton(s, "ui/button", 256);
    PaintButton(s, "ui/button_wide", 400);
  });
  queue.Add("ui parts", [](Studio& s) {
    PaintSpinner(s);
    PaintArc(s);
    PaintBars(s);
    PaintSmallParts(s);
  });
}

}  // namespace rl::assetgen
