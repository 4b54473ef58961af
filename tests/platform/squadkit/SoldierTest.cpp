/*
 * Checks how soldiers notice the player, how likely their shots are to hit and how much harm a
 * short fight does. The sight and fight tests step a test world through simulated time, while the
 * hit chance is asked of a bare soldier without any world.
 */
#include <gtest/gtest.h>

#include "platform/fpskit/KitTestWorld.h"

namespace {

using State = rl::squad::Soldier::State;

TEST(SoldierTest, NoticesThePlayerOnlyInSightAndReactsAfterADelay) {
  kittest::World world;
  world.Begin();
  // Facing the player (yaw 180 looks toward -z) with a clear line.
  auto* seeing = world.AddSoldier("Seeing", 2.5f, 8.5f)->GetComponent<rl::squad::Soldier>();
  // Behind the inner wall.
  auto* blocked = world.AddSoldier("Blocked", 9.5f, 5.0f, true, 270.0f)->GetComponent<rl::squad::Soldier>();
  // In the open but looking away.
  auto* away = world.AddSoldier("Away", 4.5f, 9.5f, true, 0.0f)->GetComponent<rl::squad::Soldier>();
  world.Step(2);
  EXPECT_EQ(seeing->state(), State::Reacting);
  EXPECT_EQ(blocked->state(), State::Idle);
  EXPECT_EQ(away->state(), State::Idle);
  // 0.3 s is still inside the reaction delay; the next 0.6 s brings the total to about 0.9 s, by
  // when it must be over.
  world.Seconds(0.3f);
  EXPECT_EQ(seeing->state(), State::Reacting) << "no reaction faster than 0.4 s";
  world.Seconds(0.6f);
  EXPECT_EQ(seeing->state(), State::Engaging);
}

TEST(SoldierTest, HitChanceFallsWithDistanceAndMovement) {
  rl::squad::Soldier soldier;
  const float close = soldier.HitChance(2.0f, 0.0f);
  // Each comparison changes one argument from `close`, so distance and movement are judged
  // separately.
  const float far = soldier.HitChance(12.0f, 0.0f);
  const float moving = soldier.HitChance(2.0f, 3.0f);
  EXPECT_GT(close, far);
  EXPECT_GT(close, moving);
  EXPECT_LT(close, 1.0f);
  EXPECT_GT(far, 0.0f);
}

TEST(SoldierTest, AFightIsDangerousButSurvivableForAWhile) {
  kittest::World world;
  world.Begin();
  world.AddSoldier("A", 2.5f, 8.5f);
  world.AddSoldier("B", 4.5f, 8.5f);
  world.Seconds(5.0f);
  EXPECT_LT(world.player->hitPoints, 100.0f) << "they shoot back";
  EXPECT_GT(world.player->hitPoints, 20.0f) << "two soldiers for five seconds are not a death sentence";
}

}  // namespace
