#include "apps/ridgeline/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "apps/ridgeline/ScenarioScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/prefs/PreferenceStore.h"

namespace rl {
namespace {

struct LineCase {
  const char* line;
  bool holds;
  long long frames;   // frames the line runs
  const char* error;  // part of the failure, when it fails
};

class ScenarioRunnerTest : public ::testing::TestWithParam<LineCase> {
 protected:
  void SetUp() override {
    PreferenceStore::SetActive(store_.get());
    store_->SetInt("Zero", 0);
    store_->SetInt("Lowest", INT_MIN);
    store_->SetInt("Highest", INT_MAX);
    Log::SetEcho(nullptr);
  }
  void TearDown() override {
    PreferenceStore::SetActive(nullptr);
    Log::SetEcho(stderr);
  }

  bool RunLine(const std::string& text, std::string& failure) {
    ScenarioScript script{"case.rls", {{7, {}}}};
    EXPECT_TRUE(SplitScenarioLine(text, script.lines[0].words));
    ScenarioRunner::Hooks hooks;
    hooks.frame = [this] { ++frames_; };
    ScenarioRunner runner(engine_, hooks);
    return runner.Run(script, failure);
  }

  Engine engine_;
  std::unique_ptr<PreferenceStore> store_ = PreferenceStore::OpenInMemory();
  long long frames_ = 0;
};

TEST_P(ScenarioRunnerTest, LineHoldsOrNamesItsLineAndRange) {
  const LineCase& c = GetParam();
  std::string failure;
  EXPECT_EQ(RunLine(c.line, failure), c.holds) << failure;
  EXPECT_EQ(frames_, c.frames);
  if (!c.holds) {
    EXPECT_EQ(failure.rfind("case.rls:7: expected ", 0), 0u) << failure;
    EXPECT_NE(failure.find(c.error), std::string::npos) << failure;
    EXPECT_LT(failure.size(), 200u) << "a range is printed, not a huge number";
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, ScenarioRunnerTest,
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
                             LineCase{"frames 3e9", false, 0, "from 0 to 5184000"},
                             LineCase{"frames 3000000000", false, 0, "0 to 5184000"},
                             LineCase{"frames 2.5", false, 0, "whole number"},
                             LineCase{"frames -1", false, 0, "0 to 5184000"},
                             LineCase{"seconds 36000000", false, 0, "seconds from 0 to 86400"},
                             LineCase{"seconds 1e30", false, 0, "seconds from 0 to 86400"},
                             LineCase{"seconds 1e400", false, 0, "seconds from 0 to 86400"},
                             LineCase{"seconds nan", false, 0, "seconds from 0 to 86400"},
                             LineCase{"until-scene Menu 1e30", false, 0, "seconds from 0 to 86400"}),
                         [](const auto& info) { return "Line" + std::to_string(info.index); });

}  // namespace
}  // namespace rl
