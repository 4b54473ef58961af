/*
 * Plays levels to their end by kills, by death or by calling the controller directly, then reads
 * the outcome from the preference store and the end screens. Tests start the level and run one
 * frame before they act, because the counts and the clock belong to a running level. An end is
 * decided at once, but its screen and results follow about 2 s of game time later, so tests
 * advance past that wait before checking them. The time scale is global and drops to 0 on an end
 * screen, which stops game time until something raises it again. After a scene load the widget
 * pointers have to be looked up again.
 */
#include "LevelFixture.h"

namespace leveltest {
namespace {

using KillTest = LevelFixture;

// The level has three enemies, so the third kill ends it and the fourth lands inside the wait.
// That kill still counts, giving 4 in the store and -1 on the counter, but it must not start a
// second end that pays again.
TEST_F(KillTest, CountDownToCompletionAndALateKillStartsNoSecondEnd) {
  StartLevel();
  Frames(1);
  GameController& c = *w.controller;
  KillByPlayer(1);
  EXPECT_EQ(c.TotalEnemyCount, 2);
  KillByPlayer(1);
  EXPECT_EQ(c.TotalEnemyCount, 1);
  EXPECT_FALSE(c.levelOver());
  KillByPlayer(1);
  EXPECT_EQ(c.TotalEnemyCount, 0);
  EXPECT_TRUE(c.levelOver());
  KillByPlayer(1);
  EXPECT_EQ(c.TotalEnemyCount, -1);
  EXPECT_EQ(store().GetInt("LevelKillShot"), 4);

  // Runs past the 2 s wait, so a second end started by the late kill would have had time to show
  // up in the cash.
  Seconds(2.5f);
  EXPECT_TRUE(w.complete->activeSelf());
  EXPECT_EQ(store().GetInt("TotalEnemyKillShot"), 4);
  EXPECT_EQ(store().GetInt("Cash"), c.totalBouns) << "paid once";
  EXPECT_EQ(store().GetInt("Medal"), 2);
}

TEST_F(KillTest, OnlyTheExactHeadNameIsAHeadShot) {
  StartLevel();
  Frames(1);
  struct Case {
    const char* part;
    bool head;
  };
  // The match is exact: another case, a trailing blank or an empty name is an ordinary kill. The
  // real head shot comes first, so the checks after the loop also show that the later kills left
  // the analyser's text alone.
  const Case cases[] = {{"NeckHead", true}, {"neckhead", false}, {"NeckHead ", false}, {"", false}, {"Body", false}};
  int heads = 0;
  int kills = 0;
  for (const auto& k : cases) {
    // Hidden before each kill, so the popup's state afterwards is due to this kill and not to an
    // earlier one.
    w.popup->SetActive(false);
    w.controller->NPCDie(k.part, 5.0f, "Player");
    heads += k.head ? 1 : 0;
    ++kills;
    EXPECT_EQ(store().GetInt("LevelHeadShot"), heads) << k.part;
    EXPECT_EQ(store().GetInt("LevelKillShot"), kills) << k.part;
    EXPECT_EQ(w.popup->activeSelf(), k.head) << k.part;
  }
  auto* analyser = rl::GameObject::Find("HitAnalyser")->GetComponent<HitAnalyser>();
  EXPECT_EQ(analyser->hitPointName->text, "NeckHead");
  EXPECT_EQ(analyser->scoreValue->text, "100");
}

TEST_F(KillTest, KillsByOthersCountTowardTheTargetOnly) {
  store().SetFloat("LongestShot", 3.0f);
  StartLevel();
  Frames(1);
  // The killer's name is compared with its case, so "player" is somebody else. The three kills
  // still use up the three enemies and end the level, while the 50 m head shots leave the player's
  // counters and the stored 3.0 record untouched.
  for (const char* killer : {"Explosion", "", "player"}) w.controller->NPCDie("NeckHead", 50.0f, killer);
  EXPECT_EQ(w.controller->TotalEnemyCount, 0);
  EXPECT_EQ(store().GetInt("LevelKillShot"), 0);
  EXPECT_EQ(store().GetInt("LevelHeadShot"), 0);
  EXPECT_FLOAT_EQ(store().GetFloat("LongestShot"), 3.0f);
  EXPECT_TRUE(w.controller->levelOver());
}

TEST_F(KillTest, LongestShotKeepsTheLargerDistance) {
  store().SetFloat("LongestShot", 120.5f);
  // Five enemies, so the two kills below leave the level running.
  layout.enemiesPerLevel = {0, 5};
  StartLevel();
  Frames(1);
  KillByPlayer(1, "Body", 80.0f);
  EXPECT_FLOAT_EQ(store().GetFloat("LongestShot"), 120.5f);
  KillByPlayer(1, "Body", 130.25f);
  EXPECT_FLOAT_EQ(store().GetFloat("LongestShot"), 130.25f);
}

// ---- level end ----------------------------------------------------------------------

using EndTest = LevelFixture;

// With 87.5 health and 63.7 s left, both are cut down to whole tens, giving 80 and 60. Two head
// shots at 10 each give 20, and 500 + 80 + 60 + 20 = 660. For the stars, 63.7 of 120 s is about 53
// percent, and its average with 87.5 is about 70, which earns three.
TEST_F(EndTest, WorkedExampleOfTheResults) {
  StartLevel();  // Harbor level 1: 500 cash, 2 medals, 120 s, 3 enemies
  Frames(1);
  GameController& c = *w.controller;
  w.player->hitPoints = 87.5f;
  KillByPlayer(2, "NeckHead");
  // The results are taken 2 s after the last kill.
  c.levelTime = 63.7f + 2.0f;
  KillByPlayer(1);
  // 1.9 s and then 0.2 s bracket the 2 s wait: the first check falls just before the results, the
  // second just after.
  Seconds(1.9f);
  EXPECT_FALSE(w.complete->activeSelf()) << "the level runs on for 2 s";
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 1.0f);
  Seconds(0.2f);
  ASSERT_TRUE(w.complete->activeSelf());
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 0.0f);
  EXPECT_FALSE(w.ui->activeSelf());
  EXPECT_FALSE(w.player->crosshair->activeSelf());

