/*
 * Checks the arithmetic behind drawing and input: fitting the 1280x720 reference canvas into
 * outputs of other shapes, the polygons and rectangles of partly filled pictures, rotation, and
 * the translation between SDL's keys and the game's. Tables pair inputs with worked results, and a
 * trace or message names the row that fails. Y grows downwards, which decides what top, bottom and
 * clockwise mean here. No window is opened; the platform itself appears only for its font naming
 * and for an open that must be refused.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "render/FillGeometry.h"
#include "render/Letterbox.h"
#include "sdl/KeyMap.h"
#include "sdl/SdlPlatform.h"

namespace rl {
namespace {

// Shoelace formula: sums the cross products of neighbouring corners, with the modulo closing the
// ring from last to first. The absolute value makes either winding count alike, so both fan
// directions can be compared. For (50,50), (50,0), (100,0), (100,50) the terms are -2500, 0, 5000
// and 2500, giving an area of 2500.
float PolygonArea(const std::vector<Vec2>& p) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i];
    const Vec2 b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) * 0.5f;
}

TEST(Letterbox, FitsTheReferenceCanvasKeepingItsAspect) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  // The scale is the smaller of w/1280 and h/720, and the space left over is split evenly. For
  // 640x480 that is min(0.5, 0.667) = 0.5, so the canvas is 360 tall and (480 - 360) / 2 = 60
  // remains above it.
  const Case cases[] = {
      {1280, 720, 1.0f, 0.0f, 0.0f},     // exact
      {2560, 1440, 2.0f, 0.0f, 0.0f},    // doubled
      {1600, 720, 1.0f, 160.0f, 0.0f},   // wider: bars left and right
      {1280, 1024, 1.0f, 0.0f, 152.0f},  // taller: bars above and below
      {640, 480, 0.5f, 0.0f, 60.0f},     // smaller than the reference
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Letterbox box = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
  }
}

TEST(Letterbox, PointerMapsBackToReferencePixels) {
  const Letterbox box = Letterbox::Fit(1600, 720);
  // The scale is 1 with 160 of bar on the left, so output x 800 becomes 800 - 160 = 640, the
  // canvas centre.
  const Vec2 centre = box.ToReference({800.0f, 360.0f});
  EXPECT_FLOAT_EQ(centre.x, 640.0f);
  EXPECT_FLOAT_EQ(centre.y, 360.0f);
  EXPECT_FALSE(box.Covers({100.0f, 360.0f}));  // on the left bar
  EXPECT_TRUE(box.Covers({161.0f, 1.0f}));
  const Vec2 round = box.ToReference(box.ToOutput(Vec2{37.0f, 501.0f}));
  EXPECT_NEAR(round.x, 37.0f, 1e-3f);
  EXPECT_NEAR(round.y, 501.0f, 1e-3f);
}

TEST(Letterbox, ZeroSizedOutputDoesNotDivideByZero) {
  const Letterbox box = Letterbox::Fit(0, 0);
  // A plain fit to nothing has scale 0, which mapping back would divide by. The result may be any
  // finite point.
  const Vec2 p = box.ToReference({10.0f, 10.0f});
  EXPECT_TRUE(std::isfinite(p.x));
  EXPECT_TRUE(std::isfinite(p.y));
}

TEST(Letterbox, BackdropsSpanningTheCanvasReachTheOutputEdges) {
  struct Case {
    const char* what;
    int w, h;
    Rect reference;
    Rect expected;
  };
  // For such backdrops, an edge lying on the canvas edge moves to the output edge, while other
  // edges are only scaled and offset. At 960x720 the scale is 0.75 and the top offset 90, so the
  // 80-high header ends at 80 * 0.75 + 90 = 150 and, starting at 0, is 150 high.
  const Case cases[] = {
      {"whole canvas, 21:9", 1680, 720, {0, 0, 1280, 720}, {0, 0, 1680, 720}},
      {"whole canvas, 4:3", 960, 720, {0, 0, 1280, 720}, {0, 0, 960, 720}},
      {"header bar, 21:9", 1680, 720, {0, 0, 1280, 70}, {0, 0, 1680, 70}},
      {"header bar, 4:3: up to the top too", 960, 720, {0, 0, 1280, 80}, {0, 0, 960, 150}},
      {"bottom strip, 4:3: down to the bottom", 960, 720, {0, 640, 1280, 80}, {0, 570, 960, 150}},
      {"strip off the edges stays sideways", 960, 720, {0, 300, 1280, 40}, {0, 315, 960, 30}},
      {"side column, 21:9", 1680, 720, {0, 0, 100, 720}, {0, 0, 300, 720}},
      {"a widget stays in the safe area", 1680, 720, {100, 100, 200, 50}, {300, 100, 200, 50}},
      {"16:9 changes nothing", 1280, 720, {0, 0, 1280, 70}, {0, 0, 1280, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect r = Letterbox::Fit(c.w, c.h).Bleed(c.reference);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.w, c.expected.w);
    EXPECT_FLOAT_EQ(r.h, c.expected.h);
  }
}

TEST(Letterbox, ScreenPicturesAreCroppedOrExtendedNotStretched) {
  struct Case {
    int w, h;
    Rect uv;
  };
  // The uv rectangle is the part of the picture spread over the whole output. At 1680x720 the
  // output is wider than the picture, so the full width shows but only (16/9) / (7/3) = 0.762 of
  // the height, starting 0.119 down.
  const Case cases[] = {
      {1280, 720, {0, 0, 1, 1}},
      {1680, 720, {0, 0.5f * (1.0f - (16.0f / 9.0f) / (1680.0f / 720.0f)), 1, (16.0f / 9.0f) / (1680.0f / 720.0f)}},
      {960, 720, {0.125f, 0, 0.75f, 1}},  // 4:3 shows the middle three quarters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Rect uv = Letterbox::Fit(c.w, c.h).BackdropUv(1280.0f, 720.0f);
    EXPECT_NEAR(uv.x, c.uv.x, 1e-5f);
    EXPECT_NEAR(uv.y, c.uv.y, 1e-5f);
    EXPECT_NEAR(uv.w, c.uv.w, 1e-5f);
    EXPECT_NEAR(uv.h, c.uv.h, 1e-5f);
    // What is shown keeps the output's shape, so the picture is not distorted.
    EXPECT_NEAR(1280.0f * uv.w / (720.0f * uv.h), static_cast<float>(c.w) / static_cast<float>(c.h), 1e-3f);
  }
  // A see-through picture keeps its place on the safe area: the output's edges map past 0..1.
  struct Extend {
    int w, h;
    Rect uv;
  };
  // Here the uv runs outside the picture instead of cropping it. At 1680x720 the safe area starts
  // 200 in and is 1280 wide, so the output's left edge is at -200/1280 = -0.156 and the span is
  // 1680/1280 = 1.3125.
  const Extend extends[] = {
      {1280, 720, {0, 0, 1, 1}},
      {1680, 720, {-200.0f / 1280.0f, 0, 1680.0f / 1280.0f, 1}},
      {960, 720, {0, -90.0f / 540.0f, 1, 720.0f / 540.0f}},
  };
  for (const Extend& c : extends) {
    SCOPED_TRACE("extend " + std::to_string(c.w) + "x" + std::to_string(c.h));
    const Letterbox box = Letterbox::Fit(c.w, c.h);
    const Rect uv = box.ExtendUv();
    EXPECT_NEAR(uv.x, c.uv.x, 1e-5f);
    EXPECT_NEAR(uv.y, c.uv.y, 1e-5f);
    EXPECT_NEAR(uv.w, c.uv.w, 1e-5f);
    EXPECT_NEAR(uv.h, c.uv.h, 1e-5f);
    // The safe area's corner lands on the picture's corner.
    const Rect safe = box.Area();
    // Walks from the output's edge to the safe area in uv units: -0.156 + 1.3125 * 200 / 1680 = 0.
    EXPECT_NEAR(uv.x + uv.w * safe.x / static_cast<float>(c.w), 0.0f, 1e-5f);
    EXPECT_NEAR(uv.y + uv.h * safe.y / static_cast<float>(c.h), 0.0f, 1e-5f);
  }
  // Decides by proportion, not size: 1.6 passes beside 1.78, a square does not, and a zero side is
  // refused.
  EXPECT_TRUE(Letterbox::ScreenShaped(1280.0f, 720.0f));
  EXPECT_TRUE(Letterbox::ScreenShaped(1920.0f, 1200.0f));  // 16:10, near enough
  EXPECT_FALSE(Letterbox::ScreenShaped(256.0f, 256.0f));
  EXPECT_FALSE(Letterbox::ScreenShaped(0.0f, 720.0f));
}

TEST(RadialFan, CoversTheFilledShareOfTheRectangle) {
  const Rect r{10.0f, 20.0f, 200.0f, 100.0f};
  for (const float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.66f, 0.75f, 0.9f, 1.0f}) {
    for (const bool clockwise : {true, false}) {
      SCOPED_TRACE(std::to_string(amount) + (clockwise ? " cw" : " ccw"));
      const std::vector<Vec2> fan = RadialFan(r, amount, clockwise);
      ASSERT_GE(fan.size(), 3u);
      EXPECT_EQ(fan.front(), r.Center());
      // Area of a share of a turn is not the share of the area, except at the corners' symmetry points.
      if (amount == 0.25f || amount == 0.5f || amount == 0.75f || amount == 1.0f) {
        EXPECT_NEAR(PolygonArea(fan), r.w * r.h * amount, 0.5f);
      }
      // The rim follows the rectangle's border; points on a circle through its corners would fall
      // outside.
      for (const Vec2& p : fan) {
        EXPECT_GE(p.x, r.x - 1e-3f);
        EXPECT_LE(p.x, r.x + r.w + 1e-3f);
        EXPECT_GE(p.y, r.y - 1e-3f);
        EXPECT_LE(p.y, r.y + r.h + 1e-3f);
      }
    }
  }
}

TEST(RadialFan, StartsAtTheTopAndTurnsTheAskedWay) {
  const Rect r{0.0f, 0.0f, 100.0f, 100.0f};
  // A quarter turn ends at the middle of the right side, so the rim has to bend round the
  // top-right corner. Without that extra point the fan would cut the corner off.
  const std::vector<Vec2> cw = RadialFan(r, 0.25f, true);
  ASSERT_EQ(cw.size(), 4u);  // centre, top centre, top-right corner, right centre
  EXPECT_NEAR(cw[1].x, 50.0f, 1e-3f);
  EXPECT_NEAR(cw[1].y, 0.0f, 1e-3f);
  EXPECT_NEAR(cw[2].x, 100.0f, 1e-3f);
  EXPECT_NEAR(cw[3].y, 50.0f, 1e-3f);
  const std::vector<Vec2> ccw = RadialFan(r, 0.25f, false);
  ASSERT_EQ(ccw.size(), 4u);
  EXPECT_NEAR(ccw[2].x, 0.0f, 1e-3f);  // top-left corner
  // Nothing to fill gives no points at all, not a degenerate fan, so callers must expect an empty
  // result.
  EXPECT_TRUE(RadialFan(r, 0.0f, true).empty());
  EXPECT_TRUE(RadialFan({0, 0, 0, 10}, 0.5f, true).empty());
}

TEST(LinearFill, HorizontalGrowsFromTheLeftVerticalFromTheBottom) {
  const Rect r{100.0f, 50.0f, 400.0f, 40.0f};
  // 400 * 0.45 = 180 wide, and the uv shrinks by the same share so the picture is cut rather than
  // squeezed.
  const FilledPart h = LinearFill(r, FillMethod::Horizontal, 0.45f);
  EXPECT_EQ(h.dest, (Rect{100.0f, 50.0f, 180.0f, 40.0f}));
  EXPECT_FLOAT_EQ(h.uv.w, 0.45f);
  // 40 * 0.25 = 10 high. Growing from the bottom moves the top down to 50 + 30 = 80, and the uv
  // starts at 0.75 to match.
  const FilledPart v = LinearFill(r, FillMethod::Vertical, 0.25f);
  EXPECT_EQ(v.dest, (Rect{100.0f, 80.0f, 400.0f, 10.0f}));
  EXPECT_FLOAT_EQ(v.uv.y, 0.75f);
  // Amounts above 1 are clamped to the full rectangle.
  EXPECT_FLOAT_EQ(LinearFill(r, FillMethod::Horizontal, 3.0f).dest.w, 400.0f);
}

TEST(AspectFit, CentresThePictureInsideTheRectangle) {
  // The scale is the smaller of 200/50 and 100/50, so the picture becomes 100x100 with (200 - 100)
  // / 2 = 50 free on each side.
  EXPECT_EQ(AspectFit({0, 0, 200, 100}, 50, 50), (Rect{50, 0, 100, 100}));
  EXPECT_EQ(AspectFit({0, 0, 100, 200}, 100, 50), (Rect{0, 75, 100, 50}));
  EXPECT_EQ(AspectFit({0, 0, 100, 200}, 0, 50), (Rect{0, 0, 100, 200}));  // unknown size: as is
}

TEST(RotateAbout, PositiveDegreesTurnClockwiseOnScreen) {
  const Vec2 p = RotateAbout({10.0f, 0.0f}, {0.0f, 0.0f}, 90.0f);
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  EXPECT_NEAR(p.y, 10.0f, 1e-4f);  // right turns to down
}

TEST(KeyMap, SdlKeyPositionsBecomeGameKeys) {
  // Scancodes name key positions. Two positions may share one game key, and a key the game has no
  // use for gives None.
  const std::pair<SDL_Scancode, KeyCode> cases[] = {
      {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
      {SDL_SCANCODE_W, KeyCode::W},           {SDL_SCANCODE_5, KeyCode::Alpha5},
      {SDL_SCANCODE_0, KeyCode::Alpha0},      {SDL_SCANCODE_9, KeyCode::Alpha9},
      {SDL_SCANCODE_SPACE, KeyCode::Space},   {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
      {SDL_SCANCODE_LEFT, KeyCode::Left},     {SDL_SCANCODE_F11, KeyCode::F11},
      {SDL_SCANCODE_F1, KeyCode::F1},         {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
      {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
  };
  for (const auto& [sdl, key] : cases) {
    EXPECT_EQ(KeyCodeFromScancode(sdl), key) << SDL_GetScancodeName(sdl);
    // Back again, except where two positions mean the same key.
    if (key != KeyCode::None && sdl != SDL_SCANCODE_AC_BACK && sdl != SDL_SCANCODE_KP_ENTER) {
      EXPECT_EQ(ScancodeFromKeyCode(key), sdl) << SDL_GetScancodeName(sdl);
    }
  }
  // Pins the number behind Escape, which comparing by name would let change unnoticed.
  EXPECT_EQ(static_cast<int>(KeyCodeFromScancode(SDL_SCANCODE_ESCAPE)), 27);
  EXPECT_EQ(ScancodeFromKeyCode(KeyCode::None), SDL_SCANCODE_UNKNOWN);
  // SDL numbers left as 1 and right as 3, the game as 0 and 1; a button without a game number
  // gives -1.
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X1), -1);
}

TEST(SdlPlatform, BoldFontIsFoundNextToTheRegularOne) {
  EXPECT_EQ(SdlPlatform::BoldVariantOf("fonts/DejaVuSans.ttf"), "fonts/DejaVuSans-Bold.ttf");
  // Only a dot in the file name starts an extension. The one in the directory name must not
  // attract the suffix.
  EXPECT_EQ(SdlPlatform::BoldVariantOf("fonts.d/Plain"), "fonts.d/Plain-Bold");
}

TEST(SdlPlatform, RejectsImpossibleSizesWithAMessage) {
  SdlPlatform platform;
  SdlPlatform::Options options;
  options.headless = true;
  options.width = 0;
  EXPECT_FALSE(platform.Open(options));
  EXPECT_FALSE(platform.IsOpen());
  // After a refused open the platform stays closed, and pumping it reports false.
  EXPECT_FALSE(platform.PumpEvents());
}

}  // namespace
}  // namespace rl
