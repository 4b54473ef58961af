#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

// A frame read back: 32-bit pixels 0xAARRGGBB, row after row, top first.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
  }
};

// A 3D view drawn beneath every canvas (the first-person view of a level).
// The renderer asks the current view to draw itself into `area` (output
// pixels, y down) of the output it is drawing, before the canvases.
class WorldView {
 public:
  virtual ~WorldView() = default;
  virtual void Draw(const Rect& area, int outputWidth, int outputHeight) = 0;

  static WorldView* Current() { return current_; }
  static void SetCurrent(WorldView* view) { current_ = view; }
  static void ClearIf(WorldView* view) {
    if (current_ == view) current_ = nullptr;
  }
  // Whether a world picture was drawn below its setting's resolution in this run to
  // keep the frames short; the window layer says so, the settings screen tells the player.
  static bool loweredToKeepUp() { return lowered_; }
  static void SetLoweredToKeepUp(bool lowered) { lowered_ = lowered; }

 private:
  static inline WorldView* current_ = nullptr;
  static inline bool lowered_ = false;
};

}  // namespace rl
