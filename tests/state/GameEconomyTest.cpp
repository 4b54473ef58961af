/*
 * Checks the arithmetic on the player's balances, which GameEconomy keeps in the active preference
 * store. The fixture puts the component into a scene and runs one frame; the tests then set a
 * stored value, call a method and read the key back. Cash, medals, grenades and armor follow the
 * same rules and run through one table, while stars have a cap and a test of their own. Balances
 * may go below zero, but they stop at the limits of int.
 */
#include "state/GameEconomy.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "services/prefs/PreferenceStore.h"

namespace {

// The scene owns the component and the economy pointer only borrows it, so it is valid as long as
// the engine is. TearDown withdraws the store before the members are destroyed.
class GameEconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rl::PreferenceStore::SetActive(store.get());
    auto* object = engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("GameEconomy"));
    economy = object->AddComponent<GameEconomy>();
    engine.Frame(1.0f / 60);
  }
  void TearDown() override { rl::PreferenceStore::SetActive(nullptr); }

  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
  rl::Engine engine;
  GameEconomy* economy = nullptr;
};

// One row per balance: its preference key and the three calls that work on it, so that a single
// test body covers them all.
struct Counter {
  const char* key;
  // Plain functions rather than member pointers: calls through member pointers
  // trip a false alarm in g++'s undefined-behaviour checker.
  void (*add)(GameEconomy&, int);
  void (*subtract)(GameEconomy&, int);
  // Tells whether the balance is at least the given amount.
  bool (*check)(const GameEconomy&, int);
};

// Stars are capped and have their own test; the rest share one set of rules.
const Counter kUncapped[] = {
    {"Cash", [](GameEconomy& e, int n) { e.AddCash(n); }, [](GameEconomy& e, int n) { e.SubtractCash(n); },
     [](const GameEconomy& e, int n) { return e.CheckRequiredCash(n); }},
    {"Medal", [](GameEconomy& e, int n) { e.AddMedal(n); }, [](GameEconomy& e, int n) { e.SubtractMedal(n); },
     [](const GameEconomy& e, int n) { return e.CheckRequiredMedal(n); }},
    {"Grenade", [](GameEconomy& e, int n) { e.AddGrenade(n); }, [](GameEconomy& e, int n) { e.SubtractGrenade(n); },
     [](const GameEconomy& e, int n) { return e.CheckRequiredGrenade(n); }},
    {"Armor", [](GameEconomy& e, int n) { e.AddArmor(n); }, [](GameEconomy& e, int n) { e.SubtractArmor(n); },
     [](const GameEconomy& e, int n) { return e.CheckRequiredArmor(n); }},
};

TEST_F(GameEconomyTest, EachCounterAddsSubtractsAndChecksItsOwnKey) {
  for (const Counter& c : kUncapped) {
    SCOPED_TRACE(c.key);
    auto fresh = rl::PreferenceStore::OpenInMemory();
    // The component made in SetUp stays in use and finds the new store through the active pointer,
    // so each counter starts with no keys at all. Activating before the move keeps that pointer
    // off the store being destroyed.
    rl::PreferenceStore::SetActive(fresh.get());
    store = std::move(fresh);

    c.add(*economy, 7);  // a missing counter starts from 0
    EXPECT_EQ(store->GetInt(c.key), 7);
    c.add(*economy, -2);  // a negative amount lowers it
    EXPECT_EQ(store->GetInt(c.key), 5);
    c.subtract(*economy, 10);  // no floor at zero
    EXPECT_EQ(store->GetInt(c.key), -5);
    // Only this counter's key was written.
    for (const Counter& other : kUncapped) {
      if (&other != &c) {
        EXPECT_FALSE(store->HasKey(other.key)) << other.key;
      }
    }
    EXPECT_FALSE(store->HasKey("Star"));

    // Tried on both sides of the limit: 50 covers 50 but not 51, and 49 does not cover 50.
    store->SetInt(c.key, 50);
    EXPECT_TRUE(c.check(*economy, 50));
    EXPECT_FALSE(c.check(*economy, 51));
    store->SetInt(c.key, 49);
    EXPECT_FALSE(c.check(*economy, 50));
    // Asking is not paying: the check leaves the balance as it was.
    EXPECT_EQ(store->GetInt(c.key), 49);
  }
}

// An addition is refused when the sum passes 105, not cut down to fit: 104 + 3 would be 107, so
// 104 stays. From 103, adding 2 lands on 105 exactly and is accepted.
TEST_F(GameEconomyTest, StarsNeverPass105AndAnAdditionThatWouldIsDroppedWhole) {
  struct Case {
    int stored;
    int added;
    int expected;
  };
  const Case cases[] = {
      {104, 1, 105}, {104, 3, 104}, {105, 1, 105}, {0, 3, 3}, {105, -2, 103}, {103, 2, 105},
  };
  for (const auto& c : cases) {
    store->SetInt("Star", c.stored);
    economy->AddStar(c.added);
    EXPECT_EQ(store->GetInt("Star"), c.expected) << c.stored << " + " << c.added;
  }
  store->SetInt("Star", 3);
  economy->SubtractStar(5);
  // The cap works upwards only; 3 - 5 is stored as -2, with no floor at zero.
  EXPECT_EQ(store->GetInt("Star"), -2);
  EXPECT_TRUE(economy->CheckRequiredStar(-2));
  EXPECT_FALSE(economy->CheckRequiredStar(-1));
}

// Medal and TotalMedals are separate keys, and adding to the balance must not count towards the
// total: 5 becomes 8 while 40 stays 40.
TEST_F(GameEconomyTest, AddMedalLeavesTheQuestMedalTotalAlone) {
  store->SetInt("Medal", 5);
  store->SetInt("TotalMedals", 40);

  economy->AddMedal(3);

  EXPECT_EQ(store->GetInt("Medal"), 8);
  EXPECT_EQ(store->GetInt("TotalMedals"), 40);
}

TEST_F(GameEconomyTest, BalancesStopAtTheEdgeOfTheIntRangeInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  store->SetInt("Cash", kMax - 5);
  economy->AddCash(100);
  // The exact sum is 95 above the largest int, so the balance is held at the top. This differs
  // from stars, where an addition that is too large is dropped.
  EXPECT_EQ(store->GetInt("Cash"), kMax);

  store->SetInt("Medal", kMin + 5);
  economy->SubtractMedal(100);
  EXPECT_EQ(store->GetInt("Medal"), kMin);

  store->SetInt("Grenade", 0);
  // The hardest case: the smallest int has no positive counterpart in int, so negating it would
  // overflow. The exact result, one more than the largest int, has to come out as the largest.
  economy->SubtractGrenade(kMin);
  EXPECT_EQ(store->GetInt("Grenade"), kMax);
}

}  // namespace
