#pragma once

namespace rl::fps {

// "touch down ID X Y|PATH", "touch move ID X Y|PATH", "touch up ID", "touch tap PATH":
// fingers for scenario scripts, in canvas pixels or at the middle of an object.
void RegisterTouchScenarioCommands();

}  // namespace rl::fps
