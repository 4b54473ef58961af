/*
 * Renders a real scene without a window and judges it by reading pixels back. The suite writes its
 * pictures to a temporary directory once; each test then opens a 1280x720 platform, builds one
 * canvas and runs one engine frame to settle the widgets. Tests change widgets, call Draw, and
 * sample the fetched frame at points worked out from the layout, so a change shows only after
 * another Draw. The log, input, event system, asset directory and current world view are shared
 * between tests, which is why setup and teardown put them in order.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WorldView.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "render/CanvasRenderer.h"
#include "render/Gl.h"
#include "sdl/FontLocator.h"
#include "sdl/SdlPlatform.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

// The tolerance applies to each channel separately and absorbs rounding from blending and colour
// conversion.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string ToString(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The same grey twice, as 0.2 * 255 = 51. Change both together, or each check against the backdrop
// and each ink count goes wrong.
constexpr Rgb kBackground{51, 51, 51};
constexpr Color kBackgroundColor{0.2f, 0.2f, 0.2f, 1.0f};

// A picture written for the test, so sprites have something to load.
void WriteSolidPng(const fs::path& file, Uint8 r, Uint8 g, Uint8 b) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// A screen-sized picture: a green band along the top tenth, red on the left and blue on the right below it,
// and, when `holed`, a see-through middle (as a scope or a vignette has).
void WriteScreenPng(const fs::path& file, bool holed) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  // The three bands tile the picture, 72 being a tenth of 720 and 648 the rest. The hole is 200
  // square and centred on (640, 360).
  const SDL_Rect top{0, 0, 1280, 72};
  const SDL_Rect left{0, 72, 640, 648};
  const SDL_Rect right{640, 72, 640, 648};
  const SDL_Rect hole{540, 260, 200, 200};
  SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  // SDL_FillRect overwrites pixels without blending, so zero alpha really leaves a hole. It has to
  // come after the colours, which would cover it again.
  if (holed) SDL_FillRect(s, &hole, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// Fills the area it is given with one colour.
class SolidView : public WorldView {
 public:
  void Draw(const Rect& area, int /*outputWidth*/, int outputHeight) override {
    // glClear ignores the viewport but obeys the scissor box, so the scissor is what confines the
    // colour to the area.
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom while the area counts from the top. An area at y 100 and 200
    // high in a 720 output starts at 720 - 300 = 420.
    glScissor(static_cast<GLint>(area.x), outputHeight - static_cast<GLint>(area.y + area.h),
              static_cast<GLsizei>(area.w), static_cast<GLsizei>(area.h));
    glClearColor(0x20 / 255.0f, 0x40 / 255.0f, 0x80 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor test is lasting GL state; left on, it would clip whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
  }
};

