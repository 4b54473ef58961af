#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "engine/core/WorldView.h"
#include "kits/fps/KitTestWorld.h"
#include "render/WorldRenderer.h"
#include "sdl/SdlPlatform.h"
#include "view/LevelView.h"

namespace {

// The kits' test level drawn for real through the off-screen GL context.
class LevelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rl::AssetCatalog::SetAssetDir(RIDGELINE_ASSET_DIR);
    world_.Arm({7, 9});
  }
  rl::view::LevelView* AddView() {
    auto object = std::make_unique<rl::GameObject>("View");
    auto* view = object->AddComponent<rl::view::LevelView>();
    world_.Add(std::move(object));
    return view;
  }
  bool OpenScreen(rl::gfx::RenderQuality quality = {}) {
    rl::SdlPlatform::Options options;
    options.worldQuality = quality;
    options.headless = true;
    options.width = 320;
    options.height = 180;
    return platform_.Open(options);
  }
  rl::PixelBuffer Frame() {
    platform_.Render(world_.engine);
    rl::PixelBuffer frame;
    EXPECT_TRUE(platform_.ReadFrame(frame));
    return frame;
  }
  static std::uint32_t At(const rl::PixelBuffer& b, int x, int y) {
    return b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)];
  }
  // Another colour, not the same one a shade lighter (the gun's light falls on the world too).
  static bool Unlike(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
      if (d > 40 || d < -40) return true;
    }
    return false;
  }
  static int Differing(const rl::PixelBuffer& a, const rl::PixelBuffer& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i] ? 1 : 0;
    return n;
  }

  kittest::World world_;
  rl::SdlPlatform platform_;
};

TEST_F(LevelViewTest, IsTheCurrentViewWhileEnabledAndZoomNarrowsIt) {
  world_.weapons->firstWeapon = 9;
  world_.Begin();
  rl::view::LevelView* view = AddView();
  EXPECT_EQ(rl::WorldView::Current(), view);
  world_.Seconds(0.5f);
  const float normal = view->CurrentFieldOfView();
  world_.weapons->PressZoom();
  EXPECT_FLOAT_EQ(view->CurrentFieldOfView(), 25.0f);
  EXPECT_GT(normal, 60.0f);
  view->gameObject()->SetActive(false);
  EXPECT_EQ(rl::WorldView::Current(), nullptr);
}

// The view follows the kit's aim: with open sights up the gun comes to the middle of the picture
// and the field of view narrows by the kit's share; down again, both go back.
TEST_F(LevelViewTest, OpenSightsBringTheGunToTheEyeAndNarrowTheView) {
  world_.Arm({0});
  world_.Begin();
  rl::view::LevelView* view = AddView();
  world_.Seconds(1.0f);
  const auto sightX = [&] {
    rl::gfx::WorldFrame f;
    view->BuildFrame(f);
    return std::fabs(f.weaponPlacement[3].x);
  };
  const float hipFov = view->CurrentFieldOfView();
  const float hipX = sightX();
  world_.weapons->PressZoom();  // sights up
  world_.Seconds(1.0f);
  ASSERT_GT(world_.weapons->aimAmount, 0.99f);
  EXPECT_LT(sightX(), hipX * 0.2f);
  EXPECT_NEAR(view->CurrentFieldOfView(), hipFov * world_.weapons->fovScale, 1e-3f);
  EXPECT_LT(view->CurrentFieldOfView(), hipFov);
  world_.weapons->PressZoom();  // and down
  world_.Seconds(1.0f);
  EXPECT_NEAR(sightX(), hipX, 1e-3f);
  EXPECT_FLOAT_EQ(view->CurrentFieldOfView(), hipFov);
}

