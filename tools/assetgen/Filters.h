#pragma once

#include "Canvas.h"

namespace rl::assetgen {

// Gaussian-like blur of a whole picture (three box passes per axis).
void BlurCanvas(Canvas& canvas, int radius);
// Pulls every visible pixel towards a colour, keeping its alpha: hit flashes and night grading.
void TintCanvas(Canvas& canvas, Rgba color, float amount);
// Darkens towards the corners.
void Vignette(Canvas& canvas, float strength, float inner = 0.45f);
// Pulls colours towards their grey: 1 is fully grey.
void Desaturate(Canvas& canvas, float amount);
// Scales the alpha of every pixel.
void FadeCanvas(Canvas& canvas, float opacity);

}  // namespace rl::assetgen