  EXPECT_EQ(c.levelBouns, 500);
  EXPECT_EQ(c.healthBouns, 80);
  EXPECT_EQ(c.timeBouns, 60);
  EXPECT_EQ(c.headShotBouns, 20);
  EXPECT_EQ(c.totalBouns, 660);
  // The lines run in the order level cash, medals, health, time, head shots and total. The medals
  // are shown among them but are not part of the 660.
  const char* shown[6] = {"500", "2", "80", "60", "20", "660"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w.bonus[i]->text, shown[i]) << i;
  EXPECT_EQ(store().GetInt("Cash"), 660);
  EXPECT_EQ(store().GetInt("Medal"), 2);
  EXPECT_EQ(store().GetInt("Star"), 3);
  // The leading 0 is the story index and the trailing 0 the level index, one less than the level
  // number. The completed key below holds a level number instead, so finishing the first level
  // stores 1.
  EXPECT_EQ(store().GetInt("0StoryLevelStars0"), 3);
  EXPECT_EQ(store().GetInt("0StoryLevelCompleted"), 1);
  EXPECT_EQ(store().GetInt("TotalEnemyKillShot"), 3);
  EXPECT_EQ(store().GetInt("TotalEnemyKillHeadShot"), 2);
  const rl::Color gold = c.starColor.ToColor();
  for (rl::Image* star : w.stars) EXPECT_EQ(star->color, gold);
}

