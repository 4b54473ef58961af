/*
 * Small value types for the engine: vectors, colours, rectangles and the rotation matrix of the
 * object tree. They hold plain floats or bytes and return new values instead of changing
 * themselves. Equality is exact per member, with no tolerance, so computed results that differ by
 * rounding compare unequal.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace rl {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Multiplies axis by axis, as a parent's scale acts on a child's local position.
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

// Colour with float channels 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  // Tints channel by channel; white leaves a colour unchanged. Results are not clamped to 0..1.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the colour channels.
  constexpr Color Times(float s) const { return {r * s, g * s, b * s, a * s}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
};

// Colour with 8-bit channels; converts to a float colour by dividing by 255.
struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr bool operator==(const Color32&) const = default;
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  // The left and top edges are inside, the right and bottom ones are not. With x = 0 and w = 10, 0
  // is in and 10 is out, so adjoining rectangles never both claim a point, and one of zero width
  // contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

constexpr float Clamp01(float v) {
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
// Expects lo <= hi.
constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A 3x3 matrix, rows first: rotations of the object tree.
struct Mat3 {
  // Starts as the identity, which leaves a vector unchanged.
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  Vec3 operator*(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  // Order matters: (a * b) * v applies b first, then a, so a parent's rotation goes on the left.
  Mat3 operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }
  // Equals the inverse only for pure rotations, which is how SetWorldPosition uses it.
  Mat3 Transposed() const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
  }
  // Rotation about z, then x, then y (Euler angles in degrees).
  static Mat3 Rotation(Vec3 euler) {
    const float x = euler.x * kDegToRad, y = euler.y * kDegToRad, z = euler.z * kDegToRad;
    const Mat3 rx{{{1, 0, 0}, {0, std::cos(x), -std::sin(x)}, {0, std::sin(x), std::cos(x)}}};
    const Mat3 ry{{{std::cos(y), 0, std::sin(y)}, {0, 1, 0}, {-std::sin(y), 0, std::cos(y)}}};
    const Mat3 rz{{{std::cos(z), -std::sin(z), 0}, {std::sin(z), std::cos(z), 0}, {0, 0, 1}}};
    // The rightmost factor acts first. For euler (0, 90, 90), the vector (1, 0, 0) is turned about
    // z to (0, 1, 0), which the turn about y leaves in place.
    return ry * rx * rz;
  }
};

}  // namespace rl
