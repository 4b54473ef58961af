/*
 * Maps between the reference canvas and an output of any size. Fit picks one scale and the bar
 * offsets, and the conversions in both directions use those numbers, while Bleed, BackdropUv and
 * ExtendUv work out how backdrops reach past the bars. FillsCanvas and Bleed share one edge test
 * made in reference pixels, so it does not depend on the output.
 */
#include "render/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace rl {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
  Letterbox box;
  box.outputWidth = std::max(outputWidth, 0);
  box.outputHeight = std::max(outputHeight, 0);
  const float sx = static_cast<float>(box.outputWidth) / Canvas::kReferenceWidth;
  const float sy = static_cast<float>(box.outputHeight) / Canvas::kReferenceHeight;
  box.scale = std::min(sx, sy);
  // An empty output would give scale 0, which ToReference divides by.
  if (box.scale <= 0.0f) box.scale = 1.0f;
  // Whole pixels, so the bars and the canvas edge do not shimmer.
  box.offsetX = static_cast<float>(static_cast<int>((box.outputWidth - Canvas::kReferenceWidth * box.scale) * 0.5f));
  box.offsetY = static_cast<float>(static_cast<int>((box.outputHeight - Canvas::kReferenceHeight * box.scale) * 0.5f));
  // The scale of 1 set for an empty output can make the canvas larger than it, and the offsets
  // negative.
  box.offsetX = std::max(box.offsetX, 0.0f);
  box.offsetY = std::max(box.offsetY, 0.0f);
  return box;
}

Rect Letterbox::Area() const {
  return {offsetX, offsetY, Canvas::kReferenceWidth * scale, Canvas::kReferenceHeight * scale};
}

Rect Letterbox::Output() const {
  return {0.0f, 0.0f, static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
}

namespace {

// Half a pixel of slack: layouts composed through parents land near the edges, not on them.
constexpr float kSlack = 0.5f;

struct Touches {
  bool left, top, right, bottom;
};

Touches EdgesOf(const Rect& r) {
  return {r.x <= kSlack, r.y <= kSlack, r.x + r.w >= Canvas::kReferenceWidth - kSlack,
          r.y + r.h >= Canvas::kReferenceHeight - kSlack};
}

}  // namespace

bool Letterbox::FillsCanvas(const Rect& r) {
  const Touches t = EdgesOf(r);
  return t.left && t.top && t.right && t.bottom;
}

Rect Letterbox::Bleed(const Rect& reference) const {
  Rect r = ToOutput(reference);
  const Touches t = EdgesOf(reference);
  // It takes two opposite edges to bleed: a button in the top left corner touches left and top yet
  // stays put, while a header bar touching left, right and top grows on those three sides.
  if (!(t.left && t.right) && !(t.top && t.bottom)) return r;
  float x0 = r.x;
  float y0 = r.y;
  float x1 = r.x + r.w;
  float y1 = r.y + r.h;
  if (t.left) x0 = std::min(x0, 0.0f);
  if (t.top) y0 = std::min(y0, 0.0f);
  if (t.right) x1 = std::max(x1, static_cast<float>(outputWidth));
  if (t.bottom) y1 = std::max(y1, static_cast<float>(outputHeight));
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Letterbox::BackdropUv(float pictureWidth, float pictureHeight) const {
  const Rect whole{0.0f, 0.0f, 1.0f, 1.0f};
  if (pictureWidth <= 0.0f || pictureHeight <= 0.0f || outputWidth <= 0 || outputHeight <= 0) return whole;
  const float picture = pictureWidth / pictureHeight;
  const float output = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
  if (output > picture) {
    // A 1.5 picture on a 2.0 output shows h = 0.75 of its rows, starting at 0.125.
    const float h = picture / output;  // wider screen: the middle band of rows
    return {0.0f, (1.0f - h) * 0.5f, 1.0f, h};
  }
  const float w = output / picture;  // taller screen: the middle columns
  return {(1.0f - w) * 0.5f, 0.0f, w, 1.0f};
}

Rect Letterbox::ExtendUv() const {
  const Rect safe = Area();
  if (safe.w <= 0.0f || safe.h <= 0.0f) return {0.0f, 0.0f, 1.0f, 1.0f};
  // With a safe area 800 wide at x = 100 in a 1000 wide output, u starts at -0.125 and spans 1.25,
  // so 0..1 still falls on the safe area.
  return {-safe.x / safe.w, -safe.y / safe.h, static_cast<float>(outputWidth) / safe.w,
          static_cast<float>(outputHeight) / safe.h};
}

bool Letterbox::ScreenShaped(float pictureWidth, float pictureHeight) {
  if (pictureWidth <= 0.0f || pictureHeight <= 0.0f) return false;
  constexpr float kScreen = Canvas::kReferenceWidth / Canvas::kReferenceHeight;
  // The tolerance is relative, on the ratio of the two aspects: a 4:3 picture gives 0.75 and
  // fails.
  return std::fabs(pictureWidth / pictureHeight / kScreen - 1.0f) <= 0.1f;
}

Rect Letterbox::ToOutput(const Rect& r) const {
  return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale};
}

Vec2 Letterbox::ToOutput(Vec2 p) const {
  return {offsetX + p.x * scale, offsetY + p.y * scale};
}

Vec2 Letterbox::ToReference(Vec2 p) const {
  return {(p.x - offsetX) / scale, (p.y - offsetY) / scale};
}

bool Letterbox::Covers(Vec2 output) const {
  const Vec2 r = ToReference(output);
  // Half-open, so the canvas's right and bottom edges already count as outside.
  return r.x >= 0.0f && r.y >= 0.0f && r.x < Canvas::kReferenceWidth && r.y < Canvas::kReferenceHeight;
}

}  // namespace rl
