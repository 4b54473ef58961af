#include <gtest/gtest.h>

#include <string>

#include "frontend/MenuTestScene.h"
#include "progress/GameQuests.h"
#include "state/StaticKey.h"

namespace {

// Quests of the authored list used here.
constexpr int kHeadShots5 = 2;  // HeadShot, target 5, reward 3
constexpr int kKills50 = 3;     // Kill, target 50
constexpr int kMissions10 = 4;  // Level, target 10
constexpr int kPlayTime = 6;    // Time, target 7200 s

class QuestScreenTest : public MenuTestScene {
 protected:
  std::string Claim(int q) {
    return "Canvas/MedalScreen/QuestContent/" + std::to_string(q) + "/BG/" + std::to_string(q);
  }
  std::string Progress(int q) { return TextAt(Claim(q) + "/ClaimBtnText"); }
  std::string Pending() { return GameQuests::instance->CalculatePendingReward(); }
};

TEST_F(QuestScreenTest, ProgressCountsCareerTotals) {
  StartGame();
  store->SetInt(StaticKey::TotalEnemyKillShot, 20);
  store->SetInt("0StoryLevelCompleted", 3);
  store->SetInt("1StoryLevelCompleted", 2);
  store->SetInt(StaticKey::GamePlayTime, 1800);
  LoadMenu();
  Click(kMenu + "QuestButton");
  EXPECT_EQ(Progress(kKills50), "40.00 %");
  EXPECT_EQ(Progress(kMissions10), "50.00 %");
  EXPECT_EQ(Progress(kPlayTime), "25.00 %");
  EXPECT_EQ(Progress(kHeadShots5), "0.00 %");
  EXPECT_FALSE(ButtonAt(Claim(kKills50))->interactable());
  EXPECT_EQ(TextAt("Canvas/MedalScreen/TopBar/MedalCounter/MedalText"), "5");
}

TEST_F(QuestScreenTest, ReachingTheTargetOffersTheClaim) {
  EnterMenu();
  store->SetInt(StaticKey::TotalEnemyKillShot, 50);
  Click(kMenu + "QuestButton");
  EXPECT_EQ(Progress(kKills50), "Claim");
  EXPECT_TRUE(ButtonAt(Claim(kKills50))->interactable());
  EXPECT_TRUE(StaticKey::GetFlag(*store, "QuestCompleted3"));
}

TEST_F(QuestScreenTest, ClaimingPaysOnceAndHidesOnlyTheClaimButton) {
  StartGame();
  store->SetInt(StaticKey::TotalEnemyKillHeadShot, 5);
  store->SetInt(StaticKey::TotalEnemyKillShot, 60);
  LoadMenu();
  Click(kMenu + "QuestButton");
  ASSERT_EQ(Pending(), "3");  // kill 10, kill 50 and head shots 5

  Click(Claim(kHeadShots5));
  EXPECT_EQ(store->GetInt(StaticKey::Medal), 8);
  EXPECT_EQ(store->GetInt(StaticKey::TotalMedals), 3);
  EXPECT_TRUE(StaticKey::GetFlag(*store, "RewardClaimed2"));
  EXPECT_FALSE(Active(Claim(kHeadShots5)));
  EXPECT_TRUE(Active("Canvas/MedalScreen/QuestContent/2"));
  EXPECT_TRUE(Active("Canvas/MedalScreen/QuestContent/2/BG/ClaimedInfo"));
  EXPECT_EQ(Pending(), "2");
  EXPECT_EQ(TextAt("Canvas/MedalScreen/TopBar/MedalCounter/MedalText"), "8");

  Click("Canvas/MedalScreen/TopBar/BackButton");
  EXPECT_EQ(TextAt(kMenu + "QuestButton/ClaimBadge/ClaimCount"), "2");
  EXPECT_TRUE(Active(kMenu + "QuestButton/ClaimBadge"));
}

TEST_F(QuestScreenTest, CompletionFromALevelShowsOnTheBadgeAtTheNextMenuLoad) {
  EnterMenu();
  store->SetInt(StaticKey::TotalEnemyKillShot, 10);
  LoadMenu();
  // The header counts before the quests are refreshed, and again a second later.
  Frames(61);
  EXPECT_EQ(TextAt(kMenu + "QuestButton/ClaimBadge/ClaimCount"), "1");
  EXPECT_TRUE(Active(kMenu + "QuestButton/ClaimBadge"));
}

TEST_F(QuestScreenTest, NoQuestsMeansNothingPending) {
  StartGame();
  LoadMenuUnstarted();
  GameQuests::instance->allQuestsInformation.clear();
  Frames(1);
  EXPECT_EQ(TextAt(kMenu + "QuestButton/ClaimBadge/ClaimCount"), "0");
  EXPECT_FALSE(Active(kMenu + "QuestButton/ClaimBadge"));
  EXPECT_EQ(At("Canvas/MedalScreen/QuestContent")->childCount(), 0);
}

TEST_F(QuestScreenTest, AnUnknownKindIsLoggedAndShowsNoProgress) {
  EnterMenu();
  EXPECT_EQ(GameQuests::instance->UpdateQuestCompletedStatus(0, static_cast<Quests::questType>(9)), "0.00 %");
  EXPECT_TRUE(rl::Log::Contains("Sometinge went wrong . . !"));
}

}  // namespace
