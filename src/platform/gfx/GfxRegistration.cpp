#include "platform/gfx/GfxRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/gfx/LevelView.h"

void RegisterGfxComponents(rl::ComponentRegistry& registry) {
  registry.Register<rl::gfx::LevelView>();
}
