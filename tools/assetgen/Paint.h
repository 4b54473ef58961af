#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "Color.h"

namespace rl::assetgen {

// Colour as a function of the canvas position.
using Paint = std::function<Rgba(Vec2)>;

struct GradientStop {
  float at = 0.0f;
  Rgba color;
};

// Piecewise linear colour ramp over 0..1.
class Gradient {
 public:
  Gradient(std::initializer_list<GradientStop> stops) : stops_(stops) {}
  Gradient(Rgba from, Rgba to) : stops_{{0.0f, from}, {1.0f, to}} {}

  Rgba Sample(float t) const;

 private:
  std::vector<GradientStop> stops_;
};

Paint Solid(Rgba color);
Paint Linear(Vec2 from, Vec2 to, const Gradient& gradient);
Paint Vertical(float top, float bottom, const Gradient& gradient);
Paint Radial(Vec2 centre, float radius, const Gradient& gradient);

}  // namespace rl::assetgen
