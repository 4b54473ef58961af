#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "frontend/MenuTestScene.h"
#include "level/GameController.h"
#include "progress/GameData.h"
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
  // The index appears twice in the path: for quest 2, QuestContent/2 is the row and BG/2 inside it
  // is the claim button. Claiming hides the inner object and leaves the row.
  std::string Claim(int q) {
    return "Canvas/MedalScreen/QuestContent/" + std::to_string(q) + "/BG/" + std::to_string(q);
  }
  std::string Progress(int q) { return TextAt(Claim(q) + "/ClaimBtnText"); }
  std::string Pending() { return GameQuests::instance->CalculatePendingReward(); }

  // Plays one mission as the menu would start it and wins it with head shots.
  void PlayToTheEnd(int story, int level) {
    // The story and the level are stored from zero, but LevelToPlay is one higher, so level 0 is
    // started as 1. All three keys must be set before the scene loads.
    store->SetInt(StaticKey::LastStoryIndex, story);
    store->SetInt(std::to_string(story) + "LastLevelIndex", level);
    store->SetInt(StaticKey::LevelToPlay, level + 1);
    const std::string scene = GameData::instance->allStoryInformation[story].storySceneName;
    engine.LoadScene(scene);
    engine.Frame(kStep);
    // A failed ASSERT returns from this helper only, and the calling test carries on with its next
    // statement.
    ASSERT_EQ(engine.activeSceneName(), scene) << engine.lastLoadError();
    Frames(1);
    rl::GameObject* holder = rl::GameObject::Find("GameController");
    ASSERT_NE(holder, nullptr);
    GameController& controller = *holder->GetComponent<GameController>();
    // The enemy count is copied into k once, so the number of reported deaths stays the same
    // whatever NPCDie does to TotalEnemy.
    for (int k = controller.TotalEnemy; k > 0; --k) controller.NPCDie("NeckHead", 20.0f, "Player");
    // The win screen may take time to appear after the last kill, so it is looked for only after
    // 130 more frames.
    Frames(130);
    ASSERT_TRUE(controller.gameCompleteScreen->activeSelf()) << scene << " level " << level;
  }
};

// Progress is total / target: 20 of 50 kills is 40 %, and 1800 of 7200 seconds is 25 %. Missions
// are summed over the stories, so 3 + 2 of 10 is 50 %. No head shots were stored, which leaves
// that quest at zero.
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

// The total is written after the menu has loaded, so opening the quest screen must itself bring
// the quest up to date. The completion flag carries the quest index, here 3 for kKills50.
TEST_F(QuestScreenTest, ReachingTheTargetOffersTheClaim) {
  EnterMenu();
  store->SetInt(StaticKey::TotalEnemyKillShot, 50);
  Click(kMenu + "QuestButton");
  EXPECT_EQ(Progress(kKills50), "Claim");
  EXPECT_TRUE(ButtonAt(Claim(kKills50))->interactable());
  EXPECT_TRUE(StaticKey::GetFlag(*store, "QuestCompleted3"));
}