// One canvas holding every kind of widget, each in its own place on a grey backdrop.
class HeadlessRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running side by side from sharing this directory, and
    // from deleting each other's pictures at the end.
    assets_ = fs::temp_directory_path() / ("ridgeline-sdl-test-" + std::to_string(getpid()));
    WriteSolidPng(assets_ / "test" / "white.png", 255, 255, 255);
    WriteScreenPng(assets_ / "test" / "backdrop.png", false);
    WriteScreenPng(assets_ / "test" / "frame.png", true);
  }
  static void TearDownTestSuite() { fs::remove_all(assets_); }

  void SetUp() override {
    Log::SetEcho(nullptr);
    Log::Clear();
    Input::Reset();
    EventSystem::Reset();
    // Must come before BuildScene, which loads a sprite by a name relative to this directory.
    AssetCatalog::SetAssetDir(assets_.string());
    ASSERT_TRUE(Open(1280, 720));
    BuildScene();
  }
  void TearDown() override {
    // A test's view is a local of its body, so the shared pointer must be dropped before anything
    // draws again.
    WorldView::SetCurrent(nullptr);
    Log::SetEcho(stderr);
  }

  // Tests also call this on an open platform to change its size or font. The engine and its scene
  // are separate members and carry over.
  bool Open(int w, int h, const std::string& font = {}) {
    SdlPlatform::Options options;
    options.headless = true;
    options.width = w;
    options.height = h;
    options.fontPath = font;
    return platform_.Open(options);
  }

  GameObject* Add(GameObject* parent, const std::string& name, Rect r) {
    auto object = std::make_unique<GameObject>(name);
    object->rect.position = {r.x, r.y};
    object->rect.size = {r.w, r.h};
    // Taken before the move, since ownership then passes to the parent. The returned pointer lasts
    // as long as the parent keeps the child.
    GameObject* raw = object.get();
    parent->AdoptDetachedChild(std::move(object));
    return raw;
  }
  Image* AddImage(GameObject* parent, const std::string& name, Rect r, Color color) {
    Image* image = Add(parent, name, r)->AddComponent<Image>();
    image->color = color;
    return image;
  }
  Text* AddText(GameObject* parent, const std::string& name, Rect r, const std::string& words) {
    Text* text = Add(parent, name, r)->AddComponent<Text>();
    text->text = words;
    text->color = {1.0f, 1.0f, 0.0f, 1.0f};
    text->fontSize = 32;
    return text;
  }

  // The sample points in the tests are fixed numbers derived from these rectangles. Moving a
  // widget means reworking them, and a new widget must keep clear of the points and of the bands
  // searched for stray ink.
  void BuildScene() {
    canvas_ = engine_.activeScene().AddRoot(std::make_unique<GameObject>("Canvas"));
    canvas_->AddComponent<Canvas>();
    canvas_->AddComponent<Image>()->color = kBackgroundColor;

    bar_ = AddImage(canvas_, "Bar", {100, 100, 400, 40}, Color::White());
    bar_->type = ImageType::Filled;
    bar_->fillMethod = FillMethod::Horizontal;
    bar_->SetFillAmount(0.45f);

    for (const bool enabled : {true, false}) {
      Image* face =
          AddImage(canvas_, enabled ? "Play" : "Locked", {enabled ? 100.0f : 300.0f, 180, 160, 60}, Color::White());
      auto* button = face->gameObject()->AddComponent<Button>();
      // With no fade the tint reaches its final colour in the single frame run below; otherwise
      // the samples would catch it part of the way.
      button->colors.fadeDuration = 0.0f;
      button->SetInteractable(enabled);
    }

    label_ = AddText(canvas_, "Title", {600, 100, 300, 60}, "Ridgeline");
    // These words need more lines than a 120x60 box holds at size 20, so this label is the one
    // that tests cutting off at the box.
    wrapped_ = AddText(canvas_, "Story", {600, 200, 120, 60},
                       "A long briefing that wraps over many lines and runs out of its box");
    wrapped_->fontSize = 20;

    radial_ = AddImage(canvas_, "Arc", {100, 300, 200, 200}, {0.0f, 1.0f, 0.0f, 1.0f});
    radial_->type = ImageType::Filled;
    radial_->fillMethod = FillMethod::Radial360;
    radial_->SetFillAmount(0.25f);

    spinner_ = AddImage(canvas_, "Spinner", {900, 400, 200, 40}, {0.0f, 0.0f, 1.0f, 1.0f});
    // Only the drawing turns. The layout rectangle stays 200x40 at (900, 400), with its centre at
    // (1000, 420).
    spinner_->gameObject()->transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});

    sprite_ = AddImage(canvas_, "Icon", {400, 300, 80, 80}, {0.0f, 1.0f, 1.0f, 1.0f});
    sprite_->sprite = AssetCatalog::LoadSprite("test/white");
    missing_ = AddImage(canvas_, "Missing", {520, 300, 80, 80}, {1.0f, 0.5f, 0.0f, 1.0f});
    // Sets the name without loading, so the renderer itself meets a sprite it cannot find.
    missing_->sprite.name = "test/not_there";

    Image* track = AddImage(canvas_, "Volume", {100, 600, 400, 20}, {0.4f, 0.4f, 0.4f, 1.0f});
    slider_ = track->gameObject()->AddComponent<Slider>();
    slider_->colors.fadeDuration = 0.0f;
    GameObject* fill = AddImage(track->gameObject(), "Fill", {0, 0, 0, 20}, {0.0f, 0.8f, 0.0f, 1.0f})->gameObject();
    GameObject* handle =
        AddImage(track->gameObject(), "Handle", {0, 0, 30, 30}, {1.0f, 1.0f, 1.0f, 1.0f})->gameObject();
    // The slider places these two itself from its value, so the zero width given to the fill above
    // is only a start.
    slider_->fillRect = fill;
    slider_->handleRect = handle;
    // Half of the 400-wide track puts the handle's middle at x = 100 + 200 = 300, where the drag
    // test takes hold of it.
    slider_->SetValueWithoutNotify(0.5f);

    // The two ways of hiding a widget: its whole object inactive, or just the component disabled.
    // Both are red so that either would stand out if drawn.
    AddImage(canvas_, "Hidden", {700, 600, 50, 50}, {1.0f, 0.0f, 0.0f, 1.0f})->gameObject()->SetActive(false);
    AddImage(canvas_, "Off", {800, 600, 50, 50}, {1.0f, 0.0f, 0.0f, 1.0f})->SetEnabled(false);

    engine_.Frame(1.0f / 60.0f);  // starts the widgets: button tints, slider layout
  }

  // Reading must follow rendering. A failed read ends only this helper, so the calling test would
  // go on with the frame it had before.
  void Draw() {
    platform_.Render(engine_);
    ASSERT_TRUE(platform_.ReadFrame(frame_));
  }
  Rgb At(int x, int y) const {
    // Pixels are stored row by row with red in bits 16 to 23, green below it and blue lowest. In a
    // 1280-wide frame, (120, 100) is entry 100 * 1280 + 120 = 128120. The point must lie inside
    // the frame, as nothing here checks it.
    const std::uint32_t p = frame_.pixels[static_cast<std::size_t>(y) * frame_.width + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }
  // Pixels in [x0,x1) x [y0,y1) that are not the backdrop.
  int InkIn(int x0, int y0, int x1, int y1) const {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += Near(At(x, y), kBackground, 2) ? 0 : 1;
    return ink;
  }
  // Ink in a band `margin` wide around the rectangle, outside it.
  int InkAround(Rect r, int margin) const {
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int x1 = static_cast<int>(r.x + r.w), y1 = static_cast<int>(r.y + r.h);
    // Counts the enlarged rectangle and takes away the inner one. For {600, 100, 300, 60} and
    // margin 20 that is 580..920 by 80..180 less the box itself. The enlarged rectangle must still
    // fit in the frame.
    return InkIn(x0 - margin, y0 - margin, x1 + margin, y1 + margin) - InkIn(x0, y0, x1, y1);
  }

  // Static because the pictures are written once, before any fixture object exists, and removed
  // after the last one.
  static inline fs::path assets_;
  Engine engine_;
  SdlPlatform platform_;
  PixelBuffer frame_;
  // This and the widget pointers below are borrowed: the scene inside engine_ owns the objects.
  GameObject* canvas_ = nullptr;
  Image* bar_ = nullptr;
  Text* label_ = nullptr;
  Text* wrapped_ = nullptr;
  Image* radial_ = nullptr;
  Image* spinner_ = nullptr;
  Image* sprite_ = nullptr;
  Image* missing_ = nullptr;
  Slider* slider_ = nullptr;
};

