#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <vector>

namespace rl {

class Selectable;

// Routes the pointer to the topmost widget under it. The selected object is
// the button last pressed; while its click listeners run it is that button.
// Keys move the selection when no first-person view is playing (menus, and
// the pause and end screens): Tab and Shift+Tab step through the widgets that
// can be clicked right now in reading order, the arrows go to the nearest one
// that way (Left and Right move a selected slider instead), Enter or Space
// press the selected button.
class EventSystem {
 public:
  // Hooks pointer processing into the engine's input step.
  static void Install(Engine& engine);

  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* object);
  // The selected widget while the keys (or a controller's pad, which sends the
  // same keys) moved the selection last and can move it now; null once the
  // pointer is pressed. The renderer rings it, so the player sees where they are.
  static GameObject* KeyFocus();

  // The topmost active graphic that catches the pointer at `point`.
  static GameObject* RaycastTopmost(Vec2 point);
  // The pressable widget that owns that graphic (on it or a parent), or null.
  static Selectable* SelectableAt(Vec2 point);

  static bool IsHovered(const Selectable* s);
  static bool IsPressed(const Selectable* s);

  static void Process();
  static void ProcessKeys();
  // While something else wants every key (a key being bound), keys do not navigate.
  static void SetKeysSuspended(bool suspended);
  // The widgets keys step through now: shown, interactable, not covered, in reading order.
  static std::vector<Selectable*> NavigableWidgets();
  static void Reset();
};

}  // namespace rl
