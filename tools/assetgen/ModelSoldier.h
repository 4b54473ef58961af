#pragma once

#include "ModelFile.h"

namespace rl::assetgen {

// The enemy soldier: skinned, 0.9 world units tall, facing +z, with his clips.
ModelDoc MakeSoldierModel();

}  // namespace rl::assetgen
