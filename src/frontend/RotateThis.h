#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns its object continuously about its own axes; `Angles` are degrees per
// second per unit of `SpeedOfRotation`.
class RotateThis : public rl::Behaviour<RotateThis> {
 public:
  static constexpr const char* kTypeName = "RotateThis";

  float SpeedOfRotation = 10.0f;
  rl::Vec3 Angles;

  void Update() override;
  void Reflect(rl::FieldVisitor& v) override {
    rl::Field(v, "SpeedOfRotation", SpeedOfRotation);
    rl::Field(v, "Angles", Angles);
  }
};
