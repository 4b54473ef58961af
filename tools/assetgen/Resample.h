#pragma once

#include "Canvas.h"
#include "ShapeOps.h"

namespace rl::assetgen {

// Draws a picture through a placement (scale, turn, mirror, move) with bilinear sampling.
void DrawCanvas(Canvas& target, const Canvas& source, const Placement& placement, float opacity = 1.0f);
// Maps the source rectangle onto a four-cornered area (top-left, top-right, bottom-right,
// bottom-left), foreshortened the way a slanted picture looks.
class Warp {
 public:
  Warp(float sourceWidth, float sourceHeight, const Vec2 (&corners)[4]);
  Vec2 Forward(Vec2 source) const;
  Vec2 Backward(Vec2 target) const;

 private:
  float m_[9];
  float inv_[9];
};
void DrawWarped(Canvas& target, const Canvas& source, const Warp& warp);

// Box-filtered copy that fits inside the given size, keeping its proportions.
Canvas FitInto(const Canvas& source, int maxWidth, int maxHeight);

}  // namespace rl::assetgen
