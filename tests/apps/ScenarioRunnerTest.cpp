/*
 * Runs scenario lines through ScenarioRunner, with hooks in place of the game, and files through
 * ReadScenarioScript, and checks that a bad one is refused with its place and reason. In the
 * fixture a frame only adds to a counter, so the length of a line can be checked without playing
 * anything, and the same counter decides when a stop arrives. Preferences come from an in-memory
 * store that is the active one during the test. The last two tests do without the fixture: one
 * hands the runner a script built in code, the other reads script files.
 */
#include "apps/ridgeline/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/ridgeline/ScenarioScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "scenario/TouchScenarioCommands.h"
#include "services/prefs/PreferenceStore.h"

namespace rl {
namespace {

struct LineCase {
  const char* line;
  bool holds;
  long long frames;    // frames the line runs
  const char* error;   // part of the failure, when it fails
  int stopAfter = -1;  // a stop (SIGTERM) arrives after this many frames
};

class ScenarioRunnerTest : public ::testing::TestWithParam<LineCase> {
 protected:
  void SetUp() override {
    // The preference lines act on the active store, so it is set before a line runs and cleared in
    // TearDown, before store_ is destroyed.
    PreferenceStore::SetActive(store_.get());
    store_->SetInt("Zero", 0);
    store_->SetInt("Lowest", INT_MIN);
    store_->SetInt("Highest", INT_MAX);
    store_->SetFloat("Half", 0.5f);
    store_->SetFloat("FloatZero", 0.0f);
    Log::SetEcho(nullptr);
    fps::RegisterTouchScenarioCommands();
  }
  void TearDown() override {
    PreferenceStore::SetActive(nullptr);
    Log::SetEcho(stderr);
    std::error_code ignored;
    std::filesystem::remove_all(shots_, ignored);
  }

  bool RunLine(const std::string& text, std::string& failure, int stopAfter = -1) {
    // One line, numbered 7 and without words until the split fills them in; that number is what a
    // failure must name, as case.rls:7.
    ScenarioScript script{"case.rls", {{7, {}}}};
    EXPECT_TRUE(SplitScenarioLine(text, script.lines[0].words));
    ScenarioRunner::Hooks hooks;
    hooks.frame = [this] { ++frames_; };
    hooks.screenshot = [](const std::string&, std::string&) { return true; };
    hooks.shotsDir = shots_.string();
    // Gives the name of the signal once enough frames have run, or null to go on. With stopAfter
    // 10, `frames 90` ends with the counter at 10; a negative stopAfter never stops the line.
    hooks.stopped = [this, stopAfter]() -> const char* {
      return stopAfter >= 0 && frames_ >= stopAfter ? "SIGTERM" : nullptr;
    };
    ScenarioRunner runner(engine_, hooks);
    return runner.Run(script, failure);
  }

