#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// Sounds of the player's own body in a fight: the heartbeat of low health.
void QueueFeedbackSounds(JobQueue& queue);

}  // namespace rl::assetgen
