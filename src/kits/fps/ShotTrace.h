#pragma once

// Where a shot from the player's eye goes: the first living enemy along the ray
// that no wall hides, and the body part it struck: the sprite band at that
// height, or for an animated model the bone capsule the ray meets first.

#include "engine/core/Math.h"

namespace rl {
class GameObject;
}

namespace rl::fps {

class Billboard;
class Target;

// The eye above the floor; walls are one unit high.
inline constexpr float kEyeHeight = 0.5f;

struct ShotHit {
  Billboard* billboard = nullptr;
  Target* target = nullptr;
  GameObject* part = nullptr;  // null when the enemy has no parts at that height
  float distance = 0.0f;       // along the ray, on the x/z plane
  float fromTop = 0.0f;        // 0 top of the sprite, 1 its feet
  float damageMultiplier = 1.0f;
};

// `eye` is a world position (its height is ignored: the eye is kEyeHeight above the floor).
bool TraceShot(Vec3 eye, float yawDegrees, float pitchDegrees, float range, ShotHit& out);
// Yaw and pitch that put the centre of the ray on `point`, at `heightAboveFloor`.
void AimAt(Vec3 eye, Vec3 point, float heightAboveFloor, float& yawDegrees, float& pitchDegrees);

}  // namespace rl::fps
