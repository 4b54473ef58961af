#include "kits/fps/SoundOfMap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/MouseLook.h"
#include "services/sound/SoundSystem.h"

namespace rl::fps {
namespace {

// A wall a man's height or more (a soldier is 0.9 units): it echoes and stops
// sound. Lower cells (crates, rocks, bollards) give no echo and let sound over.
constexpr float kTallWall = 1.0f;
constexpr float kStreetWidth = 7.0f;  // at most this far between walls on two sides
constexpr float kRayReach = 8.0f;
constexpr float kStreetSpace = 0.6f;
constexpr float kOverLowCover = 0.4f;

struct Cell {
  int column;
  int row;
};

Cell CellOf(const GridMap& map, Vec3 at) {
  const Vec2 m = map.ToMap(at);
  return {static_cast<int>(std::floor(m.x)), static_cast<int>(std::floor(m.y))};
}

int MetalAround(const GridMap& map, Cell c) {
  int metal = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const int cell = map.CellAt(c.column + dc, c.row + dr);
      if (dc == 0 && dr == 0) continue;
      const WallKind& kind = map.KindOf(cell);
      if (cell != 0 && kind.material == "metal" && kind.height >= kTallWall) ++metal;
    }
  }
  return metal;
}

// Distance to the next wall tall enough to throw sound back, or the reach.
float ToEchoingWall(const GridMap& map, Vec2 from, Vec2 dir) {
  const GridMap::RayHit hit = map.CastRay(from, dir, kRayReach);
  if (!hit.hit || map.KindOf(hit.cell).height < kTallWall) return kRayReach;
  return hit.distance;
}

}  // namespace

std::string FootstepSurface(const GridMap& map, Vec3 at) {
  const Cell c = CellOf(map, at);
  const bool amongSteel = MetalAround(map, c) >= 3;
  if (map.HasRoof(c.column, c.row)) return amongSteel ? "metal" : "wood";
  if (amongSteel) return "metal";
  const Color32 floor = map.floorColor;
  if (map.weather == "snow" || std::min({floor.r, floor.g, floor.b}) > 200) return "snow";
  if (floor.r > floor.b + 40) return "sand";
  return "quay";
}

float SpaceAt(const GridMap& map, Vec3 at) {
  const Cell c = CellOf(map, at);
  if (map.HasRoof(c.column, c.row)) return 1.0f;
  const Vec2 m = map.ToMap(at);
  const float across = ToEchoingWall(map, m, {1.0f, 0.0f}) + ToEchoingWall(map, m, {-1.0f, 0.0f});
  const float along = ToEchoingWall(map, m, {0.0f, 1.0f}) + ToEchoingWall(map, m, {0.0f, -1.0f});
  const float narrow = std::min(across, along);
  return kStreetSpace * std::clamp((kStreetWidth - narrow) / 4.0f, 0.0f, 1.0f);
}

float OcclusionBetween(const GridMap& map, Vec3 from, Vec3 to) {
  if (map.LineOfSight(from, to)) return 0.0f;
  // Sound goes over low cover (a crate, a rock) that a soldier cannot see through.
  const Vec2 a = map.ToMap(from);
  const Vec2 b = map.ToMap(to);
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  if (length < 1e-5f) return 1.0f;
  const GridMap::RayHit hit = map.CastRay(a, {(b.x - a.x) / length, (b.y - a.y) / length}, length);
  return hit.hit && map.KindOf(hit.cell).height < kTallWall ? kOverLowCover : 1.0f;
}

std::optional<Listener> SoundOfMap::ListenerNow() const {
  if (const MouseLook* look = MouseLook::Active(); look != nullptr && look->isActiveAndEnabled()) {
    return Listener{look->EyePosition(), look->yaw()};
  }
  if (const FpsPlayer* player = FpsPlayer::Active(); player != nullptr && player->isActiveAndEnabled()) {
    return Listener{player->Position(), player->Rig()->WorldEulerAngles().y};
  }
  return std::nullopt;
}

Acoustics SoundOfMap::AcousticsOf(Vec3 from, Vec3 to) const {
  const GridMap* map = GridMap::Active();
  if (map == nullptr) return {};
  // The echo of the room the sound is made in and of the one it is heard in.
  return {OcclusionBetween(*map, from, to), 0.5f * (SpaceAt(*map, from) + SpaceAt(*map, to))};
}

void InstallSoundOfMap() {
  static const SoundOfMap world;
  SoundSystem::SetWorld(&world);
}

}  // namespace rl::fps
