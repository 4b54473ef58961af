#pragma once

namespace rl {

// Registers every component type and scenario command of the game, once.
void RegisterGame();

}  // namespace rl
