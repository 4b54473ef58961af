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
// The player's own sounds (anything on the player's rig) play from the
// centre; any other source is a sound of the world, heard from where it stands.
void PlayKitSound(GameObject* source, const std::string& clip, float volumeScale = 1.0f);

// A sound of the world made at `at` (a blast, a bouncing grenade, a pickup),
// gated by `source`'s AudioSource as above. How far it carries follows the
// clip (KitSoundReach).
void PlayKitSoundAt(GameObject* source, const std::string& clip, Vec3 at, float volumeScale = 1.0f);

// Near and far distances (world units) for a clip: shots and blasts carry
// across the level, steps and pickups a few metres.
struct KitSoundReach {
  float nearDistance = 2.0f;
  float range = 40.0f;
};
KitSoundReach ReachOf(const std::string& clip);

// A walker moved from `from` to `to`: a footstep on the floor under it at every stride walked.
void KitFootstep(GameObject* walker, Vec3 from, Vec3 to);

// A shot from `shooter` missed the player: a bullet strikes or whines off close by.
void KitNearMiss(GameObject* shooter, Vec3 from);

// How loud a sound made at `at` is for the player: 1 close by, falling with
// distance. For sounds played without a place; placed sounds fall off by themselves.
float HeardVolume(Vec3 at);

}  // namespace rl::fps