// With the sights up the gun's rear sight and housing frame the target, they do not cover it: round
// the crosshair the picture is mostly the world's, for each gun held by open sights.
TEST_F(LevelViewTest, AimedDownTheSightsTheTargetShowsThroughThem) {
  using F = rl::fps::WeaponFamily;
  struct Case {
    F family;
    const char* model;
  };
  const Case cases[] = {
      {F::rifle, ""}, {F::rifle, "models/fps_battle_rifle"}, {F::rifle, "models/fps_carbine"}, {F::pistol, ""}};
  world_.Begin();
  rl::view::LevelView* view = AddView();
  ASSERT_TRUE(OpenScreen());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("family ") + std::to_string(static_cast<int>(c.family)) + " " + c.model);
    rl::fps::Weapon& held = world_.weapons->weapons[7];
    held.family = c.family;
    held.model = c.model;
    ASSERT_TRUE(world_.weapons->Select(7));
    world_.Seconds(0.8f);
    if (world_.weapons->aimAmount < 0.5f) world_.weapons->PressZoom();
    world_.Seconds(1.0f);
    ASSERT_GT(world_.weapons->aimAmount, 0.99f);
    world_.look->SetYawPitch(0.0f, 0.0f);
    view->drawWeapon = true;
    const rl::PixelBuffer aimed = Frame();
    view->drawWeapon = false;
    const rl::PixelBuffer bare = Frame();
    view->drawWeapon = true;
    int covered = 0;
    int all = 0;
    for (int y = 90 - 6; y <= 90 + 6; ++y) {
      for (int x = 160 - 6; x <= 160 + 6; ++x, ++all) covered += Unlike(At(aimed, x, y), At(bare, x, y)) ? 1 : 0;
    }
    EXPECT_LT(covered, all / 4) << covered << " of " << all << " pixels round the crosshair are the gun";
    world_.weapons->PressZoom();  // down again for the next
    world_.Seconds(1.0f);
  }
}

TEST_F(LevelViewTest, DrawsAnEnemyInFrontOfTheWallAndHidesOneBehindIt) {
  world_.Begin();
  rl::view::LevelView* view = AddView();
  view->drawWeapon = false;
  ASSERT_TRUE(OpenScreen());
  world_.look->SetYawPitch(0.0f, 0.0f);
  const rl::PixelBuffer empty = Frame();
  world_.AddCharacter("Guard", 2.5f, 5.5f);
  const rl::PixelBuffer withEnemy = Frame();
  // The body stands just below the middle of the picture.
  EXPECT_NE(At(empty, 160, 95), At(withEnemy, 160, 95));

  // Behind the inner wall it does not show (no shadows: a shadow may reach past a wall).
  view->quality.high = false;
  world_.rig->transform.SetLocalPosition({3.5f, 0.0f, 5.0f});
  world_.look->SetYawPitch(90.0f, 0.0f);
  const rl::PixelBuffer before = Frame();
  world_.AddCharacter("Hidden", 9.5f, 5.0f);
  EXPECT_EQ(Differing(before, Frame()), 0);
}

TEST_F(LevelViewTest, WeaponShowsEvenAgainstAWallAndTheScopeReplacesIt) {
  world_.weapons->firstWeapon = 9;
  world_.Begin();
  rl::view::LevelView* view = AddView();
  ASSERT_TRUE(OpenScreen());
  world_.Seconds(0.6f);  // the weapon is raised
  // Nose against the inner wall: the weapon still draws over it.
  world_.rig->transform.SetLocalPosition({5.8f, 0.0f, 5.0f});
  world_.look->SetYawPitch(90.0f, 0.0f);
  const rl::PixelBuffer armed = Frame();
  view->drawWeapon = false;
  const rl::PixelBuffer bare = Frame();
  EXPECT_GT(Differing(armed, bare), 300);
  view->drawWeapon = true;

  world_.weapons->PressZoom();
  const rl::PixelBuffer scoped = Frame();
  // Outside the lens is the scope's dark tube; the middle still shows the world.
  const std::uint32_t corner = At(scoped, 2, 2) & 0xFFFFFFu;
  EXPECT_LT((corner >> 16) & 0xFF, 30u);
  EXPECT_LT(corner & 0xFF, 40u);
  EXPECT_NE(At(scoped, 160, 90), At(scoped, 2, 2));
}

TEST_F(LevelViewTest, QualityChangeActsOnTheNextFrame) {
  world_.Begin();
  rl::view::LevelView* view = AddView();
  ASSERT_TRUE(OpenScreen());
  world_.look->SetYawPitch(30.0f, 0.0f);
  const rl::PixelBuffer high = Frame();
  view->quality.high = false;
  const rl::PixelBuffer low = Frame();
  // Fewer pixels drawn and no shadows give another picture of the same place.
  EXPECT_GT(Differing(high, low), 1000);
  view->quality.high = true;
  EXPECT_EQ(Differing(high, Frame()), 0);
}

