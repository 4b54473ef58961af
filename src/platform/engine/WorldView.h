#pragma once

#include <cstdint>
#include <vector>

namespace rl {

// A software frame: 32-bit pixels 0xAARRGGBB, row after row.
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
// The renderer asks the current view for a frame of any size it likes up to
// the output size, and scales it to fill the output.
class WorldView {
 public:
  virtual ~WorldView() = default;
  // Fills `out`; the view picks the internal resolution from the output size.
  virtual void Render(PixelBuffer& out, int outputWidth, int outputHeight) = 0;

  static WorldView* Current() { return current_; }
  static void SetCurrent(WorldView* view) { current_ = view; }
  static void ClearIf(WorldView* view) {
    if (current_ == view) current_ = nullptr;
  }

 private:
  static inline WorldView* current_ = nullptr;
};

}  // namespace rl

#include <functional>
#include <string>

namespace rl {

// Decodes a picture asset ("textures/wall_brick") into pixels. The window
// layer installs the real decoder; without one, loads fail and views fall
// back to plain colours.
struct PixelLoader {
  static inline std::function<bool(const std::string& assetName, PixelBuffer& out)> load;
};

}  // namespace rl
