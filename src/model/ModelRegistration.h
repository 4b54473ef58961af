/*
 * Declares the model registration call, needing only a forward-declared registry.
 */
#pragma once

namespace rl {
class ComponentRegistry;
}

void RegisterModelComponents(rl::ComponentRegistry& registry);
