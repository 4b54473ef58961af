#pragma once

namespace rl {
class ComponentRegistry;
}

// The ads facade and the cross-promotion, for scene files.
void RegisterAdsComponents(rl::ComponentRegistry& registry);
