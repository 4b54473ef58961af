#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// Pictures and icons of the promoted games, and the simulated ad network's creatives.
void QueuePromoArt(JobQueue& queue);

}  // namespace rl::assetgen
