#pragma once

// Makes the squad kit's components known to scene files: Health, HitBox, Soldier,
// SoldierAnimation, and the model components its soldier is shown with.

namespace rl {
class ComponentRegistry;
}

void RegisterSquadKitComponents(rl::ComponentRegistry& registry);
