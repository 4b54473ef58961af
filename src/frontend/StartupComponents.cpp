/*
 * Register is a template over the component type, so the complete class definitions are included
 * here.
 */
#include "frontend/StartupComponents.h"

#include "frontend/Loading.h"
#include "frontend/RotateThis.h"
#include "frontend/Splash.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterStartupComponents(rl::ComponentRegistry& registry) {
  registry.Register<Splash>();
  registry.Register<Loading>();
  registry.Register<RotateThis>();
}
