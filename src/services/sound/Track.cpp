/*
 * Runs the clock and fade of one track. FadeOut and Stop only change state, Advance moves time on,
 * and a finished track ignores further fades and time until its owner removes it.
 */
#include "services/sound/Track.h"

#include <algorithm>

#include "services/sound/SoundMath.h"

namespace rl {

Track::Track(int id, const AudioClip& clip, AudioCategory category, const TrackOptions& options)
    : id_(id),
      clip_(&clip),
      category_(category),
      volume_(ClampVolume(options.volume)),
      loop_(options.loop),
      persist_(options.persist),
      fadeOutSeconds_(ClampSeconds(options.fadeOutSeconds)),
      place_(options.place) {
  const float fadeIn = ClampSeconds(options.fadeInSeconds);
  // Without a fade-in the track stays Full, so AdvanceFade never divides by the zero fadeSeconds_.
  if (fadeIn > 0.0f) {
    fadeState_ = FadeState::FadingIn;
    fadeFactor_ = 0.0f;
    fadeSeconds_ = fadeIn;
  }
}

void Track::FadeOut(float seconds) {
  if (finished_) return;
  seconds = ClampSeconds(seconds);
  if (seconds <= 0.0f) {
    Stop();
    return;
  }
  // A second stop request may end a fade sooner, never later.
  if (fadeState_ == FadeState::FadingOut && seconds >= fadeSeconds_ - fadeElapsed_) return;
  fadeState_ = FadeState::FadingOut;
  // Starting from the present factor avoids a jump: stopped at 0.4 during a fade-in, the track
  // falls from 0.4, and is at 0.2 halfway.
  fadeFrom_ = fadeFactor_;
  fadeSeconds_ = seconds;
  fadeElapsed_ = 0.0f;
}

void Track::Advance(float seconds) {
  if (finished_) return;
  seconds = ClampSeconds(seconds);
  playedSeconds_ += seconds;
  // A one-shot ends with its clip even in the middle of a fade-out.
  if (!loop_ && playedSeconds_ >= clip_->lengthSeconds) {
    Stop();
    return;
  }
  AdvanceFade(seconds);
}

void Track::AdvanceFade(float seconds) {
  if (fadeState_ == FadeState::Full) return;
  fadeElapsed_ += seconds;
  const float progress = std::min(fadeElapsed_ / fadeSeconds_, 1.0f);
  if (fadeState_ == FadeState::FadingIn) {
    fadeFactor_ = progress;
    if (progress >= 1.0f) fadeState_ = FadeState::Full;
    return;
  }
  fadeFactor_ = fadeFrom_ * (1.0f - progress);
  if (progress >= 1.0f) Stop();
}

}  // namespace rl
