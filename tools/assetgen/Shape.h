#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Vec2.h"

namespace rl::assetgen {

// Axis-aligned box in canvas pixels.
struct Bounds {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;

  Bounds Expanded(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  Bounds United(const Bounds& o) const;
  Bounds Intersected(const Bounds& o) const;
  static Bounds Around(const std::vector<Vec2>& points);
};

// A region given by its signed distance field: negative inside, positive outside, in pixels.
// Coverage for anti-aliasing comes straight from the distance, so edges stay soft at any size.
class Shape {
 public:
  using Field = std::function<float(Vec2)>;

  Shape(Field field, Bounds bounds) : field_(std::make_shared<const Field>(std::move(field))), bounds_(bounds) {}

  float Distance(Vec2 p) const { return (*field_)(p); }
  const Bounds& Box() const { return bounds_; }

 private:
  // Shared so that combining shapes copies no trees.
  std::shared_ptr<const Field> field_;
  Bounds bounds_;
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
// Rectangle given by centre and half size, with rounded corners.
Shape RoundRect(Vec2 centre, Vec2 half, float radius = 0.0f);
// Rectangle from its corners, with rounded corners.
Shape RectFromTo(Vec2 from, Vec2 to, float radius = 0.0f);
Shape RotatedRect(Vec2 centre, Vec2 half, float angle, float radius = 0.0f);
// A line with round caps.
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A line whose thickness changes from ra to rb.
Shape TaperedCapsule(Vec2 a, Vec2 b, float ra, float rb);
Shape Polygon(std::vector<Vec2> points);
Shape Ring(Vec2 centre, float radius, float thickness);
Shape Star(Vec2 centre, float outer, float inner, int points, float rotation = 0.0f);
// Sector of a disc between two angles (radians, clockwise on screen from +x).
Shape Pie(Vec2 centre, float radius, float from, float to);
// Everything below a curve y = height(x), for ridges, dunes and waves.
Shape BelowCurve(std::function<float(float)> height, float x0, float x1, float bottom);
// Everything below (or above) a height table with one entry per pixel column from x = 0.
Shape BelowTable(std::vector<float> heights, float bottom);
Shape AboveTable(std::vector<float> heights, float top);
Shape HalfPlane(Vec2 point, Vec2 outwardNormal, Bounds bounds);

}  // namespace rl::assetgen
