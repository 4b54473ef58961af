#pragma once

namespace rl {
class ComponentRegistry;
}

// The level controller and the head-shot popup, for scene files.
void RegisterLevelComponents(rl::ComponentRegistry& registry);
