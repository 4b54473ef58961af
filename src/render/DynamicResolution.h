#pragma once

// Keeps the high setting's frames short on a slow GPU (a CPU rasterizer): when
// frames run long it first drops multisampling, then lowers the render scale
// (and the sun's shadow map with it) step by step, a long way over the budget
// two steps at once; when they run well short again for a while it climbs back. The
// stored setting stays what the player chose; only this frame's picture is
// cheaper. Off until enabled (off-screen runs keep their pictures exact).
//
//   dynamic.enabled = true;
//   dynamic.FrameTook(seconds);   // once a frame, the whole frame as the player saw it
//   target.Ensure(w * dynamic.scale(), h * dynamic.scale(), dynamic.multisample() ? 4 : 0);

namespace rl::gfx {

class DynamicResolution {
 public:
  static constexpr float kBudget = 1.0f / 30.0f;  // a frame, seconds: 30 frames a second
  static constexpr int kSteps = 7;                // 0: full picture; each step cheaper

  bool enabled = false;

  // A frame of `seconds` (frames far apart, a pause or a load, are not counted).
  void FrameTook(float seconds);
  // Back to the full picture (a new level, the setting changed).
  void Reset();
  // Holds `step` until the next Reset or frame judged (benchmarks compare the steps).
  void Force(int step);
  int step() const { return enabled ? step_ : 0; }
  // 1 at step 0 and 1 (multisampling goes first), then lower.
  float scale() const;
  bool multisample() const { return step() == 0; }
  // The sun's shadow map side at this step, from `full` at the first ones.
  int shadowSize(int full) const;
  bool lowered() const { return step() > 0; }

 private:
  int step_ = 0;
  float average_ = 0.0f;  // seconds a frame, smoothed
  int counted_ = 0;       // frames since the last step
  float since_ = 0.0f;    // seconds since the last step
  float calm_ = 0.0f;     // seconds the frames have been well inside the budget
};

}  // namespace rl::gfx
