#include "render/Letterbox.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace rl {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
  Letterbox box;
  box.outputWidth = std::max(outputWidth, 0);
  box.outputHeight = std::max(outputHeight, 0);
  const float sx = static_cast<float>(box.outputWidth) / Canvas::kReferenceWidth;
  const float sy = static_cast<float>(box.outputHeight) / Canvas::kReferenceHeight;
  box.scale = std::min(sx, sy);
  if (box.scale <= 0.0f) box.scale = 1.0f;
  // Whole pixels, so the bars and the canvas edge do not shimmer.
  box.offsetX = static_cast<float>(static_cast<int>((box.outputWidth - Canvas::kReferenceWidth * box.scale) * 0.5f));
  box.offsetY = static_cast<float>(static_cast<int>((box.outputHeight - Canvas::kReferenceHeight * box.scale) * 0.5f));
  box.offsetX = std::max(box.offsetX, 0.0f);
  box.offsetY = std::max(box.offsetY, 0.0f);
  return box;
}

Rect Letterbox::Area() const {
  return {offsetX, offsetY, Canvas::kReferenceWidth * scale, Canvas::kReferenceHeight * scale};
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
  return r.x >= 0.0f && r.y >= 0.0f && r.x < Canvas::kReferenceWidth && r.y < Canvas::kReferenceHeight;
}

}  // namespace rl
