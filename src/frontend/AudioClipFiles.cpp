#include "frontend/AudioClipFiles.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LongLived.h"
#include "engine/core/Reflect.h"
#include "engine/ui/ClickSound.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/SoundSystem.h"
#include "state/SettingKey.h"
#include "state/StaticKey.h"

namespace {

// Music is looped and fades in and out over the same time everywhere.
rl::TrackOptions MusicOptions(float volume, bool persist) {
  return rl::TrackOptions{.volume = volume,
                          .loop = true,
                          .persist = persist,
                          .fadeInSeconds = AudioClipFiles::kFadeSeconds,
                          .fadeOutSeconds = AudioClipFiles::kFadeSeconds};
}

float StoredVolume(std::string_view key) {
  return rl::PreferenceStore::Active().GetFloat(key, 1.0f);
}

}  // namespace

void AudioClipFiles::Awake() {
  if (!rl::KeepFirstInstance(instance, *this)) return;
  rl::ClickSound::Set(*this, [this] { PlayUIButtonSound(); });
}

void AudioClipFiles::Start() {
  if (instance.Get() != this) return;  // a newcomer on its way out
  SettingGlobalSoundAndMusicVolume();
  RegisterClips();
}

// Plays every clip once at volume 0 so that all of them are known to the
// sound package before anything needs to be heard.
void AudioClipFiles::RegisterClips() {
  storyMusicFileId.assign(storyMusicAudioClip.size(), rl::kInvalidTrackId);
  storyMusicFileAudio.assign(storyMusicAudioClip.size(), rl::AudioHandle());

  uiButtonSoundFileId = rl::SoundSystem::PlayUISound(uiButtonClickAudioClip, 0.0f);
  uiButtonSoundFileAudio = rl::SoundSystem::GetAudio(uiButtonSoundFileId);

  bankgroundMusicFileId = rl::SoundSystem::PlayMusic(backgroundMusicAudioClip, MusicOptions(0.0f, true), kFadeSeconds);
  bankgroundMusicFileAudio = rl::SoundSystem::GetAudio(bankgroundMusicFileId);

  for (std::size_t i = 0; i < storyMusicAudioClip.size(); ++i) {
    storyMusicFileId[i] = rl::SoundSystem::PlayMusic(storyMusicAudioClip[i], MusicOptions(0.0f, false), kFadeSeconds);
    storyMusicFileAudio[i] = rl::SoundSystem::GetAudio(storyMusicFileId[i]);
  }
}

void AudioClipFiles::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "uiButtonClickAudioClip", uiButtonClickAudioClip);
  rl::Field(v, "backgroundMusicAudioClip", backgroundMusicAudioClip);
  rl::Field(v, "storyMusicAudioClip", storyMusicAudioClip);
}

void AudioClipFiles::PlayUIButtonSound() {
  rl::SoundSystem::StopAllUISounds();  // a click still sounding gives way to the new one
  uiButtonSoundFileId = rl::SoundSystem::PlayUISound(uiButtonClickAudioClip, 1.0f);
}

void AudioClipFiles::PlayBackgroundMusic() {
  rl::SoundSystem::StopAllMusic();
  bankgroundMusicFileId =
      rl::SoundSystem::PlayMusic(backgroundMusicAudioClip, MusicOptions(kBackgroundMusicVolume, true), kFadeSeconds);
}

void AudioClipFiles::PlayStoryMusic(int storyIndex) {
  if (storyIndex < 0 || storyIndex >= static_cast<int>(storyMusicAudioClip.size())) {
    rl::Log::Write("AudioClipFiles: no music for story " + std::to_string(storyIndex) + " (" +
                   std::to_string(storyMusicAudioClip.size()) + " story clips)");
    return;
  }
  rl::SoundSystem::StopAllMusic();
  const int id = rl::SoundSystem::PlayMusic(storyMusicAudioClip[storyIndex], MusicOptions(1.0f, false), kFadeSeconds);
  // The id list is made at registration; a call before it still keeps its id.
  if (storyMusicFileId.size() != storyMusicAudioClip.size()) {
    storyMusicFileId.resize(storyMusicAudioClip.size(), rl::kInvalidTrackId);
  }
  storyMusicFileId[storyIndex] = id;
}

void AudioClipFiles::PauseAllMusic() {
  rl::SoundSystem::SetGlobalMusicVolume(0.0f);
}

// Back to the stored music volume, not to full: music switched off stays off.
void AudioClipFiles::ResumeAllMusic() {
  rl::SoundSystem::SetGlobalMusicVolume(StoredVolume(StaticKey::GlobalMusicVolume));
  // The player's loudness rides on top; the on/off volumes above keep their 1 and 0.
  rl::SoundSystem::SetMusicLevel(SettingKey::Level(rl::PreferenceStore::Active(), SettingKey::MusicLevel) / 100.0f);
  rl::SoundSystem::SetSoundsLevel(SettingKey::Level(rl::PreferenceStore::Active(), SettingKey::SoundLevel) / 100.0f);
}

void AudioClipFiles::SettingGlobalSoundAndMusicVolume() {
  rl::SoundSystem::SetGlobalSoundsVolume(StoredVolume(StaticKey::GlobalSoundsVolume));
  rl::SoundSystem::SetGlobalUISoundsVolume(StoredVolume(StaticKey::GlobalUISoundsVolume));
  rl::SoundSystem::SetGlobalMusicVolume(StoredVolume(StaticKey::GlobalMusicVolume));
  // The player's loudness rides on top; the on/off volumes above keep their 1 and 0.
  rl::SoundSystem::SetMusicLevel(SettingKey::Level(rl::PreferenceStore::Active(), SettingKey::MusicLevel) / 100.0f);
  rl::SoundSystem::SetSoundsLevel(SettingKey::Level(rl::PreferenceStore::Active(), SettingKey::SoundLevel) / 100.0f);
}
