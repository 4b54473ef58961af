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

  // The player's UI scale: a canvas lays its children out on a reference canvas
  // 1/scale as large and draws it scale times larger, so corners stay corners
  // and everything on it grows or shrinks. The 3D view under it is not scaled.
  static constexpr float kMinScale = 0.8f;
  static constexpr float kMaxScale = 1.5f;
  static inline float scale = 1.0f;

  int sortOrder = 0;
  // The largest scale this canvas takes: a screen laid out edge to edge stops
  // growing where it would run off the screen.
  float scaleLimit = kMaxScale;
  // False for a canvas that keeps its size whatever the player chose (an ad network's own).
  bool scaled = true;

  // The scale this canvas draws at, from the player's one.
  float DrawnScale() const;

  void Reflect(FieldVisitor& v) override {
    Field(v, "sortOrder", sortOrder);
    Field(v, "scaleLimit", scaleLimit);
    Field(v, "scaled", scaled);
  }
};

}  // namespace rl
