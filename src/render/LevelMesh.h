#pragma once

// A level's static geometry in world units, as the renderer keeps it: one
// batch per picture and material (so each draws once), the floor first. The
// world view builds it from the level's map (view/LevelMeshBuilder.h).

#include <cstdint>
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
  // How open the floor is about each point (1: open sky, toward 0: in a corner), over the
  // world's x and z from `origin`, `texelsPerUnit` to a unit; its corners fade up walls and
  // props as they rise. Empty: nothing is darkened.
  struct Occlusion {
    int width = 0;
    int height = 0;
    glm::vec2 origin{0.0f};
    float texelsPerUnit = 4.0f;
    std::vector<std::uint8_t> values;  // width * height, row by row along +z
  };
  Occlusion occlusion;

  std::size_t triangleCount() const;
};

}  // namespace rl::gfx
