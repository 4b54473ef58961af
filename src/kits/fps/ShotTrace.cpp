/*
 * Finds the nearest living enemy a shot meets before the first wall. TraceShot cuts the range down
 * to the wall, then tests each living target by its bones or by its sprite, and both tests fill a
 * Candidate. Distances are compared along the x/z plane, so walls, sprites and models can be
 * ranked together. AimAt goes the other way, from a point to the yaw and pitch that reach it.
 */
#include "kits/fps/ShotTrace.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/Damage.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/SkeletonHits.h"

namespace rl::fps {

namespace {

// One enemy's result before it is compared with the others; height is above the floor.
struct Candidate {
  float along = 0.0f;  // on the x/z plane
  float height = 0.0f;
  GameObject* part = nullptr;
  float multiplier = 1.0f;
};

// The sprite's bands: the height of the shot where it passes the enemy picks the part.
bool BandHit(const Billboard& b, GameObject& object, Vec3 eye, Vec2 dir, float slope, float limit, Candidate& out) {
  const Vec3 p = object.WorldPosition();
  const float vx = p.x - eye.x;
  const float vz = p.z - eye.z;
  // dir has unit length, so this is the distance ahead and lateral the distance to the side: an
  // enemy at x 3, z 4 with the view along +z gives 4 and 3.
  const float along = vx * dir.x + vz * dir.y;
  if (along <= 0.05f || along > limit) return false;
  const float lateral = std::fabs(vx * dir.y - vz * dir.x);
  if (lateral > b.width * 0.5f) return false;
  const float h = kEyeHeight + along * slope;
  // 0 at the top and 1 at the feet: a shot at height 0.75 on a sprite 1 high gives 0.25.
  const float fromTop = (b.height - h) / b.height;
  if (fromTop < 0.0f || fromTop >= 1.0f) return false;
  bool hasParts = false;
  for (const auto& child : object.children()) {
    auto* part = child->GetComponent<BodyPart>();
    if (part == nullptr) continue;
    hasParts = true;
    if (part->Covers(fromTop) && lateral <= part->halfWidth) {
      out = {along, h, child.get(), part->damageMultiplier};
      return true;
    }
  }
  // With parts, the empty corners of the sprite let the shot through.
  if (hasParts) return false;
  out = {along, h, nullptr, 1.0f};
  return true;
}

// The model's bones: the nearest capsule along the ray picks the part.
bool SkeletonHit(GameObject& object, Vec3 eye, Vec2 dir, float pitchDegrees, float limit, Candidate& out) {
  // Held to 80 degrees either way so that flat stays well above zero for the division below.
  const float pitch = Clamp(pitchDegrees, -80.0f, 80.0f) * kDegToRad;
  const float flat = std::cos(pitch);
  const glm::vec3 origin{eye.x, kEyeHeight, eye.z};
  const glm::vec3 ray{dir.x * flat, std::sin(pitch), dir.y * flat};
  bool hit = false;
  // RayHitsPart measures along the sloped ray, so the floor limit is stretched: 10 units at a
  // pitch of 60 become 20. Multiplying by flat turns it back.
  float best = limit / flat;
  for (const auto& child : object.children()) {
    auto* part = child->GetComponent<BodyPart>();
    float t = 0.0f;
    if (part == nullptr || !RayHitsPart(object, *part, origin, ray, best, t)) continue;
    if (t * flat <= 0.05f) continue;
    // Shrinks with each hit, so later parts have to be at least as near.
    best = t;
    out = {t * flat, kEyeHeight + t * ray.y, child.get(), part->damageMultiplier};
    hit = true;
  }
  return hit;
}

}  // namespace

bool TraceShot(Vec3 eye, float yawDegrees, float pitchDegrees, float range, ShotHit& out) {
  const Vec2 dir = YawForward(yawDegrees);
  const float slope = std::tan(Clamp(pitchDegrees, -80.0f, 80.0f) * kDegToRad);
  float limit = range;
  if (const GridMap* map = GridMap::Active()) {
    const GridMap::RayHit wall = map->CastRay(map->ToMap(eye), dir, range);
    if (wall.hit) limit = wall.distance;
  }
  bool found = false;
  for (Billboard* b : Billboard::All()) {
    GameObject* object = b->gameObject();
    auto* target = object->GetComponent<Target>();
    if (target == nullptr || target->IsDead()) continue;
    Candidate c;
    const bool hit = FollowsSkeleton(*object) ? SkeletonHit(*object, eye, dir, pitchDegrees, limit, c)
                                              : BandHit(*b, *object, eye, dir, slope, limit, c);
    // On a tie the earlier enemy stays. out is left untouched when nothing is hit.
    if (!hit || (found && c.along >= out.distance)) continue;
    found = true;
    out.billboard = b;
    out.target = target;
    out.part = c.part;
    out.distance = c.along;
    out.fromTop = (b->height - c.height) / b->height;
    out.damageMultiplier = c.multiplier;
  }
  return found;
}

void AimAt(Vec3 eye, Vec3 point, float heightAboveFloor, float& yawDegrees, float& pitchDegrees) {
  const float dx = point.x - eye.x;
  const float dz = point.z - eye.z;
  // x comes before z so that 0 is +z and 90 is +x, as in YawForward.
  yawDegrees = std::atan2(dx, dz) / kDegToRad;
  const float flat = std::sqrt(dx * dx + dz * dz);
  // Uses heightAboveFloor and ignores point.y; a height of 0.5 equals kEyeHeight and gives a level
  // shot. A point straight above or below the eye gets pitch 0.
  pitchDegrees = flat > 1e-4f ? std::atan2(heightAboveFloor - kEyeHeight, flat) / kDegToRad : 0.0f;
}

}  // namespace rl::fps
