#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// Gunshots, hits, explosion, reload, UI click and the result jingles.
void QueueSoundEffects(JobQueue& queue);

}  // namespace rl::assetgen
