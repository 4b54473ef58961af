#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace rl {

// Key codes; printable keys use their lower-case character code.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,  // the back key
  Space = 32,
  Alpha0 = '0',
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 'a',
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Up = 273,
  Down,
  Right,
  Left,
  F1 = 282,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftShift = 304,
  RightShift = 303,
  LeftControl = 306,
  Count = 320,
};

// Parses "escape", "w", "f11", "space", "left-shift", "1"... for scripts.
KeyCode KeyCodeFromName(std::string_view name);

// What the player's keyboard prints on a key ("Z" for W on a French layout),
// for labels; the window sets a labeler that knows the layout, otherwise the
// US names are given.
std::string KeyLabel(KeyCode key);
using KeyLabeler = std::string (*)(KeyCode key);
void SetKeyLabeler(KeyLabeler labeler);

// Keyboard, pointer and mouse state of the current frame, fed by the window
// or by a scenario script. "Down" and "up" edges last one frame.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Mouse buttons: 0 left, 1 right, 2 middle. The pointer is button 0.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pointer position in reference-canvas pixels (1280x720 space).
  static Vec2 pointerPosition();
  static bool pointerInside();
  // Relative mouse motion this frame, in window pixels; wheel steps this frame.
  static Vec2 mouseDelta();
  static float mouseWheel();

  // Takes this frame's press of `key` for whoever handled it: later readers see none.
  static void ConsumeKeyDown(KeyCode key);

  // Feeding.
  static void SetKey(KeyCode key, bool down);
  // `fromTouch`: the press is a finger's (see Touch), for menus, never a shot.
  static void SetMouseButton(int button, bool down, bool fromTouch = false);
  static bool pointerIsTouch();
  static void SetPointer(Vec2 position, bool inside = true);
  static void AddMouseDelta(Vec2 delta);
  static void AddMouseWheel(float steps);
  // Called once at the end of every frame: edges and motion are cleared.
  static void EndFrame();
  static void Reset();
};

}  // namespace rl
