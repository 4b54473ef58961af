/*
 * Defines the straight float colour shared by the drawing code, with small compile-time helpers
 * that build and vary it.
 */
#pragma once

#include <cstdint>

#include "Vec2.h"

namespace rl::assetgen {

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
};

// Takes 0xRRGGBB; in 0x4d5a34 red is 0x4d, or 77 / 255 = 0.302.
constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

constexpr Rgba Mix(Rgba a, Rgba b, float t) {
  return {Mixf(a.r, b.r, t), Mixf(a.g, b.g, t), Mixf(a.b, b.b, t), Mixf(a.a, b.a, t)};
}

constexpr Rgba WithAlpha(Rgba c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}
// White is given the colour's own alpha, so mixing leaves transparency alone; Darken does the same
// with black.
constexpr Rgba Lighten(Rgba c, float t) {
  return Mix(c, Rgba{1, 1, 1, c.a}, t);
}
constexpr Rgba Darken(Rgba c, float t) {
  return Mix(c, Rgba{0, 0, 0, c.a}, t);
}
// Not clamped: a factor above 1 can push channels past 1.
constexpr Rgba Scaled(Rgba c, float s) {
  return {c.r * s, c.g * s, c.b * s, c.a};
}

}  // namespace rl::assetgen
