#pragma once

#include <initializer_list>
#include <vector>

#include "Shape.h"

namespace rl::assetgen {

Shape Union(const Shape& a, const Shape& b);
Shape Union(std::initializer_list<Shape> shapes);
Shape UnionAll(std::vector<Shape> shapes);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// Grows (positive) or shrinks (negative) a shape by the given pixels.
Shape Grown(const Shape& a, float by);
// The band of the given width centred on the outline.
Shape Outline(const Shape& a, float width);
Shape Translated(const Shape& a, Vec2 by);
Shape Rotated(const Shape& a, Vec2 pivot, float angle);
Shape Scaled(const Shape& a, Vec2 pivot, float factor);
Shape MirroredX(const Shape& a, float axisX);

// Maps drawing coordinates onto the canvas: scale, rotate, then move.
struct Placement {
  Vec2 offset{0.0f, 0.0f};
  float scale = 1.0f;
  float angle = 0.0f;
  bool mirror = false;

  Vec2 Apply(Vec2 p) const;
  Vec2 Invert(Vec2 p) const;
};

Shape Placed(const Shape& a, const Placement& placement);

}  // namespace rl::assetgen
