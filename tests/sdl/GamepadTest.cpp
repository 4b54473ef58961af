/*
 * Drives the engine's gamepad and key state through SDL's virtual joystick, so neither hardware
 * nor a display is needed. The fixture opens an off-screen platform, attaches a controller and
 * writes raw axis and button values to it. A pump then carries them through SDL to the platform,
 * and the tests read the outcome from Gamepad and Input. Values written to the joystick count only
 * after a pump, and each pump acts as one frame for the down and up edges.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "sdl/SdlPlatform.h"

namespace rl {
namespace {

// A window on SDL's display-less driver and a controller that exists only in
// SDL: plugged in, handled and unplugged as a real one would be.
class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because the setenv below may invalidate what getenv returned; TearDown
    // puts the value back.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) savedDriver_ = driver;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Input::Reset();
    Log::SetEcho(nullptr);
    // The off-screen window never has focus; SDL drops controller input for unfocused windows.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SdlPlatform::Options options;
    options.vsync = false;
    if (!platform_.Open(options)) GTEST_SKIP() << "SDL's off-screen video driver is not available";
    platform_.PumpEvents();
  }
  void TearDown() override {
    // Unplug goes first because it still pumps the platform. It does nothing if the test has
    // already unplugged or was skipped.
    Unplug();
    platform_.Close();
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    Log::SetEcho(stderr);
    if (savedDriver_.empty()) {
      unsetenv("SDL_VIDEODRIVER");
    } else {
      setenv("SDL_VIDEODRIVER", savedDriver_.c_str(), 1);
    }
  }

  // A failed ASSERT leaves only this helper, not the test, so callers check connected()
  // themselves.
  void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Declaring every controller axis and button lets Button and Axis pass SDL's controller enums
    // as raw joystick indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test controller";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    Pump();
  }
  void Unplug() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
    // Delivers the removal, so that Gamepad and Input let go before the caller looks.
    Pump();
  }
  void Pump() {
    // Must precede PumpEvents: it turns the values set on the virtual joystick into events for the
    // platform to take.
    SDL_JoystickUpdate();
    platform_.PumpEvents();
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

  SdlPlatform platform_;
  std::string savedDriver_;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadTest, PluggedInSticksTriggersAndButtonsReachTheGame) {
  EXPECT_FALSE(Gamepad::connected());
  PlugIn();
  ASSERT_TRUE(Gamepad::connected()) << "the controller was opened when it was plugged in";
  EXPECT_TRUE(Log::Contains("Game controller connected"));

  Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 3000);  // inside the dead zone: a resting stick
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Button(SDL_CONTROLLER_BUTTON_X, true);
  Pump();
  EXPECT_FLOAT_EQ(Gamepad::Stick(Gamepad::Side::Left).x, 1.0f);
  EXPECT_FLOAT_EQ(Gamepad::Stick(Gamepad::Side::Left).y, -1.0f);
  EXPECT_FLOAT_EQ(Gamepad::Stick(Gamepad::Side::Right).x, 0.0f);
  EXPECT_TRUE(Gamepad::TriggerDown(Gamepad::Side::Right));
  EXPECT_TRUE(Gamepad::ButtonDown(PadButton::X));
  // Nothing new is set, so held states must stay while the edges clear.
  Pump();
  EXPECT_TRUE(Gamepad::TriggerHeld(Gamepad::Side::Right));
  EXPECT_FALSE(Gamepad::TriggerDown(Gamepad::Side::Right)) << "the pull's edge lasted one frame";
  EXPECT_FALSE(Gamepad::ButtonDown(PadButton::X));
  EXPECT_TRUE(Gamepad::Button(PadButton::X));
}

TEST_F(GamepadTest, DpadAAndBDriveTheMenusAsKeysDoAndUnpluggingLetsGo) {
  PlugIn();
  ASSERT_TRUE(Gamepad::connected());
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Down));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  // One pump must yield both A's release and B's press; the d-pad stays down for the unplug check.
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Button(SDL_CONTROLLER_BUTTON_B, true);
  Pump();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "B is the back key";
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));

  Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  Pump();
  EXPECT_LT(Gamepad::Stick(Gamepad::Side::Left).x, -0.9f);
  Unplug();
  EXPECT_FALSE(Gamepad::connected());
  EXPECT_FALSE(Input::GetKey(KeyCode::Down)) << "an unplugged d-pad holds no key";
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_FLOAT_EQ(Gamepad::Stick(Gamepad::Side::Left).x, 0.0f);

  PlugIn();  // and back again
  EXPECT_TRUE(Gamepad::connected());
}

}  // namespace
}  // namespace rl