TEST_F(HeadlessRender, FilledBarCoversItsShareAndNoMore) {
  struct Case {
    const char* sprite;
    FillMethod method;
  };
  // Each direction is tried both as a flat colour and with a texture, and must light the same
  // share.
  const Case cases[] = {{"", FillMethod::Horizontal},
                        {"test/white", FillMethod::Horizontal},
                        {"", FillMethod::Vertical},
                        {"test/white", FillMethod::Vertical}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + (c.method == FillMethod::Vertical ? " vertical" : " horizontal"));
    bar_->sprite = c.sprite[0] != '\0' ? AssetCatalog::LoadSprite(c.sprite) : Sprite{};
    bar_->fillMethod = c.method;
    Draw();
    // The bar is 400x40 at (100,100) and 45% full.
    int lit = 0;
    if (c.method == FillMethod::Horizontal) {
      for (int x = 100; x < 500; ++x) lit += Near(At(x, 120), {255, 255, 255}) ? 1 : 0;
      // 400 * 0.45 = 180 lit columns, so the fill ends at x = 280; one pixel of slack allows for
      // how the edge is rounded.
      EXPECT_NEAR(lit, 180, 1);
      EXPECT_TRUE(Near(At(101, 120), {255, 255, 255}));
      EXPECT_TRUE(Near(At(283, 120), kBackground)) << ToString(At(283, 120));
    } else {
      for (int y = 100; y < 140; ++y) lit += Near(At(300, y), {255, 255, 255}) ? 1 : 0;
      // 40 * 0.45 = 18 lit rows, from about y = 122 down to 139.
      EXPECT_NEAR(lit, 18, 1);
      EXPECT_TRUE(Near(At(300, 139), {255, 255, 255}));  // grows from the bottom
      EXPECT_TRUE(Near(At(300, 101), kBackground));
    }
  }
}

TEST_F(HeadlessRender, ButtonsShowTheTintOfTheirState) {
  Draw();
  // The middle of the enabled button, 100 + 80 across and 180 + 30 down. The disabled one lies 200
  // further right.
  EXPECT_TRUE(Near(At(180, 210), {255, 255, 255})) << ToString(At(180, 210));
  // The default disabled tint (0.78 grey at half alpha) over the backdrop.
  const int expected = static_cast<int>(std::lround(0.5f * 0.78f * 255.0f + 0.5f * 51.0f));
  // The tint adds 99.45 and the backdrop 25.5, which rounds to 125 in each channel.
  EXPECT_TRUE(Near(At(380, 210), {expected, expected, expected})) << ToString(At(380, 210));
}

