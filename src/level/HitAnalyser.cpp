#include "level/HitAnalyser.h"

#include "platform/ui/Text.h"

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
  if (hitPointName != nullptr) hitPointName->text = HitPoint;
  if (scoreValue != nullptr) scoreValue->text = std::to_string(score);
  ++hitsShown_;
  if (Obj != nullptr) Obj->SetActive(true);
}

void HitAnalyser::DeactiveObj() {
  if (Obj != nullptr) Obj->SetActive(false);
}
