#pragma once

// What the fight leaves in the level view's world: blasts (flash, fireball,
// smoke, debris, a brief light and a scorch), bullets' impacts by what they
// strike (dust, sparks, splinters, snow) with their holes, and footprints in
// snow. The level view steps it with game time and adds it to every frame.

#include <glm/glm.hpp>

#include "render/DecalRing.h"
#include "render/ParticleField.h"
#include "render/WorldFrame.h"

namespace rl::fps {
class GridMap;
}

namespace rl::view {

class LevelEffects {
 public:
  void Step(float dt);
  void Clear();
  // A grenade going off at map height 0 under world `at`.
  void Blast(const fps::GridMap* map, glm::vec3 at);
  // A shot from `eye` along the unit `forward`, `range` far: its impact where it meets a wall
  // or the floor first; nothing when a body at `bodyDistance` (on the x/z plane) stopped it.
  void Shot(const fps::GridMap& map, glm::vec3 eye, glm::vec3 forward, float range, float bodyDistance);
  // The player's feet this frame, and the way he faces; prints are left in snow every stride.
  void Walk(const fps::GridMap& map, glm::vec3 feet, float yawDegrees);
  void MuzzleSmoke(glm::vec3 at, glm::vec3 forward) { particles_.MuzzleSmoke(at, forward); }
  // Its particles and marks; the lights go in on their own, before lesser ones take the room.
  void AppendTo(gfx::WorldFrame& frame) const;
  void AppendLights(gfx::WorldFrame& frame) const { particles_.AppendLights(frame.lights); }

  const gfx::ParticleField& particles() const { return particles_; }
  const gfx::DecalRing& decals() const { return decals_; }

 private:
  gfx::ParticleField particles_;
  gfx::DecalRing decals_;
  glm::vec3 lastPrint_{0.0f};
  bool printed_ = false;
  bool leftFoot_ = false;
  unsigned seed_ = 777u;
  float Jitter();
};

// Whether the map's ground is snow (a snowing level, or a floor near white).
bool SnowOnGround(const fps::GridMap& map);

}  // namespace rl::view