TEST_F(HeadlessRender, TextStaysInsideItsRectangle) {
  Draw();
  for (const Text* text : {label_, wrapped_}) {
    SCOPED_TRACE(text->gameObject()->name());
    const Rect r{text->gameObject()->rect.position.x, text->gameObject()->rect.position.y,
                 text->gameObject()->rect.size.x, text->gameObject()->rect.size.y};
    // Some ink must be inside first, or the check for none outside would also pass when no text is
    // drawn.
    EXPECT_GT(
        InkIn(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.w), static_cast<int>(r.y + r.h)),
        40);
    EXPECT_EQ(InkAround(r, 20), 0);
  }
  // Smoothed glyph edges mix with the grey, so only pixels close to pure yellow, the solid part of
  // the strokes, are counted.
  int yellow = 0;
  for (int y = 100; y < 160; ++y)
    for (int x = 600; x < 900; ++x) yellow += At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b < 60 ? 1 : 0;
  EXPECT_GT(yellow, 20);
}

TEST_F(HeadlessRender, TextFollowsEachOfTheNineAnchors) {
  // One label alone, so the anchor shows where its ink lands.
  for (auto& child : canvas_->children()) child->SetActive(false);
  // Added after the others are hidden, so it is the only child still active.
  Text* text = AddText(canvas_, "Anchored", {300, 150, 600, 300}, "Mg");
  for (int anchor = 0; anchor < 9; ++anchor) {
    // Relies on the enum running in reading order, three to a row: value 5 is column 5 % 3 = 2 and
    // row 5 / 3 = 1, the middle right.
    text->alignment = static_cast<TextAnchor>(anchor);
    SCOPED_TRACE(EnumNames<TextAnchor>::values[anchor]);
    Draw();
    // The starting bounds lie beyond any pixel, so maxX is still -1 if no ink is found and the
    // assertion below stops the test.
    int minX = 10000, maxX = -1, minY = 10000, maxY = -1;
    for (int y = 150; y < 450; ++y)
      for (int x = 300; x < 900; ++x)
        if (!Near(At(x, y), kBackground, 2)) {
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX, 0);
    // Sorts the middle of the ink into thirds of the box. It spans 300..900 by 150..450, which
    // puts the limits at 500 and 700 across and at 250 and 350 down.
    const int column = (minX + maxX) / 2 < 500 ? 0 : ((minX + maxX) / 2 < 700 ? 1 : 2);
    const int row = (minY + maxY) / 2 < 250 ? 0 : ((minY + maxY) / 2 < 350 ? 1 : 2);
    EXPECT_EQ(column, anchor % 3);
    EXPECT_EQ(row, anchor / 3);
  }
}

TEST_F(HeadlessRender, BoldTextIsHeavierAndShadowDarkensBeneath) {
  for (auto& child : canvas_->children()) child->SetActive(false);
  Text* text = AddText(canvas_, "Weight", {300, 150, 600, 200}, "Heavy words");
  Draw();
  const int regular = InkIn(300, 150, 900, 350);
  text->bold = true;
  Draw();
  EXPECT_GT(InkIn(300, 150, 900, 350), regular);
  // Back to regular weight, so that the shadow is the only difference from the first drawing.
  text->bold = false;
  text->shadow = true;
  Draw();
  // Yellow over the grey can only raise red above 51, so pixels clearly below that come from the
  // shadow.
  int darker = 0;
  for (int y = 150; y < 350; ++y)
    for (int x = 300; x < 900; ++x) darker += At(x, y).r < kBackground.r - 5 ? 1 : 0;
  EXPECT_GT(darker, 20);
}

TEST_F(HeadlessRender, RadialFillColoursOnlyTheQuadrantsItCovers) {
  struct Case {
    float amount;
    bool clockwise;
    bool topRight, bottomRight, bottomLeft, topLeft;
  };
  // The fill starts at the top. A clockwise quarter therefore lights the top right, and a
  // counter-clockwise one the top left.
  const Case cases[] = {
      {0.25f, true, true, false, false, false},
      {0.75f, true, true, true, true, false},
      {0.25f, false, false, false, false, true},
      {1.0f, true, true, true, true, true},
  };
  // Sample points well inside each quadrant of the 200x200 image at (100,300).
  const std::pair<int, int> samples[4] = {{250, 350}, {250, 450}, {150, 450}, {150, 350}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + (c.clockwise ? " clockwise" : " counter-clockwise"));
    radial_->SetFillAmount(c.amount);
    radial_->fillClockwise = c.clockwise;
    Draw();
    // Must keep the order of the sample points, which go clockwise from the top right.
    const bool want[4] = {c.topRight, c.bottomRight, c.bottomLeft, c.topLeft};
    for (int q = 0; q < 4; ++q) {
      const Rgb got = At(samples[q].first, samples[q].second);
      EXPECT_TRUE(Near(got, want[q] ? Rgb{0, 255, 0} : kBackground)) << "quadrant " << q << " " << ToString(got);
    }
  }
}

