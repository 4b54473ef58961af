/*
 * Checks the path of the interface size from the stored percentage to the scale the canvases use.
 * Values outside 80 to 150 are brought to the nearer end, and values that are not finite give the
 * normal size. Such a value is logged once, however often it is applied, and it stays in the store
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "services/prefs/PreferenceStore.h"
#include "state/DisplaySettings.h"
#include "state/SettingKey.h"

namespace {

// Counts lines, not occurrences, so a line that holds the text twice still adds 1.
int LinesNaming(const std::string& text) {
  int count = 0;
  for (const std::string& line : rl::Log::Lines()) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

TEST(UiScaleSetting, StoredValueReachesTheCanvasesClampedAndToldOnce) {
  struct Case {
    const char* label;
    float stored;  // NaN: the key holds no number
    float canvasScale;
    // Whether the value had to be replaced and a log line about it is expected.
    bool told;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The stored number is a percentage, so 125 gives a scale of 1.25. Infinity does not go to the
  // upper end like 900 does; it falls back to 1.0 just as NaN does.
  const Case cases[] = {
      {"in range", 125.0f, 1.25f, false},
      {"the smallest", 80.0f, 0.8f, false},
      {"the largest", 150.0f, 1.5f, false},
      {"below the range", 10.0f, 0.8f, true},
      {"above the range", 900.0f, 1.5f, true},
      {"not a number", nan, 1.0f, true},
      {"infinite", std::numeric_limits<float>::infinity(), 1.0f, true},
  };
  auto store = rl::PreferenceStore::OpenInMemory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    store->SetFloat(SettingKey::UiScale, c.stored);
    rl::Log::Clear();
    // Applied three times in a row, as in repeated frames, so that a message written on every call
    // would be counted as 3.
    for (int frame = 0; frame < 3; ++frame) DisplaySettings::ApplyUiScale(*store);
    EXPECT_FLOAT_EQ(rl::Canvas::scale, c.canvasScale);
    EXPECT_EQ(LinesNaming("UiScale"), c.told ? 1 : 0);
    // The stored value is left for the player to change.
    const float kept = store->GetFloat(SettingKey::UiScale);
    // NaN is not equal even to itself, so that case needs isnan; the others must match the stored
    // number exactly.
    EXPECT_TRUE(std::isnan(c.stored) ? std::isnan(kept) : kept == c.stored) << kept;
  }
  // A missing key is the authored size.
  auto fresh = rl::PreferenceStore::OpenInMemory();
  DisplaySettings::ApplyUiScale(*fresh);
  EXPECT_FLOAT_EQ(rl::Canvas::scale, 1.0f);
}

}  // namespace
