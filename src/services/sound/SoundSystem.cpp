/*
 * Forwards static calls to the current package, looked up anew on every call so that no pointer to
 * a destroyed one is kept. Plays, handles, volumes and levels go through Package(), which logs
 * when none is running; the stop calls ask SoundPackage::Current() directly and stay quiet. The
 * world pointer is held here, outside any package, so it can be set before one exists and stays
 * when one is replaced.
 */
#include "services/sound/SoundSystem.h"

#include "engine/core/Log.h"
#include "services/sound/SoundPackage.h"

namespace rl {
namespace {

// The current package, or nullptr after one log line for the whole run.
SoundPackage* Package() {
  SoundPackage* package = SoundPackage::Current();
  static bool told = false;
  if (package == nullptr && !told) {
    told = true;
    Log::Write("sound: no sound package is running; nothing will be heard");
  }
  return package;
}

// Returned by reference so that SetWorld can assign to it. The world is not owned: it must outlive
// its use here or be reset to nullptr, since a package without a world of its own reads it every
// frame.
const SoundWorld*& TheWorld() {
  static const SoundWorld* world = nullptr;
  return world;
}

// The fallback of 1 equals the volume a new package starts with.
float VolumeOf(AudioCategory category) {
  const SoundPackage* package = Package();
  return package != nullptr ? package->CategoryVolume(category) : 1.0f;
}

// Without a package the value is dropped, not kept for the next one.
void SetVolumeOf(AudioCategory category, float volume) {
  if (SoundPackage* package = Package()) package->SetCategoryVolume(category, volume);
}

}  // namespace

// Stopping needs no package, so it never logs: shutdown may stop sources after the package is gone.
SoundPackage* SoundSystem::Current() {
  return SoundPackage::Current();
}

void SoundSystem::SetWorld(const SoundWorld* world) {
  TheWorld() = world;
}

const SoundWorld* SoundSystem::World() {
  return TheWorld();
}

int SoundSystem::PlayMusic(const AudioClipRef& clip, const TrackOptions& options, float currentMusicFadeOutSeconds) {
  SoundPackage* package = Package();
  return package != nullptr ? package->PlayMusic(clip, options, currentMusicFadeOutSeconds) : kInvalidTrackId;
}

int SoundSystem::PlaySound(const AudioClipRef& clip, const TrackOptions& options) {
  SoundPackage* package = Package();
  return package != nullptr ? package->PlaySound(clip, options) : kInvalidTrackId;
}

int SoundSystem::PlayUISound(const AudioClipRef& clip, float volume) {
  SoundPackage* package = Package();
  return package != nullptr ? package->PlayUISound(clip, volume) : kInvalidTrackId;
}

AudioHandle SoundSystem::GetAudio(int id) {
  const SoundPackage* package = Package();
  return package != nullptr ? package->GetAudio(id) : AudioHandle();
}

void SoundSystem::Stop(int id) {
  if (SoundPackage* package = SoundPackage::Current()) package->Stop(id);
}

void SoundSystem::StopAllMusic() {
  if (SoundPackage* package = SoundPackage::Current()) package->StopAllMusic();
}

void SoundSystem::StopAllUISounds() {
  if (SoundPackage* package = SoundPackage::Current()) package->StopAllUISounds();
}

float SoundSystem::GlobalMusicVolume() {
  return VolumeOf(AudioCategory::Music);
}
void SoundSystem::SetGlobalMusicVolume(float volume) {
  SetVolumeOf(AudioCategory::Music, volume);
}
float SoundSystem::GlobalSoundsVolume() {
  return VolumeOf(AudioCategory::Sound);
}
void SoundSystem::SetGlobalSoundsVolume(float volume) {
  SetVolumeOf(AudioCategory::Sound, volume);
}
float SoundSystem::GlobalUISoundsVolume() {
  return VolumeOf(AudioCategory::UISound);
}
void SoundSystem::SetGlobalUISoundsVolume(float volume) {
  SetVolumeOf(AudioCategory::UISound, volume);
}

// Kept apart from the global volume: with the level at 0.5, switching the volume to 0 and back to
// 1 returns the music to 0.5 without the level being touched.
float SoundSystem::MusicLevel() {
  const SoundPackage* package = Package();
  return package != nullptr ? package->CategoryLevel(AudioCategory::Music) : 1.0f;
}
void SoundSystem::SetMusicLevel(float level) {
  if (SoundPackage* package = Package()) package->SetCategoryLevel(AudioCategory::Music, level);
}
// Reads the Sound category alone; it speaks for interface sounds too because SetSoundsLevel writes
// both. A level set directly on the package can make the two differ.
float SoundSystem::SoundsLevel() {
  const SoundPackage* package = Package();
  return package != nullptr ? package->CategoryLevel(AudioCategory::Sound) : 1.0f;
}
void SoundSystem::SetSoundsLevel(float level) {
  if (SoundPackage* package = Package()) {
    package->SetCategoryLevel(AudioCategory::Sound, level);
    package->SetCategoryLevel(AudioCategory::UISound, level);
  }
}

}  // namespace rl
