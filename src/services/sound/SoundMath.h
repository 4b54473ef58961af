#pragma once

#include <cmath>

namespace rl {

// Volumes are 0..1; anything else (including NaN) is pulled back into range.
inline float ClampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;
  return volume > 1.0f ? 1.0f : volume;
}

// Durations and frame steps are never negative; NaN and infinity count as 0.
inline float ClampSeconds(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) return 0.0f;
  return seconds;
}

}  // namespace rl
