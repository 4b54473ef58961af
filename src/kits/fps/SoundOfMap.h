#pragma once

// What the level's map does to sound: walls muffle what is behind them (the
// same sight lines the soldiers see by), roofs and narrow streets echo, and
// the floor says what a footstep sounds like. The sound package asks through
// rl::SoundWorld; InstallSoundOfMap() hands it this one, once per run.

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "services/sound/SoundWorld.h"

namespace rl::fps {

class GridMap;

// "quay", "sand", "snow", "wood" or "metal" for the floor at `at`: wood under
// a roof, metal among steel (containers, pipes, a deck), snow in snowfall or
// on a white floor, sand on a sandy one, else the stone of a quay.
std::string FootstepSurface(const GridMap& map, Vec3 at);

// 0 in the open, up to 0.6 between tall walls a few metres apart, 1 under a roof.
float SpaceAt(const GridMap& map, Vec3 at);

// 0 when the soldiers' sight line is clear, 1 through a wall, 0.4 when the
// first thing in the way is low cover that sound passes over.
float OcclusionBetween(const GridMap& map, Vec3 from, Vec3 to);

class SoundOfMap final : public rl::SoundWorld {
 public:
  // The ears of the active player's camera; nothing outside a level.
  std::optional<Listener> ListenerNow() const override;
  // On the active map; open air without one.
  Acoustics AcousticsOf(Vec3 from, Vec3 to) const override;
};

// Makes the active map what every sound package hears placed sounds in.
void InstallSoundOfMap();

}  // namespace rl::fps
