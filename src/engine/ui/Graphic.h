#pragma once

#include "engine/core/Component.h"

namespace rl {

// Something drawn in a UI rectangle; `raycastTarget` graphics catch the pointer.
class Graphic : public Component {
 public:
  static constexpr const char* kTypeName = "Graphic";

  Color color = Color::White();
  bool raycastTarget = true;

 protected:
  void ReflectGraphic(FieldVisitor& v) {
    Field(v, "color", color);
    Field(v, "raycastTarget", raycastTarget);
  }
};

}  // namespace rl
