#pragma once

#include "GunModel.h"

namespace rl::assetgen {

constexpr int kShopGuns = 12;
// The look of shop gun `index` (0..11): two pistols, two SMGs, three rifles, two shotguns, three snipers.
GunLook ShopGun(int index);

}  // namespace rl::assetgen
