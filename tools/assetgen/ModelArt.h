#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// Every 3D model: blocks, the soldier and the first-person weapons, as .glb files.
void QueueModelArt(JobQueue& queue);

}  // namespace rl::assetgen
