#pragma once

// The level's ambient occlusion, baked from its map at load: how much of the
// sky each spot of floor sees past the walls and props round it, darkest in
// corners and at the foot of walls. Cheap (a few blurs of the cells seen from
// above), so it is made with the level rather than stored.

#include "render/LevelMesh.h"

namespace rl::fps {
class GridMap;
}

namespace rl::view {

// `mesh` is the level's geometry built so far: its props' low parts darken the floor too.
gfx::LevelMesh::Occlusion BakeOcclusion(const fps::GridMap& map, const gfx::LevelMesh& mesh);

}  // namespace rl::view
