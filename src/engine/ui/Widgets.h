#pragma once

#include <string>

namespace rl {

class Button;
class GameObject;
class Text;

// Small null-safe widget helpers for screens: each does nothing for a missing
// widget, so a screen with an optional part needs no checks of its own.
class Widgets {
 public:
  static void SetText(Text* label, const std::string& text);
  // The label on `object`'s child at `childPath` ("a/b" walks down).
  static void SetText(GameObject* object, const char* childPath, const std::string& text);
  static void SetActive(GameObject* object, bool active);
  static void SetChildActive(GameObject* object, const char* childPath, bool active);
  // A two-button switch: the chosen button's picture full, the other faded.
  static void ShowSwitch(bool on, Button* whenOn, Button* whenOff);
};

}  // namespace rl
