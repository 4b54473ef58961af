#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {
class Text;
}

// The head-shot popup: a child object that shows the struck body part and the points.
class HitAnalyser : public rl::Behaviour<HitAnalyser> {
 public:
  static constexpr const char* kTypeName = "HitAnalyser";

  rl::Ref<rl::GameObject> Obj;
  rl::Ref<rl::Text> hitPointName;
  rl::Ref<rl::Text> scoreValue;

  void OnEnable() override;
  void Reflect(rl::FieldVisitor& v) override;

  void OnSetHit(const std::string& HitPoint, int score);
  void DeactiveObj();

  // Grows with every OnSetHit, so a closer can tell a fresh hit from the one it timed.
  int hitsShown() const { return hitsShown_; }

 private:
  int hitsShown_ = 0;
};
