/*
 * Adds the view's two component types to the registry the caller passes in.
 */
#include "view/ViewRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "view/LevelView.h"
#include "view/SoldierDress.h"

void RegisterViewComponents(rl::ComponentRegistry& registry) {
  registry.Register<rl::view::LevelView>();
  registry.Register<rl::view::SoldierDress>();
}
