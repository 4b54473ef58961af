#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// The menu and story music: loops of whole bars whose tails wrap round, so they repeat seamlessly.
void QueueMusicLoops(JobQueue& queue);

}  // namespace rl::assetgen
