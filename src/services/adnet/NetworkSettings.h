#pragma once

#include <cstdint>

namespace rl::ads {

// The simulated network's knobs, from the build settings ("ads.*").
struct NetworkSettings {
  float fillRate = 1.0f;                 // chance that a load finds an ad, 0..1
  float interstitialCloseDelay = 1.5f;   // seconds before the close button shows
  float videoSeconds = 5.0f;             // length of a rewarded video
  float loadSeconds = 1.0f;              // time one load (or a retry after no fill) takes
  bool bannerReady = true;               // whether a banner is available at all
  float interstitialInterval = 180.0f;   // seconds from one interstitial's close to the next one
  float firstInterstitialAfter = 60.0f;  // no interstitial this soon after the network starts
  std::uint32_t seed = 0;                // same seed, same fills

  // Values out of range fall back to the nearest sensible one.
  static NetworkSettings FromBuildSettings();
};

}  // namespace rl::ads