  Engine engine_;
  std::unique_ptr<PreferenceStore> store_ = PreferenceStore::OpenInMemory();
  long long frames_ = 0;
  const std::filesystem::path shots_ =
      std::filesystem::temp_directory_path() / ("ridgeline-runner-shots-" + std::to_string(::getpid()));
};

TEST_P(ScenarioRunnerTest, LineHoldsOrNamesItsLineAndRange) {
  const LineCase& c = GetParam();
  std::string failure;
  EXPECT_EQ(RunLine(c.line, failure, c.stopAfter), c.holds) << failure;
  // A line refused for its arguments must not run a frame first, so its count is 0.
  EXPECT_EQ(frames_, c.frames);
  if (!c.holds) {
    EXPECT_EQ(failure.rfind("case.rls:7: expected ", 0), 0u) << failure;
    EXPECT_NE(failure.find(c.error), std::string::npos) << failure;
    EXPECT_LT(failure.size(), 200u) << "a range is printed, not a huge number";
  }
}

// The limits follow from 60 frames a second: 2.5 seconds are 150 frames, and a day of 86400
// seconds is 5184000. The optional last number of expect-pref is a tolerance: 2147483640 and
// 2147483647 differ by 7, within 10. Highest and Lowest differ by 4294967295, which wrapped to 32
// bits would be -1 and pass for a match.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioRunnerTest,
    ::testing::Values(
        // Whole int range, compared without overflow.
        LineCase{"expect-pref int Lowest -2147483648", true, 0, ""},
        LineCase{"expect-pref int Zero -2147483648", false, 0, "Zero = -2147483648, found 0"},
        LineCase{"expect-pref int Lowest 2147483647", false, 0, "found -2147483648"},
        LineCase{"expect-pref int Highest -2147483648 10", false, 0, "found 2147483647"},
        LineCase{"expect-pref int Highest 2147483640 10", true, 0, ""},
        LineCase{"expect-pref int Zero 2147483648", false, 0, "from -2147483648 to 2147483647"},
        LineCase{"set-pref int Zero -2147483649", false, 0, "from -2147483648 to 2147483647"},
        // Frame counts and durations beyond a day are typos, not zero frames.
        LineCase{"frames 90", true, 90, ""}, LineCase{"seconds 2.5", true, 150, ""},
        LineCase{"frames 3e9", false, 0, "from 0 to 5184000"}, LineCase{"frames 3000000000", false, 0, "0 to 5184000"},
        LineCase{"frames 2.5", false, 0, "whole number"}, LineCase{"frames -1", false, 0, "0 to 5184000"},
        LineCase{"seconds 36000000", false, 0, "seconds from 0 to 86400"},
        LineCase{"seconds 1e30", false, 0, "seconds from 0 to 86400"},
        LineCase{"seconds 1e400", false, 0, "seconds from 0 to 86400"},
        LineCase{"seconds nan", false, 0, "seconds from 0 to 86400"},
        LineCase{"until-scene Menu 1e30", false, 0, "seconds from 0 to 86400"},
        // A key of the other kind reads as the default; that is no match. A
        // missing key still reads as its default.
        LineCase{"expect-pref float Zero 0", false, 0, "stored as an int"},
        LineCase{"expect-pref int FloatZero 0", false, 0, "stored as a float"},
        LineCase{"expect-pref float Half 0.5", true, 0, ""}, LineCase{"expect-pref int Missing 0", true, 0, ""},
        LineCase{"expect-pref float Missing 0", true, 0, ""},
        // Lines that held whatever happened.
        LineCase{"expect-log \"\"", false, 0, "a text to look for"},
        LineCase{"touch down 1 nan nan", false, 0, "X Y in canvas pixels"},
        LineCase{"touch down 1 inf 5", false, 0, "X Y in canvas pixels"},
        LineCase{"touch move 1 10 -inf", false, 0, "X Y in canvas pixels"},
        // Screenshots stay inside the shots folder.
        LineCase{"screenshot ../../x.png", false, 0, "inside the shots folder"},
        LineCase{"screenshot shots/../../x.png", false, 0, "inside the shots folder"},
        LineCase{"screenshot /shots/x.png", false, 0, "inside the shots folder"},
        LineCase{"screenshot menu/main.png", true, 0, ""},
        // A stop in the middle of a line fails the line, not passes it.
        LineCase{"frames 90", false, 10, "stopped by SIGTERM", 10},
        LineCase{"until-scene Menu 60", false, 3, "stopped by SIGTERM", 3}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

// A NUL inside a screenshot's name would write a file of another name.
TEST(ScenarioScreenshot, ANameWithANulIsRefused) {
  Engine engine;
  bool shot = false;
  ScenarioRunner::Hooks hooks;
  hooks.frame = [] {};
  // Sets `shot` when called, so a name refused too late, after the picture was taken, is noticed.
  hooks.screenshot = [&shot](const std::string&, std::string&) { return shot = true; };
  ScenarioRunner runner(engine, hooks);
  // The length 7 keeps the NUL and what follows it; made from the bare literal, the string would
  // end after the a.
  ScenarioScript script{"case.rls", {{3, {"screenshot", std::string("a\0b.png", 7)}}}};
  std::string failure;
  EXPECT_FALSE(runner.Run(script, failure));
  EXPECT_FALSE(shot);
  EXPECT_NE(failure.find("case.rls:3: expected a FILE.png name"), std::string::npos) << failure;
}

// What is not a plain readable script is refused before the run, never run as "0 lines held".
struct ScriptFileCase {
  const char* name;
  std::string bytes;    // written to a plain file, unless `special` says otherwise
  // Null means that `bytes` are written; "missing" means that nothing is made at the path.
  const char* special;  // "fifo", "folder", or a path of the system ("/proc/self/mem")
  const char* error;
};

TEST(ScenarioScriptFile, WhatIsNoScriptIsRefusedWithItsReason) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ridgeline-script-files-" + std::to_string(::getpid()));
  // Removes what an earlier process with the same number may have left, since mkfifo fails on a
  // name that exists.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Where no command is found the message names the last line: 3 for the comments, 1 for the empty
  // file. The length 27 keeps the NUL and stops just before the final newline.
  const std::vector<ScriptFileCase> cases = {
      {"empty", "", nullptr, ":1: expected a command, found none"},
      {"only comments", "# nothing\n\n   # here\n", nullptr, ":3: expected a command, found none"},
      {"a NUL byte", std::string("frames 1\nscreenshot a\0b.png\n", 27), nullptr, ":2: expected text, found a NUL"},
      {"an open quote", "frames 1\nexpect-log \"half\n", nullptr, ":2: expected a closing quote"},
      {"a pipe", "", "fifo", "not a plain file"},
      {"a folder", "", "folder", "not a plain file"},
      {"a file that cannot be read", "", "/proc/self/mem", "read error"},
      {"missing", "", "missing", "no such file"},
  };
  for (const ScriptFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path path = dir / (std::string(c.name) + ".rls");
    const std::string special = c.special != nullptr ? c.special : "";
    if (special.empty()) {
      // The temporary stream closes at the end of the statement, so the bytes are in the file
      // before it is read.
      std::ofstream(path, std::ios::binary) << c.bytes;
    } else if (special == "fifo") {
      // Opening a fifo for reading blocks while it has no writer, so a reader that did not look at
      // the kind of file first would hang here.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else if (special == "folder") {
      fs::create_directories(path);
    } else if (special != "missing") {
      // /proc/self/mem counts as a plain file and can be opened, but reading it from the start
      // fails, which gives the read error.
      path = special;
    }
    ScenarioScript script;
    std::string error;
    EXPECT_FALSE(ReadScenarioScript(path.string(), script, error));
    EXPECT_EQ(error.rfind(path.string(), 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rl
