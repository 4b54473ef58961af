#pragma once

#include "engine/core/Math.h"

namespace rl {

// Where a sound of the world is made and how far it carries. Full loudness
// within `nearDistance`, then inverse distance (half as loud at twice the
// distance), fading to silence over the last fifth of `range`.
struct SoundPlace {
  Vec3 position;
  float nearDistance = 2.0f;
  float range = 50.0f;
};

// The ears: a position and the yaw the head faces (degrees, 0 looks along +z, 90 along +x).
struct Listener {
  Vec3 position;
  float yawDegrees = 0.0f;
};

// What the world around a sound does to it, as the sound package asks the game.
struct Acoustics {
  float occlusion = 0.0f;  // 0 a clear path to the ears, 1 a wall between
  float space = 0.0f;      // 0 open air, 1 a room; narrow streets lie between
};

// How one positional track is mixed this frame: the gain of each ear, how
// muffled it is (0 clear, 1 fully behind a wall), and how much of it goes to
// the shared room echo. Tracks without a place are mixed as they are.
struct SpatialMix {
  bool positional = false;
  float left = 1.0f;
  float right = 1.0f;
  float muffle = 0.0f;
  float reverbSend = 0.0f;
};

}  // namespace rl
