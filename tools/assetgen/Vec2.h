/*
 * Plane vector arithmetic and the scalar helpers for clamping, blending and easing that the
 * painters build on. Everything works on values and keeps no state; angles are in radians.
 */
#pragma once

#include <cmath>

namespace rl::assetgen {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

constexpr float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
// Positive when the shortest turn from a to b goes from the x axis towards the y axis, negative
// the other way, and zero for parallel vectors.
constexpr float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

inline Vec2 Rotated(Vec2 v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline Vec2 Normalized(Vec2 v) {
  const float len = v.Length();
  // A zero vector comes back as zero instead of dividing by its length.
  return len > 0.0f ? v / len : Vec2{0.0f, 0.0f};
}

inline Vec2 FromAngle(float angle, float length = 1.0f) {
  return {std::cos(angle) * length, std::sin(angle) * length};
}

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2.0f * kPi;

constexpr float Clamp01(float v) {
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Mixf(float a, float b, float t) {
  return a + (b - a) * t;
}
constexpr float SmoothStep(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace rl::assetgen
