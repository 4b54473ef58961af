#pragma once

#include "engine/core/Component.h"

namespace rl {

// Root of a UI tree laid out in the reference resolution. Canvases draw in
// order of `sortOrder` (ties in tree order); higher ones draw on top and get
// the pointer first.
class Canvas : public Behaviour<Canvas> {
 public:
  static constexpr const char* kTypeName = "Canvas";
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  int sortOrder = 0;

  void Reflect(FieldVisitor& v) override { Field(v, "sortOrder", sortOrder); }
};

}  // namespace rl
