#pragma once

namespace rl {

// Sends the game's log lines to the system's log where stderr reaches nobody: Android's
// logcat, through SDL_Log. On the desktop the lines stay on stderr, where a terminal shows them.
class SystemLog {
 public:
  static void Install();
};

}  // namespace rl
