/*
 * Finds the nearest living target a shot meets, treating each enemy as an upright sprite on the
 * floor plan. The ray is followed in x and z only, and the pitch becomes a height at each sprite;
 * a wall shortens the reach. AimAt goes the other way and yields angles for TraceShot, both
 * measuring heights from kEyeHeight rather than eye.y.
 */
#include "platform/fpskit/ShotTrace.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/fpskit/Billboard.h"
#include "platform/fpskit/Damage.h"
#include "platform/fpskit/GridMap.h"
#include "platform/fpskit/MouseLook.h"

namespace rl::fps {

bool TraceShot(Vec3 eye, float yawDegrees, float pitchDegrees, float range, ShotHit& out) {
  const Vec2 dir = YawForward(yawDegrees);
  // Rise per unit of flat distance; the clamp keeps tan from blowing up near straight up or down.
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
    const Vec3 p = object->WorldPosition();
    const float vx = p.x - eye.x;
    const float vz = p.z - eye.z;
    const float along = vx * dir.x + vz * dir.y;
    if (along <= 0.05f || along > limit) continue;
    // out.distance means something only once found is set; on a tie the earlier billboard stays.
    if (found && along >= out.distance) continue;
    const float lateral = std::fabs(vx * dir.y - vz * dir.x);
    if (lateral > b->width * 0.5f) continue;
    const float h = kEyeHeight + along * slope;
    // 0 is the top edge and 1 the floor: a sprite 0.9 tall crossed at 0.6 gives 0.33.
    const float fromTop = (b->height - h) / b->height;
    if (fromTop < 0.0f || fromTop >= 1.0f) continue;

    GameObject* struck = nullptr;
    float multiplier = 1.0f;
    bool hasParts = false;
    bool inPart = false;
    for (const auto& child : object->children()) {
      auto* part = child->GetComponent<BodyPart>();
      if (part == nullptr) continue;
      hasParts = true;
      // The first covering child wins, so overlapping parts depend on child order.
      if (part->Covers(fromTop) && lateral <= part->halfWidth) {
        struck = child.get();
        multiplier = part->damageMultiplier;
        inPart = true;
        break;
      }
    }
    // With parts, the empty corners of the sprite let the shot through.
    if (hasParts && !inPart) continue;
    found = true;
    out.billboard = b;
    out.target = target;
    out.part = struck;
    out.distance = along;
    out.fromTop = fromTop;
    out.damageMultiplier = multiplier;
  }
  return found;
}

void AimAt(Vec3 eye, Vec3 point, float heightAboveFloor, float& yawDegrees, float& pitchDegrees) {
  const float dx = point.x - eye.x;
  const float dz = point.z - eye.z;
  // dx comes first so that yaw 0 faces +z and 90 faces +x.
  yawDegrees = std::atan2(dx, dz) / kDegToRad;
  const float flat = std::sqrt(dx * dx + dz * dz);
  pitchDegrees = flat > 1e-4f ? std::atan2(heightAboveFloor - kEyeHeight, flat) / kDegToRad : 0.0f;
}

}  // namespace rl::fps
