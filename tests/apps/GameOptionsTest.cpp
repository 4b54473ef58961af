/*
 * Feeds command lines to ParseGameOptions and size texts to ParseWindowSize, and checks what is
 * accepted, what is refused and what is said about it. ParseGameOptions returns no value when the
 * run goes on and an exit code when it must stop, while ParseWindowSize returns a bool and gives
 * the reason for a refusal in its last argument.
 */
#include "apps/ridgeline/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl {
namespace {

struct ArgsCase {
  std::vector<std::string> args;
  int exitCode;           // -1: the run goes on
  // An empty text is found in any output, so a case without one checks only the exit code and the
  // length.
  const char* says = "";  // a piece of what is printed
};

class GameOptionsTest : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(GameOptionsTest, BadArgumentsStopTheRun) {
  std::vector<std::string> words{"ridgeline"};
  words.insert(words.end(), GetParam().args.begin(), GetParam().args.end());
  std::vector<char*> argv;
  argv.reserve(words.size());
  // argv points into the strings of `words`, so `words` must not change from here until the parse
  // is done.
  for (std::string& w : words) argv.push_back(w.data());
  GameOptions options;
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  const std::optional<int> code = ParseGameOptions(static_cast<int>(argv.size()), argv.data(), options);
  const std::string said = ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code.value_or(-1), GetParam().exitCode) << said;
  EXPECT_LT(said.size(), 400u) << "a range is printed, not a huge number: " << said;
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
}

// 18446744073709551615 is the largest 64-bit unsigned number, so it passes as a seed and one more
// is refused. An option's value may itself start with a dash, as -Odd does after --scene.
INSTANTIATE_TEST_SUITE_P(
    Args, GameOptionsTest,
    ::testing::Values(ArgsCase{{"--prefs", "p.db"}, -1}, ArgsCase{{"--prefs", ""}, 2},
                      ArgsCase{{"--seed", "18446744073709551615"}, -1}, ArgsCase{{"--seed", "-1"}, 2},
                      ArgsCase{{"--seed", "18446744073709551616"}, 2}, ArgsCase{{"--seed", "1e3"}, 2},
                      ArgsCase{{"--seed", ""}, 2}, ArgsCase{{"--quit-after-frames", "-5"}, 2},
                      ArgsCase{{"--quit-after-frames", "3000000000"}, 2}, ArgsCase{{"--level-pictures", ""}, 2},
                      ArgsCase{{"--level-pictures", "out"}, -1}, ArgsCase{{"--weapon-pictures", ""}, 2},
                      ArgsCase{{"--weapon-pictures", "out", "--level-pictures", "out"}, -1},
                      // One dash: a typo for a long option, not -h followed by letters.
                      ArgsCase{{"-headless"}, 2, "as in --headless"}, ArgsCase{{"-mute", "--headless"}, 2, "--mute"},
                      ArgsCase{{"-xyz"}, 2, "unknown option \"-xyz\""}, ArgsCase{{"--scene", "-Odd"}, -1},
                      ArgsCase{{"--scene=-Odd", "--mute"}, -1}, ArgsCase{{"--size", "2560x1080"}, -1},
                      ArgsCase{{"--size", "2560"}, 2, "--size: expected WIDTHxHEIGHT"},
                      ArgsCase{{"--size", "8x8"}, 2, "out of range"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The largest seed shows up a detour through another type: a double would round it up to
// 18446744073709551616.
TEST(GameOptions, SeedIsKeptExactly) {
  std::vector<std::string> words{"ridgeline", "--seed", "18446744073709551615"};
  std::vector<char*> argv;
  argv.reserve(words.size());
  for (std::string& w : words) argv.push_back(w.data());
  GameOptions options;
  ASSERT_FALSE(ParseGameOptions(3, argv.data(), options).has_value());
  EXPECT_EQ(options.seed, std::optional<std::uint64_t>(18446744073709551615ull));
}

TEST(GameOptions, WindowSizeText) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
    const char* said;
  };
  // 16 is the smallest side taken, with 15 refused, and 16385 is refused as too large. 99999999999
  // is answered as a malformed text rather than as out of range.
  const Case cases[] = {
      {"1600x900", true, 1600, 900, ""},
      {"16x16", true, 16, 16, ""},
      {"2560x1080", true, 2560, 1080, ""},
      {"15x900", false, 0, 0, "out of range"},
      {"16385x900", false, 0, 0, "out of range"},
      {"99999999999x9", false, 0, 0, "expected WIDTHxHEIGHT"},
      {"1600", false, 0, 0, "expected WIDTHxHEIGHT"},
      {"1600X900", false, 0, 0, "expected WIDTHxHEIGHT"},
      {"-1600x900", false, 0, 0, "expected WIDTHxHEIGHT"},
      {"1600x900x2", false, 0, 0, "expected WIDTHxHEIGHT"},
      {"x", false, 0, 0, "expected WIDTHxHEIGHT"},
      {"", false, 0, 0, "expected WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A refused text must leave both at 0, so 1600x900x2 may not leave its 1600 behind.
    int w = 0;
    int h = 0;
    std::string why;
    EXPECT_EQ(ParseWindowSize(c.text, w, h, why), c.ok);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    if (!c.ok) {
      EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
  }
}

}  // namespace
}  // namespace rl
