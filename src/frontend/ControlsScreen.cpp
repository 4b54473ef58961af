/*
 * Lists the actions with their keys and lets the player rebind them, along with the pad's look
 * settings. Choose starts waiting for a key, Update polls for it, Bind stores it, and Refresh
 * redraws everything from the bindings and the store. `waiting_` holds the awaited action's index,
 * or -1 for none. The event system's keys are suspended during the wait, so each way out of it
 * goes through StopWaiting, which undoes both. Handlers change the state first and call Refresh
 * last.
 */
#include "frontend/ControlsScreen.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Texts.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rows.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "frontend/AudioClipFiles.h"
#include "services/prefs/PreferenceStore.h"
#include "state/ControlBindings.h"
#include "state/SettingKey.h"
#include "state/StaticKey.h"

namespace {

constexpr const char* kWaitingLabel = "...";
constexpr rl::Color kNoticeColor{1.0f, 0.82f, 0.4f, 1.0f};  // amber, like the HUD's warnings

void ClickSound() {
  // Without an AudioClipFiles instance the screen works on in silence.
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) audio->PlayUIButtonSound();
}

rl::PreferenceStore& Store() {
  return rl::PreferenceStore::Active();
}

}  // namespace

void ControlsScreen::Reflect(rl::FieldVisitor& v) {
  rl::RequiredField(v, "screen", screen);
  rl::RequiredField(v, "rowTemplate", rowTemplate);
  rl::RequiredField(v, "rows", rows);
  rl::Field(v, "prompt", prompt);
  rl::Field(v, "rowsPerColumn", rowsPerColumn);
  rl::Field(v, "cellStep", cellStep);
  rl::Field(v, "padLook", padLook);
  rl::Field(v, "padInvertOn", padInvertOn);
  rl::Field(v, "padInvertOff", padInvertOff);
}

void ControlsScreen::Awake() {
  // The first screen keeps the slot for as long as it lives; a later one does not replace it.
  if (instance.Get() == nullptr) instance = this;
  // Kept before Refresh can turn the prompt amber, so that the usual colour can be restored.
  if (prompt != nullptr) promptColor_ = prompt->color;
  MakeRows();
  rl::Widgets::SetActive(screen, false);
}

void ControlsScreen::MakeRows() {
  if (rowTemplate == nullptr || rows == nullptr) return;
  for (int i = 0; i < rl::kActionCount; ++i) {
    rl::GameObject* row = rl::Rows::MakeRow(*rowTemplate, rows, i);
    if (row == nullptr) continue;
    // A setting below 1 means a single column, which also keeps the divisions below from dividing
    // by zero.
    const int perColumn = rowsPerColumn < 1 ? rl::kActionCount : rowsPerColumn;
    const int column = i / perColumn;  // whole columns to the left
    const int line = i % perColumn;
    row->rect.position =
        row->rect.position + rl::Vec2{static_cast<float>(column) * cellStep.x, static_cast<float>(line) * cellStep.y};
    rl::Widgets::SetText(row, "Label", rl::Bindings::Label(static_cast<rl::Action>(i)));
    if (rl::GameObject* key = row->FindChild("Key")) {
      // The index is captured by value, so each button keeps its own action; `this` is captured as
      // a pointer, so the component has to outlive the buttons' clicks.
      if (auto* button = key->GetComponent<rl::Button>()) button->onClick.AddListener([this, i] { Choose(i); });
    }
    rowObjects_.push_back(row);
  }
}

bool ControlsScreen::IsOpen() const {
  return screen != nullptr && screen->activeInHierarchy();
}

bool ControlsScreen::HasBackKey() {
  const ControlsScreen* self = instance.Get();
  if (self == nullptr) return false;
  // The frame of closing still counts, so that other code asking in the same frame does not act on
  // the Escape press that closed this screen.
  return self->IsOpen() || self->closedFrame_ == rl::Time::frameCount();
}

void ControlsScreen::Open() {
  ClickSound();
  // Clears a wait or a notice left from before, so the screen opens with its idle prompt.
  StopWaiting();
  rl::Widgets::SetActive(screen, true);
  Refresh();
}

void ControlsScreen::Close() {
  ClickSound();
  StopWaiting();
  closedFrame_ = rl::Time::frameCount();
  rl::Widgets::SetActive(screen, false);
}

void ControlsScreen::ResetToDefaults() {
  ClickSound();
  StopWaiting();
  ControlBindings::ResetToDefaults(Store());
  Store().SetFloat(SettingKey::PadLookSensitivity, SettingKey::kDefaultPadSensitivity);
  StaticKey::SetFlag(Store(), SettingKey::PadInvertY, false);
  Refresh();
}

void ControlsScreen::PadLookChanged(float sensitivity) {
  // NaN and infinity are dropped here and do not reach the store.
  if (!std::isfinite(sensitivity)) return;
  Store().SetFloat(SettingKey::PadLookSensitivity, sensitivity);
  Refresh();
}

void ControlsScreen::PadInvertOnClicked() {
  ClickSound();
  // Each of the two buttons sets a fixed value and does not toggle, so pressing the chosen one
  // again changes nothing.
  StaticKey::SetFlag(Store(), SettingKey::PadInvertY, true);
  Refresh();
}

