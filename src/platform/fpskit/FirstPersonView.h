#pragma once

// The first-person picture of the level: a software ray caster over the active
// GridMap, seen from the MouseLook camera, with the enemies' sprites, the gun
// in hand, muzzle flash, scope and crosshair. Put one on any object of a level
// scene; while it is enabled it is the current rl::WorldView.
//
//   { "type": "FirstPersonView", "fieldOfView": 75 }
//
// "GraphicHighLow" (1 high, default) picks 640x360 inside, 0 picks 320x180;
// the renderer scales the frame up. Pictures come from rl::PixelLoader; without
// one, walls and sprites are drawn in plain procedural colours.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/WorldView.h"

namespace rl::fps {

class FirstPersonView : public Behaviour<FirstPersonView>, public WorldView {
 public:
  static constexpr const char* kTypeName = "FirstPersonView";

  float fieldOfView = 75.0f;  // horizontal, degrees
  bool drawWeapon = true;

  FirstPersonView() = default;
  FirstPersonView(const FirstPersonView& other);
  ~FirstPersonView() override;
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Render(PixelBuffer& out, int outputWidth, int outputHeight) override;
  // The internal size for an output size under the stored graphics setting.
  static void InternalSize(int outputWidth, int outputHeight, int& width, int& height);
  // Field of view in use this frame (narrower while zoomed).
  float CurrentFieldOfView() const;

 private:
  struct Frame;
  void ViewKick(Frame& f, float fov, float& yaw, float& pitch) const;
  void DrawWorld(Frame& f);
  void DrawSprites(Frame& f);
  void DrawHand(Frame& f);
  void DrawScope(Frame& f);
  void DrawCrosshair(Frame& f);
  void DrawPain(Frame& f);

  std::vector<float> depth_;
};

}  // namespace rl::fps
