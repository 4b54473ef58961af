/*
 * Paints are closures that turn a canvas position into a place along a colour ramp and look the
 * colour up there.
 */
#include "Paint.h"

namespace rl::assetgen {

Rgba Gradient::Sample(float t) const {
  if (t <= stops_.front().at) return stops_.front().color;
  for (std::size_t i = 1; i < stops_.size(); ++i) {
    const GradientStop& a = stops_[i - 1];
    const GradientStop& b = stops_[i];
    // Two stops at one position give a hard edge: the earlier colour holds at that position, the
    // later one just past it. Stops must be in rising order.
    if (t <= b.at) {
      const float span = b.at - a.at;
      return Mix(a.color, b.color, span > 0.0f ? (t - a.at) / span : 1.0f);
    }
  }
  return stops_.back().color;
}

Paint Solid(Rgba color) {
  return [color](Vec2) { return color; };
}

Paint Linear(Vec2 from, Vec2 to, const Gradient& gradient) {
  const Vec2 axis = to - from;
  const float len2 = Dot(axis, axis);
  // The capture copies the gradient, so the paint may outlive a temporary.
  return [=](Vec2 p) { return gradient.Sample(Dot(p - from, axis) / len2); };
}

Paint Vertical(float top, float bottom, const Gradient& gradient) {
  return Linear({0.0f, top}, {0.0f, bottom}, gradient);
}

Paint Radial(Vec2 centre, float radius, const Gradient& gradient) {
  return [=](Vec2 p) { return gradient.Sample((p - centre).Length() / radius); };
}

}  // namespace rl::assetgen
