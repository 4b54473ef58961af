#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// Footsteps on each floor, bullet strikes and ricochets, a grenade's bounce.
void QueueWorldSounds(JobQueue& queue);

}  // namespace rl::assetgen
