#pragma once

#include "engine/core/Math.h"

namespace rl {

// The reference canvas fitted into an output of any size, keeping its aspect.
// That fitted area is the safe area: every widget stays inside it, so nothing is
// cut off on a 4:3 or 21:9 screen. The 3D view and full-canvas backdrops reach
// past it to the output's edges. Output pixels are the renderer's pixels.
struct Letterbox {
  int outputWidth = 0;
  int outputHeight = 0;
  float scale = 1.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;

  static Letterbox Fit(int outputWidth, int outputHeight);

  // The safe area in output pixels.
  Rect Area() const;
  // The whole output, where the 3D view and backdrops draw.
  Rect Output() const;
  // Whether a rectangle in reference pixels covers the whole reference canvas
  // (a backdrop or a dimming curtain).
  static bool FillsCanvas(const Rect& reference);
  // Where a backdrop image draws in output pixels: one that spans the canvas
  // from edge to edge (a header bar, a banner, a curtain) reaches the output's
  // edges on those sides, and past any other canvas edge it touches. Any other
  // rectangle stays where ToOutput puts it.
  Rect Bleed(const Rect& reference) const;
  // The part of a picture drawn over the whole output without distortion, as
  // texture coordinates: the middle of it, cropped to the output's shape.
  Rect BackdropUv(float pictureWidth, float pictureHeight) const;
  // The texture coordinates over the whole output that keep a picture where
  // and as large as it is on the safe area: past its edges they run outside
  // 0..1, and a clamped texture repeats its border pixels there.
  Rect ExtendUv() const;
  // Whether a picture was made for the whole screen (within a tenth of 16:9).
  static bool ScreenShaped(float pictureWidth, float pictureHeight);
  Rect ToOutput(const Rect& reference) const;
  Vec2 ToOutput(Vec2 reference) const;
  Vec2 ToReference(Vec2 output) const;
  // Whether an output point falls on the canvas rather than on a bar.
  bool Covers(Vec2 output) const;
};

}  // namespace rl
