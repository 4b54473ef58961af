/*
 * Checks how a player's chosen scale changes the rectangles of objects on a canvas, and how a
 * canvas may limit or decline it. The scale is a static value shared by all canvases, so a guard
 * object sets it for a block and puts it back afterwards. The fixture lays out objects anchored to
 * a corner, to the middle, inside another object and across the full width, and the tests compare
 * their computed rectangles with tables.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace rl {
namespace {

// Restoring in the destructor also covers a test that leaves early; a scale left behind would
// change the layout of later tests. Copying is barred so that the value is put back once.
struct PlayerScale {
  explicit PlayerScale(float s) { Canvas::scale = s; }
  ~PlayerScale() { Canvas::scale = 1.0f; }
  PlayerScale(const PlayerScale&) = delete;
  PlayerScale& operator=(const PlayerScale&) = delete;
};

// The parent owns the new object; the pointer returned stays good for as long as the parent keeps
// it.
GameObject* Child(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  auto child = std::make_unique<GameObject>(name);
  child->rect.anchor = anchor;
  child->rect.position = position;
  child->rect.size = size;
  GameObject* made = child.get();
  parent.AdoptDetachedChild(std::move(child));
  return made;
}

class CanvasScaleTest : public ::testing::Test {
 protected:
  CanvasScaleTest() {
    root = engine.activeScene().AddRoot(std::make_unique<GameObject>("Canvas"));
    canvas = root->AddComponent<Canvas>();
    corner = Child(*root, "Corner", {1.0f, 1.0f}, {-20.0f, -20.0f}, {200.0f, 60.0f});
    middle = Child(*root, "Middle", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 100.0f});
    inside = Child(*middle, "Inside", {0.0f, 0.0f}, {10.0f, 10.0f}, {50.0f, 20.0f});
    bar = Child(*root, "Bar", {0.0f, 0.0f}, {0.0f, 0.0f}, {1280.0f, 76.0f});
    // The width then follows the canvas, which is why the bar stays 1280 wide at each scale while
    // its height changes.
    bar->rect.stretchWidth = true;
  }
  Engine engine;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
  GameObject* corner = nullptr;
  GameObject* middle = nullptr;
  GameObject* inside = nullptr;
  GameObject* bar = nullptr;
};

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
  EXPECT_NEAR(got.h, want.h, 1e-3f);
}

TEST_F(CanvasScaleTest, CornersStayCornersAndEverythingGrowsOrShrinks) {
  struct Case {
    float scale;
    Rect corner, middle, inside, bar;
  };
  // Offsets and sizes are scaled, anchors are not. At 1.5 Corner is 300 wide and 30 from the right
  // edge, so x is 1280 - 30 - 300 = 950. Middle starts at 640 - 300 = 340, and Inside adds its
  // scaled offset of 15 to give 355. The bar's height is 76 * 1.5 = 114.
  const Case cases[] = {
      {1.0f, {1060, 640, 200, 60}, {440, 310, 400, 100}, {450, 320, 50, 20}, {0, 0, 1280, 76}},
      {1.5f, {950, 600, 300, 90}, {340, 285, 600, 150}, {355, 300, 75, 30}, {0, 0, 1280, 114}},
      {0.8f, {1104, 656, 160, 48}, {480, 320, 320, 80}, {488, 328, 40, 16}, {0, 0, 1280, 60.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    // Made anew in each round, so the scale returns to 1 before the next row sets its own.
    const PlayerScale scale(c.scale);
    ExpectRect(UiLayout::WorldRect(*corner), c.corner);
    ExpectRect(UiLayout::WorldRect(*middle), c.middle);
    ExpectRect(UiLayout::WorldRect(*inside), c.inside);
    ExpectRect(UiLayout::WorldRect(*bar), c.bar);
    ExpectRect(UiLayout::WorldRect(*root), {0, 0, 1280, 720});
    EXPECT_FLOAT_EQ(UiLayout::ScaleOf(*inside), c.scale);
  }
}

TEST_F(CanvasScaleTest, ACanvasTakesTheScaleWithinItsLimitOrKeepsItsSize) {
  struct Case {
    const char* label;
    float player;
    float limit;
    bool scaled;
    float drawn;
  };
  // The drawn scale is the smaller of the player's scale and the limit: 1.5 against 1.2 draws at
  // 1.2, and 0.8 passes under 1.0 unchanged. A limit of 0.1 is expected to count as 0.8. An
  // unscaled canvas draws at 1 whatever the other two say.
  const Case cases[] = {
      {"below the limit", 1.2f, 1.5f, true, 1.2f},
      {"past the limit", 1.5f, 1.2f, true, 1.2f},
      {"smaller scales pass a limit of 1", 0.8f, 1.0f, true, 0.8f},
      {"a canvas that keeps its size", 1.5f, 1.5f, false, 1.0f},
      {"a player scale out of range", 3.0f, 1.5f, true, 1.5f},
      {"a limit out of range", 1.5f, 0.1f, true, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const PlayerScale scale(c.player);
    // The same canvas serves each row, so both fields are set every time and nothing carries over.
    canvas->scaleLimit = c.limit;
    canvas->scaled = c.scaled;
    EXPECT_FLOAT_EQ(canvas->DrawnScale(), c.drawn);
    EXPECT_FLOAT_EQ(UiLayout::WorldRect(*middle).w, 400.0f * c.drawn);
  }
}

TEST(CanvasScale, OutsideACanvasNothingIsScaled) {
  Engine engine;
  GameObject* loose = engine.activeScene().AddRoot(std::make_unique<GameObject>("Loose"));
  loose->rect.size = {100.0f, 50.0f};
  // The scale is set although no canvas stands above the object, so an answer of 1 shows that it
  // was not applied.
  const PlayerScale scale(1.5f);
  EXPECT_FLOAT_EQ(UiLayout::ScaleOf(*loose), 1.0f);
  EXPECT_FLOAT_EQ(UiLayout::WorldRect(*loose).w, 100.0f);
}

}  // namespace
}  // namespace rl
