#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace rl {

// The part of a rectangle that a filled image shows, and the matching part
// of its picture in 0..1 texture coordinates.
struct FilledPart {
  Rect dest;
  Rect uv;  // x, y, w, h in 0..1
};

// Horizontal fills grow from the left edge, vertical ones from the bottom.
FilledPart LinearFill(const Rect& r, FillMethod method, float amount);

// A radial fill as a triangle fan: the centre first, then points on the
// rectangle's edge from the top centre, clockwise (or counter-clockwise) over
// `amount` of a full turn. Corners are included, so the fan covers exactly the
// filled part of the rectangle. Empty when nothing is filled.
std::vector<Vec2> RadialFan(const Rect& r, float amount, bool clockwise);

// The largest rectangle of the picture's aspect centred in `r`.
Rect AspectFit(const Rect& r, float pictureWidth, float pictureHeight);

// `p` turned about `centre`; positive degrees turn clockwise on screen (y down).
Vec2 RotateAbout(Vec2 p, Vec2 centre, float degrees);

}  // namespace rl
