#pragma once

namespace rl {
class ComponentRegistry;
}

// The front end's component types and their button and slider handlers, for scene files.
void RegisterFrontendComponents(rl::ComponentRegistry& registry);
