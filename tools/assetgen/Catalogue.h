#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// Every picture and sound the game uses, as jobs; the slow ones first so threads finish together.
void QueueCatalogue(JobQueue& queue);

}  // namespace rl::assetgen
