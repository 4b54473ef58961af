/*
 * Times the popup: enabling or a changed hit count restarts the clock, and Update closes it at
 * showSeconds.
 */
#include "level/HitControler.h"

#include "engine/core/Engine.h"
#include "level/HitAnalyser.h"

void HitControler::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "hitAna", hitAna);
  rl::Field(v, "showSeconds", showSeconds);
}

void HitControler::OnEnable() {
  shownFor_ = 0.0f;
  hitsSeen_ = hitAna != nullptr ? hitAna->hitsShown() : -1;
}

void HitControler::Update() {
  if (hitAna == nullptr || showSeconds <= 0.0f) return;
  if (hitAna->hitsShown() != hitsSeen_) {
    hitsSeen_ = hitAna->hitsShown();
    shownFor_ = 0.0f;
  }
  // The frame that notices a hit counts too: at 0.5 seconds a frame, 1.5 seconds end on the third.
  shownFor_ += rl::Time::deltaTime();
  if (shownFor_ >= showSeconds) DeactiveObj();
}

void HitControler::DeactiveObj() {
  if (hitAna != nullptr) hitAna->DeactiveObj();
}
