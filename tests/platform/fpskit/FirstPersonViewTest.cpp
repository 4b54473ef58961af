/*
 * Renders the first-person view into pixel buffers and checks which view is current, the size it
 * draws at, what walls hide and how zoom changes the picture. The drawing tests compare frames or
 * single pixels instead of stored images, so they depend on the world standing still between two
 * renders.
 */
#include <gtest/gtest.h>

#include "platform/fpskit/FirstPersonView.h"
#include "platform/fpskit/KitTestWorld.h"

namespace {

rl::fps::FirstPersonView* AddView(kittest::World& world) {
  auto object = std::make_unique<rl::GameObject>("View");
  auto* view = object->AddComponent<rl::fps::FirstPersonView>();
  world.Add(std::move(object));
  return view;
}

TEST(FirstPersonViewTest, IsTheCurrentViewWhileEnabled) {
  kittest::World world;
  world.Begin();
  rl::fps::FirstPersonView* view = AddView(world);
  EXPECT_EQ(rl::WorldView::Current(), view);
  view->gameObject()->SetActive(false);
  EXPECT_EQ(rl::WorldView::Current(), nullptr);
}

TEST(FirstPersonViewTest, GraphicsSettingPicksTheInternalSize) {
  kittest::World world;
  struct Case {
    int setting, outW, outH, w, h;
  };
  // With setting 1 a 1280 x 720 output is drawn at half size, with 0 at a quarter. The 400 x 300
  // output is not reduced at all.
  for (const Case c : {Case{1, 1280, 720, 640, 360}, Case{0, 1280, 720, 320, 180}, Case{1, 400, 300, 400, 300}}) {
    rl::PreferenceStore::Active().SetInt("GraphicHighLow", c.setting);
    int w = 0, h = 0;
    rl::fps::FirstPersonView::InternalSize(c.outW, c.outH, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(FirstPersonViewTest, DrawsAnEnemyInFrontOfTheWallAndHidesOneBehindIt) {
  kittest::World world;
  world.Arm({7});
  world.Begin();
  rl::fps::FirstPersonView* view = AddView(world);
  // The gun would be drawn over the scene and could cover the pixel that is compared.
  view->drawWeapon = false;
  world.look->SetYawPitch(0.0f, 0.0f);
  rl::PixelBuffer empty;
  view->Render(empty, 1280, 720);
  ASSERT_EQ(empty.width, 640);
  ASSERT_EQ(empty.height, 360);

  world.AddCharacter("Guard", 2.5f, 5.5f);
  rl::PixelBuffer withEnemy;
  view->Render(withEnemy, 1280, 720);
  const auto at = [](const rl::PixelBuffer& b, int x, int y) {
    const int index = y * b.width + x;
    return b.pixels[static_cast<std::size_t>(index)];
  };
  // The body sits just below the centre of the frame.
  EXPECT_NE(at(empty, 320, 190), at(withEnemy, 320, 190));

  // Behind the inner wall it does not show.
  world.rig->transform.SetLocalPosition({3.5f, 0.0f, 5.0f});
  // Looks along +x from 3.5, with the inner wall between the camera and the hidden enemy at 9.5.
  // The first enemy, at x 2.5, is behind the camera and present in both frames.
  world.look->SetYawPitch(90.0f, 0.0f);
  rl::PixelBuffer before;
  view->Render(before, 1280, 720);
  world.AddCharacter("Hidden", 9.5f, 5.0f);
  rl::PixelBuffer after;
  view->Render(after, 1280, 720);
  // No step runs between the two renders, so the frames may differ only through the added enemy.
  EXPECT_EQ(before.pixels, after.pixels);
}

TEST(FirstPersonViewTest, ZoomNarrowsTheFieldOfView) {
  kittest::World world;
  world.Arm({9});
  world.weapons->firstWeapon = 9;
  world.Begin();
  rl::fps::FirstPersonView* view = AddView(world);
  world.Seconds(0.5f);
  const float normal = view->CurrentFieldOfView();
  world.weapons->PressZoom();
  EXPECT_FLOAT_EQ(view->CurrentFieldOfView(), 25.0f);
  EXPECT_GT(normal, 60.0f);
  rl::PixelBuffer frame;
  view->Render(frame, 1280, 720);
  // Pixel 0 is a corner of the frame, well outside the round scope.
  EXPECT_EQ(frame.pixels[0], 0xFF000000u) << "outside the scope is black";
}

}  // namespace
