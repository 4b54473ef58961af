#include "view/LevelGrade.h"

#include <algorithm>

#include "kits/fps/GridMap.h"
#include "view/LevelEffects.h"

namespace rl::view {

void GradeLevel(const fps::GridMap& map, gfx::Environment& e) {
  const Color32 ground = map.floorColor;
  if (SnowOnGround(map)) {
    // Cold and clean: blue shadows, muted colour, a crisp edge, a heavy sky.
    e.tint = {0.95f, 0.99f, 1.07f};
    e.saturation = 0.88f;
    e.contrast = 1.05f;
    e.exposure = 1.02f;
    e.cloudCover = 0.55f;
  } else if (ground.r > ground.b + 40) {
    // Hot and dry: warm, rich, hard light under a nearly clear sky.
    e.tint = {1.04f, 1.0f, 0.93f};
    e.saturation = 1.05f;
    e.contrast = 1.06f;
    e.exposure = 1.03f;
    e.cloudCover = 0.15f;
  } else {
    // Sea air: a little teal, a little grey, soft.
    e.tint = {0.96f, 1.0f, 1.03f};
    e.saturation = 0.92f;
    e.contrast = 1.03f;
    e.exposure = 1.0f;
    e.cloudCover = 0.45f;
  }
  // A low sun is golden and a little harder; a sun at noon is a touch brighter.
  const float low = std::clamp((25.0f - map.sunElevation) / 20.0f, 0.0f, 1.0f);
  const Color32 sun = map.sunColor;
  const float warm = std::clamp((static_cast<float>(sun.r) - static_cast<float>(sun.b)) / 120.0f, 0.0f, 1.0f);
  const float golden = std::max(low, warm * 0.6f);
  e.tint *= glm::mix(glm::vec3(1.0f), glm::vec3(1.04f, 0.99f, 0.94f), golden);
  e.contrast += 0.04f * golden;
  e.exposure *= 1.0f + 0.03f * std::clamp((map.sunElevation - 60.0f) / 20.0f, 0.0f, 1.0f);
}

}  // namespace rl::view
