#pragma once

namespace rl {
class ComponentRegistry;
}

// The story and level catalog, the story and level screen and the quests, for scene files.
void RegisterProgressComponents(rl::ComponentRegistry& registry);