TEST_F(HeadlessRender, TexturedRadialFillUsesTheSprite) {
  radial_->sprite = AssetCatalog::LoadSprite("test/white");
  radial_->color = {1.0f, 0.0f, 1.0f, 1.0f};
  Draw();
  // The scene's fill is a clockwise quarter, so only the top right is lit, and a white picture
  // times the colour gives the colour itself.
  EXPECT_TRUE(Near(At(250, 350), {255, 0, 255})) << ToString(At(250, 350));
  EXPECT_TRUE(Near(At(150, 350), kBackground));
}

TEST_F(HeadlessRender, RotationTurnsTheRectangleAboutItsCentre) {
  Draw();
  // 200x40 turned a quarter: now 40 wide and 200 tall about (1000, 420).
  EXPECT_TRUE(Near(At(1000, 340), {0, 0, 255})) << ToString(At(1000, 340));
  // Turned, the picture covers about 980..1020 by 320..520. The points at y 340 and 500 are inside
  // only when it has turned, and (920, 420) only when it has not.
  EXPECT_TRUE(Near(At(1000, 500), {0, 0, 255}));
  EXPECT_TRUE(Near(At(920, 420), kBackground)) << ToString(At(920, 420));
  spinner_->sprite = AssetCatalog::LoadSprite("test/white");  // textured pictures turn as well
  Draw();
  EXPECT_TRUE(Near(At(1000, 340), {0, 0, 255}));
  EXPECT_TRUE(Near(At(920, 420), kBackground));
}

TEST_F(HeadlessRender, SpritesAreTintedAndMissingOnesAreColouredBoxesReportedOnce) {
  Draw();
  EXPECT_TRUE(Near(At(440, 340), {0, 255, 255})) << ToString(At(440, 340));
  EXPECT_TRUE(Near(At(560, 340), {255, 128, 0})) << ToString(At(560, 340));
  // A second frame meets the missing sprite again and must not report it again.
  Draw();
  const auto& lines = Log::Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("test/not_there") != std::string::npos; }),
            1);
}

TEST_F(HeadlessRender, PreservedAspectCentresTheSprite) {
  sprite_->gameObject()->rect.size = {160.0f, 80.0f};
  sprite_->preserveAspect = true;
  Draw();
  // The 8x8 picture grows to 80x80 in the 160x80 box and is centred at x 440..520, leaving 410
  // bare and 480 in its middle.
  EXPECT_TRUE(Near(At(410, 340), kBackground)) << ToString(At(410, 340));
  EXPECT_TRUE(Near(At(480, 340), {0, 255, 255}));
}

TEST_F(HeadlessRender, InactiveObjectsAndDisabledComponentsAreNotDrawn) {
  Draw();
  // The middles of the two red boxes, one inactive and one disabled.
  EXPECT_TRUE(Near(At(725, 625), kBackground));
  EXPECT_TRUE(Near(At(825, 625), kBackground));
}

TEST_F(HeadlessRender, HigherCanvasesDrawOnTop) {
  GameObject* overlay = engine_.activeScene().AddRoot(std::make_unique<GameObject>("Overlay"));
  overlay->AddComponent<Canvas>()->sortOrder = 5;
  AddImage(overlay, "Curtain", {0, 0, 50, 50}, {1.0f, 0.0f, 0.0f, 1.0f});
  canvas_->GetComponent<Canvas>()->sortOrder = 1;
  // Built first in the tree, but its sort order puts it above the backdrop.
  std::swap(const_cast<std::vector<std::unique_ptr<GameObject>>&>(engine_.activeScene().roots())[0],
            const_cast<std::vector<std::unique_ptr<GameObject>>&>(engine_.activeScene().roots())[1]);
  // In plain tree order the backdrop would now come second and cover the curtain. The swap
  // exchanges the owning pointers and not the objects, so canvas_ and overlay still point to the
  // right ones.
  Draw();
  EXPECT_TRUE(Near(At(25, 25), {255, 0, 0})) << ToString(At(25, 25));
}

