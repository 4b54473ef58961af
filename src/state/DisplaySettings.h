#pragma once

// Full screen or window, vsync and the UI scale, as the player chose them last:
// read at start-up, written when the settings screen or F11 changes them.

#include "engine/core/Application.h"

namespace rl {
class PreferenceStore;
}

struct DisplaySettings {
  DisplaySettings() = delete;

  static rl::Application::DisplayMode Stored(const rl::PreferenceStore& store);
  // Stores the mode and asks the window for it.
  static void Choose(rl::PreferenceStore& store, rl::Application::DisplayMode mode);
  // F11: the other of full screen and window, remembered.
  static void ToggleFullScreen(rl::PreferenceStore& store);
  // Hands the stored UI scale to the canvases (every frame, so a change shows on
  // the next). A stored value out of range or not a number is used clamped, and
  // the log says so once for each such value.
  static void ApplyUiScale(const rl::PreferenceStore& store);
};
