#pragma once

// The game controller's state this frame, fed by the window (SDL's game
// controller API) or by a test. Sticks read -1..1 (x right, y down, with a
// dead zone), triggers 0..1; "down" edges last one frame. All connected
// controllers act as one.
//
//   const Vec2 move = rl::Gamepad::Stick(rl::Gamepad::Side::Left);
//   if (rl::Gamepad::ButtonDown(rl::PadButton::X)) TryReload();
//
// In a level: left stick moves (pressed: run), right stick looks, right
// trigger fires, left trigger zooms, X reloads, right shoulder throws a
// grenade, Y switches weapon, Start pauses. In menus the d-pad moves the
// selection, A presses, B is the back key (the window feeds those as the
// arrow keys, Enter and Escape).

#include <array>

#include "engine/core/Math.h"

namespace rl {

enum class PadButton : int {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count,
};

enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Gamepad {
 public:
  enum class Side { Left, Right };
  static constexpr float kDeadZone = 0.15f;
  static constexpr float kTriggerPressed = 0.5f;

  static bool connected();
  static Vec2 Stick(Side side);
  static float Trigger(Side side);
  // A trigger pulled past half way, and its edge this frame.
  static bool TriggerHeld(Side side);
  static bool TriggerDown(Side side);
  static bool Button(PadButton button);
  static bool ButtonDown(PadButton button);

  // Feeding.
  static void SetConnected(int count);
  static void SetButton(PadButton button, bool down);
  // Raw value: sticks -1..1, triggers 0..1.
  static void SetAxis(PadAxis axis, float value);
  // Lets go of everything (a controller was unplugged).
  static void ReleaseAll();
  static void EndFrame();
  static void Reset();
};

}  // namespace rl
