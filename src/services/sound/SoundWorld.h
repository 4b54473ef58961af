#pragma once

#include <optional>

#include "services/sound/SoundPlace.h"

namespace rl {

// What the game tells the sound package about the world, asked every frame
// for each positional track. The sound package knows no map; the kits do.
class SoundWorld {
 public:
  virtual ~SoundWorld() = default;

  // Where the ears are now; nothing outside a level, and then positional
  // sounds play unplaced.
  virtual std::optional<Listener> ListenerNow() const = 0;
  // Walls between `from` and the listener at `to`, and the space around them.
  virtual Acoustics AcousticsOf(Vec3 from, Vec3 to) const = 0;
};

}  // namespace rl
