/*
 * Turns SDL controller events into the engine's Gamepad state and, for six of the buttons, into
 * key presses on Input as well. Open starts SDL's controller support and loads extra mappings;
 * after that Handle takes events one at a time, opening and closing devices through Add and Remove
 * and passing on buttons and axes. open_ holds the SDL handles that this class must close, and its
 * size is the number of controllers reported to Gamepad. started_ remembers that Open succeeded,
 * so that Close gives back only what was taken.
 */
#include "sdl/GamepadPump.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

namespace rl {
namespace {

// Count stands for a button the game has no name for, such as a paddle; MenuKeyOf answers None for
// it, so it presses no key.
PadButton ButtonFromSdl(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return PadButton::Count;
  }
}

// The buttons that drive the menus as keys do.
KeyCode MenuKeyOf(PadButton button) {
  switch (button) {
    case PadButton::A:
      return KeyCode::Return;
    case PadButton::B:
      return KeyCode::Escape;  // the back key
    case PadButton::DpadUp:
      return KeyCode::Up;
    case PadButton::DpadDown:
      return KeyCode::Down;
    case PadButton::DpadLeft:
      return KeyCode::Left;
    case PadButton::DpadRight:
      return KeyCode::Right;
    default:
      return KeyCode::None;
  }
}

// Sticks and triggers are both axes in SDL. Count marks an axis without a counterpart, which
// Handle drops.
PadAxis AxisFromSdl(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::RightTrigger;
    default:
      return PadAxis::Count;
  }
}

}  // namespace

GamepadPump::~GamepadPump() {
  Close();
}

// A second call while started does nothing, which keeps SDL's count of subsystem starts matched by
// the one quit in Close. After a failed start started_ stays false, so a later call tries again.
void GamepadPump::Open(const std::string& mappingsFile) {
  if (started_) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Write(std::string("no game controllers: ") + SDL_GetError());
    return;
  }
  started_ = true;
  // The file is optional: opening it first lets a missing one pass without a log line, while one
  // that is there but cannot be read is reported.
  SDL_RWops* probe = mappingsFile.empty() ? nullptr : SDL_RWFromFile(mappingsFile.c_str(), "rb");
  if (probe != nullptr) {
    SDL_RWclose(probe);
    // Mappings go in before any "added" event is handled, because Add asks SDL_IsGameController,
    // which says yes only to devices that have a mapping.
    const int added = SDL_GameControllerAddMappingsFromFile(mappingsFile.c_str());
    Log::Write(added < 0 ? "Controller mappings in " + mappingsFile + " not read: " + SDL_GetError()
                         : "Controller mappings from " + mappingsFile + ": " + std::to_string(added));
  }
  // Controllers already plugged in arrive as "added" events too.
}

// The handles are closed while the subsystem still runs, and only then is it given back. Calling
// it twice is harmless: the map is then empty and started_ is false, so the destructor can follow
// an explicit Close.
void GamepadPump::Close() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
  open_.clear();
  Gamepad::ReleaseAll();
  Gamepad::SetConnected(0);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

// Takes a device index, which is only a position in SDL's current list and shifts as devices come
// and go. Joysticks without a controller mapping are skipped.
void GamepadPump::Add(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::Write(std::string("cannot open a game controller: ") + SDL_GetError());
    return;
  }
  // The instance id stays the same for as long as the device is plugged in and is what the
  // "removed" event carries, so it is the key of the map.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (open_.count(id) != 0) {
    // SDL counts opens of one device; this close takes back the extra one and leaves the handle in
    // the map valid.
    SDL_GameControllerClose(controller);  // SDL hands out the same one again
    return;
  }
  open_[id] = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Write(std::string("Game controller connected: ") + (name != nullptr ? name : "unnamed"));
  Gamepad::SetConnected(count());
}

// Takes an instance id, not a device index. An id that was never opened, such as that of a
// joystick Add skipped, is ignored.
void GamepadPump::Remove(int instanceId) {
  const auto it = open_.find(instanceId);
  if (it == open_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
  open_.erase(it);
  // Whatever it held is let go, keys it pressed for the menus included.
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
    const KeyCode key = MenuKeyOf(static_cast<PadButton>(b));
    // This has to come before ReleaseAll, since Gamepad's button state is what tells which keys to
    // let go. With A held, for example, Return is released here.
    if (key != KeyCode::None && Gamepad::Button(static_cast<PadButton>(b))) Input::SetKey(key, false);
  }
  Gamepad::ReleaseAll();
  Gamepad::SetConnected(count());
  Log::Write("Game controller disconnected");
}

// Opening and closing happen inside the event handling, so `which` is a device index in the first
// case and an instance id in the second, as SDL defines them.
bool GamepadPump::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Add(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const PadButton button = ButtonFromSdl(e.cbutton.button);
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      Gamepad::SetButton(button, down);
      // Press and release both pass through here, so the key follows the button: d-pad up holds
      // the Up key for as long as it is pressed.
      if (const KeyCode key = MenuKeyOf(button); key != KeyCode::None) Input::SetKey(key, down);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const PadAxis axis = AxisFromSdl(e.caxis.axis);
      // SDL reports axes as 16-bit whole numbers. Dividing by 32767 makes full deflection 1.0, and
      // 16384 about 0.5.
      if (axis != PadAxis::Count) Gamepad::SetAxis(axis, static_cast<float>(e.caxis.value) / 32767.0f);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace rl
