#pragma once

// The world materials the asset generator paints (materials/NAME_color, and NAME_normal with the
// roughness in its alpha), and which one a level surface wears: by its picture, else by its
// material when that names one, else by how it takes the light ("metal", "wood", "stone").

#include <string>

namespace rl::gfx {

struct WorldMaterial {
  std::string name;   // "brick"; empty: the surface keeps its own picture and flat normals
  float reflectance;  // head-on share of light mirrored (metals high, stone and cloth low)
  std::string color() const { return "materials/" + name + "_color"; }
  std::string normal() const { return "materials/" + name + "_normal"; }
};

WorldMaterial WorldMaterialOf(const std::string& texture, const std::string& material);

}  // namespace rl::gfx
