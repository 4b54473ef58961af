#pragma once

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Live.h"
#include "services/sound/AudioHandle.h"

// The game's one way to music and the button click, and the place where the
// stored sound settings become the sound package's global volumes.
// Long-lived: one for the whole run.
class AudioClipFiles : public rl::Behaviour<AudioClipFiles> {
 public:
  static constexpr const char* kTypeName = "AudioClipFiles";
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr float kBackgroundMusicVolume = 0.6f;

  static inline rl::Live<AudioClipFiles> instance;

  // Set by the level, cleared by the loading scene; tells the menu to restart its music.
  bool commingFromGame = false;

  rl::AudioClipRef uiButtonClickAudioClip;
  rl::AudioClipRef backgroundMusicAudioClip;
  // One per story, by story index.
  std::vector<rl::AudioClipRef> storyMusicAudioClip;

  int uiButtonSoundFileId = rl::kInvalidTrackId;
  rl::AudioHandle uiButtonSoundFileAudio;
  int bankgroundMusicFileId = rl::kInvalidTrackId;
  rl::AudioHandle bankgroundMusicFileAudio;
  std::vector<int> storyMusicFileId;
  std::vector<rl::AudioHandle> storyMusicFileAudio;

  void Awake() override;
  void Start() override;
  void Reflect(rl::FieldVisitor& v) override;

  void PlayUIButtonSound();
  void PlayBackgroundMusic();
  void PlayStoryMusic(int storyIndex);
  void PauseAllMusic();
  void ResumeAllMusic();
  void SettingGlobalSoundAndMusicVolume();

 private:
  void RegisterClips();
};
