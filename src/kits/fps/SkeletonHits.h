#pragma once

// Shots against enemies whose body parts follow the bones of their animated
// model. Enemies without a model (or with the placeholder of a broken one)
// keep the sprite bands.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Math.h"

namespace rl {
class GameObject;
}

namespace rl::fps {

class BodyPart;

// True when the enemy's model is loaded and at least one of its parts names bones.
bool FollowsSkeleton(const GameObject& enemy);
// Where along the ray (origin + t * dir, dir of unit length) it first meets one of
// the part's capsules, if it does before `maxT`.
bool RayHitsPart(const GameObject& enemy, const BodyPart& part, glm::vec3 origin, glm::vec3 dir, float maxT, float& t);
// The middle of the part's first capsule in the world, for aiming at it.
bool PartCentre(const GameObject& enemy, const BodyPart& part, Vec3& out);
// Points to aim at on the part as seen from `eye`: a grid across each capsule
// as seen from there, the middle of the first capsule first. `margin` is how
// far round a point the part should go on for a shot there to be sure.
struct AimPoint {
  Vec3 at;
  float margin = 0.0f;
};
void PartAimPoints(const GameObject& enemy, const BodyPart& part, Vec3 eye, std::vector<AimPoint>& out);

}  // namespace rl::fps
