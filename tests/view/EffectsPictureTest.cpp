#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "kits/fps/KitTestWorld.h"
#include "kits/fps/ShotTrace.h"
#include "render/WorldRenderer.h"
#include "sdl/SdlPlatform.h"
#include "view/LevelView.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The effects and the light of the kits' test level, drawn for real through the off-screen context.
class EffectsPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rl::AssetCatalog::SetAssetDir(RIDGELINE_ASSET_DIR);
    world_.Arm({7});
    world_.Begin();
    auto object = std::make_unique<rl::GameObject>("View");
    view_ = object->AddComponent<rl::view::LevelView>();
    view_->drawWeapon = false;
    world_.Add(std::move(object));
  }
  bool Open(bool high) {
    rl::SdlPlatform::Options options;
    options.worldQuality.high = high;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    view_->quality.high = high;
    return platform_.Open(options);
  }
  rl::PixelBuffer Frame() {
    platform_.Render(world_.engine);
    rl::PixelBuffer frame;
    EXPECT_TRUE(platform_.ReadFrame(frame));
    return frame;
  }
  // Where a world point lands in the picture, y down, as the renderer projects it.
  glm::vec2 OnScreen(glm::vec3 world) const {
    rl::gfx::WorldFrame f;
    view_->BuildFrame(f);
    const glm::mat4 viewProj =
        glm::perspectiveLH_NO(glm::radians(f.fovYDegrees), static_cast<float>(kWidth) / kHeight, 0.03f, 160.0f) *
        glm::lookAtLH(f.eye, f.eye + f.forward, glm::vec3(0, 1, 0));
    const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight};
  }
  static glm::vec3 Rgb(const rl::PixelBuffer& b, glm::vec2 at) {
    const int x = std::clamp(static_cast<int>(at.x), 0, b.width - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, b.height - 1);
    const std::uint32_t p = b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + x];
    return glm::vec3((p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu);
  }
  static float Light(const rl::PixelBuffer& b, glm::vec2 at) { return glm::dot(Rgb(b, at), glm::vec3(1.0f)); }
  void Face(float x, float z, float yaw, float pitch = 0.0f) {
    world_.rig->transform.SetLocalPosition({x, 0.0f, z});
    world_.look->SetYawPitch(yaw, pitch);
  }

  kittest::World world_;
  rl::view::LevelView* view_ = nullptr;
  rl::SdlPlatform platform_;
};

// A blast in view lights up its surroundings and burns hot (red over blue), on both settings.
TEST_F(EffectsPictureTest, ABlastIsDrawnBrightAndHot) {
  for (const bool high : {false, true}) {
    ASSERT_TRUE(Open(high));
    Face(2.5f, 5.5f, 90.0f);  // along +x toward the inner wall
    view_->effects().Clear();
    const rl::PixelBuffer before = Frame();
    view_->effects().Blast(world_.map, {4.5f, 0.0f, 5.5f});
    const rl::PixelBuffer blast = Frame();
    int brighter = 0;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) {
      const std::uint32_t a = before.pixels[i];
      const std::uint32_t b = blast.pixels[i];
      const int was = static_cast<int>(((a >> 16) & 0xFFu) + ((a >> 8) & 0xFFu) + (a & 0xFFu));
      const int now = static_cast<int>(((b >> 16) & 0xFFu) + ((b >> 8) & 0xFFu) + (b & 0xFFu));
      brighter += now > was + 60 ? 1 : 0;
    }
    EXPECT_GT(brighter, kWidth * kHeight / 20) << (high ? "high" : "low");
    // White at its heart, hot round it: over what it brightens, far more red than blue.
    float warmth = 0.0f;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) {
      const std::uint32_t b = blast.pixels[i];
      if (b == before.pixels[i]) continue;
      warmth += static_cast<float>((b >> 16) & 0xFFu) - static_cast<float>(b & 0xFFu);
    }
    EXPECT_GT(warmth / static_cast<float>(std::max(1, brighter)), 40.0f) << (high ? "high" : "low");
    EXPECT_GT(Light(blast, OnScreen({4.5f, 0.3f, 5.5f})), 600.0f) << (high ? "high" : "low");
  }
}

// A shot at the wall leaves its hole where the line met the wall (the middle of the picture, where
// the crosshair is), dark there and nowhere else.
TEST_F(EffectsPictureTest, ABulletHoleShowsWhereTheShotStruck) {
  ASSERT_TRUE(Open(false));
  Face(5.4f, 5.5f, 90.0f);  // close to the inner wall
  view_->effects().Clear();
  const rl::PixelBuffer before = Frame();
  rl::gfx::WorldFrame f;
  view_->BuildFrame(f);
  view_->effects().Shot(*world_.map, f.eye, f.forward, 60.0f, -1.0f);
  view_->effects().Step(3.0f);  // the dust settles, the hole stays
  ASSERT_EQ(view_->effects().decals().size(), 1u);
  const rl::PixelBuffer after = Frame();
  const glm::vec2 middle(kWidth * 0.5f, kHeight * 0.5f);
  std::vector<rl::gfx::Decal> marks;
  view_->effects().decals().AppendTo(marks);
  const glm::vec2 hole = OnScreen(marks.at(0).position);
  EXPECT_NEAR(hole.x, middle.x, 1.0f);
  EXPECT_NEAR(hole.y, middle.y, 1.0f);
  float darkest = 1e9f;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) darkest = std::min(darkest, Light(after, middle + glm::vec2(dx, dy)));
  EXPECT_LT(darkest, Light(before, middle) * 0.5f);
  for (const glm::vec2 away : {glm::vec2(40.0f, 0.0f), glm::vec2(-40.0f, 0.0f), glm::vec2(0.0f, 40.0f)})
    EXPECT_EQ(Rgb(after, middle + away), Rgb(before, middle + away));
}

// The baked occlusion reaches the picture: the floor at a wall's foot and in a corner is darker
// than open floor nearer the eye (which the haze would leave darker, if anything, were it not).
TEST_F(EffectsPictureTest, FloorIsDarkerAtAWallsFootAndInACornerThanInTheOpen) {
  ASSERT_TRUE(Open(false));
  Face(3.5f, 5.0f, 180.0f, -25.0f);  // toward the wall along z = 1, looking down
  const rl::PixelBuffer frame = Frame();
  const float open = Light(frame, OnScreen({3.5f, 0.0f, 3.2f}));
  const float foot = Light(frame, OnScreen({3.5f, 0.0f, 1.04f}));
  const float corner = Light(frame, OnScreen({1.04f, 0.0f, 1.04f}));
  EXPECT_LT(foot, open * 0.92f);
  EXPECT_LT(corner, foot);
}

}  // namespace
