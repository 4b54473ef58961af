#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "sdl/SdlPlatform.h"

namespace rl {
namespace {

// A real window on SDL's display-less video driver, fed with made-up events.
class InputPump : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) savedDriver_ = driver;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Input::Reset();
    SdlPlatform::Options options;
    options.width = 1600;  // wider than the canvas: 160-pixel bars left and right
    options.height = 720;
    options.vsync = false;
    if (!platform_.Open(options)) GTEST_SKIP() << "SDL's off-screen video driver is not available";
    platform_.PumpEvents();  // whatever the window system says at start
  }
  void TearDown() override {
    platform_.Close();
    // Programs this test binary starts later must see the real display.
    if (savedDriver_.empty()) {
      unsetenv("SDL_VIDEODRIVER");
    } else {
      setenv("SDL_VIDEODRIVER", savedDriver_.c_str(), 1);
    }
  }

  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  // A key as a US keyboard has it: the symbol at its usual position.
  static void Key(SDL_Keycode key, bool down) { KeyAt(SDL_GetScancodeFromKey(key), key, down); }
  static void KeyAt(SDL_Scancode position, SDL_Keycode symbol, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = position;
    e.key.keysym.sym = symbol;
    Push(e);
  }
  static void Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
    Push(e);
  }
  static void Button(int x, int y, bool down, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y, e.button.which = which;
    Push(e);
  }

  SdlPlatform platform_;
  std::string savedDriver_;
};

TEST_F(InputPump, KeysGiveOneFrameEdgesAndStayHeld) {
  Key(SDLK_ESCAPE, true);
  Key(SDLK_w, true);
  ASSERT_TRUE(platform_.PumpEvents());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  ASSERT_TRUE(platform_.PumpEvents());
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // the edge lasted one frame
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  Key(SDLK_w, false);
  platform_.PumpEvents();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(InputPump, KeysAreReadByPositionWhateverTheLayoutPrintsOnThem) {
  // On a French keyboard the key where US keyboards have W prints Z, and the
  // digit row gives symbols unless shifted: the game still sees W and 1.
  KeyAt(SDL_SCANCODE_W, SDLK_z, true);
  KeyAt(SDL_SCANCODE_1, SDLK_AMPERSAND, true);
  platform_.PumpEvents();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::Z));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha1));
  KeyAt(SDL_SCANCODE_W, SDLK_z, false);
  KeyAt(SDL_SCANCODE_1, SDLK_AMPERSAND, false);
  platform_.PumpEvents();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  // Labels come from the layout SDL reports, which here is the US one.
  EXPECT_EQ(KeyLabel(KeyCode::W), "W");
  EXPECT_EQ(KeyLabel(KeyCode::LeftShift), "Left Shift");
}

TEST_F(InputPump, FreeCursorMovesThePointerAndOnlyACapturedMouseLooks) {
  Motion(800, 360, 5, -3);
  Motion(810, 360, 10, 0);
  platform_.PumpEvents();
  EXPECT_FLOAT_EQ(Input::pointerPosition().x, 810.0f - 160.0f);
  EXPECT_FLOAT_EQ(Input::pointerPosition().y, 360.0f);
  EXPECT_TRUE(Input::pointerInside());
  EXPECT_FLOAT_EQ(Input::mouseDelta().x, 0.0f) << "a free cursor over the menus does not look around";
  Motion(40, 360, 0, 0);  // over the bar
  platform_.PumpEvents();
  EXPECT_FALSE(Input::pointerInside());

  Motion(1200, 60, 0, 0);  // where the HUD has its pause button
  platform_.PumpEvents();
  ASSERT_TRUE(Input::pointerInside());
  platform_.SetRelativeMouse(true);
  EXPECT_FALSE(Input::pointerInside()) << "captured before any motion, the cursor's last place is no button";
  Motion(640, 360, 300, -200);  // the cursor's own jump to the centre as the mouse is captured
  platform_.PumpEvents();
  EXPECT_FLOAT_EQ(Input::mouseDelta().x, 0.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Motion(640, 360, 5, -3);
  Motion(640, 360, 10, 0);
  platform_.PumpEvents();
  EXPECT_FLOAT_EQ(Input::mouseDelta().x, 15.0f);
  EXPECT_FLOAT_EQ(Input::mouseDelta().y, -3.0f);
  EXPECT_FALSE(Input::pointerInside()) << "the hidden cursor points at no widget";
  platform_.SetRelativeMouse(false);
}

TEST_F(InputPump, PressesMoveThePointerAndTouchCopiesAreDropped) {
  Button(260, 100, true);
  platform_.PumpEvents();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::pointerPosition().x, 100.0f);
  Button(260, 100, false);
  Button(260, 100, true, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of a touch
  platform_.PumpEvents();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputPump, FirstFingerIsThePointer) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Push(e);
  e.tfinger.fingerId = 8;  // a second finger does not move the pointer
  e.tfinger.x = 0.9f;
  Push(e);
  platform_.PumpEvents();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::pointerPosition().x, 640.0f);
  EXPECT_FLOAT_EQ(Input::pointerPosition().y, 180.0f);
  e.type = SDL_FINGERUP;
  e.tfinger.fingerId = 7;
  Push(e);
  platform_.PumpEvents();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputPump, WheelStepsAndClosingTheWindow) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(wheel);
  EXPECT_TRUE(platform_.PumpEvents());
  EXPECT_FLOAT_EQ(Input::mouseWheel(), 2.0f);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(platform_.PumpEvents());
}

TEST_F(InputPump, LosingFocusReleasesHeldKeys) {
  Key(SDLK_d, true);
  platform_.PumpEvents();
  ASSERT_TRUE(Input::GetKey(KeyCode::D));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  platform_.PumpEvents();
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
}

// A phone sends "will" and "did" for each move; the game hears each change once.
TEST_F(InputPump, BackgroundAndForegroundEventsReachTheAppOnce) {
  std::vector<bool> heard;
  Application::SetForegroundListener([&heard](bool foreground) { heard.push_back(foreground); });
  Key(SDLK_w, true);
  platform_.PumpEvents();
  ASSERT_TRUE(Input::GetKey(KeyCode::W));

  SDL_Event e{};
  for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}) {
    e.type = type;
    Push(e);
  }
  platform_.PumpEvents();
  EXPECT_FALSE(Application::foreground());
  EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "a key held while put away would stay down";
  EXPECT_EQ(heard, std::vector<bool>{false});

  for (Uint32 type : {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}) {
    e.type = type;
    Push(e);
  }
  platform_.PumpEvents();
  EXPECT_TRUE(Application::foreground());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  Application::SetForegroundListener(nullptr);
}

// A phone may end the app or ask for memory back at any moment.
TEST_F(InputPump, TheSystemEndingTheAppSavesAndStopsAndLowMemoryDropsTheModels) {
  SDL_Event e{};
  e.type = SDL_APP_LOWMEMORY;
  Push(e);
  EXPECT_TRUE(platform_.PumpEvents()) << "low memory is no reason to stop";
  EXPECT_TRUE(Log::Contains("Low memory: the cached models are dropped"));

  std::vector<bool> heard;
  Application::SetForegroundListener([&heard](bool foreground) { heard.push_back(foreground); });
  e.type = SDL_APP_TERMINATING;
  Push(e);
  EXPECT_FALSE(platform_.PumpEvents()) << "the loop must end";
  EXPECT_EQ(heard, std::vector<bool>{false}) << "the app's listener writes the store through when put away";
  Application::SetForegroundListener(nullptr);
  Application::SetForeground(true);
}

}  // namespace
}  // namespace rl
