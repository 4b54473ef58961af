/*
 * Registers the squad's component types one by one and then passes the same registry on for the
 * model components; a new squad component needs its own line here before scene files can name it.
 */
#include "kits/squad/SquadKitRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "kits/squad/AmmoDrop.h"
#include "kits/squad/Health.h"
#include "kits/squad/HitBox.h"
#include "kits/squad/Soldier.h"
#include "kits/squad/SoldierAnimation.h"
#include "kits/squad/SquadDifficulty.h"
#include "model/ModelRegistration.h"

void RegisterSquadKitComponents(rl::ComponentRegistry& registry) {
  registry.Register<rl::squad::Health>();
  registry.Register<rl::squad::HitBox>();
  registry.Register<rl::squad::Soldier>();
  registry.Register<rl::squad::SquadDifficulty>();
  registry.Register<rl::squad::AmmoDrop>();
  registry.Register<rl::squad::SoldierAnimation>();
  // The soldier is shown by an animated model.
  RegisterModelComponents(registry);
}