// A late finish and a death just after the last kill: the lines show what
// was computed, but the level never takes cash and dying is no bonus.
TEST_F(EndTest, LateOrDeadFinishesNeverCostCash) {
  struct Case {
    const char* what;
    float hitPoints;
    float timeLeft;
    const char* healthLine;
    const char* timeLine;
    const char* totalLine;
    int cash;
    int stars;
  };
  // The first total is 500 + 100 - 900 = -300, shown as 0, so the cash stays at 50. The second is
  // 150 and makes 200. The third counts -20 health as 0, so 500 + 100 = 600 makes 650. Tens are
  // cut toward zero, which is why -905 becomes -900 and not -910.
  const Case cases[] = {
      {"15 minutes late", 100.0f, -905.0f, "100", "-900", "0", 50, 1},
      {"late, some left", 100.0f, -455.0f, "100", "-450", "150", 200, 1},
      {"dead after the last kill", -20.0f, 105.0f, "0", "100", "600", 650, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cash and stars add up in the store, so both are set again for each case. The starting 50
    // makes a wrongly subtracted total visible.
    store().SetInt("Cash", 50);
    store().SetInt("Star", 0);
    StartLevel();  // Harbor level 1: 500 cash, 2 medals, 120 s, 3 enemies
    Frames(1);
    KillByPlayer(2);
    w.controller->levelTime = c.timeLeft + 2.0f;  // the results come 2 s after the last kill
    KillByPlayer(1);
    // Set only after the last kill, when the level is already won, so the low health can affect
    // the results but not who wins.
    w.player->hitPoints = c.hitPoints;
    Seconds(2.2f);
    ASSERT_TRUE(w.complete->activeSelf());
    EXPECT_EQ(w.bonus[2]->text, c.healthLine);
    EXPECT_EQ(w.bonus[3]->text, c.timeLine);
    EXPECT_EQ(w.bonus[5]->text, c.totalLine);
    EXPECT_EQ(store().GetInt("Cash"), c.cash);
    EXPECT_EQ(store().GetInt("Star"), c.stars);
  }
}

TEST_F(EndTest, FewerStarsColourOnlyTheirImages) {
  StartLevel();
  Frames(1);
  w.player->hitPoints = 40.0f;
  w.controller->levelTime = 2.0f;  // (0 + 40) / 2 = 20: one star
  KillByPlayer(3);
  Seconds(2.2f);
  EXPECT_EQ(store().GetInt("0StoryLevelStars0"), 1);
  EXPECT_EQ(w.stars[0]->color, w.controller->starColor.ToColor());
  // Stars that were not earned must keep a colour other than the earned one.
  EXPECT_NE(w.stars[1]->color, w.controller->starColor.ToColor());
  EXPECT_NE(w.stars[2]->color, w.controller->starColor.ToColor());
}

TEST_F(EndTest, AccuracyComesFromTheBulletsKept) {
  store().SetFloat("ShotAccuracy", 70.0f);
  StartLevel();  // 120 bullets, 3 enemies
  Frames(1);
  w.weapons->weapons[7].spareAmmo = 60;  // 90 of 120 left
  KillByPlayer(3);
  Seconds(2.2f);
  // 30 loaded and 60 spare bullets leave 90 of 120. Three enemies need at least three bullets, so
  // keeping 117 would be a perfect score, and 90 / 117 is about 76.9 percent. The stored value
  // becomes the average of old and new, (70 + 76.9) / 2, or about 73.5.
  const float level = 90.0f / (120.0f - 3.0f) * 100.0f;
  EXPECT_NEAR(store().GetFloat("ShotAccuracy"), (70.0f + level) * 0.5f, 1e-3f);
}

// One finished level: the level number counts from 1, and the other two numbers are the stored
// progress before and after it.
struct Completion {
  const char* what;
  int levelNumber;
  int completedBefore;
  int completedAfter;
};

class CompletionTest : public LevelFixture, public ::testing::WithParamInterface<Completion> {};

// Progress moves up only if this level goes beyond what is stored and a next level exists.
// Finishing level 2 raises 1 to 2, replaying it with 3 stored keeps 3, and finishing level 4, the
// last, also leaves 3. Stars are recorded in all three cases.
TEST_P(CompletionTest, OpensTheNextLevelOnlyWhenOneExistsAndNeverLowersIt) {
  const Completion& k = GetParam();
  store().SetInt("LevelToPlay", k.levelNumber);
  store().SetInt("0LastLevelIndex", k.levelNumber - 1);
  store().SetInt("0StoryLevelCompleted", k.completedBefore);
  StartLevel();
  Frames(1);
  // Ends the level without kills, which also works for level 4, where the layout has no enemies.
  w.controller->LevelComplete();
  Seconds(2.2f);
  EXPECT_EQ(store().GetInt("0StoryLevelCompleted"), k.completedAfter);
  EXPECT_GE(store().GetInt("0StoryLevelStars" + std::to_string(k.levelNumber - 1)), 1);
}

// The text in what becomes part of the test name, so GoogleTest requires it to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Level, CompletionTest,
                         ::testing::Values(Completion{"MiddleLevelRaises", 2, 1, 2},
                                           Completion{"ReplayKeepsHigher", 2, 3, 3},
                                           Completion{"LastLevelWritesNothing", 4, 3, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

// The level's own stars are overwritten, 3 by 2, while the running total grows, 3 + 2 = 5. The 2 s
// wait leaves 38 of 130 s, about 29 percent, and the average with 50 health is just under 40.
TEST_F(EndTest, AWorseReplayLowersTheLevelsStarsButAddsToTheTotal) {
  store().SetInt("LevelToPlay", 2);
  store().SetInt("0LastLevelIndex", 1);
  store().SetInt("0StoryLevelStars1", 3);
  store().SetInt("Star", 3);
  StartLevel();
  Frames(1);
  w.player->hitPoints = 50.0f;
  w.controller->levelTime = 40.0f;  // (~29 + 50) / 2: two stars
  w.controller->LevelComplete();
  Seconds(2.2f);
  EXPECT_EQ(store().GetInt("0StoryLevelStars1"), 2);
  EXPECT_EQ(store().GetInt("Star"), 5);
}

// The longest shot is stored when the kill happens, so it outlives a failure. Cash, medals, kill
// totals, accuracy and progress are stored only for a win and must stay as they were.
TEST_F(EndTest, FailedLevelPaysNothingAndKeepsOnlyTheLongestShot) {
  store().SetInt("Cash", 100);
  store().SetFloat("ShotAccuracy", 55.0f);
  StartLevel();
  Frames(1);
  KillByPlayer(1, "NeckHead", 42.0f);
  // Goes through the setter, so the death reaches the controller; the tests that write hitPoints
  // directly only change the number.
  w.player->SetHitPoints(0.0f);
  Frames(1);
  EXPECT_TRUE(w.controller->levelOver());
  Seconds(2.2f);
  EXPECT_TRUE(w.fail->activeSelf());
  EXPECT_FALSE(w.complete->activeSelf());
  EXPECT_FALSE(w.ui->activeSelf());
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 0.0f);
  EXPECT_EQ(store().GetInt("Cash"), 100);
  EXPECT_EQ(store().GetInt("Medal"), 0);
  EXPECT_EQ(store().GetInt("TotalEnemyKillShot"), 0);
  EXPECT_EQ(store().GetInt("TotalEnemyKillHeadShot"), 0);
  EXPECT_FLOAT_EQ(store().GetFloat("ShotAccuracy"), 55.0f);
  EXPECT_FALSE(store().HasKey("0StoryLevelCompleted"));
  EXPECT_FLOAT_EQ(store().GetFloat("LongestShot"), 42.0f);
}

TEST_F(EndTest, FailScreenShowsTheKillsAgainstTheEnemiesAndTheTimePlayed) {
  StartLevel();  // 3 enemies, 120 s
  Frames(1);
  KillByPlayer(2);
  // Leaves 36.6 s on the clock, as if 83.4 s had been played. The wait runs the clock on by 2 s,
  // and 85.4 s reads as 01:25.
  w.controller->levelTime = 120.0f - 83.4f;
  w.player->SetHitPoints(0.0f);
  Seconds(2.2f);
  ASSERT_TRUE(w.fail->activeSelf());
  EXPECT_EQ(w.controller->failKillsText->text, "2 / 3");
  EXPECT_EQ(w.controller->failTimeText->text, "01:25") << "83.4 s and the 2 s before the screen";
}

// Once an end is under way, later calls to either end do nothing: the win stands despite the
// death, and the second completion adds neither cash nor stars.
TEST_F(EndTest, TheFirstEndDecides) {
  StartLevel();
  Frames(1);
  KillByPlayer(3);
  w.controller->LevelFaild();  // dies during the 2 s after the last kill
  w.controller->LevelComplete();
  Seconds(2.2f);
  EXPECT_TRUE(w.complete->activeSelf());
  EXPECT_FALSE(w.fail->activeSelf());
  const int cash = store().GetInt("Cash");
  EXPECT_EQ(cash, w.controller->totalBouns);
  EXPECT_LE(store().GetInt("Star"), 3);
  // The end screen has stopped game time, so it is started again here. Otherwise a second end
  // still waiting could never run and the cash check would prove nothing.
  rl::Time::SetTimeScale(1.0f);
  Seconds(3.0f);
  EXPECT_EQ(store().GetInt("Cash"), cash);
}

// The reverse order of the test above: three kills after the death use up the enemies but cannot
// turn the failure into a win.
TEST_F(EndTest, DeathFirstShowsOnlyTheFailScreen) {
  StartLevel();
  Frames(1);
  w.controller->LevelFaild();
  KillByPlayer(3);
  Seconds(2.2f);
  EXPECT_TRUE(w.fail->activeSelf());
  EXPECT_FALSE(w.complete->activeSelf());
  EXPECT_EQ(store().GetInt("Cash"), 0);
}

// ---- leaving ----------------------------------------------------------------------

TEST_F(EndTest, NextLevelFromAMiddleLevelMovesOnAndReloads) {
  // Story 1 is used so that the level index must be written under that story's own key. Index and
  // number move on together, from 1 to 2 and from 2 to 3.
  store().SetInt("LastStoryIndex", 1);
  store().SetInt("LevelToPlay", 2);
  store().SetInt("1LastLevelIndex", 1);
  StartLevel();
  Frames(1);
  const int builds = scenes.builds;
  w.controller->NextLevel();
  EXPECT_TRUE(w.loading->activeSelf());
  EXPECT_EQ(store().GetInt("1LastLevelIndex"), 2);
  EXPECT_EQ(store().GetInt("LevelToPlay"), 3);
  w.controller->NextLevel();  // a second press while loading changes nothing
  EXPECT_EQ(store().GetInt("LevelToPlay"), 3);
  Frames(3);
  EXPECT_EQ(scenes.builds, builds + 1);
  // The reload built a new scene, so the old pointers belong to objects that are gone.
  w = FindWidgets();
  EXPECT_EQ(w.controller->LevelToPlay, 3);
  EXPECT_EQ(w.controller->lastLevelIndex, 2);
}

// There is no fifth level, so both the index and the number stay where they are and the same level
// loads again.
TEST_F(EndTest, NextLevelAtTheLastLevelPlaysItAgain) {
  store().SetInt("LevelToPlay", 4);
  store().SetInt("0LastLevelIndex", 3);
  StartLevel();
  Frames(1);
  w.controller->NextLevel();
  EXPECT_EQ(store().GetInt("0LastLevelIndex"), 3);
  EXPECT_EQ(store().GetInt("LevelToPlay"), 4);
  Frames(3);
  w = FindWidgets();
  EXPECT_EQ(w.controller->LevelToPlay, 4);
}

// The new scene picks its level from the store again, so leaving the keys alone is what brings
// back the same level.
TEST_F(EndTest, RestartLoadsTheSameLevelWithoutTouchingTheStore) {
  store().SetInt("LevelToPlay", 2);
  store().SetInt("0LastLevelIndex", 1);
  StartLevel();
  Frames(1);
  w.controller->RestartLevel();
  Frames(3);
  EXPECT_EQ(engine.activeSceneName(), "StoryHarbor");
  w = FindWidgets();
  EXPECT_EQ(w.controller->LevelToPlay, 2);
  EXPECT_EQ(store().GetInt("0LastLevelIndex"), 1);
}

// Pausing within the 2 s after the end and leaving for the menu: the end
// routine must not follow into the menu (its time scale 0 froze it), and a
// win counts the same early or late in the wait.
TEST_F(EndTest, LeavingDuringTheEndWaitKeepsTheMenuRunningAndTheWinRecorded) {
  struct Case {
    const char* what;
    bool won;
    float secondsIntoWait;
  };
  const Case cases[] = {
      {"won, left early", true, 0.3f},
      {"won, left late", true, 1.98f},
      {"died, left early", false, 0.3f},
      {"died, left late", false, 1.98f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store().SetInt("Cash", 0);
    store().SetInt("0StoryLevelCompleted", 0);
    store().SetInt("TotalEnemyKillShot", 0);
    store().SetInt("Star", 0);
    rl::Time::SetTimeScale(1.0f);
    StartLevel();  // Harbor level 1: 500 cash, 3 enemies
    Frames(1);
    if (c.won) {
      KillByPlayer(3);
    } else {
      KillByPlayer(1);
      w.controller->LevelFaild();
    }
    // At 60 frames a second 0.3 s is 18 frames, and 1.98 s is cut to 118, two short of the 120
    // that make up the wait. Both cases therefore leave before the end screen.
    Frames(static_cast<int>(c.secondsIntoWait * 60.0f));
    w.controller->PauseGame();
    w.controller->GoToMenu();
    Frames(3);
    ASSERT_EQ(engine.activeSceneName(), "Menu");
    // Longer than what was left of the wait, so an end routine that survived the scene change
    // would have stopped the menu by now.
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(rl::Time::timeScale(), 1.0f);
    EXPECT_EQ(store().GetInt("0StoryLevelCompleted"), c.won ? 1 : 0);
    EXPECT_EQ(store().GetInt("TotalEnemyKillShot"), c.won ? 3 : 0);
    // One win pays the level's 500 plus bonuses, so more than 500 means paid, and staying under
    // 1000 rules out a second payment.
    EXPECT_EQ(store().GetInt("Cash") > 500, c.won) << "paid once, as on the screen";
    EXPECT_LT(store().GetInt("Cash"), 1000);
    EXPECT_EQ(store().GetInt("Star") > 0, c.won);
  }
}

// Leaving settles the win early, but with no scenes to load the player stays in the level. The end
// screen must then replace the pause screen at once, only about half a second into the wait, and
// the rest of the wait must not pay again.
TEST_F(EndTest, AFailedLoadAfterLeavingEarlyShowsTheEndScreenAfterAll) {
  StartLevel();
  Frames(1);
  KillByPlayer(3);
  Seconds(0.5f);
  w.controller->PauseGame();
  scenes.Clear();
  w.controller->GoToMenu();
  Frames(2);
  EXPECT_TRUE(w.complete->activeSelf());
  EXPECT_FALSE(w.pause->activeSelf());
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 0.0f);
  const int cash = store().GetInt("Cash");
  EXPECT_GT(cash, 0);
  Seconds(3.0f);
  EXPECT_EQ(store().GetInt("Cash"), cash) << "paid once";
}

// The stars go to the level number being played; the stored level choice
// may name another level (it is the menu's, Next Level moves it on).
TEST_F(EndTest, StarsGoUnderTheLevelNumberPlayed) {
  // Level number 3 stores its stars under index 2. The stored index 1 disagrees on purpose, so
  // stars filed by it would turn up under StoryLevelStars1.
  store().SetInt("LevelToPlay", 3);
  store().SetInt("0LastLevelIndex", 1);
  StartLevel();
  Frames(1);
  w.controller->LevelComplete();
  Seconds(2.2f);
  EXPECT_GE(store().GetInt("0StoryLevelStars2"), 1);
  EXPECT_FALSE(store().HasKey("0StoryLevelStars1"));
}

// Text and bar are first given leftover values, so the zeros show that the restart resets them. No
// frame runs in between, so the reset has to happen inside the call itself.
TEST_F(EndTest, TheLoadingScreenShowsTheLoadsShare) {
  StartLevel();
  Frames(1);
  w.loadingText->text = "authored";
  w.loadingBar->SetFillAmount(0.7f);
  w.controller->RestartLevel();
  EXPECT_TRUE(w.loading->activeSelf());
  EXPECT_EQ(w.loadingText->text, "0 %");
  EXPECT_FLOAT_EQ(w.loadingBar->fillAmount(), 0.0f);
}

// A load that finds no scene must take the loading screen down again, or it would cover a level
// that is still active.
TEST_F(EndTest, AFailedLoadLeavesThePlayerOnTheEndScreen) {
  StartLevel();
  Frames(1);
  scenes.Clear();  // the level scene can no longer be found
  w.controller->RestartLevel();
  Frames(2);
  EXPECT_FALSE(w.loading->activeSelf());
  EXPECT_EQ(engine.activeSceneName(), "StoryHarbor");
}

}  // namespace
}  // namespace leveltest
