#include "state/CreatePlayerPrefab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "services/prefs/PreferenceStore.h"
#include "state/GamePlayTime.h"

namespace {

class CreatePlayerPrefabTest : public ::testing::Test {
 protected:
  void SetUp() override { rl::PreferenceStore::SetActive(store.get()); }
  void TearDown() override { rl::PreferenceStore::SetActive(nullptr); }

  void RunSeeding() {
    rl::Engine engine;
    auto* object = engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("Seeding"));
    object->AddComponent<CreatePlayerPrefab>();
    engine.Frame(1.0f / 60);
  }

  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
};

void ExpectSeeded(const rl::PreferenceStore& store) {
  struct IntKey {
    const char* key;
    int value;
  };
  const IntKey ints[] = {
      {"GameFirstRun", 1},
      {"Cash", 50},
      {"Medal", 5},
      {"Star", 0},
      {"Grenade", 5},
      {"Armor", 2},
      {"TotalEnemyKillShot", 0},
      {"TotalEnemyKillHeadShot", 0},
      {"GamePlayTime", 0},
      {"ItemBuyStatus0", 1},
      {"VexoPrimaryWeapon", 7},
      {"VexoSecondaryWeapon", -1},
  };
  for (const auto& k : ints) {
    EXPECT_TRUE(store.HasKey(k.key)) << k.key;
    EXPECT_EQ(store.GetInt(k.key, 12345), k.value) << k.key;
  }
  for (const char* key : {"ShotAccuracy", "LongestShot"}) {
    EXPECT_EQ(store.GetFloat(key, 123.0f), 0.0f) << key;
  }
}

TEST_F(CreatePlayerPrefabTest, SeedsAnEmptyStoreAndLeavesEverythingElseMissing) {
  RunSeeding();

  ExpectSeeded(*store);
  for (const char* untouched : {"ItemBuyStatus1", "PrimaryWeapon", "SecondaryWeapon", "TotalMedals", "QuestCompleted0",
                                "0StoryLevelCompleted", "SoundOnOff", "LevelToPlay"}) {
    EXPECT_FALSE(store->HasKey(untouched)) << untouched;
  }
}

TEST_F(CreatePlayerPrefabTest, ASeededStoreIsLeftAlone) {
  RunSeeding();
  store->SetInt("Cash", 1234);
  store->SetInt("VexoPrimaryWeapon", 3);
  store->SetFloat("LongestShot", 88.5f);

  RunSeeding();

  EXPECT_EQ(store->GetInt("Cash"), 1234);
  EXPECT_EQ(store->GetInt("VexoPrimaryWeapon"), 3);
  EXPECT_EQ(store->GetFloat("LongestShot"), 88.5f);
}

TEST_F(CreatePlayerPrefabTest, SeedsAgainOnlyWhenTheFlagReadsFalse) {
  struct Case {
    const char* name;
    void (*storeFlag)(rl::PreferenceStore&);
    bool seeded;
  };
  const Case cases[] = {
      {"stored 0", [](rl::PreferenceStore& s) { s.SetInt("GameFirstRun", 0); }, true},
      // Kept as a float, the flag reads as a missing int.
      {"stored as a float", [](rl::PreferenceStore& s) { s.SetFloat("GameFirstRun", 1.0f); }, true},
      {"stored 2", [](rl::PreferenceStore& s) { s.SetInt("GameFirstRun", 2); }, false},
      {"stored -1", [](rl::PreferenceStore& s) { s.SetInt("GameFirstRun", -1); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto fresh = rl::PreferenceStore::OpenInMemory();
    rl::PreferenceStore::SetActive(fresh.get());
    store = std::move(fresh);
    store->SetInt("Cash", 999);
    c.storeFlag(*store);

    RunSeeding();

    if (c.seeded) {
      ExpectSeeded(*store);
    } else {
      EXPECT_EQ(store->GetInt("Cash"), 999);
      EXPECT_FALSE(store->HasKey("Medal"));
    }
  }
}

TEST_F(CreatePlayerPrefabTest, SeedingInTheSameSceneDoesNotWipeTheFirstMinuteOfPlay) {
  rl::Engine engine;
  // The play-time counter sits ahead of the seeding in the tree; its first
  // minute must still land after the seeding's zero.
  engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("GamePlayTime"))->AddComponent<GamePlayTime>();
  engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("Seeding"))->AddComponent<CreatePlayerPrefab>();

  engine.Frame(1.0f / 60);

  EXPECT_EQ(store->GetInt("GamePlayTime"), 60);
  EXPECT_EQ(store->GetInt("Cash"), 50);
}

}  // namespace
