#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// Weapons in hand, muzzle flash, scope, crosshair, hit marker and the pain overlay.
void QueueFirstPersonArt(JobQueue& queue);

}  // namespace rl::assetgen
