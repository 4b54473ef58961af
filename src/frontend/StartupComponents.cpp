/*
 * Adds three behaviour types to the registry the caller passes in, keeping no state itself.
 */
#include "frontend/StartupComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "frontend/Loading.h"
#include "frontend/RotateThis.h"
#include "frontend/Splash.h"

void RegisterStartupComponents(rl::ComponentRegistry& registry) {
  registry.Register<Splash>();
  registry.Register<Loading>();
  registry.Register<RotateThis>();
}
