#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"

namespace rl {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// A widget the pointer can press; tints its target graphic by state, fading
// over `colors.fadeDuration` of real time.
class Selectable : public Component {
 public:
  static constexpr const char* kTypeName = "Selectable";

  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  SelectionState CurrentState() const;
  Color StateColor(SelectionState state) const;
  // The tint drawn this frame.
  Color DisplayedTint() const { return displayed_; }
  Graphic* TargetGraphic() const;

  void OnEnable() override;
  void Update() override;

 protected:
  void ReflectSelectable(FieldVisitor& v);

 private:
  bool interactable_ = true;
  Color displayed_ = Color::White();
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeElapsed_ = 0.0f;
};

}  // namespace rl
