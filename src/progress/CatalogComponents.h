#pragma once

namespace rl {
class ComponentRegistry;
}

// The story and level catalog component, for scene files.
void RegisterCatalogComponents(rl::ComponentRegistry& registry);
