#include "render/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Where the ray from the centre at `turn` (0 top, clockwise, in full turns) leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float turn) {
  const float a = turn * 2.0f * kPi;
  const float dx = std::sin(a);
  const float dy = -std::cos(a);
  const float hw = r.w * 0.5f;
  const float hh = r.h * 0.5f;
  const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
  const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
  const float t = std::min(tx, ty);
  const Vec2 c = r.Center();
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

FilledPart LinearFill(const Rect& r, FillMethod method, float amount) {
  const float f = Clamp01(amount);
  if (method == FillMethod::Vertical) {
    return {{r.x, r.y + r.h * (1.0f - f), r.w, r.h * f}, {0.0f, 1.0f - f, 1.0f, f}};
  }
  return {{r.x, r.y, r.w * f, r.h}, {0.0f, 0.0f, f, 1.0f}};
}

std::vector<Vec2> RadialFan(const Rect& r, float amount, bool clockwise) {
  std::vector<Vec2> fan;
  const float f = Clamp01(amount);
  if (f <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return fan;
  // Corner turns, measured clockwise from the top centre.
  const float corner = std::atan2(r.w * 0.5f, r.h * 0.5f) / (2.0f * kPi);
  const float corners[] = {corner, 0.5f - corner, 0.5f + corner, 1.0f - corner};
  const float sign = clockwise ? 1.0f : -1.0f;
  fan.push_back(r.Center());
  fan.push_back(EdgePoint(r, 0.0f));
  // The corners lie symmetrically about the vertical axis, so a mirrored
  // (counter-clockwise) sweep meets them after the same turns.
  for (const float c : corners) {
    if (c < f) fan.push_back(EdgePoint(r, sign * c));
  }
  fan.push_back(EdgePoint(r, sign * f));
  return fan;
}

Rect AspectFit(const Rect& r, float pictureWidth, float pictureHeight) {
  if (pictureWidth <= 0.0f || pictureHeight <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return r;
  const float scale = std::min(r.w / pictureWidth, r.h / pictureHeight);
  const float w = pictureWidth * scale;
  const float h = pictureHeight * scale;
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

Vec2 RotateAbout(Vec2 p, Vec2 centre, float degrees) {
  const float a = degrees * kDegToRad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  const Vec2 d = p - centre;
  return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

}  // namespace rl