TEST_F(HeadlessRender, WorldViewIsDrawnBeneathTheCanvases) {
  SolidView view;
  WorldView::SetCurrent(&view);
  canvas_->GetComponent<Image>()->SetEnabled(false);  // see through the backdrop
  Draw();
  // A spot with no widget on it, so the view shows through.
  EXPECT_TRUE(Near(At(1200, 50), {0x20, 0x40, 0x80})) << ToString(At(1200, 50));
  EXPECT_TRUE(Near(At(120, 120), {255, 255, 255}));  // the bar over it
}

// Any screen shape: the view and the backdrop reach every edge, widgets keep to the 16:9 middle.
TEST_F(HeadlessRender, OtherScreenShapesKeepWidgetsInTheSafeArea) {
  struct Case {
    int w, h;
    int left, top;  // where the safe area starts
  };
  // At 1680x720 the canvas keeps scale 1 and (1680 - 1280) / 2 = 200 is free on each side. At
  // 960x720 the scale is 0.75, the canvas 540 high, and 90 is free above and below.
  const Case cases[] = {{1680, 720, 200, 0}, {960, 720, 0, 90}};
  SolidView view;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    ASSERT_TRUE(Open(c.w, c.h));
    Draw();
    ASSERT_EQ(frame_.width, c.w);
    // The backdrop, a flat colour over the whole canvas, reaches the corners.
    EXPECT_TRUE(Near(At(2, 2), kBackground)) << ToString(At(2, 2));
    EXPECT_TRUE(Near(At(c.w - 3, c.h - 3), kBackground)) << ToString(At(c.w - 3, c.h - 3));
    // The bar at (100, 100) on the canvas, scaled with it.
    const float scale = std::min(c.w / 1280.0f, c.h / 720.0f);
    // (120, 120) lies 20 inside the bar's corner. At 960x720 it lands on (90, 90 + 90 = 180).
    const int barX = c.left + static_cast<int>(120 * scale);
    const int barY = c.top + static_cast<int>(120 * scale);
    EXPECT_TRUE(Near(At(barX, barY), {255, 255, 255})) << ToString(At(barX, barY));

    WorldView::SetCurrent(&view);
    canvas_->GetComponent<Image>()->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(At(2, 2), {0x20, 0x40, 0x80})) << ToString(At(2, 2));
    EXPECT_TRUE(Near(At(c.w - 3, c.h - 3), {0x20, 0x40, 0x80}));
    EXPECT_TRUE(Near(At(barX, barY), {255, 255, 255}));
    // Both changes are undone for the next shape, whose first checks expect the backdrop and not
    // the view.
    WorldView::SetCurrent(nullptr);
    canvas_->GetComponent<Image>()->SetEnabled(true);
  }
}

// On 21:9: an opaque screen picture is cropped to the output's shape (its top band cut off), one with
// see-through parts keeps its size with its border carried to the edges, and a banner picture stays put.
TEST_F(HeadlessRender, ScreenPicturesReachTheEdgesWithoutStretching) {
  ASSERT_TRUE(Open(1680, 720));
  struct Case {
    const char* sprite;
    Rect rect;
    Rgb topLeft, farLeft, farRight;  // at (2, 2), (2, 400), (1677, 400)
  };
  // Cropping to 21:9 drops the top 0.119 of the picture, about 86 of 720 rows. The green band is
  // only 72 high, so the corner turns red. The banner stays within the safe area, x 200..1480,
  // leaving grey at all three points.
  const Case cases[] = {
      {"test/backdrop", {0, 0, 1280, 720}, {255, 0, 0}, {255, 0, 0}, {0, 0, 255}},
      {"test/frame", {0, 0, 1280, 720}, {0, 255, 0}, {255, 0, 0}, {0, 0, 255}},
      {"test/backdrop", {0, 0, 1280, 200}, kBackground, kBackground, kBackground},
  };
  // Added last, so it draws over the widgets already on the canvas.
  Image* picture = AddImage(canvas_, "Picture", {0, 0, 1280, 720}, Color::White());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.rect.h));
    picture->sprite = AssetCatalog::LoadSprite(c.sprite);
    picture->gameObject()->rect.position = {c.rect.x, c.rect.y};
    picture->gameObject()->rect.size = {c.rect.w, c.rect.h};
    Draw();
    EXPECT_TRUE(Near(At(2, 2), c.topLeft)) << ToString(At(2, 2));
    EXPECT_TRUE(Near(At(2, 400), c.farLeft)) << ToString(At(2, 400));
    EXPECT_TRUE(Near(At(1677, 400), c.farRight)) << ToString(At(1677, 400));
  }
  // The see-through one sits where it does on 16:9: its hole round the middle of the screen.
  picture->sprite = AssetCatalog::LoadSprite("test/frame");
  picture->gameObject()->rect.size = {1280, 720};
  Draw();
  // The hole's middle, 640 on the canvas, moves by the safe area's offset to 840.
  EXPECT_TRUE(Near(At(840, 360), kBackground)) << ToString(At(840, 360));
  // Just left of the hole, which starts at 200 + 540 = 740. Stretched over all 1680 pixels it
  // would start near 709 and take in this point.
  EXPECT_TRUE(Near(At(200 + 520, 360), {255, 0, 0})) << ToString(At(720, 360));
}

