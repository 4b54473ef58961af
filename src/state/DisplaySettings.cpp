/*
 * Ties the stored display choices to the window and the canvases. Choose stores both flags and
 * then requests the mode; ToggleFullScreen goes through it, starting from the mode the application
 * reports rather than the stored one. ApplyUiScale remembers the last stored value it looked at,
 * which lets it run every frame without repeating its log line.
 */
#include "state/DisplaySettings.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

#include "services/prefs/PreferenceStore.h"
#include "state/SettingKey.h"
#include "state/StaticKey.h"

rl::Application::DisplayMode DisplaySettings::Stored(const rl::PreferenceStore& store) {
  rl::Application::DisplayMode mode;
  mode.fullScreen = StaticKey::GetFlag(store, SettingKey::FullScreen, false);
  mode.vsync = StaticKey::GetFlag(store, SettingKey::VSync, true);
  return mode;
}

void DisplaySettings::Choose(rl::PreferenceStore& store, rl::Application::DisplayMode mode) {
  StaticKey::SetFlag(store, SettingKey::FullScreen, mode.fullScreen);
  StaticKey::SetFlag(store, SettingKey::VSync, mode.vsync);
  rl::Application::SetDisplayMode(mode);
}

void DisplaySettings::ToggleFullScreen(rl::PreferenceStore& store) {
  rl::Application::DisplayMode mode = rl::Application::displayMode();
  mode.fullScreen = !mode.fullScreen;
  Choose(store, mode);
}

void DisplaySettings::ApplyUiScale(const rl::PreferenceStore& store) {
  const float stored = store.GetFloat(SettingKey::UiScale, SettingKey::kDefaultUiScale);
  const float percent = SettingKey::StoredUiScale(store);
  // Percent to factor: a stored 200 is cut to 150 and gives 1.5, while a NaN falls back to 100 and
  // gives 1.
  rl::Canvas::scale = percent / 100.0f;
  // Told when the stored value changes; a NaN counts as the same as the last NaN, so it is told once too.
  static float seen = SettingKey::kDefaultUiScale;
  if (stored == seen || (std::isnan(stored) && std::isnan(seen))) return;
  seen = stored;
  // An in-range value comes back from StoredUiScale unchanged, so equality means there is nothing
  // to report. It has still been put in seen, so a bad value that returns after a good one is
  // logged again.
  if (stored == percent) return;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%g", static_cast<double>(stored));
  rl::Log::Write("stored " + std::string(SettingKey::UiScale) + " " + shown + " is " +
                 (std::isnan(stored) ? "not a number" : "out of range") + "; using " +
                 std::to_string(static_cast<int>(percent)) + " %");
}
