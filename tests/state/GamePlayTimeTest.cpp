/*
 * Checks the counter that adds played time to the store in steps of 60 seconds. Each step is added
 * when its minute begins, so the first frame already stores 60 and the next step follows at second
 * 61. The tests move time on in whole-second frames and read the stored total, with game time
 * stopped, with the window in the background and close to the largest int.
 */
#include "state/GamePlayTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "services/prefs/PreferenceStore.h"

namespace {

class GamePlayTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { rl::PreferenceStore::SetActive(store.get()); }
  // The foreground flag is static, so a test that ends with the window in the background would
  // otherwise stop the counter in the next one.
  void TearDown() override {
    rl::Application::SetForeground(true);
    rl::PreferenceStore::SetActive(nullptr);
  }

  void AddCounter() {
    engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("GamePlayTime"))->AddComponent<GamePlayTime>();
  }
  // Whole-second frames keep the scheduled times exact.
  void RunSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) engine.Frame(1.0f);
  }
  // The default of -1 tells a missing total from a stored 0.
  int Stored() const { return store->GetInt("GamePlayTime", -1); }

  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
  rl::Engine engine;
};

TEST_F(GamePlayTimeTest, CountsAMinuteAsItBeginsThenOneEverySixtySeconds) {
  store->SetInt("GamePlayTime", 0);
  AddCounter();

  RunSeconds(1);
  EXPECT_EQ(Stored(), 60);
  RunSeconds(59);  // game time 60: the second minute begins at 61
  EXPECT_EQ(Stored(), 60);
  RunSeconds(1);
  EXPECT_EQ(Stored(), 120);
  // This reaches second 181. Minutes begin at 121 and 181, which takes the total from 120 to 240.
  RunSeconds(120);
  EXPECT_EQ(Stored(), 240);
}

TEST_F(GamePlayTimeTest, AStoredTotalGoesOnFromWhereTheLastRunLeftIt) {
  // The total is 3600 + 60 after the first second: the new run adds to the old one and does not
  // overwrite it.
  store->SetInt("GamePlayTime", 3600);
  AddCounter();
  RunSeconds(1);
  EXPECT_EQ(Stored(), 3660);
}

TEST_F(GamePlayTimeTest, AMissingTotalStartsFromZero) {
  AddCounter();
  RunSeconds(1);
  EXPECT_EQ(Stored(), 60);
}

TEST_F(GamePlayTimeTest, StandsStillWhileGameTimeIsStopped) {
  AddCounter();
  RunSeconds(1);
  // At a scale of 0 the frames still run but game time stays at 1 second, so 600 of them bring no
  // new minute. The 60 frames after that reach second 61.
  engine.SetTimeScale(0.0f);
  RunSeconds(600);
  EXPECT_EQ(Stored(), 60);

  engine.SetTimeScale(1.0f);
  RunSeconds(60);
  EXPECT_EQ(Stored(), 120);
}

// Minimised or behind another window, the game runs on but is not played.
TEST_F(GamePlayTimeTest, StandsStillWhileTheWindowIsNotInFront) {
  AddCounter();
  RunSeconds(30);
  rl::Application::SetForeground(false);
  // Time in the background must not be made up later: the next minute is due after 60 seconds in
  // front, counted across the gap.
  RunSeconds(600);
  EXPECT_EQ(Stored(), 60);

  rl::Application::SetForeground(true);
  RunSeconds(30);  // 30 + 30 seconds in front: the second minute begins at 61
  EXPECT_EQ(Stored(), 60);
  RunSeconds(1);
  EXPECT_EQ(Stored(), 120);
}

TEST_F(GamePlayTimeTest, StopsAtTheTopOfTheRangeInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  store->SetInt("GamePlayTime", kMax - 30);
  AddCounter();
  RunSeconds(1);
  // Only 30 is left before the largest int, so a step of 60 does not fit. It is dropped whole and
  // the total stays where it was, not moved up to the limit.
  EXPECT_EQ(Stored(), kMax - 30);
}

}  // namespace
