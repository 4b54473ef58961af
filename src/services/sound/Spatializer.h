#pragma once

#include "services/sound/SoundPlace.h"

namespace rl {

// The pure rules of positional sound, kept apart so they are tested as tables.
namespace spatial {

// Loudness for a distance: 1 within nearDistance, then nearDistance / distance
// (inverse distance, clamped), faded out over the last fifth of range.
float DistanceGain(float distance, float nearDistance, float range);

// Where the source lies around the listener's head: -1 full left, 1 full
// right, 0 ahead or behind; `behind` is 1 straight behind, 0 ahead or aside.
struct Bearing {
  float side = 0.0f;
  float behind = 0.0f;
};
Bearing BearingOf(const Listener& listener, Vec3 source);

// The two ear gains for a side of -1..1 (equal power, loudest ear at 1 at
// the centre too, so a sound ahead is as loud as an unplaced one).
void EarGains(float side, float& left, float& right);

// Everything together: distance, direction, walls and space.
SpatialMix Mix(const SoundPlace& place, const Listener& listener, const Acoustics& acoustics);

inline constexpr float kOccludedGain = 0.5f;  // about 6 dB down behind a wall
inline constexpr float kBehindGain = 0.85f;   // the head's shadow, a little under 1.5 dB
inline constexpr float kBehindMuffle = 0.25f;
inline constexpr float kPanWidth = 0.85f;  // a sound aside still reaches the far ear a little

}  // namespace spatial
}  // namespace rl
