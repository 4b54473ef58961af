#pragma once

namespace rl {
class ComponentRegistry;
}

// The seeding, economy and play-time components, for scene files.
void RegisterStateComponents(rl::ComponentRegistry& registry);
