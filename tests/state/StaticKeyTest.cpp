/*
 * Checks the names under which values are stored and the helpers that read and write on/off flags.
 * Composed keys are made by joining numbers to a base name, so the tests pin their exact spelling
 * and show that different indexes do not collide. The flag tests cover stored values, missing keys
 * and the calls that name no store and use the active one.
 */
#include "state/StaticKey.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "services/prefs/PreferenceStore.h"

namespace {

// The spelling is fixed because saved values are found by it: changing the order or adding a
// separator would leave existing values unread under their old keys.
TEST(StaticKeyTest, ComposedKeysJoinDigitsWithoutSeparator) {
  struct Case {
    std::string composed;
    const char* expected;
  };
  // The story number goes in front of the name and the level behind it. The name keeps the digits
  // apart, so story 1 with level 11 and story 11 with level 1 give different keys.
  const Case cases[] = {
      {StaticKey::Indexed(StaticKey::QuestCompleted, 3), "QuestCompleted3"},
      {StaticKey::Indexed(StaticKey::ItemBuyStatus, 0), "ItemBuyStatus0"},
      {StaticKey::Indexed(StaticKey::RewardClaimed, 105), "RewardClaimed105"},
      {StaticKey::ForStory(2, StaticKey::LastLevelIndex), "2LastLevelIndex"},
      {StaticKey::ForStory(0, StaticKey::StoryLevelCompleted), "0StoryLevelCompleted"},
      {StaticKey::ForStoryLevel(0, StaticKey::StoryLevelStars, 4), "0StoryLevelStars4"},
      {StaticKey::ForStoryLevel(1, StaticKey::StoryLevelStars, 11), "1StoryLevelStars11"},
      {StaticKey::ForStoryLevel(11, StaticKey::StoryLevelStars, 1), "11StoryLevelStars1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.composed, c.expected);
}

TEST(StaticKeyTest, NeighbouringIndexesNeverShareAKey) {
  std::set<std::string> keys;
  // Twelve of each covers indexes of one and two digits, where joined numbers could run together.
  for (int story = 0; story < 12; ++story) {
    keys.insert(StaticKey::ForStory(story, StaticKey::LastLevelIndex));
    for (int level = 0; level < 12; ++level)
      keys.insert(StaticKey::ForStoryLevel(story, StaticKey::StoryLevelStars, level));
  }
  // A set drops duplicates, so the count of 12 story keys and 144 level keys, 156 together, is
  // reached only if all of them differ.
  EXPECT_EQ(keys.size(), 12u + 12u * 12u);
}

TEST(StaticKeyTest, FlagsReadNonZeroAsTrueAndWriteOneOrZero) {
  auto store = rl::PreferenceStore::OpenInMemory();
  struct Case {
    int stored;
    bool defaultValue;
    bool expected;
  };
  // The defaults are the opposite of the expected results, so a helper that ignored the stored
  // value would fail. In the last row a stored 0 reads false although the default is true.
  const Case cases[] = {{2, false, true}, {-1, false, true}, {1, false, true}, {0, true, false}};
  for (const auto& c : cases) {
    store->SetInt(StaticKey::SoundOnOff, c.stored);
    EXPECT_EQ(StaticKey::GetFlag(*store, StaticKey::SoundOnOff, c.defaultValue), c.expected) << "stored " << c.stored;
  }
  StaticKey::SetFlag(*store, StaticKey::MusicOnOff, true);
  EXPECT_EQ(store->GetInt(StaticKey::MusicOnOff), 1);
  StaticKey::SetFlag(*store, StaticKey::MusicOnOff, false);
  // The default of 7 shows that false is stored as a real 0 and that the key is not just missing.
  EXPECT_EQ(store->GetInt(StaticKey::MusicOnOff, 7), 0);
}

// Reading from an empty store must hand back what the caller asked for, as the same kind of key
// can need different defaults.
TEST(StaticKeyTest, MissingKeysReadTheCallersDefault) {
  auto store = rl::PreferenceStore::OpenInMemory();
  EXPECT_TRUE(StaticKey::GetFlag(*store, StaticKey::GraphicHighLow, true));
  // Without a default given, a missing flag reads false; this is how a new store is seen as not
  // yet seeded.
  EXPECT_FALSE(StaticKey::GetFlag(*store, StaticKey::GameFirstRun));
  EXPECT_FALSE(StaticKey::GetFlag(*store, StaticKey::Indexed(StaticKey::ItemBuyStatus, 3)));
  EXPECT_EQ(store->GetInt(StaticKey::LevelToPlay, 1), 1);
  EXPECT_EQ(store->GetInt(StaticKey::VexoSecondaryWeapon, -1), -1);
  EXPECT_EQ(store->GetInt(StaticKey::Cash), 0);
  EXPECT_EQ(store->GetFloat(StaticKey::AIMSensitivity, 0.5f), 0.5f);
  EXPECT_EQ(store->GetFloat(StaticKey::GlobalMusicVolume, 1.0f), 1.0f);
}

TEST(StaticKeyTest, FlagHelpersWithoutAStoreUseTheActiveOne) {
  auto store = rl::PreferenceStore::OpenInMemory();
  rl::PreferenceStore::SetActive(store.get());
  StaticKey::SetFlag(StaticKey::AutoFireOnOff, false);
  // Read through the store itself, which shows that the call without a store wrote to the active
  // one. The 5 would reveal a missing key.
  EXPECT_EQ(store->GetInt(StaticKey::AutoFireOnOff, 5), 0);
  EXPECT_FALSE(StaticKey::GetFlag(StaticKey::AutoFireOnOff, true));
  // Withdrawn before the local store is destroyed at the end of the test.
  rl::PreferenceStore::SetActive(nullptr);
}

}  // namespace
