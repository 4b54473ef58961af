#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace rl {

class Selectable;

// Routes the pointer to the topmost widget under it. The selected object is
// the button last pressed; while its click listeners run it is that button.
class EventSystem {
 public:
  // Hooks pointer processing into the engine's input step.
  static void Install(Engine& engine);

  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* object);

  // The topmost active graphic that catches the pointer at `point`.
  static GameObject* RaycastTopmost(Vec2 point);
  // The pressable widget that owns that graphic (on it or a parent), or null.
  static Selectable* SelectableAt(Vec2 point);

  static bool IsHovered(const Selectable* s);
  static bool IsPressed(const Selectable* s);

  static void Process();
  static void Reset();
};

}  // namespace rl
