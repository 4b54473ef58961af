#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Live.h"
#include "services/sound/AudioCategory.h"
#include "services/sound/AudioHandle.h"
#include "services/sound/AudioOutput.h"
#include "services/sound/ClipLibrary.h"
#include "services/sound/SoundWorld.h"
#include "services/sound/Track.h"

namespace rl {

class Engine;

// The sound model: which tracks play, how far their fades are, and the global
// volumes. An output (the mixer, or silence) follows it. What a track is heard
// at, every frame, is its own volume times its fade times its category's
// volume times its category's level times the master volume. The volumes are
// what the game switches on and off (and pausing silences); the levels are
// the player's loudness settings, left alone by those switches.
//
// A sound track with a place (TrackOptions::place) is a sound of the world:
// every frame the package asks the SoundWorld where the ears are and what
// stands between, and the output pans, muffles and echoes it accordingly.
// Music, the interface and the player's own sounds have no place and stay
// plain stereo. Without a world (menus, tests) placed sounds play unplaced.
//
// The newest package is the current one (see SoundSystem), as with the engine.
class SoundPackage {
 public:
  explicit SoundPackage(std::unique_ptr<AudioOutput> output);
  SoundPackage(const SoundPackage&) = delete;
  SoundPackage& operator=(const SoundPackage&) = delete;
  ~SoundPackage();

  static SoundPackage* Current();

  // Advances the model at every frame's input step in unscaled time, so fades
  // go on while the game is paused, and drops the scene's tracks at each load.
  // Once per engine; the hooks do nothing after the package is gone.
  void Install(Engine& engine);

  ClipLibrary& clips() { return clips_; }
  const AudioOutput& output() const { return *output_; }

  // Every other music track stops first, fading out over
  // `currentMusicFadeOutSeconds`. Each play returns the new track's id, or
  // kInvalidTrackId when the clip cannot be played (said once in the log).
  int PlayMusic(const AudioClipRef& clip, const TrackOptions& options, float currentMusicFadeOutSeconds);
  int PlaySound(const AudioClipRef& clip, const TrackOptions& options);
  int PlayUISound(const AudioClipRef& clip, float volume = 1.0f);
  AudioHandle GetAudio(int id) const;

  // Stops one track at once.
  void Stop(int id);
  // Each music track fades out over its own fade-out time.
  void StopAllMusic();
  void StopAllUISounds();
  // What a scene load does: every track that does not persist stops at once.
  void DropSceneTracks();
  void Advance(float unscaledSeconds);

  float CategoryVolume(AudioCategory category) const;
  void SetCategoryVolume(AudioCategory category, float volume);
  void SetMasterVolume(float volume);
  float CategoryLevel(AudioCategory category) const;
  void SetCategoryLevel(AudioCategory category, float level);

  // The world positional tracks are heard in; until set, SoundSystem's world.
  void SetWorld(const SoundWorld* world) { world_ = world; }
  const SoundWorld* world() const;

  // Inspection. Track pointers stay good until that track ends.
  const Track* FindTrack(int id) const;
  std::vector<const Track*> PlayingTracks(AudioCategory category) const;
  float AudibleLevel(const Track& track) const;
  float AudibleLevel(int id) const;

  std::shared_ptr<const LifeToken> LifeTokenOf() const { return token_; }

 private:
  // nullptr for a clip with no name or no playable file.
  const AudioClip* Playable(const AudioClipRef& clip);
  int Start(const AudioClip& clip, AudioCategory category, const TrackOptions& options);
  void StopWhere(bool (*matches)(const Track&));
  void RemoveFinished();
  // Refreshes the mix of a placed track for the ears as they are now.
  void Place(Track& track, const std::optional<Listener>& listener) const;

  static SoundPackage* current_;
  std::unique_ptr<AudioOutput> output_;
  ClipLibrary clips_;
  std::map<int, Track> tracks_;  // by id, so in starting order
  std::array<float, 3> categoryVolumes_{1.0f, 1.0f, 1.0f};
  std::array<float, 3> categoryLevels_{1.0f, 1.0f, 1.0f};
  float masterVolume_ = 1.0f;
  int nextId_ = 1;
  const SoundWorld* world_ = nullptr;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace rl