// Sixty kills pass both the 10 and the 50 target, and five head shots meet theirs exactly, so
// three claims wait and one click leaves two.
TEST_F(QuestScreenTest, ClaimingPaysOnceAndHidesOnlyTheClaimButton) {
  StartGame();
  store->SetInt(StaticKey::TotalEnemyKillHeadShot, 5);
  store->SetInt(StaticKey::TotalEnemyKillShot, 60);
  LoadMenu();
  Click(kMenu + "QuestButton");
  ASSERT_EQ(Pending(), "3");  // kill 10, kill 50 and head shots 5

  Click(Claim(kHeadShots5));
  // The wallet starts at the seeded 5 medals and gains the reward of 3. TotalMedals is not seeded,
  // so it holds just the 3 that were earned.
  EXPECT_EQ(store->GetInt(StaticKey::Medal), 8);
  EXPECT_EQ(store->GetInt(StaticKey::TotalMedals), 3);
  EXPECT_TRUE(StaticKey::GetFlag(*store, "RewardClaimed2"));
  EXPECT_FALSE(Active(Claim(kHeadShots5)));
  EXPECT_TRUE(Active("Canvas/MedalScreen/QuestContent/2"));
  EXPECT_TRUE(Active("Canvas/MedalScreen/QuestContent/2/BG/ClaimedInfo"));
  EXPECT_EQ(Pending(), "2");
  EXPECT_EQ(TextAt("Canvas/MedalScreen/TopBar/MedalCounter/MedalText"), "8");

  // Going back to the menu must recount the badge without another scene load.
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

// The list is emptied before the first frame runs, so the screen has no quests to build rows from
// and the badge stays hidden at a count of 0.
TEST_F(QuestScreenTest, NoQuestsMeansNothingPending) {
  StartGame();
  LoadMenuUnstarted();
  GameQuests::instance->allQuestsInformation.clear();
  Frames(1);
  EXPECT_EQ(TextAt(kMenu + "QuestButton/ClaimBadge/ClaimCount"), "0");
  EXPECT_FALSE(Active(kMenu + "QuestButton/ClaimBadge"));
  EXPECT_EQ(At("Canvas/MedalScreen/QuestContent")->childCount(), 0);
}

// A Level quest measures the missions the stories have opened, and a story's
// last mission opens none: the shipped stories (10, 12, 13 and none) reach 32.
TEST_F(QuestScreenTest, ALevelQuestPastWhatTheStoriesOpenIsRefused) {
  StartGame();
  // Each story with missions contributes its mission count less one: 9 + 11 + 12 = 32, and the
  // empty story adds nothing.
  ASSERT_EQ(GameData::instance->ReachableLevelProgress(), 32);
  struct Case {
    Quests::questType kind;
    int target;
    bool refused;
  };
  const Case cases[] = {
      {Quests::questType::Level, 32, false},
      {Quests::questType::Level, 33, true},
      {Quests::questType::Level, 35, true},
      {Quests::questType::Kill, 1000, false},  // kills grow with every replay
  };
  rl::GameObject holder("Quests");
  GameQuests& quests = *holder.AddComponent<GameQuests>();
  for (const Case& c : cases) {
    // The list holds a single quest, which is why the expected message names index 0. A target
    // equal to the limit of 32 passes and 33 is the first to be refused.
    quests.allQuestsInformation = {Quests::QuestsInformation{"1", "a goal", c.target, c.kind, 5}};
    std::vector<std::string> problems;
    quests.Validate(problems);
    EXPECT_EQ(!problems.empty(), c.refused) << c.target;
    if (c.refused && !problems.empty()) {
      EXPECT_EQ(problems.front(), "allQuestsInformation/0/target: " + std::to_string(c.target) +
                                      " can never be reached; the stories open at most 32 missions (a story's last "
                                      "mission opens none)");
    }
  }
}

// Plays every mission of every story once, in order, through the shipped level
// scenes, replays the last one while a kill or head-shot quest still wants more,
// adds the play time, and then every shipped quest must offer its claim.
TEST_F(QuestScreenTest, EveryShippedQuestCanBeFinished) {
  StartGame();
  const auto& stories = GameData::instance->allStoryInformation;
  std::string lastScene;
  for (int s = 0; s < static_cast<int>(stories.size()); ++s) {
    for (int l = 0; l < static_cast<int>(stories[s].allLevelInformation.size()); ++l) {
      PlayToTheEnd(s, l);
      lastScene = stories[s].storySceneName;
    }
  }
  LoadMenu();
  // Copied by value, because the replays below load other scenes while wantsKills still reads the
  // list.
  const std::vector<Quests::QuestsInformation> quests = GameQuests::instance->allQuestsInformation;
  // True while a kill or head-shot quest is short of its target. For other kinds the head-shot
  // total is read too, but the condition ignores it.
  const auto wantsKills = [&] {
    for (const auto& quest : quests) {
      const bool kills = quest.questType == Quests::questType::Kill;
      const bool heads = quest.questType == Quests::questType::HeadShot;
      const int have = store->GetInt(kills ? StaticKey::TotalEnemyKillShot : StaticKey::TotalEnemyKillHeadShot, 0);
      if ((kills || heads) && have < quest.target) return true;
    }
    return false;
  };
  // The cap of 50 replays ends the loop even if the totals stop growing; the claim checks below
  // then report the quests left short.
  for (int replays = 0; replays < 50 && wantsKills(); ++replays) {
    const int s = static_cast<int>(stories.size()) - 2;  // the last story with missions
    PlayToTheEnd(s, static_cast<int>(stories[s].allLevelInformation.size()) - 1);
  }
  for (const auto& quest : quests) {
    if (quest.questType == Quests::questType::Time) {
      // Taking the maximum keeps play time that is already past a target and lets the largest
      // target win when there are several Time quests.
      store->SetInt(StaticKey::GamePlayTime, std::max(store->GetInt(StaticKey::GamePlayTime, 0), quest.target));
    }
  }
  // The menu is loaded again so that the quest screen works from the totals left by the replays
  // and the added play time.
  LoadMenu();
  Click(kMenu + "QuestButton");
  for (int q = 0; q < static_cast<int>(GameQuests::instance->allQuestsInformation.size()); ++q) {
    EXPECT_EQ(Progress(q), "Claim") << GameQuests::instance->allQuestsInformation[q].questsDescription;
  }
}

// Two decimals, midpoints away from zero.
TEST(QuestPercentTest, RoundsMidpointsAwayFromZero) {
  struct Case {
    float percent;
    const char* shown;
  };
  const Case cases[] = {
      {3.125f, "3.13 %"},    {15.625f, "15.63 %"}, {0.125f, "0.13 %"},     {0.375f, "0.38 %"},
      {40.0f, "40.00 %"},    {0.0f, "0.00 %"},     {2.675f, "2.67 %"},  // 2.67499995 as a float
      {99.999f, "100.00 %"}, {-3.125f, "-3.13 %"}, {1250.0f, "1250.00 %"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameQuests::PercentText(c.percent), c.shown) << c.percent;
}

TEST_F(QuestScreenTest, APlayTimeMidpointShowsRoundedUp) {
  StartGame();
  store->SetInt(StaticKey::GamePlayTime, 225);  // 3.125 % of two hours
  LoadMenu();
  Click(kMenu + "QuestButton");
  EXPECT_EQ(Progress(kPlayTime), "3.13 %");
}

// A claim pays once whatever fires it again, the pending count counts only
// completed and unclaimed quests, and a reward stops at the largest count.
TEST_F(QuestScreenTest, ClaimsPayOnceCountOnlyOpenRewardsAndSaturate) {
  StartGame();
  store->SetInt(StaticKey::TotalEnemyKillHeadShot, 5);
  // Claimed without being complete (a damaged store): neither pending nor below zero.
  StaticKey::SetFlag(*store, "RewardClaimed0", true);
  StaticKey::SetFlag(*store, "RewardClaimed1", true);
  store->SetInt(StaticKey::Medal, 2147483646);
  store->SetInt(StaticKey::TotalMedals, 2147483645);
  LoadMenu();
  Click(kMenu + "QuestButton");
  EXPECT_EQ(Pending(), "1");

  rl::GameObject* claim = At(Claim(kHeadShots5));
  ASSERT_NE(claim, nullptr);
  Click(Claim(kHeadShots5));
  EXPECT_EQ(store->GetInt(StaticKey::Medal), 2147483647);
  EXPECT_EQ(store->GetInt(StaticKey::TotalMedals), 2147483647);
  EXPECT_EQ(Pending(), "0");

  // The same button firing again (a double tap delivered twice) pays nothing.
  store->SetInt(StaticKey::Medal, 10);
  rl::EventSystem::SetSelectedGameObject(claim);
  claim->GetComponent<rl::Button>()->onClick.Invoke();
  EXPECT_EQ(store->GetInt(StaticKey::Medal), 10);
  EXPECT_EQ(Pending(), "0");
}

TEST_F(QuestScreenTest, AnUnknownKindIsLoggedAndShowsNoProgress) {
  EnterMenu();
  // The cast makes a questType outside the kinds that have a total to measure. The call must still
  // return a printable percentage.
  EXPECT_EQ(GameQuests::instance->UpdateQuestCompletedStatus(0, static_cast<Quests::questType>(9)), "0.00 %");
  EXPECT_TRUE(rl::Log::Contains("Sometinge went wrong . . !"));
}

}  // namespace
