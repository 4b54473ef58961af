#pragma once

namespace rl {
class ComponentRegistry;
}

// Registers the world view's scene components (the level view, soldiers' dress).
void RegisterViewComponents(rl::ComponentRegistry& registry);
