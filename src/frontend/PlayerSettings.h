#pragma once

// The settings beside the game's own on the settings screen: how loud music
// and sounds are while switched on, field of view, full screen, vsync,
// inverted mouse look, the UI scale, and the way to the Controls screen. Each choice is
// stored at once and shown again whenever the screen opens.
//
//   { "type": "PlayerSettings", "musicLevel": ".../MusicLevel/Slider", "musicLevelText": ".../MusicLevel/Value",
//     "fullScreenOn": ".../FullScreen/On", "fullScreenOff": ".../FullScreen/Off", ... }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {
class Button;
class Slider;
class Text;
}  // namespace rl

class PlayerSettings : public rl::Behaviour<PlayerSettings> {
 public:
  static constexpr const char* kTypeName = "PlayerSettings";

  rl::Ref<rl::Slider> soundLevel;
  rl::Ref<rl::Text> soundLevelText;
  rl::Ref<rl::Slider> musicLevel;
  rl::Ref<rl::Text> musicLevelText;
  rl::Ref<rl::Slider> fieldOfView;
  rl::Ref<rl::Text> fieldOfViewText;
  rl::Ref<rl::Slider> uiScale;
  rl::Ref<rl::Text> uiScaleText;
  rl::Ref<rl::Button> fullScreenOn;
  rl::Ref<rl::Button> fullScreenOff;
  rl::Ref<rl::Button> vsyncOn;
  rl::Ref<rl::Button> vsyncOff;
  rl::Ref<rl::Button> invertYOn;
  rl::Ref<rl::Button> invertYOff;

  void OnEnable() override;
  void Reflect(rl::FieldVisitor& v) override;

  // Slider handlers (no click sound, like the aim slider).
  void SoundLevelChanged(float level);
  void MusicLevelChanged(float level);
  void FieldOfViewChanged(float degrees);
  // Percent; the canvases take it on the next frame.
  void UiScaleChanged(float percent);
  // Button handlers.
  void FullScreenOnClicked();
  void FullScreenOffClicked();
  void VSyncOnClicked();
  void VSyncOffClicked();
  void InvertYOnClicked();
  void InvertYOffClicked();

  void Refresh();

 private:
  void SetFullScreen(bool on);
  void SetVSync(bool on);
  void SetInvertY(bool on);
};
