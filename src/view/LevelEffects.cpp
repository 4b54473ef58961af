#include "view/LevelEffects.h"

#include <algorithm>
#include <cmath>

#include "kits/fps/GridMap.h"

namespace rl::view {
namespace {

// A unit is some three metres: the eye stands half a unit above the floor.
constexpr float kStride = 0.25f;  // between two prints, one foot then the other

float FloorOf(const fps::GridMap& map) {
  return map.ToWorld({0.0f, 0.0f}).y;
}

glm::vec4 FloorDust(const fps::GridMap& map) {
  const Color c = map.floorColor.ToColor();
  return {c.r, c.g, c.b, 1.0f};
}

gfx::Surface SurfaceOf(const std::string& material) {
  if (material == "metal") return gfx::Surface::Metal;
  if (material == "wood") return gfx::Surface::Wood;
  return gfx::Surface::Stone;
}

}  // namespace

bool SnowOnGround(const fps::GridMap& map) {
  const Color32 c = map.floorColor;
  return map.weather == "snow" || (map.floorTexture.empty() && c.r > 210 && c.g > 210 && c.b > 210);
}

float LevelEffects::Jitter() {
  seed_ = seed_ * 1664525u + 1013904223u;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

void LevelEffects::Step(float dt) {
  particles_.Step(dt);
  decals_.Step(dt);
}

void LevelEffects::Clear() {
  particles_.Clear();
  decals_.Clear();
  printed_ = false;
}

void LevelEffects::Blast(const fps::GridMap* map, glm::vec3 at) {
  const float floor = map != nullptr ? FloorOf(*map) : 0.0f;
  const glm::vec3 ground(at.x, floor, at.z);
  const bool snow = map != nullptr && SnowOnGround(*map);
  particles_.Explosion(ground, map != nullptr ? FloorDust(*map) : glm::vec4(0.4f, 0.38f, 0.35f, 1.0f));
  if (snow) particles_.Impact(ground, {0.0f, 1.0f, 0.0f}, gfx::Surface::Snow, glm::vec4(1.0f));
  const float turn = Jitter() * 3.14159265f;
  decals_.Add({ground,
               {0.0f, 1.0f, 0.0f},
               {std::sin(turn), 0.0f, std::cos(turn)},
               1.3f,
               snow ? 0.75f : 0.9f,
               gfx::DecalKind::Scorch});
}

void LevelEffects::Shot(const fps::GridMap& map, glm::vec3 eye, glm::vec3 forward, float range, float bodyDistance) {
  const float floor = FloorOf(map);
  const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  const Vec2 from = map.ToMap({eye.x, 0.0f, eye.z});
  const fps::GridMap::RayHit wall =
      flat > 1e-4f ? map.CastRay(from, {forward.x / flat, forward.z / flat}, range) : fps::GridMap::RayHit{};
  // The floor, when the shot goes down and meets it before any wall.
  float floorFlat = -1.0f;
  if (forward.y < -1e-4f && eye.y > floor) {
    const float along = (eye.y - floor) / -forward.y;
    if (along <= range) floorFlat = along * flat;
  }
  const bool onFloor = floorFlat >= 0.0f && (!wall.hit || floorFlat < wall.distance);
  if (!onFloor && !wall.hit) return;
  const float hitFlat = onFloor ? floorFlat : wall.distance;
  if (bodyDistance >= 0.0f && bodyDistance < hitFlat) return;
  if (onFloor) {
    const glm::vec3 point = eye + forward * ((eye.y - floor) / -forward.y);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const bool snow = SnowOnGround(map);
    particles_.Impact(point, up, snow ? gfx::Surface::Snow : gfx::Surface::Stone, FloorDust(map));
    const glm::vec3 toe = flat > 1e-4f ? glm::vec3(forward.x, 0.0f, forward.z) / flat : glm::vec3(0, 0, 1);
    decals_.Add({point, up, toe, 0.035f + Jitter() * 0.005f, snow ? 0.6f : 1.0f, gfx::DecalKind::BulletHole});
    return;
  }
  const glm::vec3 point = eye + forward * (wall.distance / flat);
  const fps::WallKind& kind = map.KindOf(wall.cell);
  if (point.y < floor || point.y > floor + kind.height) return;
  const glm::vec3 normal =
      wall.side == 0 ? glm::vec3(forward.x > 0 ? -1.0f : 1.0f, 0, 0) : glm::vec3(0, 0, forward.z > 0 ? -1.0f : 1.0f);
  particles_.Impact(point, normal, SurfaceOf(kind.material), FloorDust(map));
  // A model in a cell need not fill it: a hole on the cell's face could hang in the air. Hidden
  // cells are the footprint of the boxy scenery over them (containers, buildings): they take one.
  if (!kind.model.empty()) return;
  // Such scenery stands a little proud of its cells (ribs, doors, trims): the hole goes on its face.
  const glm::vec3 on = kind.hidden ? point + normal * 0.04f : point;
  // Turned at random about the normal, so a row of holes does not repeat one picture.
  const float turn = Jitter() * 3.14159265f;
  const glm::vec3 side = glm::cross(normal, glm::vec3(0, 1, 0));
  decals_.Add({on, normal, glm::vec3(0, 1, 0) * std::cos(turn) + side * std::sin(turn), 0.05f + Jitter() * 0.008f, 1.0f,
               gfx::DecalKind::BulletHole});
}

void LevelEffects::Walk(const fps::GridMap& map, glm::vec3 feet, float yawDegrees) {
  if (!SnowOnGround(map)) return;
  const glm::vec3 ground(feet.x, FloorOf(map), feet.z);
  if (!printed_) {
    lastPrint_ = ground;
    printed_ = true;
    return;
  }
  const glm::vec3 step = ground - lastPrint_;
  const float moved = glm::length(step);
  // Put back on the spot (a level's restart, a teleport): no trail across the map.
  if (moved > kStride * 6.0f) {
    lastPrint_ = ground;
    return;
  }
  if (moved < kStride) return;
  const float yaw = yawDegrees * 3.14159265f / 180.0f;
  const glm::vec3 facing(std::sin(yaw), 0.0f, std::cos(yaw));
  const glm::vec3 toe = moved > 1e-4f ? step / moved : facing;
  const glm::vec3 side(toe.z, 0.0f, -toe.x);
  leftFoot_ = !leftFoot_;
  decals_.Add(
      {ground + side * (leftFoot_ ? -0.04f : 0.04f), {0.0f, 1.0f, 0.0f}, toe, 0.11f, 0.9f, gfx::DecalKind::Footprint});
  lastPrint_ = ground;
}

void LevelEffects::AppendTo(gfx::WorldFrame& frame) const {
  particles_.AppendTo(frame.particles);
  decals_.AppendTo(frame.decals);
}

}  // namespace rl::view
