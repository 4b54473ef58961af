#pragma once

// Stand-in soldiers made of boxes, one figure per pose, so a level always
// shows who stands where.

#include <glm/glm.hpp>

#include "kits/fps/Billboard.h"
#include "render/MeshData.h"

namespace rl::view {

using gfx::MeshData;

struct SoldierLook {
  glm::vec3 feet{0.0f};
  float facingYaw = 0.0f;  // degrees, 0 faces +z
  float height = 0.9f;
  fps::Pose pose = fps::Pose::Idle;
  float fallen = 0.0f;     // 0 standing .. 1 lying on the ground
  glm::vec4 flash{0.0f};   // colour mixed in for a hit
  float walkPhase = 0.0f;  // radians; legs swing while it moves
  glm::vec4 uniform{0.30f, 0.36f, 0.22f, 1.0f};
  glm::vec4 gear{0.22f, 0.27f, 0.17f, 1.0f};  // vest and helmet
  enum class Headgear { Helmet, Cap, None } headgear = Headgear::Helmet;
  bool vest = true;
};

void AddSoldier(MeshData& out, const SoldierLook& look);
// Where the rifle's barrel ends, in world space.
glm::vec3 SoldierMuzzle(const SoldierLook& look);

}  // namespace rl::view
