#pragma once

// Grenades the squad throws. Each flies in an arc from the thrower's hand
// toward where he aimed (a wall in the way stops it there), lies, and goes
// off when its fuse is out: the player is hurt by how near he stands, unless
// a wall stands between. The soldiers step them once a frame; the view draws
// them and their blasts.
//
//   ThrowSquadGrenade(hand, lastSeen, 30.0f, 2.2f);

#include <vector>

#include "engine/core/Math.h"

namespace rl::squad {

struct SquadGrenade {
  Vec3 position;
  Vec3 velocity;
  float fuseLeft = 0.0f;  // counts once it lies still
  bool landed = false;
  float damage = 0.0f;  // at the middle; none at `radius`
  float radius = 2.0f;
};

// The last blast; `sequence` grows with each, 0 before the first.
struct SquadBlast {
  Vec3 position;
  float age = 0.0f;  // seconds since
  int sequence = 0;
};

inline constexpr float kSquadGrenadeFuse = 1.4f;  // seconds it lies before it goes off
inline constexpr float kSquadGrenadeGravity = 5.0f;

void ThrowSquadGrenade(Vec3 from, Vec3 to, float damage, float radius);
// Moves every grenade by `dt` and sets off those whose fuse is out; a second call in one frame does nothing.
void StepSquadGrenades(float dt);
const std::vector<SquadGrenade>& SquadGrenades();
const SquadBlast& LastSquadBlast();
// Forgets every grenade and blast (a level starts again).
void ClearSquadGrenades();

}  // namespace rl::squad
