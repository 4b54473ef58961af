#include "frontend/FrontendComponents.h"

#include "frontend/AudioClipFiles.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterFrontendComponents(rl::ComponentRegistry& registry) {
  registry.Register<AudioClipFiles>()
      .Action("PlayUIButtonSound", &AudioClipFiles::PlayUIButtonSound)
      .Action("PlayBackgroundMusic", &AudioClipFiles::PlayBackgroundMusic)
      .Action("PauseAllMusic", &AudioClipFiles::PauseAllMusic)
      .Action("ResumeAllMusic", &AudioClipFiles::ResumeAllMusic)
      .Action("SettingGlobalSoundAndMusicVolume", &AudioClipFiles::SettingGlobalSoundAndMusicVolume);
}
