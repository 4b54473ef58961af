#include "level/HitAnalyser.h"

#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

void HitAnalyser::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "Obj", Obj);
  rl::Field(v, "hitPointName", hitPointName);
  rl::Field(v, "scoreValue", scoreValue);
}

void HitAnalyser::Validate(std::vector<std::string>& problems) const {
  if (Obj == nullptr) problems.push_back("Obj: the popup object is required");
}

void HitAnalyser::OnEnable() {
  DeactiveObj();
}

void HitAnalyser::OnSetHit(const std::string& HitPoint, int score) {
  rl::Widgets::SetText(hitPointName, HitPoint);
  rl::Widgets::SetText(scoreValue, std::to_string(score));
  ++hitsShown_;
  rl::Widgets::SetActive(Obj, true);
}

void HitAnalyser::DeactiveObj() {
  rl::Widgets::SetActive(Obj, false);
}
