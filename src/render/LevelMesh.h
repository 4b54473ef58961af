#pragma once

// A level's static geometry in world units, as the renderer keeps it: one
// batch per picture and material (so each draws once), the floor first. The
// world view builds it from the level's map (view/LevelMeshBuilder.h).

#include <string>
#include <vector>

#include "render/MeshData.h"

namespace rl::gfx {

struct LevelMesh {
  struct Batch {
    std::string texture;  // picture asset name; empty: plain colour
    std::string material;
    MeshData mesh;
  };
  std::vector<Batch> walls;
  Batch floor;
  Batch ceiling;
  std::vector<Batch> scenery;  // one per material, untextured
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};

  std::size_t triangleCount() const;
};

}  // namespace rl::gfx
