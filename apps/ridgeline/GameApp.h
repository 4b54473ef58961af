#pragma once

#include "apps/ridgeline/GameOptions.h"

namespace rl {

// Sets the game up (store, engine, scenes, window or off-screen picture) and
// runs it: the frame loop, or a scenario script. Returns the exit code.
int RunGame(GameOptions options);

}  // namespace rl
