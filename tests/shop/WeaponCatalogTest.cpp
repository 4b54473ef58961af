#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kits/fps/ShippedWeapons.h"
#include "progress/GameData.h"
#include "progress/ProgressComponents.h"
#include "shop/GameInventory.h"
#include "shop/ShopComponents.h"

namespace {

using InventoryGame::buyingType;
using InventoryGame::gunType;
using rl::fps::Weapon;

constexpr float kSoldierHitPoints = 100.0f;

struct Entry {
  InventoryGame::InventoryInformation record;
  Weapon weapon;
};

// Every shop record with the kit weapon it names.
std::vector<Entry> Catalog() {
  RegisterShopComponents(rl::ComponentRegistry::Instance());
  const std::vector<Weapon> weapons = weapontest::ShippedWeapons();
  const std::unique_ptr<rl::GameObject> shop = weapontest::LoadPrefab("GameInventory");
  const auto* inventory = shop != nullptr ? shop->GetComponent<GameInventory>() : nullptr;
  std::vector<Entry> entries;
  if (inventory == nullptr) {
    ADD_FAILURE() << "the shop prefab has no catalog";
    return entries;
  }
  for (const auto& record : inventory->allInventoryInformation) {
    const auto at = static_cast<std::size_t>(record.VexoWeaponOrderIndex);
    if (at >= weapons.size()) {
      ADD_FAILURE() << record.inventoryTitle << " names kit position " << at;
      continue;
    }
    entries.push_back({record, weapons[at]});
  }
  return entries;
}

// Seconds from the first body hit to the one that drops a soldier at `distance`.
float TimeToKill(const Weapon& w, float distance) {
  const int shots = w.ShotsToKill(distance, kSoldierHitPoints);
  return shots > 0 ? static_cast<float>(shots - 1) / w.fireRate : 1e9f;
}

// What a player weighs, each larger-is-better: the hitting power at two
// ranges, how fast it kills and keeps firing, and how tight it shoots aimed.
constexpr std::size_t kFigures = 6;
constexpr std::array<const char*, kFigures> kFigureNames = {
    "damage a shot at 10", "damage a shot at 30", "kill speed at 10", "kill speed at 30", "magazine",
    "aimed tightness"};
std::array<float, kFigures> Figures(const Weapon& w) {
  const auto shot = [&w](float d) { return w.DamageAt(d) * static_cast<float>(std::max(1, w.pellets)); };
  return {shot(10.0f),    shot(30.0f), -TimeToKill(w, 10.0f), -TimeToKill(w, 30.0f), static_cast<float>(w.magazineSize),
          -w.ConeAt(1.0f)};
}

// Each weapon a player pays more for beats every cheaper one of its slot (and
// currency) on at least one figure that counts in a fight.
TEST(WeaponCatalogTest, NoWeaponIsBeatenOnEveryFigureByACheaperOneOfItsSlot) {
  const std::vector<Entry> catalog = Catalog();
  ASSERT_EQ(catalog.size(), 15u);
  for (const Entry& dear : catalog) {
    for (const Entry& cheap : catalog) {
      if (cheap.record.gunType != dear.record.gunType || cheap.record.buyingType != dear.record.buyingType ||
          cheap.record.inventoryPrice >= dear.record.inventoryPrice) {
        continue;
      }
      const auto a = Figures(cheap.weapon);
      const auto b = Figures(dear.weapon);
      std::string worse;
      bool better = false;
      for (std::size_t i = 0; i < kFigures; ++i) {
        better = better || b[i] > a[i] + 1e-4f;
        worse += std::string(" ") + kFigureNames[i] + " " + std::to_string(b[i]) + "/" + std::to_string(a[i]);
      }
      EXPECT_TRUE(better) << dear.record.inventoryTitle << " is beaten on every figure by the cheaper "
                          << cheap.record.inventoryTitle << ":" << worse;
    }
  }
}

// The first primary a player can buy from the first levels' rewards kills faster up close than the starter.
TEST(WeaponCatalogTest, TheFirstAffordablePrimaryIsARealStepUpFromTheStarter) {
  const std::vector<Entry> catalog = Catalog();
  const Entry* starter = nullptr;
  const Entry* first = nullptr;
  for (const Entry& e : catalog) {
    if (e.record.gunType != gunType::Primary || e.record.buyingType != buyingType::Cash) continue;
    if (e.record.inventoryPrice == 0) starter = &e;
    if (e.record.inventoryPrice > 0 && (first == nullptr || e.record.inventoryPrice < first->record.inventoryPrice)) {
      first = &e;
    }
  }
  ASSERT_NE(starter, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_LT(TimeToKill(first->weapon, 10.0f), TimeToKill(starter->weapon, 10.0f)) << first->record.inventoryTitle;
  const auto rate = [](const Weapon& w) { return w.DamageAt(10.0f) * std::max(1, w.pellets) * w.fireRate; };
  EXPECT_GT(rate(first->weapon), rate(starter->weapon) * 1.15f) << "damage a second at 10 units";

  // Bought from the level rewards of the first story's opening levels: not after the first, by the fourth.
  RegisterProgressComponents(rl::ComponentRegistry::Instance());
  const std::unique_ptr<rl::GameObject> data = weapontest::LoadPrefab("GameData");
  const auto* stories = data != nullptr ? data->GetComponent<GameData>() : nullptr;
  ASSERT_NE(stories, nullptr);
  ASSERT_FALSE(stories->allStoryInformation.empty());
  const auto& levels = stories->allStoryInformation.front().allLevelInformation;
  ASSERT_GE(levels.size(), 4u);
  constexpr int kStartingCash = 50;
  int cash = kStartingCash;
  std::vector<int> after;
  for (std::size_t i = 0; i < 4; ++i) after.push_back(cash += levels[i].levelCashReward);
  EXPECT_LT(after[0], first->record.inventoryPrice);
  EXPECT_GE(after[3], first->record.inventoryPrice);
}

// A gun that drops a soldier with one body hit at 30 units pays for it in
// time between aimed shots, so a miss costs; the Longbow needs a head for one.
TEST(WeaponCatalogTest, OneHitKillsCostTimeAndTheLongbowNeedsTheHead) {
  for (const Entry& e : Catalog()) {
    const Weapon& w = e.weapon;
    if (w.ShotsToKill(30.0f, kSoldierHitPoints) != 1) continue;
    EXPECT_GE(1.0f / w.fireRate + (w.boltAction ? w.aimTime : 0.0f), 2.0f) << e.record.inventoryTitle;
    EXPECT_GT(w.sway, 0.0f) << e.record.inventoryTitle;
  }
  for (const Entry& e : Catalog()) {
    if (e.record.inventoryTitle.find("Longbow") == std::string::npos) continue;
    EXPECT_EQ(e.weapon.ShotsToKill(30.0f, kSoldierHitPoints), 2) << "a body takes two";
    EXPECT_EQ(e.weapon.ShotsToKill(30.0f, kSoldierHitPoints, 4.0f), 1) << "a head one";
    EXPECT_TRUE(e.weapon.boltAction);
  }
}

}  // namespace
