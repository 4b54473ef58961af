#pragma once

#include <string_view>

#include "services/sound/Track.h"

namespace rl {

// Where tracks are heard. The sound model decides what plays and how loud;
// an output only follows it. Levels are 0..1.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual std::string_view Name() const = 0;
  // A positional track starts with its spatial() mix already applied.
  virtual void Start(const Track& track, float level) = 0;
  virtual void SetLevel(int trackId, float level) = 0;
  // Where a positional track is heard from now; outputs without direction ignore it.
  virtual void SetSpatial(int /*trackId*/, const SpatialMix& /*mix*/) {}
  virtual void Stop(int trackId) = 0;
  virtual void StopAll() = 0;
};

}  // namespace rl
