/*
 * Checks who gets the bullets when the player reaches an ammo pickup, and when nobody may. Each
 * test arms a kittest::World, begins it, lays a pickup in the level and steps time, then reads the
 * spare ammo and the shared list of pickups. Key state and time scale are global, so they are put
 * back after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "kits/fps/AmmoPickup.h"
#include "kits/fps/KitTestWorld.h"

namespace {

// The returned label stays valid after the moves, because only ownership changes hands and the
// object stays where it is.
rl::Text* AddToast(kittest::World& world) {
  auto holder = std::make_unique<rl::GameObject>("Toast");
  auto line = std::make_unique<rl::GameObject>("Text");
  rl::Text* label = line->AddComponent<rl::Text>();
  holder->AddComponent<rl::Toast>()->label = label;
  holder->AdoptDetachedChild(std::move(line));
  world.Add(std::move(holder));
  return label;
}

// The returned pointer is for use only until the pickup is taken, since its object then leaves the
// level.
rl::fps::AmmoPickup* AddPickup(kittest::World& world, float x, float z, int amount = 30) {
  auto object = std::make_unique<rl::GameObject>("Ammo");
  object->transform.SetLocalPosition({x, 0.0f, z});
  auto* pickup = object->AddComponent<rl::fps::AmmoPickup>();
  pickup->amount = amount;
  world.Add(std::move(object), world.levelObject);
  return pickup;
}

// Walks the player straight along +z for `seconds`.
void WalkForward(kittest::World& world, float seconds) {
  world.look->SetYawPitch(0.0f, 0.0f);
  rl::Input::SetKey(rl::KeyCode::W, true);
  world.Seconds(seconds);
  // Released because key state outlives this world and would keep the next case's player walking.
  // The step after it lets the world see the release.
  rl::Input::SetKey(rl::KeyCode::W, false);
  world.Step();
}

// Who gets the bullets: the gun in hand, the primary while a grenade is in
// hand, nobody without a gun (the pickup then stays on the floor).
TEST(AmmoPickupTest, WalkingOverItFillsTheRightGunOnce) {
  struct Case {
    const char* what;
    std::vector<int> carried;
    int inHand;
    int fills;  // -1: nobody
  };
  const Case cases[] = {
      {"rifle in hand", {0, 7}, 7, 7},
      {"pistol in hand", {0, 7}, 0, 0},
      {"grenade in hand", {0, 7, 10}, 10, 0},
      {"grenades only", {10}, 10, -1},
  };
  for (const Case& c : cases) {
    kittest::World world;
    rl::Text* toast = AddToast(world);
    // Grenades get 3 and guns 5, so a gun that is filled reads 5 + 30 = 35 and a wrongly filled
    // position stands out.
    for (int p : c.carried) world.Arm({p}, p == 10 ? 3 : 5);
    world.weapons->firstWeapon = c.inHand;
    world.Begin();
    ASSERT_TRUE(world.weapons->Select(c.inHand)) << c.what;
    rl::fps::AmmoPickup* pickup = AddPickup(world, 2.5f, 4.5f);
    world.Step();
    // All() is shared between worlds, so a count of one also shows that no earlier case left a
    // pickup behind.
    ASSERT_EQ(rl::fps::AmmoPickup::All().size(), 1u) << c.what;
    EXPECT_FALSE(pickup->taken()) << "two units away: " << c.what;

    WalkForward(world, 1.0f);
    for (int p : c.carried) {
      const int spare = world.weapons->weapons[static_cast<std::size_t>(p)].spareAmmo;
      const int expected = p == 10 ? 3 : (p == c.fills ? 35 : 5);
      EXPECT_EQ(spare, expected) << c.what << ", position " << p;
    }
    if (c.fills >= 0) {
      // From here on the list is asked and not the pickup pointer, whose object may be gone.
      EXPECT_TRUE(rl::fps::AmmoPickup::All().empty()) << c.what;
      EXPECT_EQ(toast->text, "+30") << c.what;
      EXPECT_EQ(world.levelObject->FindChild("Ammo"), nullptr) << "gone from the level: " << c.what;
    } else {
      EXPECT_EQ(rl::fps::AmmoPickup::All().size(), 1u) << "left lying: " << c.what;
      EXPECT_NE(toast->text, "+30") << c.what;
    }
  }
}

// Out of bullets, a pickup gets the gun going again: the empty magazine loads at once.
TEST(AmmoPickupTest, ADryGunLoadsFromAPickup) {
  kittest::World world;
  world.Arm({7}, 0);
  world.weapons->weapons[7].loadedBullets = 0;
  world.Begin();
  world.Seconds(2.5f);
  world.weapons->RequestShot();
  world.Step();
  EXPECT_FALSE(world.weapons->ShotPending()) << "a shot that can never come is dropped";
  // Half a unit from the player, near enough to be taken without walking.
  AddPickup(world, 2.5f, 3.0f);
  world.Step(2);
  EXPECT_TRUE(world.weapons->reloading());
  world.Seconds(0.6f);
  EXPECT_EQ(world.weapons->weapons[7].loadedBullets, 30);
  // The whole pickup goes into the empty magazine: 30 loaded, 0 spare.
  EXPECT_EQ(world.weapons->weapons[7].spareAmmo, 0);
}

TEST(AmmoPickupTest, NeitherADeadPlayerNorAPausedGameTakesIt) {
  kittest::World world;
  world.Arm({7}, 5);
  world.Begin();
  // Laid on the player's own spot, so distance cannot be why it is left.
  rl::fps::AmmoPickup* pickup = AddPickup(world, 2.5f, 2.5f);
  rl::Time::SetTimeScale(0.0f);
  world.Step(3);
  EXPECT_FALSE(pickup->taken()) << "paused";
  // Time runs again before the player dies, leaving death as the only reason in the second check.
  rl::Time::SetTimeScale(1.0f);
  world.player->SetHitPoints(0.0f);
  world.Step(3);
  EXPECT_FALSE(pickup->taken()) << "dead";
  EXPECT_EQ(world.weapons->weapons[7].spareAmmo, 5);
}

}  // namespace
