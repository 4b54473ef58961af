#include <gtest/gtest.h>

#include <cmath>

#include "kits/fps/FpsPlayer.h"
#include "kits/squad/Soldier.h"
#include "kits/squad/SoldierPrefab.h"

namespace {

// The game's own soldier hurts: a player standing in the open takes six to ten of its hits
// and lives, whatever the level (levels make squads sharper, never their bullets heavier).
TEST(SoldierPrefabTest, APlayerInTheOpenSurvivesSixToTenHits) {
  soldiertest::UseGeneratedAssets();
  auto soldier = soldiertest::LoadSoldier("Soldier", 0.0f, 0.0f, 0.0f);
  ASSERT_NE(soldier, nullptr);
  const auto* brain = soldier->GetComponent<rl::squad::Soldier>();
  ASSERT_NE(brain, nullptr);
  const float health = rl::fps::FpsPlayer().maximumHitPoints;
  const int fewest = static_cast<int>(std::ceil(health / brain->damageMax)) - 1;
  const int most = static_cast<int>(std::ceil(health / brain->damageMin)) - 1;
  EXPECT_GE(fewest, 6) << "heaviest hits " << brain->damageMax;
  EXPECT_LE(most, 10) << "lightest hits " << brain->damageMin;
  EXPECT_GT(brain->coverUse, 0.0f) << "fights from cover";
  EXPECT_GT(brain->callOutRange, 0.0f) << "calls its mates";
}

}  // namespace
