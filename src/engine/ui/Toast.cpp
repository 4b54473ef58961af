/*
 * Keeps a list of enabled toasts and sends each posted line to the latest one that is active. Show
 * puts the line up and starts a countdown, which Update runs down, fading the label and then
 * hiding it. A line shown while another is up replaces it and restarts the countdown.
 */
#include "engine/ui/Toast.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Live.h"
#include "engine/ui/Text.h"

namespace rl {
namespace {

// Enabled toasts, the latest last.
std::vector<Live<Toast>>& Enabled() {
  static std::vector<Live<Toast>> toasts;
  return toasts;
}

}  // namespace

void Toast::Reflect(FieldVisitor& v) {
  Field(v, "label", label);
  Field(v, "showSeconds", showSeconds);
}

void Toast::OnEnable() {
  // Dropping its own old entry first keeps a toast in the list once and moves it to the end when
  // it is enabled again; dead entries go too.
  std::erase_if(Enabled(), [this](const Live<Toast>& t) { return !t.IsLive() || t.Get() == this; });
  Enabled().emplace_back(this);
}

void Toast::OnDisable() {
  std::erase_if(Enabled(), [this](const Live<Toast>& t) { return !t.IsLive() || t.Get() == this; });
  left_ = 0.0f;
  SetLabelShown(false);
}

void Toast::Start() {
  // A line posted before Start is still counting down and must stay visible.
  if (left_ <= 0.0f) SetLabelShown(false);
}

Toast* Toast::Current() {
  auto& toasts = Enabled();
  for (auto it = toasts.rbegin(); it != toasts.rend(); ++it) {
    Toast* toast = it->Get();
    if (toast != nullptr && toast->isActiveAndEnabled()) return toast;
  }
  return nullptr;
}

bool Toast::Post(const std::string& line) {
  Toast* toast = Current();
  if (toast == nullptr) return false;
  toast->Show(line);
  return true;
}

void Toast::Show(const std::string& line) {
  if (label == nullptr) return;
  // The label's own alpha is read once, before a fade has touched it; read later, a half-faded
  // value would become the new full strength.
  if (!alphaKnown_) {
    labelAlpha_ = label->color.a;
    alphaKnown_ = true;
  }
  label->text = line;
  label->color.a = labelAlpha_;
  // The floor keeps a line up briefly even when `showSeconds` is zero or negative.
  left_ = std::max(0.1f, showSeconds);
  SetLabelShown(true);
}

void Toast::Update() {
  if (left_ <= 0.0f || label == nullptr) return;
  left_ -= Engine::Get().unscaledDeltaTime();
  if (left_ <= 0.0f) {
    left_ = 0.0f;
    SetLabelShown(false);
    return;
  }
  // Fades out over its last moment rather than blinking off.
  label->color.a = labelAlpha_ * std::min(1.0f, left_ / kFadeSeconds);
}

void Toast::SetLabelShown(bool shown) {
  // A label on the toast's own object is not switched off, as that would make the toast inactive
  // and Current would pass over it.
  if (label != nullptr && label->gameObject() != nullptr && label->gameObject() != gameObject()) {
    label->gameObject()->SetActive(shown);
  }
}

}  // namespace rl
