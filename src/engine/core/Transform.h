#pragma once

#include "engine/core/Math.h"

namespace rl {

class GameObject;

// Local placement of an object relative to its parent. Rotation is kept as
// Euler angles in degrees, applied in the order z, x, y (yaw last).
//
// Changes go through the setters so that the owner's cached world placement,
// and its children's, are marked for recomputing (see GameObject::WorldPosition).
class Transform {
 public:
  Transform() = default;
  Transform(const Transform&) = delete;
  // Copies the placement only; each object keeps its own transform.
  Transform& operator=(const Transform& other);

  Vec3 localPosition() const { return localPosition_; }
  Vec3 localEulerAngles() const { return localEulerAngles_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 position);
  void SetLocalEulerAngles(Vec3 euler);
  void SetLocalScale(Vec3 scale);
  void Rotate(Vec3 eulerDegrees) { SetLocalEulerAngles(localEulerAngles_ + eulerDegrees); }

 private:
  friend class GameObject;

  Vec3 localPosition_;
  Vec3 localEulerAngles_;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  GameObject* owner_ = nullptr;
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
  // Across the parent's width only (insets of position.x), placed up and down by
  // anchor and size: a bar along an edge that spans any canvas width.
  bool stretchWidth = false;
};

}  // namespace rl
