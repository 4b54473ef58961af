/*
 * Checks how a stored window placement is judged against the displays present, and that it
 * survives being written and read back. Fit has three outcomes: the placement with its position,
 * the size without the position, or nothing; the reason goes into a string. Write and Read work
 * through callbacks, so a map or a lambda serves as the store.
 */
#include "sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace rl {
namespace {

WindowPlacement At(int x, int y, int w, int h, bool maximized = false) {
  WindowPlacement p;
  p.x = x;
  p.y = y;
  p.width = w;
  p.height = h;
  p.maximized = maximized;
  return p;
}

// A laptop screen with a larger one to its right.
const std::vector<WindowPlacement::Area> kTwoDisplays = {{0, 0, 1366, 768}, {1366, 0, 2560, 1440}};

TEST(WindowPlacement, StoredPlacementIsRestoredOnlyWhereItFits) {
  struct Case {
    const char* what;
    WindowPlacement stored;
    bool restored;
    bool positioned;
    const char* said;  // part of the log line; empty: nothing said
  };
  // The second display spans x 1366 to 3926. At x 1500 a width of 1920 ends at 3420 and fits; at x
  // 1000 a width of 1280 ends at 2280, across the seam at 1366, so only the size is kept. In the
  // last row x plus width would pass the largest 32-bit int, and the size alone is expected to
  // refuse it.
  const Case cases[] = {
      {"never stored", At(0, 0, 0, 0), false, false, ""},
      {"on the first display", At(40, 30, 1280, 720), true, true, ""},
      {"on the second display", At(1500, 100, 1920, 1080), true, true, ""},
      {"maximised keeps its flag", At(1500, 100, 1920, 1080, true), true, true, ""},
      {"the second display is gone", At(4000, 100, 1280, 720), true, false, "on no display now"},
      {"across both displays", At(1000, 100, 1280, 720), true, false, "on no display now"},
      {"larger than every display", At(0, 0, 3000, 2000), false, false, "larger than every display"},
      {"too small", At(10, 10, 4, 4), false, false, "out of range"},
      {"negative", At(10, 10, -1280, 720), false, false, "out of range"},
      {"beyond any screen", At(2147483000, 2147483000, 16384, 16384), false, false, "larger than every display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each row, so an earlier row's message cannot pass for this one's.
    std::string why;
    const auto fitted = WindowPlacement::Fit(c.stored, kTwoDisplays, why);
    ASSERT_EQ(fitted.has_value(), c.restored);
    if (fitted) {
      EXPECT_EQ(fitted->width, c.stored.width);
      EXPECT_EQ(fitted->height, c.stored.height);
      EXPECT_EQ(fitted->positioned, c.positioned);
      EXPECT_EQ(fitted->maximized, c.stored.maximized);
    }
    if (c.said[0] == '\0') {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
  }
}

TEST(WindowPlacement, NoDisplayAtAllRestoresNothing) {
  std::string why;
  // With no displays there is none the window fits on, so the answer is the same as for an
  // oversized window.
  EXPECT_FALSE(WindowPlacement::Fit(At(0, 0, 800, 600), {}, why).has_value());
  EXPECT_NE(why.find("larger than every display"), std::string::npos);
}

TEST(WindowPlacement, ReadsBackWhatItWrote) {
  std::map<std::string, int, std::less<>> store;
  At(-200, 35, 1600, 900, true).Write([&store](std::string_view key, int value) { store[std::string(key)] = value; });
  EXPECT_EQ(store.size(), 5u);
  const WindowPlacement back =
      WindowPlacement::Read([&store](std::string_view key, int fallback) -> std::optional<int> {
        // A missing key gives the fallback; nullopt is kept for a value of the wrong kind.
        const auto it = store.find(key);
        return it != store.end() ? it->second : fallback;
      });
  EXPECT_EQ(back.x, -200);
  EXPECT_EQ(back.y, 35);
  EXPECT_EQ(back.width, 1600);
  EXPECT_EQ(back.height, 900);
  EXPECT_TRUE(back.maximized);
  const WindowPlacement none =
      WindowPlacement::Read([](std::string_view, int fallback) -> std::optional<int> { return fallback; });
  EXPECT_FALSE(none.stored());
  // A value of another kind under one of the keys: the default window, and the key named.
  const WindowPlacement odd = WindowPlacement::Read([](std::string_view key, int fallback) -> std::optional<int> {
    if (key == WindowPlacement::kHeightKey) return std::nullopt;
    return key == WindowPlacement::kWidthKey ? 1600 : fallback;
  });
  std::string why;
  // Fit sees only the placement, so the unreadable key has to travel inside it from Read. The
  // valid width of 1600 does not save the rest.
  EXPECT_FALSE(WindowPlacement::Fit(odd, kTwoDisplays, why).has_value());
  EXPECT_EQ(why, "stored WindowHeight is not a whole number; using the default window");
}

}  // namespace
}  // namespace rl
