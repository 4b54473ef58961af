#pragma once

// A pop-up over a screen. The back key closes the topmost pop-up on screen
// before anything beneath hears it (its `onBack` runs and the press is taken);
// for its first `ignoreClicksSeconds` after it shows, clicks on its buttons are
// dropped, so a click meant for the screen beneath cannot land on it.
//
//   { "type": "PopUp", "ignoreClicksSeconds": 0.4,
//     "onBack": [{ "target": "CrossPromotion", "method": "CrossGamePromotion.CloseFGAd" }] }
//
// Topmost: on the highest canvas, then the one shown last. The event system
// asks it first at every input step.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace rl {

class PopUp : public Behaviour<PopUp> {
 public:
  static constexpr const char* kTypeName = "PopUp";

  ClickEvent onBack;
  float ignoreClicksSeconds = 0.0f;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Still within its first moments on screen.
  bool IgnoresClicks() const;
  int SortOrder() const;

  static PopUp* Topmost();
  // Runs the topmost pop-up's back action when the back key went down; true when one took it.
  static bool HandleBackKey();
  // Whether a click on `target` falls on a pop-up that is still ignoring clicks.
  static bool DropsClickOn(const GameObject& target);

 private:
  double shownAt_ = 0.0;
  long long shownOrder_ = 0;
};

}  // namespace rl
