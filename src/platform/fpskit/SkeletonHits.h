#pragma once

// Shots against enemies whose body parts follow the bones of their animated
// model. Enemies without a model (or with the placeholder of a broken one)
// keep the sprite bands.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Math.h"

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
// Points to aim at on the part as seen from `eye`: each capsule's middle, then
// points around it across the line of sight. Best first.
void PartAimPoints(const GameObject& enemy, const BodyPart& part, Vec3 eye, std::vector<Vec3>& out);

}  // namespace rl::fps
