/*
 * Maps a level surface's picture and material words to a painted material and its reflectance,
 * using three small tables and no state. WorldMaterialOf tries the picture first, then the
 * material's own name, then the broader kind of surface, and each hit goes through Named, which
 * supplies the reflectance. An empty name in the result means that nothing matched, so a caller
 * tests the name before using the paths built from it.
 */
#include "render/WorldMaterial.h"

#include <array>
#include <utility>

namespace rl::gfx {
namespace {

// The second column of both tables below must use these exact names. Named compares whole strings,
// and a name missing here comes back empty, as if nothing had matched.
constexpr std::array<std::pair<const char*, float>, 14> kMaterials = {{{"concrete", 0.04f},
                                                                       {"asphalt", 0.04f},
                                                                       {"quay_stone", 0.04f},
                                                                       {"corrugated_metal", 0.35f},
                                                                       {"rusted_steel", 0.3f},
                                                                       {"container", 0.2f},
                                                                       {"wood_planks", 0.04f},
                                                                       {"canvas", 0.03f},
                                                                       {"sand", 0.03f},
                                                                       {"snow", 0.05f},
                                                                       {"rock", 0.04f},
                                                                       {"adobe", 0.03f},
                                                                       {"brick", 0.04f},
                                                                       {"camo_cloth", 0.03f}}};

// The first textures were small pictures of their own; each has its material now.
constexpr std::array<std::pair<const char*, const char*>, 8> kPictures = {{{"textures/wall_brick", "brick"},
                                                                           {"textures/wall_concrete", "concrete"},
                                                                           {"textures/wall_metal", "corrugated_metal"},
                                                                           {"textures/wall_wood", "wood_planks"},
                                                                           {"textures/wall_rock", "rock"},
                                                                           {"textures/crate", "wood_planks"},
                                                                           {"textures/floor", "quay_stone"},
                                                                           {"textures/ceiling", "concrete"}}};

constexpr std::array<std::pair<const char*, const char*>, 3> kLights = {
    {{"metal", "rusted_steel"}, {"wood", "wood_planks"}, {"stone", "concrete"}}};

WorldMaterial Named(const std::string& name) {
  for (const auto& [known, reflectance] : kMaterials) {
    if (name == known) return {name, reflectance};
  }
  return {"", 0.0f};
}

}  // namespace

// A picture settles the matter alone, even when the material would match too: "textures/crate"
// with "metal" gives wood_planks at 0.04. Without a picture, "brick" is found by its own name,
// while "metal" is not in kMaterials and goes on through kLights to rusted_steel at 0.3.
WorldMaterial WorldMaterialOf(const std::string& texture, const std::string& material) {
  if (!texture.empty()) {
    for (const auto& [picture, name] : kPictures) {
      if (texture == picture) return Named(name);
    }
    return {"", 0.0f};  // a picture of its own: drawn as it is
  }
  WorldMaterial named = Named(material);
  if (!named.name.empty()) return named;
  for (const auto& [how, name] : kLights) {
    if (material == how) return Named(name);
  }
  return {"", 0.0f};
}

}  // namespace rl::gfx
