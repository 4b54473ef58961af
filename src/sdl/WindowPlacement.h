#pragma once

// Where the window was and how large, remembered between runs.
//
//   WindowPlacement stored = WindowPlacement::Read(getInt);        // from the preference store
//   std::string why;
//   auto placement = WindowPlacement::Fit(stored, displays, why);  // empty: use the defaults (why says so)
//   ...
//   placement.Write(setInt);                                       // when the window settles, and at close
//
// The store's own values are never trusted: a size out of range or a window
// that lands on no display still plugged in gives the default window and one
// log line, never a window the player cannot reach.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

struct WindowPlacement {
  static constexpr int kMinSize = 16;
  static constexpr int kMaxSize = 16384;
  // Ints in the preference store; a width of 0 (never stored) means no placement yet.
  static constexpr std::string_view kXKey = "WindowX";
  static constexpr std::string_view kYKey = "WindowY";
  static constexpr std::string_view kWidthKey = "WindowWidth";
  static constexpr std::string_view kHeightKey = "WindowHeight";
  static constexpr std::string_view kMaximizedKey = "WindowMaximized";

  // A display's area in the desktop's coordinates.
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
  };

  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
  // False: the window manager (or the centre of the first display) chooses where it goes.
  bool positioned = true;

  // A key that holds something other than a whole number (empty when none does).
  std::string unreadable;

  bool stored() const { return width != 0 || height != 0 || !unreadable.empty(); }

  // The value under `key`, `fallback` when none is stored, nothing when it is not a whole number.
  using IntReader = std::function<std::optional<int>(std::string_view key, int fallback)>;
  using IntWriter = std::function<void(std::string_view key, int value)>;
  static WindowPlacement Read(const IntReader& read);
  void Write(const IntWriter& write) const;

  // The stored placement as far as it fits the displays there are now: a size
  // larger than every display or out of range gives nothing; a place on no
  // display keeps the size and lets the window be centred. `why` says what was
  // dropped (empty when everything held).
  static std::optional<WindowPlacement> Fit(const WindowPlacement& stored, const std::vector<Area>& displays,
                                            std::string& why);
};

}  // namespace rl
