/*
 * Ties one track id to the component's enabled state: enabling may start the clip, disabling or
 * destroying stops it, and each stop forgets the id.
 */
#include "services/sound/AudioSource.h"

#include "engine/core/Reflect.h"
#include "services/sound/SoundSystem.h"

namespace rl {

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

void AudioSource::Reflect(FieldVisitor& visitor) {
  Field(visitor, "clip", clip);
  Field(visitor, "volume", volume);
  Field(visitor, "playOnAwake", playOnAwake);
  Field(visitor, "loop", loop);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !clip.IsSet()) return;
  // The old track goes first: the id is overwritten below, and without it that track could no
  // longer be stopped.
  Stop();
  trackId_ = SoundSystem::PlaySound(clip, TrackOptions{.volume = volume, .loop = loop});
}

void AudioSource::Stop() {
  if (trackId_ == kInvalidTrackId) return;
  SoundSystem::Stop(trackId_);
  trackId_ = kInvalidTrackId;
}

bool AudioSource::isPlaying() const {
  return trackId_ != kInvalidTrackId && SoundSystem::GetAudio(trackId_).IsPlaying();
}

}  // namespace rl
