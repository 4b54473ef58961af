#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// The enemy soldier in its five poses, the explosive barrel and the explosion.
void QueueSoldierArt(JobQueue& queue);

}  // namespace rl::assetgen
