#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// What the HUD tells the player in a fight: the arc toward whoever hit him,
// the low-health vignette, and the mini-map's marks.
void QueueHudFeedbackArt(JobQueue& queue);

}  // namespace rl::assetgen
