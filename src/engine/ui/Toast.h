#pragma once

// A short line over the screen ("+30", "No grenades") that fades after a
// moment. The component sits on an object that stays on screen; its label is
// shown while a line is up.
//
//   { "type": "Toast", "label": "HUD/Toast/Text", "showSeconds": 1.2 }
//   rl::Toast::Post("+30");   // on the toast enabled last that is on screen
//
// It counts in unscaled time, so a line posted on a frozen screen goes too.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {

class Text;

class Toast : public Behaviour<Toast> {
 public:
  static constexpr const char* kTypeName = "Toast";
  static constexpr float kFadeSeconds = 0.3f;

  Ref<Text> label;
  float showSeconds = 1.2f;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void Show(const std::string& line);
  // Shows `line` on the current toast; false when none is on screen.
  static bool Post(const std::string& line);
  static Toast* Current();

 private:
  void SetLabelShown(bool shown);

  float left_ = 0.0f;
  float labelAlpha_ = 1.0f;
  bool alphaKnown_ = false;
};

}  // namespace rl
