/*
 * Runs the player in a small test world and checks healing, the time scale at start, death and
 * walking into walls. State is read from the player and from the level controller's count of
 * failures; movement comes from simulated keys held while the world steps.
 */
#include <gtest/gtest.h>

#include "platform/fpskit/KitTestWorld.h"

namespace {

TEST(FpsPlayerTest, HealIsClampedToTheMaximum) {
  kittest::World world;
  world.Begin();
  struct Case {
    float before, heal, after;
  };
  // 80 + 40 stops at 100, and a negative heal leaves 30 unchanged.
  for (const Case c : {Case{50, 40, 90}, Case{80, 40, 100}, Case{100, 40, 100}, Case{30, -10, 30}}) {
    world.player->hitPoints = c.before;
    world.player->Heal(c.heal);
    EXPECT_FLOAT_EQ(world.player->hitPoints, c.after) << c.before << " + " << c.heal;
  }
}

TEST(FpsPlayerTest, StartRestoresTimeScale) {
  kittest::World world;
  world.engine.SetTimeScale(0.0f);
  world.Begin();
  EXPECT_FLOAT_EQ(world.engine.timeScale(), 1.0f);
}

TEST(FpsPlayerTest, DeathCallsLevelFaildOnceAndStopsMovement) {
  kittest::World world;
  world.Begin();
  world.player->TakeDamage(60.0f, {});
  EXPECT_EQ(world.controller->failed, 0);
  EXPECT_TRUE(world.player->painFade->activeSelf()) << "hurt shows the pain fade";
  world.player->TakeDamage(60.0f, {});
  EXPECT_EQ(world.controller->failed, 1);
  world.player->TakeDamage(60.0f, {});
  // Neither further damage nor setting the points directly may report the failure again.
  world.player->SetHitPoints(-5.0f);
  EXPECT_EQ(world.controller->failed, 1);

  const rl::Vec3 before = world.player->Position();
  rl::Input::SetKey(rl::KeyCode::W, true);
  world.Step(30);
  EXPECT_EQ(world.player->Position(), before);
}

TEST(FpsPlayerTest, WalkingAndRunningStopAtWalls) {
  kittest::World world;
  world.Begin();
  world.look->SetYawPitch(0.0f, 0.0f);  // facing +z
  rl::Input::SetKey(rl::KeyCode::W, true);
  world.Seconds(0.5f);
  const float walked = world.player->Position().z - 2.5f;
  EXPECT_NEAR(walked, 0.5f * world.player->walkSpeed, 0.1f);
  rl::Input::SetKey(rl::KeyCode::LeftShift, true);
  world.Seconds(5.0f);
  // The position is the player's centre, so it rests one radius short of the wall at z = 11.
  EXPECT_NEAR(world.player->Position().z, 11.0f - world.player->radius, 0.05f) << "stopped by the south wall";
}

}  // namespace
