/*
 * Looks the track up again on each call and checks the package's life token first, so the raw
 * package pointer is not followed once the token reads dead.
 */
#include "services/sound/AudioHandle.h"

#include "services/sound/SoundPackage.h"

namespace rl {

AudioHandle::AudioHandle(const SoundPackage& package, int id)
    : package_(&package), token_(package.LifeTokenOf()), id_(id) {}

bool AudioHandle::IsValid() const {
  return token_ != nullptr && token_->alive && id_ != kInvalidTrackId;
}

const Track* AudioHandle::track() const {
  return IsValid() ? package_->FindTrack(id_) : nullptr;
}

float AudioHandle::AudibleLevel() const {
  const Track* playing = track();
  return playing != nullptr ? package_->AudibleLevel(*playing) : 0.0f;
}

}  // namespace rl
