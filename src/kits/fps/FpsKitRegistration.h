#pragma once

// Makes the first-person kit's components known to scene files:
// GridMap, WeaponList, MouseLook, FpsPlayer, CharacterDamage, BodyPart,
// Billboard, FirstPersonView.

namespace rl {
class ComponentRegistry;
}

void RegisterFpsKitComponents(rl::ComponentRegistry& registry);
