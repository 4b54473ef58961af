#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// Story pictures and one picture per level.
void QueueScenePictures(JobQueue& queue);

}  // namespace rl::assetgen
