#pragma once

#include "JobQueue.h"

namespace rl::assetgen {

// 64x64 wall, crate, floor and ceiling textures; every one tiles without a seam.
void QueueTextureArt(JobQueue& queue);

}  // namespace rl::assetgen
