/*
 * Builds a fresh test world for each loadout and compares the controls line from `LineFor` with
 * the expected text. Scope, gun switching and grenades are listed for the loadouts that have them,
 * and the pause text handed in by the test closes the line.
 */
#include "platform/fpskit/ControlsHint.h"

#include <gtest/gtest.h>

#include "platform/fpskit/KitTestWorld.h"

namespace {

// The line promises only what the loadout can do.
TEST(ControlsHintTest, LineFollowsTheLoadout) {
  struct Case {
    const char* what;
    std::vector<int> carried;
    int primary;
    // -1 goes with a single carried gun, where the line has no switch entry.
    int secondary;
    const char* line;
  };
  const Case cases[] = {
      {"a rifle alone", {7}, 7, -1, "WASD move  |  Left click fire  |  R reload  |  Esc or P pause"},
      {"rifle, pistol and grenades",
       {7, 0, 10},
       7,
       0,
       "WASD move  |  Left click fire  |  1 / 2 or wheel switch gun  |  R reload  |  G grenade  |  Esc or P pause"},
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
  // Checked before the throw as well, so the second check cannot pass just because the grenade was
  // missing from the start.
  EXPECT_NE(rl::fps::ControlsHint::LineFor(world.weapons, "").find("G grenade"), std::string::npos);
  world.weapons->ThrowGrenade();
  EXPECT_EQ(rl::fps::ControlsHint::LineFor(world.weapons, "").find("G grenade"), std::string::npos);
}

}  // namespace
