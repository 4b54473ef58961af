#pragma once

// Fingers on a touch screen, fed by the window (SDL touch events) or by a
// scenario script, in reference-canvas pixels. The first finger down is also
// the pointer (button 0) until it lifts, so menus work by taps; such a press
// says so (Input::pointerIsTouch) and is never a shot.
//
// In a level the on-screen controls (fps::TouchControls) turn fingers into
// movement, looking and the buttons below, which the kit reads:
//
//   wish += rl::Touch::move();                         // -1..1, y down
//   if (rl::Touch::TakePress(rl::TouchButton::Reload)) TryReload();

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

enum class TouchButton : int { Fire, Zoom, Reload, Grenade, Switch, Count };

class Touch {
 public:
  struct Finger {
    long long id = 0;
    Vec2 position;
    Vec2 previous;  // where it was at the end of the last frame
    bool began = false;
    bool ended = false;
  };

  // Feeding.
  static void Down(long long id, Vec2 position);
  static void Move(long long id, Vec2 position);
  static void Up(long long id);
  static void EndFrame();
  static void Reset();

  static const std::vector<Finger>& fingers();
  // Whether a finger has touched the screen since the game started.
  static bool seen();

  // What the on-screen controls make of the fingers.
  static void SetMove(Vec2 move);
  static Vec2 move();
  static void AddLook(Vec2 pixels);
  // The look motion since it was last taken.
  static Vec2 TakeLook();
  static void SetHeld(TouchButton button, bool held);
  static bool Held(TouchButton button);
  // A press since it was last taken (each press is taken once).
  static bool TakePress(TouchButton button);
  static void ReleaseControls();
};

}  // namespace rl
