#pragma once

// How much the world pass spends, carried by every frame (the game's graphics
// setting), so a change shows at once:
//   high: full resolution, soft sun shadows, 4x multisampling where the GPU has it,
//         material maps, clouds, a tone curve and the level's colour grade
//   low:  0.6 of the resolution, no shadows, no multisampling, plain sky and colour
// Both darken the level by its baked occlusion and draw the same effects and marks.

namespace rl::gfx {

struct RenderQuality {
  bool high = true;  // the one place the default is said

  float RenderScale() const { return high ? 1.0f : 0.6f; }
  bool Shadows() const { return high; }
  int Samples() const { return high ? 4 : 0; }
  bool operator==(const RenderQuality&) const = default;
};

}  // namespace rl::gfx
