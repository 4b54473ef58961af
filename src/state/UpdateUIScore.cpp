/*
 * Fills a score screen from the active preference store: a figure is read with zero as its default
 * argument, turned into text and handed to its label. Whole counts go straight through
 * std::to_string, while accuracy, longest shot and play time pass through the three formatters
 * below, which keep no state and settle odd input themselves.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/ui/Widgets.h"
#include "services/prefs/PreferenceStore.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

void UpdateUI::GameScoreScreenUI() {
  const rl::PreferenceStore& store = rl::PreferenceStore::Active();
  rl::Widgets::SetText(scoreMedalText, std::to_string(store.GetInt(StaticKey::Medal, 0)));
  rl::Widgets::SetText(scoreCashText, std::to_string(store.GetInt(StaticKey::Cash, 0)));
  rl::Widgets::SetText(scoreTotalKillsText, std::to_string(store.GetInt(StaticKey::TotalEnemyKillShot, 0)));
  rl::Widgets::SetText(scoreTotalHeadShotsText, std::to_string(store.GetInt(StaticKey::TotalEnemyKillHeadShot, 0)));
  rl::Widgets::SetText(scoreOverallAccuracyText, AccuracyText(store.GetFloat(StaticKey::ShotAccuracy, 0.0f)));
  rl::Widgets::SetText(scoreLongestShotDistanceText, LongestShotText(store.GetFloat(StaticKey::LongestShot, 0.0f)));
  rl::Widgets::SetText(scoreTotalTimePlayedText, PlayTimeText(store.GetInt(StaticKey::GamePlayTime, 0)));
  rl::Widgets::SetText(scoreTotalMedalsText, std::to_string(store.GetInt(StaticKey::TotalMedals, 0)));
}

std::string UpdateUI::AccuracyText(float accuracy) {
  // A damaged store may hold anything; show 0 rather than an undefined conversion.
  if (!std::isfinite(accuracy) || std::fabs(accuracy) >= static_cast<float>(std::numeric_limits<int>::max())) {
    return "0";
  }
  // The fraction is dropped toward zero, not rounded: 87.9 shows as "87" and -0.5 as "0".
  return std::to_string(static_cast<int>(std::trunc(accuracy)));
}

std::string UpdateUI::LongestShotText(float distance) {
  if (!std::isfinite(distance)) return "0";
  char text[32];
  // Seven significant digits without trailing zeros: 123.456 stays "123.456" and 100 shows as
  // "100".
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(distance));
  return text;
}

std::string UpdateUI::PlayTimeText(int seconds) {
  // A negative count shows as 00:00:00; 90061 seconds, a day, an hour, a minute and a second,
  // shows as 01:01:01.
  const int total = seconds < 0 ? 0 : seconds;
  // Whole days are not shown: the hours field is the hour of the day.
  const int hours = total / 3600 % 24;
  const int minutes = total / 60 % 60;
  const int secs = total % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, secs);
  return text;
}