TEST_F(LevelViewTest, HeldWeaponIsItsOwnModelWithTheFlashAtItsMuzzle) {
  using F = rl::fps::WeaponFamily;
  struct Case {
    F family;
    const char* model;  // the weapon's own model field
    const char* shown;
  };
  const Case cases[] = {{F::pistol, "", "models/fps_pistol"},
                        {F::smg, "", "models/fps_smg"},
                        {F::rifle, "", "models/fps_rifle"},
                        {F::shotgun, "", "models/fps_shotgun"},
                        {F::sniper, "", "models/fps_sniper"},
                        {F::rifle, "models/fps_lmg", "models/fps_lmg"},
                        {F::rifle, "models/no_such_gun", "models/no_such_gun"}};
  world_.Arm({0});
  world_.Begin();
  rl::view::LevelView* view = AddView();
  for (const Case& c : cases) {
    rl::fps::Weapon& held = world_.weapons->weapons[0];
    held.family = c.family;
    held.model = c.model;
    held.loadedBullets = held.magazineSize;
    ASSERT_TRUE(world_.weapons->Select(0)) << c.shown;
    world_.Seconds(1.0f);  // raised, and the last shot's flash gone
    rl::gfx::WorldFrame still;
    view->BuildFrame(still);
    ASSERT_NE(still.weapon, nullptr) << c.shown;
    EXPECT_EQ(still.weapon->assetName, c.shown);
    EXPECT_TRUE(still.weaponParticles.empty()) << c.shown;

    ASSERT_TRUE(world_.weapons->Fire()) << c.shown;
    rl::gfx::WorldFrame fired;
    view->BuildFrame(fired);
    ASSERT_FALSE(fired.weaponParticles.empty()) << c.shown;
    ASSERT_FALSE(fired.lights.empty()) << c.shown;
    const rl::model::Model& m = *fired.weapon;
    const int muzzle = m.FindNode("muzzle");
    if (m.placeholder) {
      // A missing model still shows something gun-sized in the hand, and still flashes.
      EXPECT_EQ(muzzle, -1);
      continue;
    }
    ASSERT_GE(muzzle, 0) << c.shown;
    // The flash sits on the muzzle node as the model is placed this frame, and so does its light.
    const glm::vec3 node = fired.weaponPlacement * fired.weaponPose.nodeWorld[static_cast<std::size_t>(muzzle)][3];
    EXPECT_LT(glm::distance(fired.weaponParticles[0].position, node), 1e-4f) << c.shown;
    const glm::mat4 eyeToWorld =
        glm::inverse(glm::lookAtLH(fired.eye, fired.eye + fired.forward, glm::vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_LT(glm::distance(fired.lights[0].position, glm::vec3(eyeToWorld * glm::vec4(node, 1.0f))), 1e-3f) << c.shown;
    // In front of the eye, right of the crosshair.
    EXPECT_GT(node.z, 0.1f) << c.shown;
    EXPECT_GT(node.x, 0.0f) << c.shown;
  }
}

// The held model carries the arms holding it, the sleeves in the story's jacket; through a
// reload the other hand and its sleeve go to the magazine and both drop out and come back,
// while the trigger hand and the gun stay whole.
TEST_F(LevelViewTest, ReloadMovesTheOtherHandAndTheMagazineAndPutsThemBack) {
  using F = rl::fps::WeaponFamily;
  struct Case {
    F family;
    const char* model;
  };
  // A pump or a bolt has no magazine to take out: its hand goes under the receiver and back.
  const Case cases[] = {{F::rifle, ""}, {F::smg, ""}, {F::shotgun, ""}, {F::sniper, ""}, {F::rifle, "models/fps_lmg"}};
  world_.Arm({0});
  world_.Begin();
  world_.Seconds(3.0f);  // past the level start's grace, when no reload begins
  rl::view::LevelView* view = AddView();
  view->SetStory("Desert");
  const auto moved = [](const rl::gfx::WorldFrame& f, const std::string& part) {
    float most = 0.0f;
    for (const rl::gfx::PartMotion& m : f.weaponParts) {
      if (m.material == part) most = std::max(most, glm::length(glm::vec3(m.motion[3])));
    }
    return most;
  };
  const auto inPlace = [](const rl::gfx::WorldFrame& f) {
    return std::all_of(f.weaponParts.begin(), f.weaponParts.end(),
                       [](const rl::gfx::PartMotion& m) { return m.motion == glm::mat4(1.0f); });
  };
  const auto tintOf = [](const rl::gfx::WorldFrame& f, const std::string& part) {
    glm::vec4 tint(1.0f);
    for (const rl::gfx::PartMotion& m : f.weaponParts) {
      if (m.material == part) tint *= m.tint;
    }
    return tint;
  };
  const auto materials = [](const rl::model::Model& m) {
    std::vector<std::string> names;
    for (const rl::model::Material& material : m.materials) names.push_back(material.name);
    return names;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.family));
    rl::fps::Weapon& held = world_.weapons->weapons[0];
    held.family = c.family;
    held.model = c.model;
    held.loadedBullets = held.magazineSize;
    ASSERT_TRUE(world_.weapons->Select(0));
    world_.Seconds(1.0f);
    rl::gfx::WorldFrame still;
    view->BuildFrame(still);
    ASSERT_NE(still.weapon, nullptr);
    EXPECT_THAT(materials(*still.weapon), ::testing::IsSupersetOf({"gun", "arms", "arms_support", "magazine",
                                                                   "arms_sleeve", "arms_support_sleeve"}));
    EXPECT_TRUE(inPlace(still)) << "at rest everything is where the model has it";
    EXPECT_EQ(tintOf(still, "arms_sleeve"), rl::view::SleeveColour("Desert"));
    EXPECT_EQ(tintOf(still, "arms_support_sleeve"), rl::view::SleeveColour("Desert"));
    EXPECT_EQ(tintOf(still, "arms"), glm::vec4(1.0f)) << "the gloves keep their own colour";

    held.loadedBullets = 0;
    held.spareAmmo = held.magazineSize;
    world_.weapons->TryReload();
    ASSERT_TRUE(world_.weapons->reloading());
    float most = 0.0f, mostMagazine = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {  // longer than any reload
      world_.Seconds(1.0f / 60.0f);
      rl::gfx::WorldFrame reloading;
      view->BuildFrame(reloading);
      most = std::max(most, moved(reloading, "arms_support"));
      EXPECT_FLOAT_EQ(moved(reloading, "arms_support_sleeve"), moved(reloading, "arms_support"))
          << "the sleeve goes with its hand";
      mostMagazine = std::max(mostMagazine, moved(reloading, "magazine"));
      EXPECT_FLOAT_EQ(moved(reloading, "arms"), 0.0f) << "the trigger hand keeps its grip";
    }
    EXPECT_GT(most, 0.02f) << "the other hand travels";
    EXPECT_GT(mostMagazine, 0.02f);
    rl::gfx::WorldFrame after;
    view->BuildFrame(after);
    EXPECT_TRUE(inPlace(after)) << "back where they were";
  }
}

}  // namespace

