#pragma once

// The colour grade and clouds of a level's picture on the high setting, read
// from its map: the ground says where the story is (a harbour's grey quays,
// the desert's sand, the summit's snow), the sun's height and colour what time
// of day it is.

#include "render/WorldFrame.h"

namespace rl::fps {
class GridMap;
}

namespace rl::view {

// Fills the grade and cloud cover of `e`; its other fields stay.
void GradeLevel(const fps::GridMap& map, gfx::Environment& e);

}  // namespace rl::view
