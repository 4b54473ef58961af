#include "level/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Math.h"

namespace LevelRules {

std::string ClockText(float totalSeconds, float levelTime) {
  if (levelTime <= 0.0f) return "00:00";
  if (!std::isfinite(totalSeconds)) return "00:00";
  int minutes = static_cast<int>(std::floor(totalSeconds / 60.0f));
  // nearbyint rounds ties to even under the default rounding mode.
  int seconds = static_cast<int>(std::nearbyint(std::fmod(totalSeconds, 60.0f)));
  if (seconds == 60) {
    minutes += 1;
    seconds = 0;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

std::string ElapsedText(float seconds) {
  const int whole = std::isfinite(seconds) && seconds > 0.0f ? static_cast<int>(seconds) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
  return text;
}

int HealthBonus(float hitPoints) {
  if (!std::isfinite(hitPoints) || hitPoints < 0.0f) return 0;
  return static_cast<int>(hitPoints) / 10 * 10;
}

int TimeBonus(float levelTime) {
  if (!std::isfinite(levelTime)) return 0;
  return static_cast<int>(levelTime / 10.0f) * 10;
}

int TotalCash(int levelCash, int headShotBonus, int healthBonus, int timeBonus) {
  const long long sum = static_cast<long long>(levelCash) + headShotBonus + healthBonus + timeBonus;
  return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

float RatingScore(float levelTime, float timeToCompleteLevel, float hitPoints) {
  hitPoints = std::max(hitPoints, 0.0f);
  // A level without a time limit rates on health alone instead of dividing by zero.
  const float timeShare = timeToCompleteLevel > 0.0f ? levelTime / timeToCompleteLevel * 100.0f : 0.0f;
  return (timeShare + hitPoints / 100.0f * 100.0f) * 0.5f;
}

int StarsForScore(float score) {
  if (std::isnan(score) || score < 33.3f) return 1;
  if (score < 66.6f) return 2;
  return 3;
}

float LevelAccuracy(float startBullets, float leftBullets, int enemies) {
  const float ideal = startBullets - static_cast<float>(enemies);
  // Exactly one bullet per enemy at the start leaves no room to miss.
  if (ideal == 0.0f) return 100.0f;
  return leftBullets / ideal * 100.0f;
}

float NextShotAccuracy(float stored, float level) {
  if (!std::isfinite(stored)) stored = 0.0f;  // a damaged value starts the average afresh
  if (std::isnan(level)) level = 0.0f;
  float result = stored == 0.0f ? level : (stored + level) * 0.5f;
  if (result <= 0.0f) return 0.0f;
  if (result >= 100.0f) return 100.0f;
  return result;
}

}  // namespace LevelRules
