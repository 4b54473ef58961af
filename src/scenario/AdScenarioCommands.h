#pragma once

// Scenario command of the simulated ad network:
//
//   ad finish        the rewarded video on screen plays to its end
//   ad skip          the rewarded video on screen is skipped
//   ad close         the interstitial on screen is closed
//   ad ready on|off  interstitials and videos always (or never) available
//
// The ad's callback runs in the frame the command steps.

namespace rl::ads {
void RegisterAdScenarioCommands();
}  // namespace rl::ads

// The app calls it by this name.
void RegisterAdScenarioCommands();
