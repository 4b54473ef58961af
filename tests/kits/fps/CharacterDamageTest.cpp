/*
 * Checks the kill report that a character's damage component hands to the controller: when it is
 * sent and what it says. Each test places one enemy, calls TakeDamage directly and reads the
 * recorded reports.
 */
#include <gtest/gtest.h>

#include "kits/fps/KitTestWorld.h"

namespace {

using rl::fps::Damage;
using rl::fps::DamageKind;

TEST(CharacterDamageTest, ReportsOnceWithStruckPartDistanceAndPlayer) {
  kittest::World world;
  world.Begin();
  rl::GameObject* enemy = world.AddCharacter("Guard", 2.5f, 6.5f, 50.0f);
  auto* damage = enemy->GetComponent<rl::fps::CharacterDamage>();
  // Two hits are needed: 30 leaves 20 of the 50 hit points, and the next 30 kills. The distance
  // runs from the hit's origin to the enemy, 6.5 - 2.5 = 4.
  Damage hit{30.0f, {2.5f, 0.0f, 2.5f}, enemy->FindChild("NeckHead"), DamageKind::Weapon, true};

  damage->TakeDamage(hit);
  EXPECT_TRUE(world.controller->reports.empty()) << "still standing";
  damage->TakeDamage(hit);
  ASSERT_EQ(world.controller->reports.size(), 1u);
  EXPECT_EQ(world.controller->reports[0].hitBody, "NeckHead");
  EXPECT_FLOAT_EQ(world.controller->reports[0].distance, 4.0f);
  EXPECT_EQ(world.controller->reports[0].killBy, "Player");
  EXPECT_EQ(enemy->GetComponent<rl::fps::Billboard>()->pose(), rl::fps::Pose::Dead);

  damage->TakeDamage(hit);
  EXPECT_EQ(world.controller->reports.size(), 1u) << "the dead report once";
}

TEST(CharacterDamageTest, AnyKillerOnThisPathIsThePlayerAndNoPartIsEmpty) {
  kittest::World world;
  world.Begin();
  rl::GameObject* enemy = world.AddCharacter("Guard", 4.0f, 2.5f);
  enemy->GetComponent<rl::fps::CharacterDamage>()->TakeDamage(
      Damage{500.0f, {1.0f, 0.0f, 2.5f}, nullptr, DamageKind::Explosion, false});
  // One blow of 500 kills outright. The distance is 4 - 1 = 3 along x, and a null part is reported
  // as an empty name.
  ASSERT_EQ(world.controller->reports.size(), 1u);
  EXPECT_EQ(world.controller->reports[0].hitBody, "");
  EXPECT_FLOAT_EQ(world.controller->reports[0].distance, 3.0f);
  EXPECT_EQ(world.controller->reports[0].killBy, "Player");
}

}  // namespace
