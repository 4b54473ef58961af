#pragma once

#include <string>

#include "engine/core/Math.h"

namespace rl {
class GameObject;
}

namespace rl::fps {

// Plays a sound asset ("audio/shot_rifle") from `source` through the sound
// package, at the volume of the source's AudioSource times `volumeScale`.
// Sounds overlap (a hit does not cut the shot short); a source without an
// enabled AudioSource is silent, which is how the player's sounds go off.
void PlayKitSound(GameObject* source, const std::string& clip, float volumeScale = 1.0f);

// How loud a sound made at `at` is for the player: 1 close by, falling with distance.
float HeardVolume(Vec3 at);

}  // namespace rl::fps
