/*
 * Builds shapes as signed distance functions paired with a bounding box: negative inside, zero on
 * the edge, positive outside. Values are true distances for simple forms such as circles and close
 * estimates for ellipses, tapers and curves. The captured data is copied or moved into the
 * function, so a shape does not rely on its arguments staying alive. Canvas y grows downwards, so
 * the top of a curve is its smallest y.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>

namespace rl::assetgen {

Bounds Bounds::United(const Bounds& o) const {
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Bounds Bounds::Intersected(const Bounds& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Bounds Bounds::Around(const std::vector<Vec2>& points) {
  // Starts inside out so the first point replaces all four sides; an empty list returns it that
  // way.
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vec2& p : points) {
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return b;
}

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float len2 = Dot(ba, ba);
  // Clamping t holds the nearest point between the ends; if both ends coincide, t = 0 measures
  // from a.
  const float t = len2 > 0.0f ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
  return (pa - ba * t).Length();
}

}  // namespace

Shape Circle(Vec2 centre, float radius) {
  return Shape([=](Vec2 p) { return (p - centre).Length() - radius; },
               {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
  return Shape(
      [=](Vec2 p) {
        const Vec2 q = p - centre;
        const float k0 = Vec2{q.x / radii.x, q.y / radii.y}.Length();
        const float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Length();
        // At the centre k0 and k1 are both 0, so the quotient is replaced by the depth to the
        // nearest edge.
        if (k1 <= 1e-6f) return -std::min(radii.x, radii.y);
        // An estimate, exact for outside points on the axes: radii 4 and 2 with a point at (6, 0)
        // give 1.5 * 0.5 / 0.375 = 2.
        return k0 * (k0 - 1.0f) / k1;
      },
      {centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y});
}

Shape RoundRect(Vec2 centre, Vec2 half, float radius) {
  radius = std::min({radius, half.x, half.y});
  return Shape(
      [=](Vec2 p) {
        // Measured from the core rectangle left after taking the radius off each side. With half
        // size (10, 5) and radius 2, a point 13 to the right gives qx = 5, and 5 - 2 = 3.
        const float qx = std::fabs(p.x - centre.x) - half.x + radius;
        const float qy = std::fabs(p.y - centre.y) - half.y + radius;
        const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
      },
      {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y});
}

Shape RectFromTo(Vec2 from, Vec2 to, float radius) {
  const Vec2 lo{std::min(from.x, to.x), std::min(from.y, to.y)};
  const Vec2 hi{std::max(from.x, to.x), std::max(from.y, to.y)};
  return RoundRect((lo + hi) * 0.5f, (hi - lo) * 0.5f, radius);
}

Shape RotatedRect(Vec2 centre, Vec2 half, float angle, float radius) {
  const Shape local = RoundRect({0.0f, 0.0f}, half, radius);
  // The half diagonal covers the box at any turn: half size (3, 4) needs 5.
  const float extent = half.Length();
  return Shape([=](Vec2 p) { return local.Distance(Rotated(p - centre, -angle)); },
               {centre.x - extent, centre.y - extent, centre.x + extent, centre.y + extent});
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
  return Shape([=](Vec2 p) { return SegmentDistance(p, a, b) - radius; }, Bounds::Around({a, b}).Expanded(radius));
}

Shape TaperedCapsule(Vec2 a, Vec2 b, float ra, float rb) {
  return Shape(
      [=](Vec2 p) {
        const Vec2 ba = b - a;
        const float len2 = std::max(Dot(ba, ba), 1e-6f);
        const float t = Clamp01(Dot(p - a, ba) / len2);
        return (p - (a + ba * t)).Length() - Mixf(ra, rb, t);
      },
      Bounds::Around({a, b}).Expanded(std::max(ra, rb)));
}

Shape Polygon(std::vector<Vec2> points) {
  const Bounds box = Bounds::Around(points);
  return Shape(
      [pts = std::move(points)](Vec2 p) {
        const std::size_t n = pts.size();
        float best = Dot(p - pts[0], p - pts[0]);
        float sign = 1.0f;
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
          const Vec2 e = pts[j] - pts[i];
          const Vec2 w = p - pts[i];
          const float t = Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
          const Vec2 b = w - e * t;
          best = std::min(best, Dot(b, b));
          // An edge includes its smaller y and leaves out its larger one, so a corner joining an
          // edge above to one below counts once. Each edge crossed on one side of the point flips
          // the sign, whichever way the points run.
          const bool c1 = p.y >= pts[i].y;
          const bool c2 = p.y < pts[j].y;
          const bool c3 = e.x * w.y > e.y * w.x;
          if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(best);
      },
      box);
}

Shape Ring(Vec2 centre, float radius, float thickness) {
  // Thickness is split across the radius: 10 with thickness 4 covers 8 to 12.
  const float outer = radius + thickness * 0.5f;
  return Shape([=](Vec2 p) { return std::fabs((p - centre).Length() - radius) - thickness * 0.5f; },
               {centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer});
}

Shape Star(Vec2 centre, float outer, float inner, int points, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = rotation - kPi * 0.5f + kPi * static_cast<float>(i) / points;
    pts.push_back(centre + FromAngle(angle, (i % 2 == 0) ? outer : inner));
  }
  return Polygon(std::move(pts));
}

Shape Pie(Vec2 centre, float radius, float from, float to) {
  const float span = to - from;
  const Vec2 d0 = FromAngle(from);
  const Vec2 d1 = FromAngle(to);
  return Shape(
      [=](Vec2 p) {
        const Vec2 q = p - centre;
        const float disc = q.Length() - radius;
        // At a full turn both limits coincide and would leave a seam along their shared ray.
        if (span >= kTau) return disc;
        const float a = -Cross(d0, q);
        const float b = Cross(d1, q);
        // Up to half a turn a point must lie within both limits, hence the larger value; a wider
        // slice needs only one of them, hence the smaller.
        const float wedge = span <= kPi ? std::max(a, b) : std::min(a, b);
        return std::max(disc, wedge);
      },
      {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

Shape BelowCurve(std::function<float(float)> height, float x0, float x1, float bottom) {
  float top = bottom;
  for (float x = x0; x <= x1; x += 1.0f) top = std::min(top, height(x));
  return Shape(
      [h = std::move(height)](Vec2 p) {
        const float y = h(p.x);
        // The vertical gap overstates the distance on a slope: at slope 1 a gap of 10 counts as
        // 7.07.
        const float slope = (h(p.x + 0.5f) - h(p.x - 0.5f));
        return (y - p.y) / std::sqrt(1.0f + slope * slope);
      },
      {x0, top - 2.0f, x1, bottom});
}

namespace {

struct TableCurve {
  std::vector<float> heights;

  float At(float x) const {
    // Entry i sits at the column centre i + 0.5, and the ends extend flat. Heights {10, 20} give
    // 15 at x = 1 and 20 from 1.5 on.
    const float fx = Clamp(x - 0.5f, 0.0f, static_cast<float>(heights.size() - 1));
    const auto i = static_cast<std::size_t>(fx);
    const std::size_t j = std::min(i + 1, heights.size() - 1);
    return Mixf(heights[i], heights[j], fx - static_cast<float>(i));
  }
  // Signed vertical distance corrected for slope: negative below the curve.
  float Below(Vec2 p) const {
    const float slope = At(p.x + 0.5f) - At(p.x - 0.5f);
    return (At(p.x) - p.y) / std::sqrt(1.0f + slope * slope);
  }
};

}  // namespace

Shape BelowTable(std::vector<float> heights, float bottom) {
  // `At` needs at least one entry, so an empty table becomes a single column at the bottom line.
  if (heights.empty()) heights.push_back(bottom);
  float top = bottom;
  for (float h : heights) top = std::min(top, h);
  const float width = static_cast<float>(heights.size());
  TableCurve curve{std::move(heights)};
  return Shape([curve](Vec2 p) { return curve.Below(p); }, {0.0f, top - 2.0f, width, bottom});
}

Shape AboveTable(std::vector<float> heights, float top) {
  if (heights.empty()) heights.push_back(top);
  float bottom = top;
  for (float h : heights) bottom = std::max(bottom, h);
  const float width = static_cast<float>(heights.size());
  TableCurve curve{std::move(heights)};
  // The same curve with its sign turned, so the inside is above it; the margin moves to the lower
  // side.
  return Shape([curve](Vec2 p) { return -curve.Below(p); }, {0.0f, top, width, bottom + 2.0f});
}

Shape HalfPlane(Vec2 point, Vec2 outwardNormal, Bounds bounds) {
  // Unit length makes the dot product a distance in pixels. The area has no end of its own, so the
  // caller supplies the box.
  const Vec2 n = Normalized(outwardNormal);
  return Shape([=](Vec2 p) { return Dot(p - point, n); }, bounds);
}

}  // namespace rl::assetgen
