/*
 * Groups the state tints of a widget with a multiplier and a fade time, and offers them by name to
 * a field visitor.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace rl {

// Tints of a pressable widget's target graphic in each of its states.
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  // The one default that is not opaque: half alpha sets it apart from the pressed tint, whose
  // colour is the same.
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;

  void Reflect(FieldVisitor& v) {
    Field(v, "normalColor", normalColor);
    Field(v, "highlightedColor", highlightedColor);
    Field(v, "pressedColor", pressedColor);
    Field(v, "selectedColor", selectedColor);
    Field(v, "disabledColor", disabledColor);
    Field(v, "colorMultiplier", colorMultiplier);
    Field(v, "fadeDuration", fadeDuration);
  }
};

}  // namespace rl