TEST_F(HeadlessRender, ScreenshotWritesTheFrameAsPng) {
  Draw();
  const fs::path file = assets_ / "shot.png";
  ASSERT_TRUE(platform_.SaveScreenshot(file.string()));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  // A loaded PNG may come in another pixel layout, and the reads below need 32-bit ARGB words.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(argb->w, 1280);
  EXPECT_EQ(argb->h, 720);
  // The pitch is in bytes and may include padding, so the row is found by byte offset before the
  // cast to pixels.
  const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) +
                                                           static_cast<std::ptrdiff_t>(120) * argb->pitch);
  // Row 120 crosses the bar: 120 is in its filled part, and 300 is past the fill's end at 280,
  // where the backdrop's 51 is 0x33. The mask drops alpha.
  EXPECT_EQ(row[120] & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(row[300] & 0xFFFFFFu, 0x333333u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);

  // The directory does not exist, so saving must return false and log why.
  EXPECT_FALSE(platform_.SaveScreenshot((assets_ / "no-such-dir" / "shot.png").string()));
  EXPECT_TRUE(Log::Contains("cannot write"));
}

// A configured font that is gone is said once; the text still shows in a system font.
TEST_F(HeadlessRender, MissingConfiguredFontIsReportedOnceAndASystemFontDraws) {
  const std::string missing = (assets_ / "fonts" / "Missing.ttf").string();
  // Drops what SetUp's own open logged, so the count below covers only this font.
  Log::Clear();
  ASSERT_TRUE(Open(1280, 720, missing));
  Draw();
  Draw();
  const auto& lines = Log::Lines();
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [&](const std::string& l) { return l.find("cannot use the font " + missing) != std::string::npos; }),
            1);
  EXPECT_GT(InkIn(600, 100, 900, 160), 0);
  EXPECT_TRUE(Near(At(120, 120), {255, 255, 255}));
}

// Labels sit where the font's metrics put them: capitals centred in a middle-aligned box, and the
// same room above or below them in a top- or bottom-aligned one, whatever the face leaves above its
// capitals (DejaVu Sans leaves a fifth of the size, Nimbus Sans nothing).
TEST_F(HeadlessRender, LabelsArePlacedFromTheFontsOwnMetrics) {
  struct Face {
    const char* family;
    const char* file;
  };
  const Face faces[] = {{"DejaVu Sans", "DejaVuSans"}, {"Nimbus Sans", "NimbusSans-Regular"}};
  struct Row {
    TextAnchor anchor;
    // Below zero means not measured yet. The rows live outside the loop over faces, so the second
    // face is compared with the first.
    int roomAbove = -1;  // measured with the first face
    int roomBelow = -1;
  };
  Row rows[] = {{TextAnchor::UpperCenter}, {TextAnchor::MiddleCenter}, {TextAnchor::LowerCenter}};
  const Rect box{600, 90, 300, 90};
  int faceCount = 0;
  for (const Face& face : faces) {
    const std::string file = FontLocator::SystemMatches({std::string(face.family) + ":weight=regular"}).front();
    // A font lookup may answer with a substitute for a family that is absent, so the file name
    // shows whether the wanted face was really found.
    if (file.find(face.file) == std::string::npos) continue;  // not installed here
    ++faceCount;
    SCOPED_TRACE(face.family);
    ASSERT_TRUE(Open(1280, 720, file));
    label_->text = "HEIGHT";  // capitals only: the ink is the cap height
    label_->fontSize = 40;
    label_->gameObject()->rect.position = {box.x, box.y};
    label_->gameObject()->rect.size = {box.w, box.h};
    wrapped_->gameObject()->SetActive(false);
    for (Row& row : rows) {
      label_->alignment = row.anchor;
      Draw();
      // Scans the box one pixel row at a time. The bottom is kept as one past the last inked row,
      // so ink on rows 120 to 148 of a box from 90 to 180 leaves 120 - 90 = 30 above and 180 - 149
      // = 31 below.
      int top = -1;
      int bottom = -1;
      for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y) {
        if (InkIn(static_cast<int>(box.x), y, static_cast<int>(box.x + box.w), y + 1) == 0) continue;
        if (top < 0) top = y;
        bottom = y + 1;
      }
      ASSERT_GE(top, 0) << "no ink";
      const int above = top - static_cast<int>(box.y);
      const int below = static_cast<int>(box.y + box.h) - bottom;
      if (row.anchor == TextAnchor::MiddleCenter) {
        EXPECT_LE(std::abs(above - below), 2) << above << " / " << below;
      }
      if (row.roomAbove < 0) {
        row.roomAbove = above;
        row.roomBelow = below;
      }
      // One font size, two faces: within two pixels of each other.
      EXPECT_NEAR(above, row.roomAbove, 2);
      EXPECT_NEAR(below, row.roomBelow, 2);
    }
  }
  // Skips only after the loop, so a single installed face still has its centring checked.
  if (faceCount < 2) GTEST_SKIP() << "DejaVu Sans and Nimbus Sans (fonts-urw-base35) are not both installed here";
}

