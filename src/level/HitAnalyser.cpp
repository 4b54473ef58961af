/*
 * Fills the popup's two texts and shows Obj, which every enable hides again until the next hit.
 */
#include "level/HitAnalyser.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

void HitAnalyser::Reflect(rl::FieldVisitor& v) {
  rl::RequiredField(v, "Obj", Obj);
  rl::Field(v, "hitPointName", hitPointName);
  rl::Field(v, "scoreValue", scoreValue);
}

void HitAnalyser::OnEnable() {
  DeactiveObj();
}

void HitAnalyser::OnSetHit(const std::string& HitPoint, int score) {
  rl::Widgets::SetText(hitPointName, HitPoint);
  rl::Widgets::SetText(scoreValue, std::to_string(score));
  ++hitsShown_;
  // Activated last, so a HitControler enabled with Obj already reads the new count.
  rl::Widgets::SetActive(Obj, true);
}

void HitAnalyser::DeactiveObj() {
  rl::Widgets::SetActive(Obj, false);
}
