#pragma once

namespace rl {
class ComponentRegistry;
}

// Registers the renderer's scene components (the level view).
void RegisterGfxComponents(rl::ComponentRegistry& registry);
