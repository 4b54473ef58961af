#pragma once

namespace rl {
class ComponentRegistry;
}

// The seeding, economy, play-time and score-screen components, for scene files.
void RegisterStateComponents(rl::ComponentRegistry& registry);
