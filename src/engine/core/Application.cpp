/*
 * Holds the app-wide state behind the Application calls in one function-local static, which the
 * static methods share. A link must pass a check of its form before it reaches the installed
 * opener. Changes of foreground and display mode are stored first and then passed to the installed
 * callbacks, so a callback that asks for the current value sees the new one.
 */
#include "engine/core/Application.h"

#include <cctype>
#include <map>

#include "engine/core/Log.h"

namespace rl {
namespace {

struct AppState {
  bool quit = false;
  std::string identifier = "com.ridgeline.game";
  std::function<bool(const std::string&)> opener;
  bool foreground = true;
  std::function<void(bool)> foregroundListener;  // the app's own
  int nextListenerId = 1;
  std::map<int, std::function<void(bool)>> foregroundListeners;
  Application::DisplayMode display;
  std::function<void(Application::DisplayMode)> displayHandler;
};

// Built on first use, so a call made during another file's static initialisation finds it ready.
AppState& State() {
  static AppState state;
  return state;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool Application::IsOpenableUrl(std::string_view url) {
  std::string_view rest;
  if (StartsWith(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWith(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
  for (char c : url) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and count
    // as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool Application::OpenURL(std::string_view url) {
  const std::string address(url);
  if (!IsOpenableUrl(url)) {
    Log::Write("Refused to open a link that is not an http or https address: " + address);
    return false;
  }
  if (State().opener) return State().opener(address);
  // Scripted and headless runs have no browser to hand it to; the log shows where it would go.
  Log::Write("Link not opened (no desktop in this run): " + address);
  return false;
}

void Application::Quit() {
  State().quit = true;
}
bool Application::quitRequested() {
  return State().quit;
}
void Application::ResetQuit() {
  State().quit = false;
}
const std::string& Application::identifier() {
  return State().identifier;
}
void Application::SetIdentifier(std::string identifier) {
  State().identifier = std::move(identifier);
}
// Ids count up from 1 and are not handed out again, so removing with an old id does nothing.
int Application::AddForegroundListener(std::function<void(bool foreground)> listener) {
  const int id = State().nextListenerId++;
  State().foregroundListeners[id] = std::move(listener);
  return id;
}

void Application::RemoveForegroundListener(int id) {
  State().foregroundListeners.erase(id);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
  State().opener = std::move(opener);
}
void Application::SetForeground(bool foreground) {
  // A repeated report of the same state ends here, so listeners hear changes only.
  if (foreground == State().foreground) return;
  State().foreground = foreground;
  if (State().foregroundListener) State().foregroundListener(foreground);
  // A copy: a listener may remove itself (or another) while hearing the change.
  const auto listeners = State().foregroundListeners;
  for (const auto& [id, listener] : listeners) {
    // The copy still holds listeners removed during this loop, so the id is looked up again. One
    // added during the loop first hears the next change.
    if (State().foregroundListeners.count(id) != 0) listener(foreground);
  }
}
bool Application::foreground() {
  return State().foreground;
}
void Application::SetForegroundListener(std::function<void(bool)> listener) {
  State().foregroundListener = std::move(listener);
}

void Application::SetDisplayMode(DisplayMode mode) {
  State().display = mode;
  // Called even when the mode equals the stored one.
  if (State().displayHandler) State().displayHandler(mode);
}

Application::DisplayMode Application::displayMode() {
  return State().display;
}

void Application::SetDisplayHandler(std::function<void(DisplayMode)> handler) {
  State().displayHandler = std::move(handler);
}

}  // namespace rl
