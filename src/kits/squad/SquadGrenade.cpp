#include "kits/squad/SquadGrenade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/KitSound.h"

namespace rl::squad {
namespace {

struct Flight {
  std::vector<SquadGrenade> grenades;
  SquadBlast blast;
  long long steppedFrame = -1;
};

Flight& State() {
  static Flight flight;
  return flight;
}

float FloorOf(const fps::GridMap* map) {
  return map != nullptr ? map->ToWorld({0.0f, 0.0f}).y : 0.0f;
}

void GoOff(const SquadGrenade& g) {
  Flight& f = State();
  f.blast = {g.position, 0.0f, f.blast.sequence + 1};
  const fps::GridMap* map = fps::GridMap::Active();
  fps::FpsPlayer* player = fps::FpsPlayer::Active();
  if (player == nullptr) return;
  // Through the player's own speaker, placed at the blast: the thrower may be gone by now.
  fps::PlayKitSoundAt(player->gameObject(), "audio/explosion", g.position);
  if (player->IsDead()) return;
  const Vec3 p = player->Position();
  const float d = std::hypot(p.x - g.position.x, p.z - g.position.z);
  if (d >= g.radius || (map != nullptr && !map->LineOfSight(g.position, p))) return;
  player->TakeDamage(g.damage * (1.0f - d / g.radius), g.position);
}

}  // namespace

void ThrowSquadGrenade(Vec3 from, Vec3 to, float damage, float radius) {
  const float distance = std::hypot(to.x - from.x, to.z - from.z);
  const float seconds = std::clamp(distance / 6.0f, 0.5f, 1.4f);
  const float floor = FloorOf(fps::GridMap::Active());
  SquadGrenade g;
  g.position = from;
  // Lands where aimed after `seconds`, falling at the squad's gravity.
  g.velocity = {(to.x - from.x) / seconds, (floor - from.y + 0.5f * kSquadGrenadeGravity * seconds * seconds) / seconds,
                (to.z - from.z) / seconds};
  g.fuseLeft = kSquadGrenadeFuse;
  g.damage = damage;
  g.radius = std::max(0.5f, radius);
  Flight& f = State();
  // Nothing stepped of late: what lay there is from another level; this one flies from now.
  const long long frame = Time::frameCount();
  if (frame < f.steppedFrame || frame > f.steppedFrame + 2) {
    f.grenades.clear();
    f.steppedFrame = frame - 1;
  }
  f.grenades.push_back(g);
}

void StepSquadGrenades(float dt) {
  Flight& f = State();
  const long long frame = Time::frameCount();
  if (frame == f.steppedFrame) return;
  // A new engine's clock (another run) or a long gap (another level): what flew then is gone.
  if (frame < f.steppedFrame || frame > f.steppedFrame + 2) f.grenades.clear();
  f.steppedFrame = frame;
  f.blast.age += dt;
  const fps::GridMap* map = fps::GridMap::Active();
  const float floor = FloorOf(map);
  std::vector<SquadGrenade> left;
  for (SquadGrenade g : f.grenades) {
    if (!g.landed) {
      const Vec3 next{g.position.x + g.velocity.x * dt, g.position.y + g.velocity.y * dt,
                      g.position.z + g.velocity.z * dt};
      g.velocity.y -= kSquadGrenadeGravity * dt;
      if (map != nullptr && map->IsWallAt(next.x, next.z)) {
        // Struck a wall: it drops at its foot.
        g.velocity = {0.0f, std::min(0.0f, g.velocity.y), 0.0f};
      } else {
        g.position = next;
      }
      if (g.position.y <= floor) {
        g.position.y = floor;
        g.landed = true;
      }
    } else {
      g.fuseLeft -= dt;
    }
    if (g.landed && g.fuseLeft <= 0.0f) {
      GoOff(g);
    } else {
      left.push_back(g);
    }
  }
  f.grenades = std::move(left);
}

const std::vector<SquadGrenade>& SquadGrenades() {
  return State().grenades;
}

const SquadBlast& LastSquadBlast() {
  return State().blast;
}

void ClearSquadGrenades() {
  State() = Flight{};
}

}  // namespace rl::squad
