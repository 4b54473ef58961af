#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// Sounds of the player in a fight: the heartbeat of low health, a rifle's bolt worked.
void QueueFeedbackSounds(JobQueue& queue);

}  // namespace rl::assetgen
