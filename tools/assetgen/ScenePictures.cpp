/*
 * Queues the story pictures, small landscapes chosen by story number. The last one is drawn as
 * locked: its scene is greyed and dimmed before the padlock and lettering go on top. Fixed recipes
 * with their own seeds set each scene.
 */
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

SceneRecipe StoryRecipe(int story) {
  switch (story) {
    case 0:
      return {.theme = Theme::Harbour, .time = DayTime::Dusk, .seed = 10, .horizon = 0.58f, .sunX = 0.45f};
    case 1:
      return {.theme = Theme::Desert, .time = DayTime::Day, .seed = 20, .horizon = 0.6f, .sunX = 0.28f};
    case 2:
      return {.theme = Theme::Mountain, .time = DayTime::Dawn, .seed = 30, .horizon = 0.64f, .sunX = 0.3f};
    // Number 3 and anything unlisted land here; the locked picture uses it.
    default:
      return {.theme = Theme::Forest, .time = DayTime::Night, .seed = 40, .horizon = 0.6f, .sunX = 0.75f};
  }
}

void PaintComingSoon(Studio& studio) {
  Canvas canvas(480, 270);
  PaintLandscape(canvas, StoryRecipe(3));
  // The filter and the dark layer work on what the canvas already holds, so they must come before
  // the padlock and text, which would otherwise be dulled too.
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
    // `story` is copied into the job, so a job run after the loop still has its own number.
    queue.Add("story picture", [story](Studio& studio) {
      Canvas canvas(480, 270);
      PaintLandscape(canvas, StoryRecipe(story));
      studio.Save("stories/story" + std::to_string(story), canvas);
    });
  }
  queue.Add("story picture", PaintComingSoon);
  // The level pictures are drawn by the game itself from the level scenes (ridgeline --level-pictures).
}

}  // namespace rl::assetgen
