/*
 * Makes the renderer's scene components known to the registry the caller passes in.
 */
#include "render/GfxRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "render/LevelView.h"
#include "render/SoldierDress.h"

void RegisterGfxComponents(rl::ComponentRegistry& registry) {
  registry.Register<rl::gfx::LevelView>();
  registry.Register<rl::gfx::SoldierDress>();
}
