/*
 * Builds new shapes from existing ones by wrapping their distance fields in lambdas and working
 * out a matching box. Operands are captured by value, so a result stays valid after they are gone.
 * Set operations compare distances at one point, while moves, turns and scalings take the query
 * point back into the operand's own space.
 */
#include "ShapeOps.h"

#include <algorithm>
#include <cmath>

namespace rl::assetgen {

Shape Union(const Shape& a, const Shape& b) {
  return Shape([=](Vec2 p) { return std::min(a.Distance(p), b.Distance(p)); }, a.Box().United(b.Box()));
}

Shape Union(std::initializer_list<Shape> shapes) {
  return UnionAll(std::vector<Shape>(shapes));
}

Shape UnionAll(std::vector<Shape> all) {
  // An empty list gives a region that is far away everywhere, with an empty box.
  if (all.empty()) return Shape([](Vec2) { return 1e9f; }, {0, 0, 0, 0});
  Bounds box = all.front().Box();
  for (const Shape& s : all) box = box.United(s.Box());
  return Shape(
      [all](Vec2 p) {
        float d = 1e9f;
        for (const Shape& s : all) d = std::min(d, s.Distance(p));
        return d;
      },
      box);
}

Shape Intersect(const Shape& a, const Shape& b) {
  return Shape([=](Vec2 p) { return std::max(a.Distance(p), b.Distance(p)); }, a.Box().Intersected(b.Box()));
}

Shape Subtract(const Shape& a, const Shape& b) {
  // Negating b swaps its inside and outside. Cutting can't reach past a, so a's box still fits.
  return Shape([=](Vec2 p) { return std::max(a.Distance(p), -b.Distance(p)); }, a.Box());
}

Shape Grown(const Shape& a, float by) {
  // Shrinking keeps the old box, which is larger than needed but still covers the shape.
  return Shape([=](Vec2 p) { return a.Distance(p) - by; }, a.Box().Expanded(std::max(by, 0.0f)));
}

Shape Outline(const Shape& a, float width) {
  return Shape([=](Vec2 p) { return std::fabs(a.Distance(p)) - width * 0.5f; }, a.Box().Expanded(width * 0.5f));
}

Shape Translated(const Shape& a, Vec2 by) {
  const Bounds b = a.Box();
  return Shape([=](Vec2 p) { return a.Distance(p - by); }, {b.x0 + by.x, b.y0 + by.y, b.x1 + by.x, b.y1 + by.y});
}

Shape Rotated(const Shape& a, Vec2 pivot, float angle) {
  Placement place;
  place.angle = angle;
  place.offset = pivot;
  // Moving the pivot to the origin first lets Placed turn about it and then put it back.
  return Placed(Translated(a, -pivot), place);
}

Shape Scaled(const Shape& a, Vec2 pivot, float factor) {
  Placement place;
  place.scale = factor;
  place.offset = pivot;
  return Placed(Translated(a, -pivot), place);
}

Shape MirroredX(const Shape& a, float axisX) {
  const Bounds b = a.Box();
  return Shape(
      [=](Vec2 p) {
        return a.Distance({2.0f * axisX - p.x, p.y});
      },
      {2.0f * axisX - b.x1, b.y0, 2.0f * axisX - b.x0, b.y1});
}

Vec2 Placement::Apply(Vec2 p) const {
  if (mirror) p.x = -p.x;
  return offset + assetgen::Rotated(p * scale, angle);
}

Vec2 Placement::Invert(Vec2 p) const {
  // Undoes Apply's steps in reverse order, so the mirror comes last.
  Vec2 q = assetgen::Rotated(p - offset, -angle) / scale;
  if (mirror) q.x = -q.x;
  return q;
}

Shape Placed(const Shape& a, const Placement& placement) {
  const Bounds b = a.Box();
  const std::vector<Vec2> corners{placement.Apply({b.x0, b.y0}), placement.Apply({b.x1, b.y0}),
                                  placement.Apply({b.x0, b.y1}), placement.Apply({b.x1, b.y1})};
  // Distances come out in a's units and are scaled back to pixels: at scale 2, 5 units are 10
  // pixels. The scale must be positive, or inside and outside would swap.
  return Shape([=](Vec2 p) { return a.Distance(placement.Invert(p)) * placement.scale; }, Bounds::Around(corners));
}

}  // namespace rl::assetgen
