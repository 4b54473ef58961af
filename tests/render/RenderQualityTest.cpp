#include <gtest/gtest.h>

#include "render/RenderQuality.h"

namespace {

using rl::gfx::RenderQuality;

// High multisamples 4x up to 1280 x 960 and 2x above, so 1080p holds no more samples than 720p
// (and some 33 MB less); low never does.
TEST(RenderQualityTest, MultisamplingKeepsTheSampleCountOfTheUsualPicture) {
  struct Case {
    bool high;
    int w, h;
    int samples;
  };
  const Case cases[] = {
      {true, 1280, 720, 4},  {true, 1280, 960, 4},   {true, 1281, 960, 2},
      {true, 1920, 1080, 2}, {true, 2560, 1080, 2},  {true, 640, 360, 4},
      {false, 1280, 720, 0}, {false, 1920, 1080, 0}, {true, 16384, 16384, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.high ? " high" : " low"));
    RenderQuality q;
    q.high = c.high;
    EXPECT_EQ(q.Samples(c.w, c.h), c.samples);
  }
}

}  // namespace
