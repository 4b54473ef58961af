#pragma once

#include <string>

#include "engine/core/Component.h"

// The first scene of the build: shows the splash art for a while, then
// hands over to the loading scene.
class Splash : public rl::Behaviour<Splash> {
 public:
  static constexpr const char* kTypeName = "Splash";

  float waitForSecond = 0.0f;

  void Start() override;
  void Reflect(rl::FieldVisitor& v) override { rl::Field(v, "waitForSecond", waitForSecond); }

  rl::Routine LoadScene(std::string sceneName);
};
