#pragma once

#include "ModelFile.h"

namespace rl::assetgen {

// Who the soldier is: the same bones, clips and dress parts, a silhouette of his own.
enum class SoldierKind {
  Rifleman,  // helmet or patrol cap, plate carrier
  Harbor,    // watch cap, rain collar, life-vest pouches
  Desert,    // scarf round the neck, wide-brimmed hat as the cap
  Summit,    // bulky parka with a fur hood ruff, pack with a bedroll
  Officer,   // beret as the cap, map case and binoculars, no pack
};

// The enemy soldier: skinned, 0.9 world units tall, facing +z, with his clips.
ModelDoc MakeSoldierModel(SoldierKind kind = SoldierKind::Rifleman);

}  // namespace rl::assetgen
