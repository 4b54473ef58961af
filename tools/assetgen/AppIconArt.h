#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// The game's own icon (window, desktop menu, package) at 48 to 512 pixels.
void QueueAppIconArt(JobQueue& queue);

}  // namespace rl::assetgen
