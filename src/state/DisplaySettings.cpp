#include "state/DisplaySettings.h"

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
