#include "kits/fps/Weapon.h"

namespace rl::fps {

const char* FamilyName(WeaponFamily family) {
  const auto index = static_cast<std::size_t>(family);
  return index < std::size(EnumNames<WeaponFamily>::values) ? EnumNames<WeaponFamily>::values[index] : "rifle";
}

}  // namespace rl::fps
