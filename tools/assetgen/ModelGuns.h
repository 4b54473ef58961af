#pragma once

#include <cstddef>
#include <utility>
#include <vector>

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
// Vertices [first, end) of a mesh builder.
using VertexRanges = std::vector<std::pair<std::size_t, std::size_t>>;
// Adds the gun's parts, placed by `at`; returns where its magazine is (none for a gun without one).
VertexRanges BuildGun(MeshBuilder& b, const glm::mat4& at, GunKind kind);
// The materials of a first-person model's arms, parts of their own so a picture of the gun alone can
// leave them out: the trigger hand's, and the other hand's (named after it), which a reload moves.
constexpr const char* kArmsPart = "arms";
constexpr const char* kSupportArmPart = "arms_support";
// Their sleeves, apart from the hands so the game can colour them; named after the arms, so a
// picture of the gun alone leaves them out too.
constexpr const char* kSleevePart = "arms_sleeve";
constexpr const char* kSupportSleevePart = "arms_support_sleeve";
// The magazine, a part of its own that a reload takes out and puts back (guns that have one).
constexpr const char* kMagazinePart = "magazine";
// The gun with gloved hands and sleeves as the player sees it, at world scale.
ModelDoc MakeFirstPersonModel(GunKind kind);

}  // namespace rl::assetgen
