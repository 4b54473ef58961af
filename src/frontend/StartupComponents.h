#pragma once

namespace rl {
class ComponentRegistry;
}

// The splash and loading scene components and the spinner, for scene files.
void RegisterStartupComponents(rl::ComponentRegistry& registry);
