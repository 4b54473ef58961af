#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rl {

// Services of the running app: outgoing links, quitting, its identifier.
class Application {
 public:
  // Opens an http or https address with the desktop's opener, without a
  // shell; anything else is refused with a log line. Returns whether it went out.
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

  // In front: the window has the focus and is not minimised. The level pauses
  // and play time stands while it is not; listeners hear every change.
  static bool IsForeground();
  static void SetForeground(bool foreground);
  static int AddForegroundListener(std::function<void(bool foreground)> listener);
  static void RemoveForegroundListener(int id);

  // Replaces the desktop opener (tests record the addresses instead).
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  static const std::string& lastOpenedUrl();
};

}  // namespace rl