void ControlsScreen::PadInvertOffClicked() {
  ClickSound();
  StaticKey::SetFlag(Store(), SettingKey::PadInvertY, false);
  Refresh();
}

void ControlsScreen::Choose(int index) {
  // The release of the button that was just bound is no new choice.
  if (boundByMouse_) {
    // Binding the left button over a row takes effect on the press; the release then clicks that
    // row and arrives here. The flag swallows one such click and is spent.
    boundByMouse_ = false;
    return;
  }
  if (index < 0 || index >= rl::kActionCount) return;
  ClickSound();
  waiting_ = index;
  rl::EventSystem::SetKeysSuspended(true);
  // Remembered so that Update can skip the rest of this frame.
  chosenFrame_ = rl::Time::frameCount();
  Refresh();
}

// A key another action held swaps over; the line above the rows says so, or
// the player would find that action on a key he never chose.
void ControlsScreen::Bind(int binding) {
  // Copied first, because StopWaiting resets `waiting_` to -1.
  const auto action = static_cast<rl::Action>(waiting_);
  // The present holder has to be found before the bind, since afterwards it no longer has this
  // key.
  int moved = -1;
  for (int i = 0; i < rl::kActionCount; ++i) {
    if (i != waiting_ && rl::Bindings::Get(static_cast<rl::Action>(i)) == binding) moved = i;
  }
  // Comes before the notice is written, as StopWaiting clears it.
  StopWaiting();
  ControlBindings::Bind(rl::PreferenceStore::Active(), action, binding);
  notice_.clear();
  if (moved >= 0) {
    const auto other = static_cast<rl::Action>(moved);
    // Read after the bind, so the key named is the one the other action received: if action 2 on Q
    // takes E from action 5, the line says that action 5 is now Q.
    notice_ = rl::Texts::Format(
        "controls.moved", "{action} is now {key}",
        {{"action", rl::Bindings::Label(other)}, {"key", rl::BindingLabel(rl::Bindings::Get(other))}});
  }
  Refresh();
}

void ControlsScreen::Update() {
  if (!IsOpen()) return;
  // If the pointer left the row before the release, no click comes to use up the flag, and the
  // next real one would be lost. The frame of the release itself is spared, because the click may
  // still be on its way.
  if (boundByMouse_ && !rl::Input::GetMouseButton(0) && !rl::Input::GetMouseButtonUp(0)) boundByMouse_ = false;
  const bool back = rl::Input::GetKeyDown(rl::KeyCode::Escape);
  if (!waiting()) {
    if (back) Close();
    return;
  }
  // Escape is handled before the bindings are polled, so it ends the wait without being bound;
  // closing the screen takes a second press.
  if (back) {
    StopWaiting();
    Refresh();
    return;
  }
  // The press that chose the row may still count as new in this frame and would be bound at once.
  if (rl::Time::frameCount() == chosenFrame_) return;
  const int binding = rl::Bindings::PressedThisFrame();
  if (binding == rl::kNoBinding) return;
  // Only the left button needs this, and it is noted before Bind, while the button is still down.
  boundByMouse_ = binding == rl::MouseBinding(0);
  Bind(binding);
}

void ControlsScreen::OnDisable() {
  // Going away in the middle of a wait would otherwise leave the keys suspended for the rest of
  // the interface.
  StopWaiting();
}

// While a key is awaited every key is for the binding, none moves the selection.
void ControlsScreen::StopWaiting() {
  waiting_ = -1;
  notice_.clear();
  rl::EventSystem::SetKeysSuspended(false);
}

void ControlsScreen::Refresh() {
  for (int i = 0; i < static_cast<int>(rowObjects_.size()); ++i) {
    const std::string label =
        i == waiting_ ? kWaitingLabel : rl::BindingLabel(rl::Bindings::Get(static_cast<rl::Action>(i)));
    rl::Widgets::SetText(rowObjects_[i], "Key/Label", label);
  }
  // Set without notifying: a listener such as PadLookChanged would write the value back to the
  // store and call Refresh again.
  if (padLook != nullptr) padLook->SetValueWithoutNotify(SettingKey::StoredPadSensitivity(Store()));
  const bool inverted = StaticKey::GetFlag(Store(), SettingKey::PadInvertY, false);
  rl::Widgets::ShowSwitch(inverted, padInvertOn, padInvertOff);
  // A wait takes precedence over a notice, and a notice over the idle hint.
  if (waiting()) {
    rl::Widgets::SetText(
        prompt, rl::Texts::Format("controls.waiting", "Press a key or mouse button for {action} (Escape: keep it)",
                                  {{"action", rl::Bindings::Label(static_cast<rl::Action>(waiting_))}}));
  } else if (notice_.empty()) {
    rl::Widgets::SetText(
        prompt, rl::Texts::Get("controls.idle", "Click an action, then press the key or mouse button for it."));
  } else {
    rl::Widgets::SetText(prompt, notice_);
  }
  if (prompt != nullptr) prompt->color = notice_.empty() ? promptColor_ : kNoticeColor;
}
