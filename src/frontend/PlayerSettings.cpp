/*
 * Connects the settings widgets to the preference store. Each handler brings its input into range,
 * stores it, applies it where a live call exists, and ends in Refresh, which reads everything back
 * from the store. The widgets therefore show what was stored, not what was dragged, and the
 * component keeps no copy of a setting.
 */
#include "frontend/PlayerSettings.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "frontend/AudioClipFiles.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/SoundSystem.h"
#include "state/DisplaySettings.h"
#include "state/SettingKey.h"
#include "state/StaticKey.h"

namespace {

rl::PreferenceStore& Store() {
  return rl::PreferenceStore::Active();
}

void ClickSound() {
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) audio->PlayUIButtonSound();
}

// Limits first, then rounds: within 0 to 100, 47.6 gives 48 and 130 gives 100. NaN and both
// infinities give `hi`, so the store never receives a value that is not finite.
float WholeIn(float value, float lo, float hi) {
  if (!std::isfinite(value)) return hi;
  return std::round(value < lo ? lo : value > hi ? hi : value);
}

// The slider is moved without notifying, because its change handler calls Refresh, which would
// come back here. The cast drops the fraction, so fractional values should be rounded by the
// caller: 74.7 would otherwise read 74, not 75.
void ShowNumber(rl::Slider* slider, rl::Text* label, float value, const char* unit) {
  if (slider != nullptr) slider->SetValueWithoutNotify(value);
  rl::Widgets::SetText(label, std::to_string(static_cast<int>(value)) + unit);
}

}  // namespace

void PlayerSettings::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "soundLevel", soundLevel);
  rl::Field(v, "soundLevelText", soundLevelText);
  rl::Field(v, "musicLevel", musicLevel);
  rl::Field(v, "musicLevelText", musicLevelText);
  rl::Field(v, "fieldOfView", fieldOfView);
  rl::Field(v, "fieldOfViewText", fieldOfViewText);
  rl::Field(v, "uiScale", uiScale);
  rl::Field(v, "uiScaleText", uiScaleText);
  rl::Field(v, "fullScreenOn", fullScreenOn);
  rl::Field(v, "fullScreenOff", fullScreenOff);
  rl::Field(v, "vsyncOn", vsyncOn);
  rl::Field(v, "vsyncOff", vsyncOff);
  rl::Field(v, "invertYOn", invertYOn);
  rl::Field(v, "invertYOff", invertYOff);
}

// Values may have changed while the component was off, so they are read again each time it is
// enabled.
void PlayerSettings::OnEnable() {
  Refresh();
}

void PlayerSettings::Refresh() {
  ShowNumber(soundLevel, soundLevelText, SettingKey::Level(Store(), SettingKey::SoundLevel), "");
  ShowNumber(musicLevel, musicLevelText, SettingKey::Level(Store(), SettingKey::MusicLevel), "");
  ShowNumber(fieldOfView, fieldOfViewText, std::round(SettingKey::StoredFieldOfView(Store())), "\u00B0");
  ShowNumber(uiScale, uiScaleText, std::round(SettingKey::StoredUiScale(Store())), " %");
  const rl::Application::DisplayMode display = DisplaySettings::Stored(Store());
  rl::Widgets::ShowSwitch(display.fullScreen, fullScreenOn, fullScreenOff);
  rl::Widgets::ShowSwitch(display.vsync, vsyncOn, vsyncOff);
  rl::Widgets::ShowSwitch(StaticKey::GetFlag(Store(), SettingKey::InvertY, false), invertYOn, invertYOff);
}

void PlayerSettings::SoundLevelChanged(float level) {
  const float stored = WholeIn(level, 0.0f, 100.0f);
  Store().SetFloat(SettingKey::SoundLevel, stored);
  // The store keeps 0 to 100 while the sound system gets 0 to 1: a slider at 47.6 is stored as 48
  // and applied as 0.48.
  rl::SoundSystem::SetSoundsLevel(stored / 100.0f);
  Refresh();
}

void PlayerSettings::MusicLevelChanged(float level) {
  const float stored = WholeIn(level, 0.0f, 100.0f);
  Store().SetFloat(SettingKey::MusicLevel, stored);
  rl::SoundSystem::SetMusicLevel(stored / 100.0f);
  Refresh();
}

// Only stored here, like the interface scale below; no live call is made.
void PlayerSettings::FieldOfViewChanged(float degrees) {
  Store().SetFloat(SettingKey::FieldOfView, WholeIn(degrees, SettingKey::kMinFieldOfView, SettingKey::kMaxFieldOfView));
  Refresh();
}

void PlayerSettings::UiScaleChanged(float percent) {
  Store().SetFloat(SettingKey::UiScale, WholeIn(percent, SettingKey::kMinUiScale, SettingKey::kMaxUiScale));
  Refresh();
}

void PlayerSettings::SetFullScreen(bool on) {
  ClickSound();
  // Starts from the stored pair and changes one half, so the vsync choice survives. SetVSync does
  // the same for full screen.
  rl::Application::DisplayMode mode = DisplaySettings::Stored(Store());
  mode.fullScreen = on;
  DisplaySettings::Choose(Store(), mode);
  Refresh();
}

void PlayerSettings::SetVSync(bool on) {
  ClickSound();
  rl::Application::DisplayMode mode = DisplaySettings::Stored(Store());
  mode.vsync = on;
  DisplaySettings::Choose(Store(), mode);
  Refresh();
}

// Refresh reads this flag with false as its default, so a player who never chose sees it off.
void PlayerSettings::SetInvertY(bool on) {
  ClickSound();
  StaticKey::SetFlag(Store(), SettingKey::InvertY, on);
  Refresh();
}

void PlayerSettings::FullScreenOnClicked() {
  SetFullScreen(true);
}
void PlayerSettings::FullScreenOffClicked() {
  SetFullScreen(false);
}
void PlayerSettings::VSyncOnClicked() {
  SetVSync(true);
}
void PlayerSettings::VSyncOffClicked() {
  SetVSync(false);
}
void PlayerSettings::InvertYOnClicked() {
  SetInvertY(true);
}
void PlayerSettings::InvertYOffClicked() {
  SetInvertY(false);
}
