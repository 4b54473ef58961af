/*
 * Carries a window's place and size to and from an int store through caller-supplied functions,
 * and decides whether a stored place can still be used. Read collects the values and notes a bad
 * key instead of failing; Fit then judges the result against the current displays. Fit returns the
 * placement unchanged, the same size without a position, or nothing, and fills `why` when
 * something stored had to be dropped.
 */
#include "sdl/WindowPlacement.h"

namespace rl {
namespace {

bool Inside(const WindowPlacement& w, const WindowPlacement::Area& d) {
  // In 64 bits: stored values may be anything an int holds.
  const long long right = static_cast<long long>(w.x) + w.width;
  const long long bottom = static_cast<long long>(w.y) + w.height;
  return w.x >= d.x && w.y >= d.y && right <= static_cast<long long>(d.x) + d.width &&
         bottom <= static_cast<long long>(d.y) + d.height;
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

WindowPlacement WindowPlacement::Read(const IntReader& read) {
  WindowPlacement p;
  const auto take = [&](std::string_view key, int& into) {
    const std::optional<int> value = read(key, 0);
    if (value) {
      into = *value;
    } else if (p.unreadable.empty()) {
      // Only the first bad key is kept; its field stays at the default and reading goes on.
      p.unreadable = key;
    }
  };
  int maximized = 0;
  take(kXKey, p.x);
  take(kYKey, p.y);
  take(kWidthKey, p.width);
  take(kHeightKey, p.height);
  take(kMaximizedKey, maximized);
  p.maximized = maximized != 0;
  return p;
}

void WindowPlacement::Write(const IntWriter& write) const {
  write(kXKey, x);
  write(kYKey, y);
  write(kWidthKey, width);
  write(kHeightKey, height);
  write(kMaximizedKey, maximized ? 1 : 0);
}

std::optional<WindowPlacement> WindowPlacement::Fit(const WindowPlacement& stored, const std::vector<Area>& displays,
                                                    std::string& why) {
  why.clear();
  if (!stored.stored()) return std::nullopt;
  // Tested before the size, because an unreadable width is still 0 here and would be reported as
  // out of range.
  if (!stored.unreadable.empty()) {
    why = "stored " + stored.unreadable + " is not a whole number; using the default window";
    return std::nullopt;
  }
  const std::string size = SizeText(stored.width, stored.height);
  if (stored.width < kMinSize || stored.height < kMinSize || stored.width > kMaxSize || stored.height > kMaxSize) {
    why = "stored window size " + size + " is out of range (" + std::to_string(kMinSize) + " to " +
          std::to_string(kMaxSize) + "); using the default window";
    return std::nullopt;
  }
  bool sizeFits = false;
  for (const Area& d : displays) {
    if (stored.width <= d.width && stored.height <= d.height) sizeFits = true;
    // The whole window must lie in one display: 800x600 at 1500,100 on a lone 1920x1080 display at
    // 0,0 ends at 2300, so it is centred instead.
    if (Inside(stored, d)) return stored;
  }
  if (!sizeFits) {
    why = "stored window size " + size + " is larger than every display; using the default window";
    return std::nullopt;
  }
  WindowPlacement centred = stored;
  centred.positioned = false;
  why = "stored window place " + std::to_string(stored.x) + "," + std::to_string(stored.y) +
        " is on no display now; centring the " + size + " window";
  return centred;
}

}  // namespace rl
