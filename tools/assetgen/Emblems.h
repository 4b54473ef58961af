#pragma once

#include "Canvas.h"
#include "Shape.h"

namespace rl::assetgen {

// Bold outlined symbols shared by icons, story pictures and ads. `size` is the full height.
void DrawPadlock(Canvas& canvas, Vec2 centre, float size);
void DrawStar(Canvas& canvas, Vec2 centre, float size, bool filled);
void DrawCoin(Canvas& canvas, Vec2 centre, float size);

// Dark outline and soft shadow under a shape, then the fill with a top light and a lower shade.
void DrawBadge(Canvas& canvas, const Shape& shape, Rgba fill, float outline);

}  // namespace rl::assetgen
