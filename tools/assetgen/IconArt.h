#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// The 96x96 icons.
void QueueIconArt(JobQueue& queue);

}  // namespace rl::assetgen
