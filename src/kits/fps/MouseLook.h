#pragma once

// Turns the player with the mouse, on "Player"/"FPS Camera". Yaw turns the
// whole rig (the camera's parent), pitch tilts the camera alone.
//
//   camera->GetComponent<rl::fps::MouseLook>()->sensitivity = aim * 10;  // aim 0.1..0.9
//
// Pitch (the camera's localEulerAngles.x) is positive looking up.
// A sensitivity of 5 turns 0.15 degrees per pixel of mouse motion. The arrow
// keys and a controller's right stick turn too.

#include "engine/core/Component.h"

namespace rl::fps {

class MouseLook : public Behaviour<MouseLook> {
 public:
  static constexpr const char* kTypeName = "MouseLook";
  static constexpr float kDegreesPerPixel = 0.03f;  // at sensitivity 1

  float sensitivity = 5.0f;
  float minimumPitch = -35.0f;
  float maximumPitch = 35.0f;
  float keyTurnSpeed = 110.0f;  // degrees per second at sensitivity 5
  bool invertY = false;         // moving the mouse up looks down
  // The controller's right stick, with its own feel: degrees per second at
  // full tilt and sensitivity 5.
  float padSensitivity = 5.0f;
  float padTurnSpeed = 150.0f;
  bool padInvertY = false;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

  static MouseLook* Active();

  // The object turned by yaw: the rig root (the camera's parent) when there is one.
  GameObject* YawObject() const;
  float yaw() const;
  float pitch() const;
  void SetYawPitch(float yawDegrees, float pitchDegrees);
  void Turn(float yawDelta, float pitchDelta);
  // Camera position in the world and its forward direction on the x/z plane.
  Vec3 EyePosition() const;
};

// Forward on the x/z plane for a yaw in degrees (0 looks along +z, 90 along +x).
Vec2 YawForward(float yawDegrees);

}  // namespace rl::fps
