#pragma once

// The level's static geometry built from its GridMap, in world units: one
// batch per wall kind (so each draws once), the floor, and ceilings only
// where the map authors them. Faces between two walls, and the outer faces of
// the map's edge, are left out: nobody can see them. Models of the legend and
// of the scenery are merged into one batch per material, coloured per vertex
// from their flat-colour pictures, so a whole level's props cost a few draws.

#include "render/LevelMesh.h"

namespace rl::fps {
class GridMap;
}

namespace rl::view {

gfx::LevelMesh BuildLevelMesh(const fps::GridMap& map);

}  // namespace rl::view
