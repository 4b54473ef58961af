#include "level/LevelRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace LevelRules;

TEST(LevelRulesTest, ClockShowsMinutesAndSecondsWhileTimeIsLeft) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {59.6f, "01:00"},   {9.0f, "00:09"}, {125.0f, "02:05"},
      {3600.0f, "60:00"}, {0.4f, "00:00"}, {90.5f, "01:30"},  // 30.5 rounds to even
  };
  for (const auto& c : cases) EXPECT_EQ(ClockText(c.seconds, 10.0f), c.text) << c.seconds;
}

TEST(LevelRulesTest, ClockReadsZeroOnceTheLevelTimeIsUpWhateverTheArgument) {
  EXPECT_EQ(ClockText(125.0f, -3.0f), "00:00");
  EXPECT_EQ(ClockText(-3.0f, -3.0f), "00:00");
  EXPECT_EQ(ClockText(42.0f, 0.0f), "00:00");
}

TEST(LevelRulesTest, ElapsedTimeShowsWholeSecondsAndNeverGoesNegative) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {59.9f, "00:59"}, {83.0f, "01:23"},    {0.0f, "00:00"},
      {-4.0f, "00:00"}, {6000.0f, "100:00"}, {std::numeric_limits<float>::quiet_NaN(), "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ElapsedText(c.seconds), c.text) << c.seconds;
}

TEST(LevelRulesTest, HealthAndTimeBonusesPayWholeTens) {
  EXPECT_EQ(HealthBonus(87.5f), 80);
  EXPECT_EQ(HealthBonus(9.0f), 0);
  EXPECT_EQ(HealthBonus(100.0f), 100);
  // Dead after the last kill: nothing to pay for, not a penalty.
  EXPECT_EQ(HealthBonus(-20.0f), 0);
  EXPECT_EQ(HealthBonus(-5.0f), 0);
  EXPECT_EQ(TimeBonus(63.7f), 60);
  EXPECT_EQ(TimeBonus(-5.0f), 0);
  EXPECT_EQ(TimeBonus(-25.0f), -20);
}

TEST(LevelRulesTest, TotalCashIsTheSumButNeverBelowZero) {
  struct Case {
    int level, headShot, health, time;
    int total;
  };
  const Case cases[] = {
      {500, 20, 80, 60, 660},  // the worked example
      {100, 0, 50, -150, 0},   // 40 s late cancels out...
      {250, 0, 50, -600, 0},   // ...and 10 minutes late takes nothing away
      {250, 0, 50, -290, 10},  // a penalty smaller than the rewards still leaves some
      {0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TotalCash(c.level, c.headShot, c.health, c.time), c.total) << c.level << " " << c.time;
  }
}

TEST(LevelRulesTest, StarThresholds) {
  struct Case {
    float score;
    int stars;
  };
  const Case cases[] = {{0.0f, 1}, {33.2f, 1}, {33.3f, 2}, {50.0f, 2}, {66.5f, 2}, {66.6f, 3}, {100.0f, 3}};
  for (const auto& c : cases) EXPECT_EQ(StarsForScore(c.score), c.stars) << c.score;
  EXPECT_EQ(StarsForScore(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(LevelRulesTest, RatingIsTheMeanOfTimeShareAndHitPoints) {
  const float score = RatingScore(63.7f, 120.0f, 87.5f);
  EXPECT_NEAR(score, 70.29f, 0.01f);
  EXPECT_EQ(StarsForScore(score), 3);
  // A missing time limit rates on health alone rather than producing NaN.
  EXPECT_FLOAT_EQ(RatingScore(10.0f, 0.0f, 80.0f), 40.0f);
  // Hit points below zero rate as zero: 80 s of 120 left and dead is 33.3, two stars.
  EXPECT_FLOAT_EQ(RatingScore(80.0f, 120.0f, -20.0f), RatingScore(80.0f, 120.0f, 0.0f));
  EXPECT_EQ(StarsForScore(RatingScore(80.0f, 120.0f, -20.0f)), 2);
}

TEST(LevelRulesTest, AccuracyAgainstOneBulletPerEnemy) {
  EXPECT_NEAR(LevelAccuracy(100.0f, 80.0f, 10), 88.89f, 0.01f);
  EXPECT_NEAR(NextShotAccuracy(0.0f, LevelAccuracy(100.0f, 80.0f, 10)), 88.89f, 0.01f);
  EXPECT_NEAR(NextShotAccuracy(70.0f, LevelAccuracy(100.0f, 80.0f, 10)), 79.44f, 0.01f);
  // Bullets picked up during the level count as kept, and the result is clamped.
  EXPECT_FLOAT_EQ(LevelAccuracy(50.0f, 45.0f, 10), 112.5f);
  EXPECT_FLOAT_EQ(NextShotAccuracy(0.0f, 112.5f), 100.0f);
  // Fewer bullets than enemies at the start.
  EXPECT_LE(LevelAccuracy(5.0f, 3.0f, 10), 0.0f);
  EXPECT_FLOAT_EQ(NextShotAccuracy(0.0f, LevelAccuracy(5.0f, 3.0f, 10)), 0.0f);
}

TEST(LevelRulesTest, AccuracyWithExactlyOneBulletPerEnemyIsAHundredNeverNaN) {
  for (float left : {0.0f, 4.0f}) {
    const float level = LevelAccuracy(10.0f, left, 10);
    EXPECT_FLOAT_EQ(level, 100.0f);
    EXPECT_FALSE(std::isnan(NextShotAccuracy(0.0f, level)));
  }
  EXPECT_FLOAT_EQ(NextShotAccuracy(std::numeric_limits<float>::quiet_NaN(), 60.0f), 60.0f);
}

}  // namespace
