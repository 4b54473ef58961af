/*
 * Checks LoadingBar against a table of load progress: the fill is progress / 0.9 capped at 1, so
 * 0.45 gives 0.5, and the label holds at 99 % from 0.9 on.
 */
#include <gtest/gtest.h>

#include "frontend/LoadingBar.h"

namespace {

// The menu's and the levels' overlays share this bar.
TEST(LoadingBarTest, FillsToTheBuiltProgressAndTheLabelStopsShortOfAHundred) {
  const struct {
    float progress;
    float fill;
    const char* label;
  } cases[] = {{0.0f, 0.0f, "0 %"},   {0.005f, 0.005f / 0.9f, "0 %"}, {0.0099f, 0.0099f / 0.9f, "0 %"},
               {0.45f, 0.5f, "49 %"}, {0.9f, 1.0f, "99 %"},           {0.95f, 1.0f, "99 %"},
               {1.0f, 1.0f, "99 %"}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(LoadingBar::Fill(c.progress), c.fill) << c.progress;
    EXPECT_EQ(LoadingBar::Label(c.progress), c.label) << c.progress;
  }
}

}  // namespace
