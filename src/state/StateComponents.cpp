/*
 * Makes four of this folder's component types known to the registry it is given; UpdateUI is not
 * among them.
 */
#include "state/StateComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "state/CreatePlayerPrefab.h"
#include "state/GameEconomy.h"
#include "state/GamePlayTime.h"
#include "state/GameScore.h"

void RegisterStateComponents(rl::ComponentRegistry& registry) {
  registry.Register<CreatePlayerPrefab>();
  registry.Register<GameEconomy>();
  registry.Register<GamePlayTime>();
  registry.Register<GameScore>();
}
