/*
 * Registers the squad kit's component types, then passes the same registry on for the model
 * components. One call therefore covers both the soldier and the ModelAnimator and ModelRenderer
 * that SoldierAnimation looks up on its own object.
 */
#include "platform/squadkit/SquadKitRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/model/ModelRegistration.h"
#include "platform/squadkit/AmmoDrop.h"
#include "platform/squadkit/Health.h"
#include "platform/squadkit/HitBox.h"
#include "platform/squadkit/Soldier.h"
#include "platform/squadkit/SoldierAnimation.h"
#include "platform/squadkit/SquadDifficulty.h"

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
