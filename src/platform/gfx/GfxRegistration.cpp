/*
 * Adds LevelView and SoldierDress to the given registry, each by its own Register call.
 */
#include "platform/gfx/GfxRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/gfx/LevelView.h"
#include "platform/gfx/SoldierDress.h"

void RegisterGfxComponents(rl::ComponentRegistry& registry) {
  registry.Register<rl::gfx::LevelView>();
  registry.Register<rl::gfx::SoldierDress>();
}
