#pragma once

#include <memory>

#include "engine/core/Live.h"

namespace rl {

class SoundPackage;
class Track;

// Track ids start at 1; a play call that plays nothing returns this.
inline constexpr int kInvalidTrackId = -1;

// A track by id, as the package handed it out. It never dangles: once the
// track has ended (or the package is gone) it still names the id but reads
// no track.
class AudioHandle {
 public:
  AudioHandle() = default;
  AudioHandle(const SoundPackage& package, int id);

  int id() const { return id_; }
  // True for an id that the package really handed out, while the package lives.
  bool IsValid() const;
  // The running track, or nullptr once it has ended.
  const Track* track() const;
  bool IsPlaying() const { return track() != nullptr; }
  // What is heard right now, 0..1.
  float AudibleLevel() const;

 private:
  const SoundPackage* package_ = nullptr;
  std::shared_ptr<const LifeToken> token_;
  int id_ = kInvalidTrackId;
};

}  // namespace rl
