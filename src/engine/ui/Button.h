#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace rl {

// A pressable button: a press and release of the pointer over it runs its
// authored click listeners, then the ones added at run time.
class Button : public Behaviour<Button, Selectable> {
 public:
  static constexpr const char* kTypeName = "Button";

  ClickEvent onClick;

  void Reflect(FieldVisitor& v) override {
    ReflectSelectable(v);
    Field(v, "onClick", onClick);
  }
};

}  // namespace rl
