/*
 * Works out a canvas's drawn scale as the smaller of two clamped values: 1.4 under a limit of 1.2
 * gives 1.2.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace rl {

float Canvas::DrawnScale() const {
  if (!scaled) return 1.0f;
  const float player = std::isfinite(scale) ? Clamp(scale, kMinScale, kMaxScale) : 1.0f;
  const float limit = std::isfinite(scaleLimit) ? Clamp(scaleLimit, kMinScale, kMaxScale) : kMaxScale;
  return std::min(player, limit);
}

}  // namespace rl
