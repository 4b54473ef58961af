#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "JobQueue.h"

namespace rl::assetgen {

// The maps of one world material, each tiling without a seam: `color` (base colour) and
// `normal`, whose colour is the tangent-space normal (+x right, +y up the picture, OpenGL's
// convention) and whose alpha is the roughness (0 mirror, 1 chalk), so a material is two
// pictures to load and hold rather than three.
struct MaterialMaps {
  Canvas color{1, 1};
  Canvas normal{1, 1};
};

// Short names of the world materials ("concrete", "quay_stone"), in the order they are listed.
const std::vector<std::string>& MaterialNames();
// One material's maps; throws std::invalid_argument for a name not in MaterialNames().
MaterialMaps MakeMaterial(const std::string& name);
// Saves materials/NAME_color and NAME_normal for every material, one job each.
void QueueMaterialArt(JobQueue& queue);

}  // namespace rl::assetgen
