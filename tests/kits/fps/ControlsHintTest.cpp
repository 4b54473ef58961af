/*
 * Checks the line of key hints shown to the player, which follows the carried weapons and their
 * bullets. Most checks call LineFor directly on a world's weapons, so no frame is needed between a
 * change and its line; the last test runs the component on a label to check its look. Slots and
 * first weapon are set before Begin.
 */
#include "kits/fps/ControlsHint.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "kits/fps/AmmoPickup.h"
#include "kits/fps/KitTestWorld.h"

namespace {

// The line promises only what the loadout can do.
TEST(ControlsHintTest, LineFollowsTheLoadout) {
  struct Case {
    const char* what;
    std::vector<int> carried;
    int primary;
    int secondary;
    const char* line;
  };
  // Position 9 turns "aim" into "scope", a second gun adds the switch keys and grenades add G. A
  // secondary of -1 means there is nothing to switch to.
  const Case cases[] = {
      {"a rifle alone",
       {7},
       7,
       -1,
       "WASD move  |  Left click fire  |  Right click aim  |  R reload  |  Esc or P pause"},
      {"rifle, pistol and grenades",
       {7, 0, 10},
       7,
       0,
       "WASD move  |  Left click fire  |  Right click aim  |  1 / 2 or wheel switch gun  |  R reload  |  G grenade  |  "
       "Esc or P pause"},
      {"a sniper in hand and a pistol",
       {9, 0},
       9,
       0,
       "WASD move  |  Left click fire  |  Right click scope  |  1 / 2 or wheel switch gun  |  R reload  |  Esc or P "
       "pause"},
  };
  for (const Case& c : cases) {
    kittest::World world;
    for (int p : c.carried) world.Arm({p});
    world.weapons->primarySlot = c.primary;
    world.weapons->secondarySlot = c.secondary;
    world.weapons->firstWeapon = c.primary;
    world.Begin();
    EXPECT_EQ(rl::fps::ControlsHint::LineFor(world.weapons, "Esc or P pause"), c.line) << c.what;
  }
}

TEST(ControlsHintTest, TheGrenadeDropsOutOfTheLineWhenTheLastOneIsThrown) {
  kittest::World world;
  world.Arm({7});
  world.Arm({10}, 1);
  world.Begin();
  EXPECT_NE(rl::fps::ControlsHint::LineFor(world.weapons, "").find("G grenade"), std::string::npos);
  // The count falls from 1 to 0 within this call, so the line changes without a step.
  world.weapons->ThrowGrenade();
  EXPECT_EQ(rl::fps::ControlsHint::LineFor(world.weapons, "").find("G grenade"), std::string::npos);
}

// With the gun in hand empty the line tells a player how to fight on, and goes
// back to the keys once there are bullets again.
TEST(ControlsHintTest, ADryGunSaysHowToFightOn) {
  struct Case {
    const char* what;
    int pistolSpare;  // -1: no pistol carried
    bool pickup;
    const char* line;
  };
  // A gun counts as having bullets when either its magazine or its spare holds some: the pistol's
  // magazine is emptied below, so its 12 spare alone make the switch hint appear.
  const Case cases[] = {
      {"nothing left anywhere", -1, false, "Out of ammo"},
      {"the other gun has bullets", 12, false, "Out of ammo  |  2 or wheel switch gun"},
      {"the other gun is dry too, magazines lie about", 0, true,
       "Out of ammo  |  Walk over the magazines a fallen soldier drops, or an ammo crate"},
  };
  for (const Case& c : cases) {
    kittest::World world;
    world.Arm({7}, 0);
    if (c.pistolSpare >= 0) world.Arm({0}, c.pistolSpare);
    world.weapons->primarySlot = 7;
    world.weapons->secondarySlot = c.pistolSpare >= 0 ? 0 : -1;
    world.weapons->firstWeapon = 7;
    // Held across Begin, so this relies on the weapons keeping their storage while the world
    // starts.
    rl::fps::Weapon& rifle = world.weapons->weapons[7];
    if (c.pistolSpare >= 0) world.weapons->weapons[0].loadedBullets = 0;
    world.Begin();
    const std::string armed = rl::fps::ControlsHint::LineFor(world.weapons, "");
    EXPECT_EQ(armed.find("Out of ammo"), std::string::npos) << c.what << ": a loaded magazine";
    if (c.pickup) {
      auto object = std::make_unique<rl::GameObject>("Ammo");
      // Away from the player, so the step below registers the pickup without it being collected.
      object->transform.SetLocalPosition({5.5f, 0.0f, 7.5f});
      object->AddComponent<rl::fps::AmmoPickup>();
      world.Add(std::move(object), world.levelObject);
      world.Step();
    }
    // Emptied only after the armed line was read, which the last check needs for comparison.
    rifle.loadedBullets = 0;
    EXPECT_EQ(rl::fps::ControlsHint::LineFor(world.weapons, ""), c.line) << c.what;
    rifle.spareAmmo = 30;  // picked up: reloading, and the keys again
    EXPECT_EQ(rl::fps::ControlsHint::LineFor(world.weapons, ""), armed) << c.what;
  }
}

// On the HUD the empty gun's line is larger and in the warning colour, and the
// label's own look comes back with the bullets.
TEST(ControlsHintTest, TheEmptyGunsLineStandsOutUntilThereAreBulletsAgain) {
  kittest::World world;
  world.Arm({7}, 0);
  world.weapons->firstWeapon = 7;
  auto holder = std::make_unique<rl::GameObject>("Hint");
  auto* label = holder->AddComponent<rl::Text>();
  // The label's own look is set before the world begins, as the hint has to bring back exactly
  // this later.
  label->fontSize = 16;
  label->color = {1.0f, 1.0f, 1.0f, 0.9f};
  auto* hint = holder->AddComponent<rl::fps::ControlsHint>();
  hint->label = label;
  world.Add(std::move(holder));
  world.Begin();
  // A copy, because the label's colour is about to change.
  const rl::Color plain = label->color;
  world.weapons->weapons[7].loadedBullets = 0;
  world.Step();
  EXPECT_EQ(label->text, "Out of ammo");
  EXPECT_EQ(label->color, hint->warningColor);
  EXPECT_GT(label->fontSize, 16);
  // Spare bullets alone are enough to end the warning; the test does not wait for a reload to
  // finish.
  world.weapons->weapons[7].spareAmmo = 30;
  world.Step();
  EXPECT_EQ(label->text.find("Out of ammo"), std::string::npos);
  EXPECT_EQ(label->color, plain);
  EXPECT_EQ(label->fontSize, 16);
}

}  // namespace
