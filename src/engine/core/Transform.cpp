/*
 * Writes an object's local placement and reports each change to the owner, if there is one,
 * through MarkPlacementChanged, which gets true when the rotation was set and false for position
 * or scale.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace rl {

Transform& Transform::operator=(const Transform& other) {
  if (this == &other) return *this;
  localPosition_ = other.localPosition_;
  localScale_ = other.localScale_;
  // Goes last and through the setter, so the owner is marked once, with position and scale already
  // in place.
  SetLocalEulerAngles(other.localEulerAngles_);
  return *this;
}

void Transform::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  if (owner_ != nullptr) owner_->MarkPlacementChanged(false);
}

void Transform::SetLocalEulerAngles(Vec3 euler) {
  localEulerAngles_ = euler;
  if (owner_ != nullptr) owner_->MarkPlacementChanged(true);
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  if (owner_ != nullptr) owner_->MarkPlacementChanged(false);
}

}  // namespace rl
