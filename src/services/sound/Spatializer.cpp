/*
 * Turns a place, a listener and the acoustics between them into one SpatialMix, keeping no state
 * between calls. Mix measures distance and bearing on the x/z plane, so height plays no part, then
 * pans, scales both ears by one shared gain, and derives the muffle and echo send.
 */
#include "services/sound/Spatializer.h"

#include <algorithm>
#include <cmath>

namespace rl::spatial {
namespace {

constexpr float kQuarterPi = 0.78539816f;
constexpr float kSqrtTwo = 1.41421356f;
constexpr float kFadeShare = 0.2f;  // of the range, at its far end

float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

float DistanceGain(float distance, float nearDistance, float range) {
  distance = std::max(0.0f, Finite(distance, 0.0f));
  nearDistance = std::max(0.05f, Finite(nearDistance, 1.0f));
  range = std::max(nearDistance, Finite(range, nearDistance));
  if (distance >= range) return 0.0f;
  const float gain = distance <= nearDistance ? 1.0f : nearDistance / distance;
  const float fadeFrom = range * (1.0f - kFadeShare);
  if (distance <= fadeFrom) return gain;
  // With nearDistance 2 and range 50 the fade starts at 40: distance 10 gives 0.2, and 45 gives
  // 2/45 halved, about 0.022. The divisor is a fifth of range, which is at least 0.05, so it
  // cannot be zero.
  return gain * (range - distance) / (range - fadeFrom);
}

Bearing BearingOf(const Listener& listener, Vec3 source) {
  const float dx = source.x - listener.position.x;
  const float dz = source.z - listener.position.z;
  const float distance = std::hypot(dx, dz);
  // On top of the listener there is no direction; the default bearing is centred and avoids a
  // division by zero.
  if (distance < 1e-4f) return {};
  const float yaw = Finite(listener.yawDegrees, 0.0f) * 0.017453293f;
  // Forward (sin, cos) and right (cos, -sin) on the x/z plane.
  const float ahead = (dx * std::sin(yaw) + dz * std::cos(yaw)) / distance;
  // At yaw 90 a source towards +z gives -1, full left.
  const float side = (dx * std::cos(yaw) - dz * std::sin(yaw)) / distance;
  return {std::clamp(side, -1.0f, 1.0f), std::clamp(-ahead, 0.0f, 1.0f)};
}

void EarGains(float side, float& left, float& right) {
  // Maps -1..1 to a quarter circle. Side 0 gives 1 in both ears; side 0.5 gives about 0.54 left,
  // while the right would be 1.31 and is capped at 1.
  const float angle = (std::clamp(Finite(side, 0.0f), -1.0f, 1.0f) + 1.0f) * kQuarterPi;
  left = std::min(1.0f, kSqrtTwo * std::cos(angle));
  right = std::min(1.0f, kSqrtTwo * std::sin(angle));
}

SpatialMix Mix(const SoundPlace& place, const Listener& listener, const Acoustics& acoustics) {
  const float distance = std::hypot(place.position.x - listener.position.x, place.position.z - listener.position.z);
  const Bearing bearing = BearingOf(listener, place.position);
  const float occlusion = std::clamp(Finite(acoustics.occlusion, 0.0f), 0.0f, 1.0f);
  // Close by, direction fades out: a sound at the player's feet is in both ears.
  const float closeness = std::clamp(distance / 1.5f, 0.0f, 1.0f);
  SpatialMix mix;
  mix.positional = true;
  EarGains(bearing.side * kPanWidth * closeness, mix.left, mix.right);
  float gain = DistanceGain(distance, place.nearDistance, place.range);
  gain *= 1.0f - (1.0f - kOccludedGain) * occlusion;
  gain *= 1.0f - (1.0f - kBehindGain) * bearing.behind * closeness;
  mix.left *= gain;
  mix.right *= gain;
  // The larger one wins, not the sum, so being behind adds nothing to a full wall.
  mix.muffle = std::max(occlusion, kBehindMuffle * bearing.behind * closeness);
  // Far sounds bring more of the room with them than near ones.
  const float space = std::clamp(Finite(acoustics.space, 0.0f), 0.0f, 1.0f);
  // The huge range keeps the end-of-range fade out of this term: nearDistance 2 at distance 10
  // gives 0.35 + 0.4 * 0.8 = 0.67 of the gain in a full room.
  mix.reverbSend = space * gain * (0.35f + 0.4f * (1.0f - DistanceGain(distance, place.nearDistance, 1e9f)));
  return mix;
}

}  // namespace rl::spatial
