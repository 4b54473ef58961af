/*
 * Reads the simulated network's settings and forces them into ranges its timers and draws can work
 * with. Read clamps finite numbers and swaps NaN or infinity for the default, so a fill rate of
 * 1.7 becomes 1.
 */
#include "services/adnet/NetworkSettings.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Settings.h"

namespace rl::ads {
namespace {

// Well above the 0.0001 s at which a video counts as ended, so one never ends on opening.
constexpr float kShortestVideo = 0.5f;
constexpr float kLongestWait = 600.0f;

float Read(const char* key, float fallback, float lo, float hi) {
  const float value = Settings::GetNumber(key, fallback);
  return std::isfinite(value) ? Clamp(value, lo, hi) : fallback;
}

}  // namespace

NetworkSettings NetworkSettings::FromBuildSettings() {
  NetworkSettings s;
  s.fillRate = Read("ads.fillRate", s.fillRate, 0.0f, 1.0f);
  s.interstitialCloseDelay = Read("ads.interstitialCloseDelay", s.interstitialCloseDelay, 0.0f, kLongestWait);
  s.videoSeconds = Read("ads.videoSeconds", s.videoSeconds, kShortestVideo, kLongestWait);
  s.loadSeconds = Read("ads.loadSeconds", s.loadSeconds, 0.0f, kLongestWait);
  s.bannerReady = Read("ads.bannerReady", 1.0f, 0.0f, 1.0f) != 0.0f;
  s.interstitialInterval = Read("ads.interstitialInterval", s.interstitialInterval, 0.0f, kLongestWait);
  s.firstInterstitialAfter = Read("ads.firstInterstitialAfter", s.firstInterstitialAfter, 0.0f, kLongestWait);
  // Whole numbers only; anything else keeps the default seed.
  const float seed = Settings::GetNumber("ads.seed", 0.0f);
  // The bound is 2^32: casting a float the target type cannot hold is undefined, so the range is
  // tested first.
  if (std::isfinite(seed) && seed >= 0.0f && seed < 4294967296.0f && seed == std::floor(seed)) {
    s.seed = static_cast<std::uint32_t>(seed);
  }
  return s;
}

}  // namespace rl::ads
