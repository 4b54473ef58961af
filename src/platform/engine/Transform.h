#pragma once

#include "platform/engine/Math.h"

namespace rl {

// Local placement of an object relative to its parent. Rotation is kept as
// Euler angles in degrees, applied in the order z, x, y (yaw last).
struct Transform {
  Vec3 localPosition;
  Vec3 localEulerAngles;
  Vec3 localScale{1.0f, 1.0f, 1.0f};

  void Rotate(Vec3 eulerDegrees) { localEulerAngles = localEulerAngles + eulerDegrees; }
};

// Placement of a UI rectangle inside its parent's rectangle, in reference pixels.
// `anchor` is both the point of the parent the position is measured from and the
// point of this rectangle that sits there (0,0 top-left, 0.5,0.5 centre, 1,1 bottom-right).
// A stretched rectangle fills its parent, inset by `position` on each side.
struct RectTransform {
  Vec2 anchor;
  Vec2 position;
  Vec2 size{100.0f, 100.0f};
  bool stretch = false;
};

}  // namespace rl
