/*
 * Checks the score screen in two layers: first the static functions that turn numbers into text,
 * then the whole screen opened from the menu. The screen test writes statistics to the store,
 * loads the menu, clicks the score button and reads each row's text.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/MenuTestScene.h"
#include "state/GameScore.h"
#include "state/StaticKey.h"

namespace {

TEST(ScoreTextTest, AccuracyIsTruncated) {
  // 99.9 must show as 99, since rounding would claim a perfect 100.
  const std::pair<float, const char*> cases[] = {{99.9f, "99"}, {100.0f, "100"}, {0.99f, "0"}, {0.0f, "0"}};
  for (const auto& [accuracy, text] : cases) EXPECT_EQ(UpdateUI::AccuracyText(accuracy), text) << accuracy;
}

TEST(ScoreTextTest, LongestShotUsesItsShortestForm) {
  // Trailing zeros and a bare decimal point are dropped, and pi is cut to seven significant
  // digits.
  const std::pair<float, const char*> cases[] = {
      {12.5f, "12.5"}, {0.0f, "0"}, {250.0f, "250"}, {3.1415927f, "3.141593"}};
  for (const auto& [distance, text] : cases) EXPECT_EQ(UpdateUI::LongestShotText(distance), text) << distance;
}

TEST(ScoreTextTest, PlayTimeShowsTheHourOfTheDay) {
  // Hours wrap at 24: 90000 seconds are 25 hours and show as 01:00:00. A negative total shows as
  // zero.
  const std::pair<int, const char*> cases[] = {{0, "00:00:00"},     {60, "00:01:00"},    {3660, "01:01:00"},
                                               {90000, "01:00:00"}, {86400, "00:00:00"}, {-60, "00:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(UpdateUI::PlayTimeText(seconds), text) << seconds;
}

class ScoreScreenTest : public MenuTestScene {};

TEST_F(ScoreScreenTest, ShowsTheStoredStatistics) {
  StartGame();
  // The statistics are stored before the menu loads and the screen opens. Medal and cash are not
  // set here, so the 5 and 50 expected below come from outside this test body.
  store->SetInt(StaticKey::TotalEnemyKillShot, 57);
  store->SetInt(StaticKey::TotalEnemyKillHeadShot, 12);
  store->SetFloat(StaticKey::ShotAccuracy, 64.8f);
  store->SetFloat(StaticKey::LongestShot, 12.5f);
  store->SetInt(StaticKey::GamePlayTime, 3660);
  store->SetInt(StaticKey::TotalMedals, 9);
  LoadMenu();
  Click(kMenu + "ScoreButton");
  EXPECT_NE(At("Canvas/ScoreScreen")->GetComponent<GameScore>(), nullptr) << "the screen carries its component";
  const std::string panel = "Canvas/ScoreScreen/Panel/";
  EXPECT_EQ(TextAt(panel + "Row0/MedalValue"), "5");
  EXPECT_EQ(TextAt(panel + "Row1/CashValue"), "50");
  EXPECT_EQ(TextAt(panel + "Row2/KillsValue"), "57");
  EXPECT_EQ(TextAt(panel + "Row3/HeadShotsValue"), "12");
  EXPECT_EQ(TextAt(panel + "Row4/AccuracyValue"), "64");
  EXPECT_EQ(TextAt(panel + "Row5/LongestShotValue"), "12.5");
  EXPECT_EQ(TextAt(panel + "Row6/TimePlayedValue"), "01:01:00");
  // The total is a separate key from the medal balance in row 0, hence 9 here and 5 there.
  EXPECT_EQ(TextAt(panel + "Row7/TotalMedalsValue"), "9");
}

}  // namespace
