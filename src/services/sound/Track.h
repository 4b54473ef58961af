#pragma once

#include <optional>
#include <string>

#include "services/sound/AudioCategory.h"
#include "services/sound/AudioClip.h"
#include "services/sound/SoundPlace.h"

namespace rl {

enum class FadeState { FadingIn, Full, FadingOut };

struct TrackOptions {
  float volume = 1.0f;
  bool loop = false;
  bool persist = false;  // survives scene loads
  float fadeInSeconds = 0.0f;
  float fadeOutSeconds = 0.0f;  // used when the track is stopped with its own fade
  std::optional<SoundPlace> place =
      std::nullopt;  // a sound of the world; none plays as it is (music, the player's own)
};

// One playing instance of a clip. Time here is real time: fades and one-shot
// endings go on while the game is paused.
class Track {
 public:
  Track(int id, const AudioClip& clip, AudioCategory category, const TrackOptions& options);

  int id() const { return id_; }
  const AudioClip& clip() const { return *clip_; }
  const std::string& clipName() const { return clip_->name; }
  AudioCategory category() const { return category_; }
  float volume() const { return volume_; }
  bool loop() const { return loop_; }
  bool persist() const { return persist_; }
  float fadeOutSeconds() const { return fadeOutSeconds_; }
  FadeState fadeState() const { return fadeState_; }
  bool finished() const { return finished_; }
  // Own volume times the fade, before the global volumes.
  float fadedVolume() const { return volume_ * fadeFactor_; }
  const std::optional<SoundPlace>& place() const { return place_; }
  // How the package mixes it this frame; plain stereo for a track without a place.
  const SpatialMix& spatial() const { return spatial_; }
  void SetSpatial(const SpatialMix& mix) { spatial_ = mix; }

  // Fades from the present level to silence over `seconds`, then finishes; 0 stops at once.
  // A fade already under way is only ever shortened.
  void FadeOut(float seconds);
  void FadeOutOverOwnTime() { FadeOut(fadeOutSeconds_); }
  void Stop() { finished_ = true; }
  void Advance(float seconds);

 private:
  void AdvanceFade(float seconds);

  int id_;
  const AudioClip* clip_;
  AudioCategory category_;
  float volume_;
  bool loop_;
  bool persist_;
  float fadeOutSeconds_;
  FadeState fadeState_ = FadeState::Full;
  float fadeFactor_ = 1.0f;
  float fadeFrom_ = 1.0f;
  float fadeSeconds_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  float playedSeconds_ = 0.0f;
  bool finished_ = false;
  std::optional<SoundPlace> place_;
  SpatialMix spatial_;
};

}  // namespace rl
