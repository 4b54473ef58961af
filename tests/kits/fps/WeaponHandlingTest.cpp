#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "kits/fps/KitTestWorld.h"
#include "kits/fps/ShippedWeapons.h"
#include "kits/fps/SkeletonHits.h"
#include "kits/squad/SoldierPrefab.h"

namespace {

using rl::Input;
using rl::fps::ShowSliderFlag;
using rl::fps::Weapon;
using rl::fps::WeaponFamily;

constexpr int kRifle = 7;
constexpr int kScoped = 9;

void PressMouse(kittest::World& world, int button) {
  Input::SetMouseButton(button, true);
  world.Step();
  Input::SetMouseButton(button, false);
  world.Step();
}

// A long hall, for shots across a range.
std::vector<std::string> Hall() {
  const std::string wall(40, '#');
  std::string floor = "#" + std::string(38, '.') + "#";
  return {wall, floor, floor, floor, floor, floor, wall};
}

// The right button raises the sights of every gun: the cone narrows, the walk
// slows and the view narrows; a scope also puts its overlay up, and only it.
TEST(WeaponHandlingTest, TheRightButtonAimsEveryGunAndOnlyAScopeRaisesTheSlider) {
  struct Case {
    const char* what;
    int position;
    bool scope;
  };
  const Case cases[] = {{"open sights", kRifle, false}, {"scope", kScoped, true}};
  for (const Case& c : cases) {
    kittest::World world;
    world.Arm({kRifle, kScoped});
    world.weapons->weapons[kScoped].spread = 5.0f;
    world.weapons->weapons[kScoped].aimSpread = 0.1f;
    world.Begin();
    world.weapons->Select(c.position);
    world.Seconds(0.5f);
    const float hipCone = world.weapons->CurrentCone();
    const float hipCrosshair = world.player->crosshair->rect.size.x;
    EXPECT_FLOAT_EQ(world.weapons->PaceScale(), 1.0f) << c.what;
    PressMouse(world, 1);
    world.Seconds(0.5f);
    EXPECT_TRUE(world.weapons->aiming()) << c.what;
    EXPECT_FLOAT_EQ(world.weapons->aimAmount, 1.0f) << c.what << ": the sights are up";
    EXPECT_LT(world.weapons->CurrentCone(), hipCone * 0.5f) << c.what;
    EXPECT_LT(world.weapons->PaceScale(), 1.0f) << c.what << ": aimed, the player walks slower";
    EXPECT_EQ(ShowSliderFlag, c.scope) << c.what;
    EXPECT_EQ(world.weapons->zoomed(), c.scope) << c.what;
    if (!c.scope) {
      EXPECT_LT(world.weapons->fovScale, 1.0f) << c.what << ": open sights narrow the view";
      EXPECT_LT(world.player->crosshair->rect.size.x, hipCrosshair) << c.what << ": and the crosshair closes";
    }
    PressMouse(world, 1);
    world.Seconds(0.5f);
    EXPECT_FALSE(world.weapons->aiming()) << c.what;
    EXPECT_FLOAT_EQ(world.weapons->aimAmount, 0.0f) << c.what;
    EXPECT_FALSE(ShowSliderFlag) << c.what;
    EXPECT_FLOAT_EQ(world.weapons->fovScale, 1.0f) << c.what;
  }
}

// Reloading and changing guns lower the sights.
TEST(WeaponHandlingTest, ReloadingOrSwitchingLowersTheSights) {
  kittest::World world;
  world.Arm({kRifle, kScoped});
  world.Begin();
  world.Seconds(2.5f);
  PressMouse(world, 1);
  ASSERT_TRUE(world.weapons->aiming());
  world.weapons->weapons[kRifle].loadedBullets = 10;
  world.weapons->TryReload();
  EXPECT_FALSE(world.weapons->aiming());
  world.Seconds(3.0f);
  PressMouse(world, 1);
  ASSERT_TRUE(world.weapons->aiming());
  world.weapons->Select(kScoped);
  EXPECT_FALSE(world.weapons->aiming());
  EXPECT_FALSE(ShowSliderFlag);
}

// A held trigger fires at the gun's rate whether the game runs at 60 frames a second or at 6.
TEST(WeaponHandlingTest, FireRateHoldsAtAnyFrameRate) {
  for (const float fps : {60.0f, 24.0f, 6.0f}) {
    kittest::World world;
    world.Arm({kRifle});
    world.weapons->weapons[kRifle].magazineSize = 200;
    world.weapons->weapons[kRifle].loadedBullets = 200;
    world.weapons->weapons[kRifle].fireRate = 8.0f;
    world.Begin();
    world.Seconds(0.5f);
    const int before = world.weapons->shotsFired();
    Input::SetMouseButton(0, true);
    for (int i = 0; i < static_cast<int>(2.0f * fps); ++i) {
      world.engine.Frame(1.0f / fps);
      Input::EndFrame();
    }
    Input::SetMouseButton(0, false);
    const int shots = world.weapons->shotsFired() - before;
    // Two seconds at 8 a second, the first shot at the press.
    EXPECT_GE(shots, 16) << fps << " frames a second";
    EXPECT_LE(shots, 17) << fps << " frames a second";
  }
}

// A burst climbs the view by the gun's recoil along its sideways pattern, and
// once the trigger rests the view comes back to where the player held it.
TEST(WeaponHandlingTest, RecoilClimbsDuringABurstAndRecovers) {
  kittest::World world;
  world.Arm({kRifle});
  Weapon& rifle = world.weapons->weapons[kRifle];
  rifle.recoil = 0.5f;
  rifle.recoilSide = 0.3f;
  rifle.settleTime = 0.4f;
  world.Begin();
  world.Seconds(0.5f);
  world.look->SetYawPitch(30.0f, 0.0f);
  Input::SetMouseButton(0, true);
  world.Seconds(0.6f);
  Input::SetMouseButton(0, false);
  world.Step();
  EXPECT_GT(world.look->pitch(), 1.5f) << "five shots climb about half a degree each";
  EXPECT_NE(world.look->yaw(), 30.0f) << "and push sideways";
  world.Seconds(1.0f);
  EXPECT_NEAR(world.look->pitch(), 0.0f, 0.05f);
  EXPECT_NEAR(world.look->yaw(), 30.0f, 0.05f);

  // A player who pulls the mouse down against the climb is not pulled further down after it.
  Input::SetMouseButton(0, true);
  world.Seconds(0.6f);
  Input::SetMouseButton(0, false);
  world.Step();
  const float climbed = world.look->pitch();
  const float factor = world.look->sensitivity * rl::fps::MouseLook::kDegreesPerPixel;
  Input::AddMouseDelta({0.0f, climbed / factor});  // down, by as much as it climbed
  world.Step();
  world.Seconds(1.0f);
  EXPECT_NEAR(world.look->pitch(), 0.0f, 0.1f) << "climbed " << climbed;
}

// Sustained fire and movement open the cone; a rested first shot is the tightest.
TEST(WeaponHandlingTest, FirstShotIsTightestAndHeldFireAndMovementSpreadIt) {
  kittest::World world;
  world.Arm({kRifle});
  world.weapons->weapons[kRifle].bloom = 0.4f;
  world.Begin();
  world.Seconds(0.5f);
  const float first = world.weapons->CurrentCone();
  Input::SetMouseButton(0, true);
  world.Seconds(0.5f);
  const float held = world.weapons->CurrentCone();
  Input::SetMouseButton(0, false);
  EXPECT_GT(held, first * 2.0f);
  world.Seconds(1.5f);
  EXPECT_FLOAT_EQ(world.weapons->CurrentCone(), first) << "the spread settles";
  Input::SetKey(rl::KeyCode::W, true);
  world.Seconds(0.3f);
  EXPECT_GT(world.weapons->CurrentCone(), first + 1.0f) << "walking opens it";
  Input::SetKey(rl::KeyCode::W, false);
}

// After each shot of a bolt-action gun the sights come down and settle only
// once the bolt is home, so a second aimed shot costs the cycle and the aim.
TEST(WeaponHandlingTest, ABoltActionShotUnsettlesTheSightsUntilTheBoltIsHome) {
  kittest::World world;
  world.Arm({kScoped});
  Weapon& sniper = world.weapons->weapons[kScoped];
  sniper.boltAction = true;
  sniper.fireRate = 1.0f;
  sniper.aimTime = 0.5f;
  world.weapons->firstWeapon = kScoped;
  world.Begin();
  world.Seconds(0.5f);
  PressMouse(world, 1);
  world.Seconds(0.6f);
  ASSERT_FLOAT_EQ(world.weapons->aimAmount, 1.0f);
  PressMouse(world, 0);
  EXPECT_FLOAT_EQ(world.weapons->aimAmount, 0.0f);
  world.Seconds(0.8f);
  EXPECT_FLOAT_EQ(world.weapons->aimAmount, 0.0f) << "still working the bolt";
  EXPECT_TRUE(ShowSliderFlag) << "the scope stays up";
  world.Seconds(0.3f);
  EXPECT_GT(world.weapons->aimAmount, 0.0f) << "settling once the bolt is home";
  EXPECT_LT(world.weapons->aimAmount, 1.0f);
  world.Seconds(0.5f);
  EXPECT_FLOAT_EQ(world.weapons->aimAmount, 1.0f) << "settled half a second after the bolt";
}

// Damage holds to the fall-off start and then falls to its share at the range, nothing beyond.
TEST(WeaponHandlingTest, DamageFallsOffWithRange) {
  Weapon w;
  w.damage = 40.0f;
  w.range = 50.0f;
  w.falloffStart = 10.0f;
  w.falloffMin = 0.5f;
  const struct {
    float distance;
    float damage;
    int shotsFor100;
  } cases[] = {{0.0f, 40.0f, 3}, {10.0f, 40.0f, 3}, {30.0f, 30.0f, 4}, {50.0f, 20.0f, 5}, {50.5f, 0.0f, 0}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(w.DamageAt(c.distance), c.damage) << c.distance;
    EXPECT_EQ(w.ShotsToKill(c.distance, 100.0f), c.shotsFor100) << c.distance;
  }
  w.pellets = 8;
  w.damage = 15.0f;
  EXPECT_EQ(w.ShotsToKill(5.0f, 100.0f), 1) << "every pellet counts";
}

// The shipped rifle, aimed down its sights at the body of a soldier standing
// 25 units away, hits it nearly every shot when the trigger is pressed at a
// steady pace, without the player touching the mouse again.
TEST(WeaponHandlingTest, TheShippedRifleAimedHitsAStandingSoldierAt25UnitsNearlyEveryShot) {
  soldiertest::UseGeneratedAssets();
  const std::vector<Weapon> shipped = weapontest::ShippedWeapons();
  ASSERT_GT(shipped.size(), static_cast<std::size_t>(kRifle));
  const Weapon& rifle = shipped[kRifle];
  ASSERT_EQ(rifle.family, WeaponFamily::rifle);
  kittest::World world(Hall());
  world.weapons->weapons[kRifle] = rifle;
  world.weapons->weapons[kRifle].magazineSize = 100;
  world.weapons->weapons[kRifle].loadedBullets = 100;
  world.Arm({kRifle});
  world.Begin();
  rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Guard", 27.5f, 3.5f, 270.0f), world.levelObject);
  ASSERT_NE(guard, nullptr);
  guard->GetComponent<rl::squad::Soldier>()->SetEnabled(false);  // stands still
  auto* health = guard->GetComponent<rl::squad::Health>();
  health->hitPoints = health->maximumHitPoints = 1e6f;
  world.rig->transform.SetLocalPosition({2.5f, 0.0f, 3.5f});
  world.Seconds(1.0f);

  const rl::GameObject* bodyObject = guard->FindChild("Body");
  ASSERT_NE(bodyObject, nullptr);
  const auto* body = bodyObject->GetComponent<rl::fps::BodyPart>();
  ASSERT_TRUE(rl::fps::FollowsSkeleton(*guard)) << "the model's bones decide the hits";
  rl::Vec3 centre;
  ASSERT_TRUE(rl::fps::PartCentre(*guard, *body, centre));
  float yaw = 0.0f;
  float pitch = 0.0f;
  rl::fps::AimAt(world.look->EyePosition(), centre, centre.y, yaw, pitch);
  world.look->SetYawPitch(yaw, pitch);
  PressMouse(world, 1);
  world.Seconds(0.5f);
  ASSERT_FLOAT_EQ(world.weapons->aimAmount, 1.0f);

  constexpr int kShots = 40;
  int bodyHits = 0;
  for (int i = 0; i < kShots; ++i) {
    const float before = health->hitPoints;
    PressMouse(world, 0);
    // A body hit at this range takes the rifle's full damage; the head or legs would take more or less.
    if (std::fabs(before - health->hitPoints - rifle.DamageAt(25.0f)) < 0.01f) ++bodyHits;
    world.Seconds(0.3f);
  }
  EXPECT_GE(bodyHits, kShots * 9 / 10) << bodyHits << " of " << kShots << " on the body";
  std::cout << "[ figures  ] aimed rifle at 25 units: " << bodyHits << " of " << kShots << " shots on the body\n";
}

}  // namespace
