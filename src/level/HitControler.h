#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HitAnalyser;

// Sits on the popup itself and closes it a moment after it was shown; a fresh
// head shot while it is up starts the moment again.
class HitControler : public rl::Behaviour<HitControler> {
 public:
  static constexpr const char* kTypeName = "HitControler";

  rl::Ref<HitAnalyser> hitAna;
  // Scaled seconds the popup stays up; 0 or less leaves it up until closed.
  float showSeconds = 1.5f;

  void OnEnable() override;
  void Update() override;
  void Reflect(rl::FieldVisitor& v) override;

  void DeactiveObj();

 private:
  float shownFor_ = 0.0f;
  int hitsSeen_ = -1;
};
