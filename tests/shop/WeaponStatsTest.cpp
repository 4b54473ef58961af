/*
 * Checks that a weapon's figures become bars between 0 and 1, each measured against the best value
 * among the weapons on sale. The guns are built by hand, so the tests need neither a scene nor a
 * store.
 */
#include "shop/WeaponStats.h"

#include <gtest/gtest.h>

namespace {

rl::fps::Weapon Gun(float damage, int pellets, float fireRate, int magazine, float range, float zoomFov) {
  rl::fps::Weapon w;
  w.damage = damage;
  w.pellets = pellets;
  w.fireRate = fireRate;
  w.magazineSize = magazine;
  w.range = range;
  w.zoomFov = zoomFov;
  return w;
}

TEST(WeaponStatsTest, BarsMeasureEachFigureAgainstTheBestOnSale) {
  const rl::fps::Weapon rifle = Gun(32, 1, 8, 30, 70, 0);
  const rl::fps::Weapon shotgun = Gun(14, 8, 1.2f, 6, 18, 0);    // 112 a shot, all pellets together
  const rl::fps::Weapon sniper = Gun(160, 1, 0.6f, 5, 150, 15);  // 5x zoom
  const rl::fps::Weapon marksman = Gun(70, 1, 2, 10, 100, 30);   // 2.5x zoom
  // The null entry must be skipped without affecting the best values.
  const std::vector<const rl::fps::Weapon*> sold = {&rifle, &shotgun, &sniper, &marksman, nullptr};
  struct Case {
    const char* what;
    const rl::fps::Weapon* weapon;
    std::array<float, WeaponStats::kCount> bars;
  };
  // The bars are damage, fire rate, magazine, range and zoom. The best values are 160, 8, 30, 150
  // and 5x, so the shotgun's 14 x 8 = 112 damage gives 0.7 and its fire rate 1.2 / 8 = 0.15. A
  // zoomFov of 0 means no zoom and an empty bar.
  const Case cases[] = {
      {"rifle", &rifle, {0.2f, 1.0f, 1.0f, 70.0f / 150, 0.0f}},
      {"shotgun", &shotgun, {0.7f, 0.15f, 0.2f, 0.12f, 0.0f}},
      {"sniper", &sniper, {1.0f, 0.075f, 5.0f / 30, 1.0f, 1.0f}},
      {"marksman", &marksman, {70.0f / 160, 0.25f, 10.0f / 30, 100.0f / 150, 0.5f}},
  };
  for (const Case& c : cases) {
    const auto bars = WeaponStats::Bars(*c.weapon, sold);
    for (std::size_t i = 0; i < WeaponStats::kCount; ++i) {
      EXPECT_NEAR(bars[i], c.bars[i], 1e-4f) << c.what << " " << WeaponStats::kNames[i];
    }
  }
}

TEST(WeaponStatsTest, AWeaponBeyondWhatIsOnSaleFillsItsBarsNoFurtherThanFull) {
  const rl::fps::Weapon rifle = Gun(32, 1, 8, 30, 70, 0);
  const rl::fps::Weapon cannon = Gun(500, 1, 20, 200, 400, 5);
  // Against the rifle alone the cannon's damage would be 500 / 32, so the bar has to be capped at
  // 1.
  for (float bar : WeaponStats::Bars(cannon, {&rifle})) EXPECT_LE(bar, 1.0f);
  for (float bar : WeaponStats::Bars(rifle, {})) EXPECT_EQ(bar, 0.0f) << "nothing on sale to measure against";
}

}  // namespace