// The renderer warms up on the frames before a level (start-up, menu). Whatever it draws then must
// show on none of them, nor change the level's first picture from a renderer that never warmed up.
TEST_F(LevelViewTest, WarmingUpBeforeALevelLeavesNoTraceOnAnyPicture) {
  world_.Begin();
  for (const bool high : {true, false}) {
    SCOPED_TRACE(high ? "high" : "low");
    rl::gfx::RenderQuality quality;
    quality.high = high;
    ASSERT_TRUE(OpenScreen(quality));
    const rl::PixelBuffer first = Frame();
    ASSERT_FALSE(platform_.worldRenderer()->warm());  // the first picture is never held up
    for (int frame = 0; frame < 2; ++frame) {         // one quality a frame
      EXPECT_EQ(Differing(first, Frame()), 0);
    }
    EXPECT_TRUE(platform_.worldRenderer()->warm());
    rl::view::LevelView* view = AddView();
    view->quality = quality;
    const rl::PixelBuffer warmed = Frame();
    platform_.Close();

    ASSERT_TRUE(OpenScreen(quality));
    const rl::PixelBuffer cold = Frame();
    EXPECT_FALSE(platform_.worldRenderer()->warm());  // not in a level
    EXPECT_EQ(Differing(warmed, cold), 0);
    EXPECT_GT(Differing(first, cold), 1000);  // the level is drawn
    platform_.Close();
    view->gameObject()->SetActive(false);
  }
}
