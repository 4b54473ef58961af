#pragma once

// How much the world pass spends, carried by every frame (the game's graphics
// setting), so a change shows at once:
//   high: full resolution, soft sun shadows, 4x multisampling where the GPU has it (2x on
//         pictures larger than 1280 x 960, which then hold no more samples than 720p at 4x),
//         material maps, clouds, a tone curve and the level's colour grade
//   low:  0.6 of the resolution, no shadows, no multisampling, plain sky and colour
// Both darken the level by its baked occlusion and draw the same effects and marks.

namespace rl::gfx {

struct RenderQuality {
  bool high = true;  // the one place the default is said

  float RenderScale() const { return high ? 1.0f : 0.6f; }
  bool Shadows() const { return high; }
  int Samples(int width, int height) const {
    constexpr long long kFourSamplesUpTo = 1280LL * 960;
    if (!high) return 0;
    return static_cast<long long>(width) * height > kFourSamplesUpTo ? 2 : 4;
  }
  bool operator==(const RenderQuality&) const = default;
};

}  // namespace rl::gfx
