#pragma once

#include "engine/core/Assets.h"
#include "services/sound/AudioHandle.h"
#include "services/sound/Track.h"

namespace rl {

class SoundPackage;
class SoundWorld;

// How game code and the kits reach the current sound package. With no
// package running every call is harmless: plays return kInvalidTrackId and
// volumes read as 1 (said once in the log).
class SoundSystem {
 public:
  SoundSystem() = delete;

  static SoundPackage* Current();

  // The world every package hears placed sounds in (the kits set it once);
  // nullptr plays them unplaced.
  static void SetWorld(const SoundWorld* world);
  static const SoundWorld* World();

  static int PlayMusic(const AudioClipRef& clip, const TrackOptions& options, float currentMusicFadeOutSeconds);
  static int PlaySound(const AudioClipRef& clip, const TrackOptions& options);
  static int PlayUISound(const AudioClipRef& clip, float volume = 1.0f);
  static AudioHandle GetAudio(int id);
  static void Stop(int id);
  static void StopAllMusic();
  static void StopAllUISounds();

  // The global volumes, 0..1; a write is heard from the next frame on.
  static float GlobalMusicVolume();
  static void SetGlobalMusicVolume(float volume);
  static float GlobalSoundsVolume();
  static void SetGlobalSoundsVolume(float volume);
  static float GlobalUISoundsVolume();
  static void SetGlobalUISoundsVolume(float volume);

  // The player's loudness, 0..1, on top of the volumes: music, and sounds
  // with the interface's sounds.
  static float MusicLevel();
  static void SetMusicLevel(float level);
  static float SoundsLevel();
  static void SetSoundsLevel(float level);
};

}  // namespace rl
