#pragma once

#include <string>
#include <string_view>

namespace rl {
class PreferenceStore;
}

// Keys of the player's control, volume and display settings, beside the
// game's own keys in StaticKey (whose values these never change).
struct SettingKey {
  SettingKey() = delete;

  // Flag, default off: moving the mouse up looks down.
  static constexpr std::string_view InvertY = "InvertY";
  // Floats 0 to 100, default 100: how loud music and sounds are while switched on.
  static constexpr std::string_view MusicLevel = "MusicLevel";
  static constexpr std::string_view SoundLevel = "SoundLevel";
  // Float, 60 to 100 degrees (horizontal), default 75.
  static constexpr std::string_view FieldOfView = "FieldOfView";
  // Flags: full screen default off, vsync default on.
  static constexpr std::string_view FullScreen = "FullScreen";
  static constexpr std::string_view VSync = "VSync";
  // The controller's look: float 0.1 to 0.9 like "AIMSensitivity" (default 0.5), and a flag.
  static constexpr std::string_view PadLookSensitivity = "PadLookSensitivity";
  static constexpr std::string_view PadInvertY = "PadInvertY";
  // Float, percent 80 to 150, default 100: how large menus and the HUD draw.
  static constexpr std::string_view UiScale = "UiScale";
  // "Bind" + action id ("BindFire"): int, the key or button of that action.
  static constexpr std::string_view BindPrefix = "Bind";

  static constexpr float kDefaultLevel = 100.0f;
  static constexpr float kDefaultPadSensitivity = 0.5f;
  static constexpr float kDefaultFieldOfView = 75.0f;
  static constexpr float kMinFieldOfView = 60.0f;
  static constexpr float kMaxFieldOfView = 100.0f;
  static constexpr float kDefaultUiScale = 100.0f;
  static constexpr float kMinUiScale = 80.0f;
  static constexpr float kMaxUiScale = 150.0f;

  static std::string Binding(std::string_view actionId);
  // A stored level read back in range; a damaged value reads as full.
  static float Level(const rl::PreferenceStore& store, std::string_view key);
  static float StoredFieldOfView(const rl::PreferenceStore& store);
  static float StoredPadSensitivity(const rl::PreferenceStore& store);
  static float StoredUiScale(const rl::PreferenceStore& store);
};
