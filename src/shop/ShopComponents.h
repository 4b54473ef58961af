#pragma once

namespace rl {
class ComponentRegistry;
}

// The weapon shop, for scene files.
void RegisterShopComponents(rl::ComponentRegistry& registry);
