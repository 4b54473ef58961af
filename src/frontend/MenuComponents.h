#pragma once

namespace rl {
class ComponentRegistry;
}

// The menu scene's components and their button and slider handlers, for scene files.
void RegisterMenuComponents(rl::ComponentRegistry& registry);
