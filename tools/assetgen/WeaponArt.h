#pragma once

#include "GunModel.h"
#include "JobQueue.h"

namespace rl::assetgen {

constexpr int kShopGuns = 12;
// The look of shop gun `index` (0..11): two pistols, two SMGs, three rifles, two shotguns, three snipers.
GunLook ShopGun(int index);

// The shop pictures.
void QueueWeaponArt(JobQueue& queue);

}  // namespace rl::assetgen
