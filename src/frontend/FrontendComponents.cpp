/*
 * Makes the sound, key-binding and settings components known to the registry, so that scene files
 * can create them and wire buttons and sliders to their methods by name. An Action entry names a
 * method without arguments; a ValueAction entry names one that takes a float, as a slider
 * supplies.
 */
#include "frontend/FrontendComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "frontend/AudioClipFiles.h"
#include "frontend/ControlsScreen.h"
#include "frontend/PlayerSettings.h"

void RegisterFrontendComponents(rl::ComponentRegistry& registry) {
  registry.Register<AudioClipFiles>()
      .Action("PlayUIButtonSound", &AudioClipFiles::PlayUIButtonSound)
      .Action("PlayBackgroundMusic", &AudioClipFiles::PlayBackgroundMusic)
      .Action("PauseAllMusic", &AudioClipFiles::PauseAllMusic)
      .Action("ResumeAllMusic", &AudioClipFiles::ResumeAllMusic)
      .Action("SettingGlobalSoundAndMusicVolume", &AudioClipFiles::SettingGlobalSoundAndMusicVolume);
  // Choose has no entry, because it needs a row's index, which neither kind of entry supplies.
  registry.Register<ControlsScreen>()
      .Action("Open", &ControlsScreen::Open)
      .Action("Close", &ControlsScreen::Close)
      .Action("ResetToDefaults", &ControlsScreen::ResetToDefaults)
      .ValueAction("PadLookChanged", &ControlsScreen::PadLookChanged)
      .Action("PadInvertOnClicked", &ControlsScreen::PadInvertOnClicked)
      .Action("PadInvertOffClicked", &ControlsScreen::PadInvertOffClicked);
  // The sliders are value actions. Each On/Off pair is two handlers that set a state instead of
  // toggling it, so a second click on the same button leaves the same choice.
  registry.Register<PlayerSettings>()
      .ValueAction("SoundLevelChanged", &PlayerSettings::SoundLevelChanged)
      .ValueAction("MusicLevelChanged", &PlayerSettings::MusicLevelChanged)
      .ValueAction("FieldOfViewChanged", &PlayerSettings::FieldOfViewChanged)
      .ValueAction("UiScaleChanged", &PlayerSettings::UiScaleChanged)
      .Action("FullScreenOnClicked", &PlayerSettings::FullScreenOnClicked)
      .Action("FullScreenOffClicked", &PlayerSettings::FullScreenOffClicked)
      .Action("VSyncOnClicked", &PlayerSettings::VSyncOnClicked)
      .Action("VSyncOffClicked", &PlayerSettings::VSyncOffClicked)
      .Action("InvertYOnClicked", &PlayerSettings::InvertYOnClicked)
      .Action("InvertYOffClicked", &PlayerSettings::InvertYOffClicked);
}
