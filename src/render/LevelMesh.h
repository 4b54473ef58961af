#pragma once

// The level's static geometry built from its GridMap, in world units: one
// batch per wall kind (so each draws once), the floor, and ceilings only
// where the map authors them. Faces between two walls, and the outer faces of
// the map's edge, are left out: nobody can see them. Models of the legend and
// of the scenery are merged into one batch per material, coloured per vertex
// from their flat-colour pictures, so a whole level's props cost a few draws.

#include <string>
#include <vector>

#include "render/MeshData.h"

namespace rl::fps {
class GridMap;
}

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

  static LevelMesh Build(const fps::GridMap& map);
  std::size_t triangleCount() const;
};

}  // namespace rl::gfx
