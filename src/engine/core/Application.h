#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rl {

// Services of the running app: outgoing links, quitting, its identifier,
// whether it is in front, the window's display mode.
class Application {
 public:
  struct DisplayMode {
    bool fullScreen = false;
    bool vsync = true;
    bool operator==(const DisplayMode&) const = default;
  };

  // Hands an http or https address to the installed opener; anything else is
  // refused with a log line. With no opener (headless runs) the address is only
  // logged. Returns whether it went out.
  static bool OpenURL(std::string_view url);
  // True for addresses OpenURL accepts: http(s)://host... with no spaces or control characters.
  static bool IsOpenableUrl(std::string_view url);
  // Asks the frame loop to stop after this frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();

  // The app's package identifier (a setting), used to build its store page.
  static const std::string& identifier();
  static void SetIdentifier(std::string identifier);

  // The windowed game installs the system's opener; tests record the addresses instead.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);

  // The platform says the app went to the background (false) or came back:
  // in front means the window has the focus and is not minimised. The level
  // pauses and play time stands while it is not. The app's listener and every
  // added listener hear each change once.
  static void SetForeground(bool foreground);
  static bool foreground();
  static void SetForegroundListener(std::function<void(bool)> listener);
  static int AddForegroundListener(std::function<void(bool foreground)> listener);
  static void RemoveForegroundListener(int id);

  // Asks for full screen or a window, with or without vsync. The windowed
  // game installs the handler that changes the window; without one (headless)
  // the mode is only remembered.
  static void SetDisplayMode(DisplayMode mode);
  static DisplayMode displayMode();
  static void SetDisplayHandler(std::function<void(DisplayMode)> handler);
};

}  // namespace rl
