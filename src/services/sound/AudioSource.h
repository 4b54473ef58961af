#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Uncopied.h"
#include "services/sound/AudioHandle.h"

namespace rl {

// A sound emitter on a scene object (a gun, an enemy). It plays its clip in
// the sounds category, one track at a time, and only while it is enabled:
// disabling it silences it, which is how the player's sounds are switched off.
class AudioSource : public Behaviour<AudioSource> {
 public:
  static constexpr const char* kTypeName = "AudioSource";

  AudioClipRef clip;
  float volume = 1.0f;
  bool playOnAwake = false;  // plays each time it is enabled
  bool loop = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(FieldVisitor& visitor) override;

  // Restarts the clip; does nothing while disabled or inactive.
  void Play();
  void Stop();
  bool isPlaying() const;
  int trackId() const { return trackId_; }

 private:
  Uncopied<int, kInvalidTrackId> trackId_;  // a copy plays its own track, not the original's
};

}  // namespace rl
