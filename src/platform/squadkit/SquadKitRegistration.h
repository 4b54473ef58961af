#pragma once

// Makes the squad kit's components known to scene files: Health, HitBox, Soldier.

namespace rl {
class ComponentRegistry;
}

void RegisterSquadKitComponents(rl::ComponentRegistry& registry);
