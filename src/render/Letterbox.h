#pragma once

#include "engine/core/Math.h"

namespace rl {

// The reference canvas fitted into an output of any size, keeping its aspect:
// bars fill the rest. Output pixels are the renderer's pixels.
struct Letterbox {
  int outputWidth = 0;
  int outputHeight = 0;
  float scale = 1.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;

  static Letterbox Fit(int outputWidth, int outputHeight);

  // The drawn area in output pixels.
  Rect Area() const;
  Rect ToOutput(const Rect& reference) const;
  Vec2 ToOutput(Vec2 reference) const;
  Vec2 ToReference(Vec2 output) const;
  // Whether an output point falls on the canvas rather than on a bar.
  bool Covers(Vec2 output) const;
};

}  // namespace rl
