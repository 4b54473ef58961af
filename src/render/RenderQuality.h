#pragma once

// How much the world pass spends, set by the game (its graphics setting) and
// read by the renderer on every frame, so a change shows at once.
//   high: full resolution, sun shadows, 4x multisampling where the GPU has it
//   low:  0.6 of the resolution, no shadows, no multisampling

namespace rl::gfx {

struct RenderQuality {
  static inline bool high = true;

  static float RenderScale() { return high ? 1.0f : 0.6f; }
  static bool Shadows() { return high; }
  static int Samples() { return high ? 4 : 0; }
};

}  // namespace rl::gfx
