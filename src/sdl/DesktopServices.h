#pragma once

#include <string>

namespace rl {

// What the operating system offers the app, through SDL so that a phone build
// gets its own answers: where the binary lives, where saves go, links.
class DesktopServices {
 public:
  // The folder of the running binary, with a trailing '/'; empty when unknown.
  static std::string ExecutableFolder();
  // The user's save folder for the game (created when missing), with a trailing
  // '/'; on Linux $XDG_DATA_HOME/ridgeline/ or ~/.local/share/ridgeline/.
  static std::string UserDataFolder();
  // Hands the address to the system's browser; no child process is left to reap.
  static bool OpenUrl(const std::string& url);
  // A message box for a player who started the game from the desktop and never sees its
  // error output; waits until it is closed. Does nothing where no box can be shown.
  static void ShowError(const std::string& title, const std::string& text);
};

}  // namespace rl
