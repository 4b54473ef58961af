#pragma once

// Stand-in figures made of boxes: a soldier in each pose and the weapon in
// hand for each family. They are drawn where no model is available, so a
// level always shows who stands where and what the player holds.

#include <glm/glm.hpp>

#include "platform/fpskit/Billboard.h"
#include "platform/fpskit/Weapon.h"
#include "platform/gfx/MeshData.h"

namespace rl::gfx {

struct SoldierLook {
  glm::vec3 feet{0.0f};
  float facingYaw = 0.0f;  // degrees, 0 faces +z
  float height = 0.9f;
  fps::Pose pose = fps::Pose::Idle;
  float fallen = 0.0f;     // 0 standing .. 1 lying on the ground
  glm::vec4 flash{0.0f};   // colour mixed in for a hit
  float walkPhase = 0.0f;  // radians; legs swing while it moves
};

void AddSoldier(MeshData& out, const SoldierLook& look);
// Where the rifle's barrel ends, in world space.
glm::vec3 SoldierMuzzle(const SoldierLook& look);

// In eye space (x right, y up, z forward); `flash` adds the muzzle flash at the barrel's end.
void AddHeldWeapon(MeshData& out, fps::WeaponFamily family, const glm::mat4& placement, bool flash);

}  // namespace rl::gfx