TEST_F(HeadlessRender, UnusedTextIsEvicted) {
  Draw();
  EXPECT_GE(platform_.canvasRenderer()->texts().size(), 2u);
  label_->gameObject()->SetActive(false);
  wrapped_->gameObject()->SetActive(false);
  // No text is drawn in these frames, so the cached entries must age out. Were unused text kept
  // for longer than 130 renders, this loop would have to grow too.
  for (int i = 0; i < 130; ++i) platform_.Render(engine_);
  EXPECT_EQ(platform_.canvasRenderer()->texts().size(), 0u);
}

TEST_F(HeadlessRender, SliderHandleFollowsADrag) {
  EventSystem::Install(engine_);
  float reported = -1.0f;
  slider_->onValueChanged.AddListener([&reported](float v) { reported = v; });
  // EndFrame follows Frame so that a press or release counts as new for just one frame.
  const auto step = [this] {
    engine_.Frame(1.0f / 60.0f);
    Input::EndFrame();
  };
  // The pointer is placed before the button goes down, so that the press lands on the handle.
  Input::SetPointer({300.0f, 610.0f});  // on the handle at the middle
  Input::SetMouseButton(0, true);
  step();
  Input::SetPointer({400.0f, 640.0f});  // dragging may wander off the track
  step();
  Input::SetMouseButton(0, false);
  step();
  // (400 - 100) / 400 = 0.75 along the track; the pointer's height plays no part.
  EXPECT_NEAR(slider_->value(), 0.75f, 1e-3f);
  EXPECT_NEAR(reported, 0.75f, 1e-3f);
  // The handle is now centred on 400 and spans about 385..415, so 350 shows the fill and 450 the
  // bare track.
  Draw();
  EXPECT_TRUE(Near(At(400, 610), {255, 255, 255})) << ToString(At(400, 610));  // handle
  EXPECT_TRUE(Near(At(350, 610), {0, 204, 0})) << ToString(At(350, 610));      // fill
  // The track, in the slider's selected tint.
  EXPECT_TRUE(Near(At(450, 610), {98, 98, 98})) << ToString(At(450, 610));
}

// Keys select the Play button: a ring shows round it, over nothing else, until the pointer is pressed.
TEST_F(HeadlessRender, KeySelectionIsRingedUntilThePointerIsPressed) {
  EventSystem::Install(engine_);
  const auto step = [this] {
    engine_.Frame(1.0f / 60.0f);
    Input::EndFrame();
  };
  const Rect play{100, 180, 160, 60};
  Draw();
  // The starting count is measured rather than taken as zero, and the last check compares against
  // it.
  const int before = InkAround(play, 8);
  Input::SetKey(KeyCode::Tab, true);
  step();
  // The release gets a frame of its own, so the key is no longer held when the ring is drawn.
  Input::SetKey(KeyCode::Tab, false);
  step();
  ASSERT_NE(EventSystem::currentSelectedGameObject(), nullptr);
  ASSERT_EQ(EventSystem::currentSelectedGameObject()->name(), "Play");
  Draw();
  // A ring one pixel thick round 160x60 has about 440 pixels, so more than 600 new ones call for a
  // thicker ring.
  EXPECT_GT(InkAround(play, 8), before + 4 * 150) << "a ring all round";
  // Four pixels above the button's top edge at 180, inside the ring.
  EXPECT_TRUE(Near(At(180, 176), {255, 204, 51})) << ToString(At(180, 176));
  EXPECT_TRUE(Near(At(180, 210), {245, 245, 245})) << "the button itself in its selected tint";

  // A press of the pointer elsewhere: the selection may stay, the ring goes.
  Input::SetPointer({1000.0f, 150.0f});
  Input::SetMouseButton(0, true);
  step();
  Input::SetMouseButton(0, false);
  step();
  Draw();
  EXPECT_EQ(InkAround(play, 8), before);
}

}  // namespace
}  // namespace rl
