#pragma once

// Which key or mouse button does what in a level. One binding per action and
// no key serves two actions: binding a key that another action holds hands
// that action this one's old key.
//
//   if (rl::Bindings::Held(rl::Action::Run)) pace = runSpeed;
//   rl::Bindings::Bind(rl::Action::Fire, rl::MouseBinding(1));  // fire on the right button
//
// A binding is one number: a KeyCode (a key position, see KeyMap) or
// kMouseBinding + the mouse button. The arrow keys always turn, Escape
// always pauses (the back key), F11 and F12 belong to the window; none of
// them can be bound.

#include <string>

#include "engine/input/Input.h"

namespace rl {

enum class Action : int {
  MoveForward,
  MoveBack,
  MoveLeft,
  MoveRight,
  Run,
  Fire,
  Zoom,
  Reload,
  Grenade,
  Pause,
  Weapon1,
  Weapon2,
  Weapon3,
  Weapon4,
  Weapon5,
  Weapon6,
  Weapon7,
  Weapon8,
  Weapon9,
  Count,
};

inline constexpr int kActionCount = static_cast<int>(Action::Count);
inline constexpr int kMouseBinding = 400;
inline constexpr int kNoBinding = 0;

constexpr int KeyBinding(KeyCode key) {
  return static_cast<int>(key);
}
constexpr int MouseBinding(int button) {
  return kMouseBinding + button;
}

// Whether a number names a key or button that may be bound.
bool IsBindable(int binding);
// "W" (as the layout prints it), "Left click"; "?" for anything else.
std::string BindingLabel(int binding);

class Bindings {
 public:
  // "MoveForward": stable, for stored keys and scripts.
  static const char* Id(Action action);
  // "Move forward": the name players read, from the texts (key "action." + id), English when the texts lack it.
  static std::string Label(Action action);

  // The action bound to `binding`, or Count.
  static Action FromBinding(int binding);
  static int Default(Action action);
  static int Get(Action action);
  // Binds `binding` to `action`; the action that held it before, if any,
  // takes `action`'s old binding and is returned (Count when none did, or
  // when the binding is not bindable and nothing changed).
  static Action Bind(Action action, int binding);
  static void ResetToDefaults();

  // The action's key or button, this frame.
  static bool Held(Action action);
  static bool Pressed(Action action);
  // The first bindable key or mouse button pressed this frame, or kNoBinding.
  static int PressedThisFrame();
};

}  // namespace rl
