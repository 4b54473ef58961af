#include "ScenePictures.h"

#include <cstdio>
#include <string>

#include "Draw.h"
#include "Emblems.h"
#include "Filters.h"
#include "Landscape.h"
#include "Palette.h"
#include "Rng.h"

namespace rl::assetgen {
namespace {

constexpr int kLevelCounts[] = {10, 12, 13};

SceneRecipe StoryRecipe(int story) {
  switch (story) {
    case 0:
      return {.theme = Theme::Harbour, .time = DayTime::Dusk, .seed = 10, .horizon = 0.58f, .sunX = 0.45f};
    case 1:
      return {.theme = Theme::Desert, .time = DayTime::Day, .seed = 20, .horizon = 0.6f, .sunX = 0.28f};
    case 2:
      return {.theme = Theme::Mountain, .time = DayTime::Dawn, .seed = 30, .horizon = 0.64f, .sunX = 0.3f};
    default:
      return {.theme = Theme::Forest, .time = DayTime::Night, .seed = 40, .horizon = 0.6f, .sunX = 0.75f};
  }
}

// Each level keeps its story's place but changes the hour, the framing and the side things stand on.
SceneRecipe LevelRecipe(int story, int level) {
  static constexpr DayTime kHours[] = {DayTime::Day, DayTime::Dusk, DayTime::Dawn, DayTime::Night};
  SceneRecipe recipe = StoryRecipe(story);
  const auto seed = static_cast<std::uint32_t>(story * 100 + level + 1);
  recipe.seed = seed;
  recipe.time = kHours[(level + story) % 4];
  recipe.horizon = 0.54f + 0.12f * HashUnit(story, level, 3u);
  recipe.sunX = 0.15f + 0.7f * HashUnit(story, level, 5u);
  recipe.mirror = level % 2 == 1;
  if ((story == 0 && (level == 6 || level == 7)) || (story == 2 && (level == 4 || level == 9))) {
    recipe.theme = Theme::Forest;
  }
  recipe.snowfall = story == 2 && (recipe.time == DayTime::Night || level % 3 == 2);
  return recipe;
}

void PaintComingSoon(Studio& studio) {
  Canvas canvas(480, 270);
  PaintLandscape(canvas, StoryRecipe(3));
  Desaturate(canvas, 0.9f);
  Fill(canvas, RectFromTo({0, 0}, {480, 270}), WithAlpha(pal::kNavyDeep, 0.45f));
  DrawPadlock(canvas, {240.0f, 118.0f}, 110.0f);
  studio.Text().Draw(canvas, "COMING SOON", {240.0f, 214.0f},
                     {.size = 34,
                      .top = pal::kOffWhite,
                      .bottom = pal::kGreyLight,
                      .tracking = 3.0f,
                      .outline = 3,
                      .outlineColor = pal::kInk,
                      .shadowBlur = 4,
                      .shadowOffset = {0.0f, 3.0f},
                      .shadowColor = WithAlpha(pal::kInk, 0.6f)});
  studio.Save("stories/story3", canvas);
}

}  // namespace

void QueueScenePictures(JobQueue& queue) {
  for (int story = 0; story < 3; ++story) {
    queue.Add("story picture", [story](Studio& studio) {
      Canvas canvas(480, 270);
      PaintLandscape(canvas, StoryRecipe(story));
      studio.Save("stories/story" + std::to_string(story), canvas);
    });
  }
  queue.Add("story picture", PaintComingSoon);
  for (int story = 0; story < 3; ++story) {
    for (int level = 0; level < kLevelCounts[story]; ++level) {
      queue.Add("level picture", [story, level](Studio& studio) {
        Canvas canvas(320, 180);
        PaintLandscape(canvas, LevelRecipe(story, level));
        char name[48];
        std::snprintf(name, sizeof name, "levels/story%d_level%02d", story, level);
        studio.Save(name, canvas);
      });
    }
  }
}

}  // namespace rl::assetgen
