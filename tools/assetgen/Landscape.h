#pragma once

#include <cstdint>

#include "Canvas.h"

namespace rl::assetgen {

enum class Theme { Harbour, Desert, Mountain, Forest };
enum class DayTime { Dawn, Day, Dusk, Night };

// What a small illustrated scene shows; the seed picks the composition.
struct SceneRecipe {
  Theme theme = Theme::Harbour;
  DayTime time = DayTime::Dusk;
  std::uint32_t seed = 1;
  // Where the far ground meets the sky, as a fraction of the height.
  float horizon = 0.6f;
  // Sun or moon position across the width.
  float sunX = 0.7f;
  // Puts the town, outpost or base on the left instead of the right.
  bool mirror = false;
  bool foreground = true;
  bool snowfall = false;
};

// Sky, light, far ridges, the theme's silhouettes and a dark foreground, sized to the canvas.
void PaintLandscape(Canvas& canvas, const SceneRecipe& recipe);

}  // namespace rl::assetgen
