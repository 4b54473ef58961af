/*
 * Turns the event system's view of a widget into a tint that eases from colour to colour. Update
 * works out the wanted colour, restarts the fade when the goal changes, then blends by elapsed
 * real time. OnEnable seeds the fade, and a derived class with its own Update has to call this
 * one, as Slider does.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace rl {
namespace {

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The first match wins: a widget that is not interactable stays Disabled under the pointer, and a
// press outranks hovering and selection.
SelectionState Selectable::CurrentState() const {
  if (!interactable_) return SelectionState::Disabled;
  if (EventSystem::IsPressed(this)) return SelectionState::Pressed;
  if (EventSystem::IsHovered(this)) return SelectionState::Highlighted;
  if (EventSystem::currentSelectedGameObject() == gameObject()) return SelectionState::Selected;
  return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const {
  Color c = colors.normalColor;
  switch (state) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  return c.Times(colors.colorMultiplier);
}

Graphic* Selectable::TargetGraphic() const {
  if (targetGraphic != nullptr) return targetGraphic;
  return gameObject() != nullptr ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::OnEnable() {
  // Starts on the settled colour with the fade already spent, so a widget does not fade in from
  // white.
  displayed_ = fadeFrom_ = fadeTo_ = StateColor(CurrentState());
  fadeElapsed_ = colors.fadeDuration;
}

void Selectable::Update() {
  const Color target = StateColor(CurrentState());
  // Colours are compared, not states, so two states with equal colours restart nothing, while an
  // edit to `colors` starts a fade.
  if (!(target == fadeTo_)) {
    // Leaving from the tint on show avoids a jump when the state changes halfway through a fade.
    fadeFrom_ = displayed_;
    fadeTo_ = target;
    fadeElapsed_ = 0.0f;
  }
  fadeElapsed_ += Engine::Get().unscaledDeltaTime();
  // A duration of zero goes straight to the goal instead of dividing by it; 0.05 s into a 0.2 s
  // fade gives 0.25.
  const float t = colors.fadeDuration <= 0.0f ? 1.0f : Clamp01(fadeElapsed_ / colors.fadeDuration);
  displayed_ = Lerp(fadeFrom_, fadeTo_, t);
}

void Selectable::ReflectSelectable(FieldVisitor& v) {
  Field(v, "interactable", interactable_);
  Field(v, "colors", colors);
  Field(v, "targetGraphic", targetGraphic);
}

}  // namespace rl
