#pragma once

#include <glm/glm.hpp>

#include "ModelFile.h"
#include "ModelMesh.h"

namespace rl::assetgen {

// A family's first model, then the other shop weapons' own models.
enum class GunKind {
  Rifle,
  Pistol,
  Smg,
  Shotgun,
  Sniper,
  Lmg,
  Grenade,
  Carbine,
  BattleRifle,
  Tempest,
  Revolver,
  SmgSuppressed,
  Pdw,
  AutoShotgun,
  Marksman,
  HeavySniper
};

// Points of a gun in its own frame (metres, +z along the barrel, origin at the
// trigger hand's wrist): where the bullet leaves, where the other hand holds,
// and where the eye lines up with the sights.
struct GunPoints {
  glm::vec3 muzzle;
  glm::vec3 support;
  glm::vec3 sight;
};

GunPoints PointsOf(GunKind kind);
// Adds the gun's parts, placed by `at`.
void BuildGun(MeshBuilder& b, const glm::mat4& at, GunKind kind);
// The material of a first-person model's arms, a part of their own so a picture of the gun alone can leave them out.
constexpr const char* kArmsPart = "arms";
// The gun with gloved hands and sleeves as the player sees it, at world scale.
ModelDoc MakeFirstPersonModel(GunKind kind);

}  // namespace rl::assetgen
