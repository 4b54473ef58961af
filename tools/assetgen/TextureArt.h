#pragma once

#include <string>

#include "Canvas.h"
#include "JobQueue.h"

namespace rl::assetgen {

// 64x64 wall, crate, floor and ceiling textures; every one tiles without a seam.
void QueueTextureArt(JobQueue& queue);
// One of them by its short name ("crate", "wall_concrete"), for models that wear it.
Canvas TextureCanvas(const std::string& name);

}  // namespace rl::assetgen
