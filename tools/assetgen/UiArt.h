#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// Panels, buttons, bars, spinner, backdrops and the splash.
void QueueUiArt(JobQueue& queue);

}  // namespace rl::assetgen
