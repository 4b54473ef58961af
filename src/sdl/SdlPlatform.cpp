#include "sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

// The oldest SDL the game is built for: 64-bit ticks and precise wheel steps.
#if !SDL_VERSION_ATLEAST(2, 0, 18)
#error "Ridgeline needs SDL 2.0.18 or newer"
#endif

// g++ says it builds with AddressSanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define RL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RL_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(RL_ADDRESS_SANITIZER) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "model/ModelLibrary.h"
#include "render/CanvasRenderer.h"
#include "render/Gl.h"
#include "render/GlState.h"
#include "render/GpuCounters.h"
#include "render/WorldRenderer.h"
#include "sdl/FontLocator.h"
#include "sdl/KeyMap.h"

namespace rl {
namespace {

// The system's font candidates, regular and bold (fontconfig only: nothing of SDL, whose
// per-thread error text would outlive a thread of its own).
struct FontChecks {
  std::vector<std::string> regular;
  std::vector<std::string> bold;            // the system's
  std::vector<std::string> configuredBold;  // the configured font's own family's
};

FontChecks CheckFonts(const std::string& configured, bool bold) {
  FontChecks out;
  out.regular = FontLocator::Candidates(configured, false);
  if (bold) {
    out.bold = FontLocator::Candidates(configured, true);
    out.configuredBold = FontLocator::BoldOf(configured);
  }
  return out;
}

// Bold in the same family as the regular face in use: the configured font's own bold, or none
// (the regular face made bold) when it has no bold; the system's bold beside a system face.
std::string ChooseBold(const FontChecks& candidates, const std::string& configured, const std::string& regular) {
  if (regular.empty() || regular != configured) {
    return FontLocator::FirstUsable(candidates.bold, FontLocator::CanOpen, "bold font");
  }
  for (const std::string& path : candidates.configuredBold) {
    std::string why;
    if (FontLocator::CanOpen(path, why)) return path;
    Log::Write("cannot use the bold font " + path + ": " + why + "; trying the next");
  }
  Log::Write("no bold face of " + configured + " found; its regular face is made bold");
  return {};
}

constexpr int kMinSize = WindowPlacement::kMinSize;

// The GL driver keeps some allocations for as long as it is loaded and is
// unloaded with the video subsystem. Under the leak checker every library
// loaded by then is pinned, so that memory stays the driver's own instead of
// reading as a leak of ours once its code is gone.
#if defined(RL_ADDRESS_SANITIZER) && defined(__linux__)
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}
#else
void PinLoadedLibraries() {}
#endif
constexpr int kMaxSize = WindowPlacement::kMaxSize;

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

// One id everywhere: the window's X11 class and Wayland app id are the desktop entry's id, so docks and
// task switchers match the window to its entry and icon. A player's own setting wins.
void NameTheWindowForTheDesktop() {
  constexpr const char* kDesktopId = "com.ridgeline.game";
  for (const char* variable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
    if (!IsSet(variable)) SDL_setenv(variable, kDesktopId, 0);
  }
  // GL ES through EGL, as on a phone: a driver that cannot make the context says so through EGL
  // instead of a GLX protocol error that ends the process before the game can explain.
  SDL_SetHint("SDL_VIDEO_X11_FORCE_EGL", "1");
#ifdef SDL_HINT_APP_NAME
  SDL_SetHint(SDL_HINT_APP_NAME, "Ridgeline");
#endif
}

bool IsSdlFallbackDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Every display there is now, in the desktop's coordinates.
std::vector<WindowPlacement::Area> DisplayAreas() {
  std::vector<WindowPlacement::Area> areas;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

void ReportNoGl(const std::string& why) {
  Log::Write("cannot draw: no OpenGL ES 3.0 context (" + why +
             "); the game needs an OpenGL ES 3.0 driver with EGL (on Linux: Mesa's libgles2 and libegl1)");
}

}  // namespace

bool SdlPlatform::HasDisplay() {
  if (IsSet("SDL_VIDEODRIVER")) return true;
#if defined(__linux__) && !defined(__ANDROID__)
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  Close();
}

std::string SdlPlatform::BoldVariantOf(const std::string& fontPath) {
  const std::size_t dot = fontPath.rfind('.');
  const std::size_t slash = fontPath.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fontPath + "-Bold";
  return fontPath.substr(0, dot) + "-Bold" + fontPath.substr(dot);
}

bool SdlPlatform::Open(const Options& options) {
  Close();
  if (options.width < kMinSize || options.height < kMinSize || options.width > kMaxSize || options.height > kMaxSize) {
    Log::Write("cannot open the screen: size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               " is out of range (" + std::to_string(kMinSize) + " to " + std::to_string(kMaxSize) + ")");
    return false;
  }
  headless_ = options.headless;
  openTimes_ = {};
  auto since = std::chrono::steady_clock::now();
  // Milliseconds since the last step ended.
  const auto lap = [&since] {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - since).count();
    since = now;
    return ms;
  };
  // The system's font search (fontconfig reads its whole cache) runs while the GL driver
  // loads: both take tens of milliseconds before the first picture. Only the candidates
  // cross over; they are tried and any fault logged here, on this thread.
  std::future<FontChecks> fonts = std::async(std::launch::async, CheckFonts, options.fontPath,
                                             /*bold=*/options.boldFontPath.empty());
  const bool windowOpen = OpenWindow(options);
  openTimes_.window = lap();
  if (!windowOpen || !OpenContext(options)) {
    fonts.wait();
    Close();
    return false;
  }
  openTimes_.context = lap();
  const FontChecks candidates = fonts.get();
  const std::string regular = FontLocator::FirstUsable(candidates.regular, FontLocator::CanOpen, "font");
  const std::string bold =
      !options.boldFontPath.empty() ? options.boldFontPath : ChooseBold(candidates, options.fontPath, regular);
  openTimes_.fonts = lap();
  canvas_ = std::make_unique<CanvasRenderer>(regular, bold);
  if (!canvas_->ok()) {
    Log::Write("cannot draw: the canvas shaders do not build on this OpenGL ES driver (see the line above)");
    Close();
    return false;
  }
  SetKeyLabeler(LayoutKeyLabel);
  if (!headless_) gamepads_.Open(options.controllerMappings);
  canvas_->texts().FontAvailable();  // reports a missing font now rather than at the first label
  openTimes_.canvas = lap();
  world_ = std::make_unique<gfx::WorldRenderer>();
  if (!world_->ok()) {
    Log::Write("cannot draw: the world shaders do not build on this OpenGL ES driver (see the line above)");
    Close();
    return false;
  }
  openTimes_.world = lap();
  warmQuality_ = options.worldQuality;
  // A window keeps its frames short; off-screen pictures (tests, screenshots) stay exact.
  world_->dynamicResolution().enabled = !headless_;
  return true;
}

bool SdlPlatform::OpenWindow(const Options& options) {
  if (!headless_ && !HasDisplay()) {
    Log::Write(kNoDisplay);
    return false;
  }
  NameTheWindowForTheDesktop();
  // Headless runs draw through the off-screen driver: EGL with no display.
  if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  // Back to the driver the environment chooses (SDL_ResetHint is newer than the SDL the game needs).
  if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  if (started != 0) {
    Log::Write(headless_ ? std::string("cannot start the off-screen video driver: ") + SDL_GetError()
                         : std::string("cannot open a window (no display?): ") + SDL_GetError() +
                               "; use --headless to run without one");
    return false;
  }
  videoStarted_ = true;
  // SDL falls back to drawing nowhere when no display answers; nobody would see the game.
  if (!headless_ && !IsSet("SDL_VIDEODRIVER") && IsSdlFallbackDriver(SDL_GetCurrentVideoDriver())) {
    Log::Write(kNoDisplay);
    return false;
  }
  // Each press arrives once: mouse events made from touches are dropped in
  // PumpEvents, and the mouse makes no touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  WindowPlacement place;
  place.width = options.width;
  place.height = options.height;
  place.positioned = false;
  if (!headless_ && !options.sizeGiven) {
    std::string why;
    if (const auto fitted = WindowPlacement::Fit(options.remembered, DisplayAreas(), why)) place = *fitted;
    if (!why.empty()) Log::Write(why);
  }
  if (place.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  const int x = place.positioned ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = place.positioned ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window_ = SDL_CreateWindow(options.title.c_str(), x, y, place.width, place.height, flags);
  if (window_ == nullptr) {
    ReportNoGl(std::string("no window for it: ") + SDL_GetError());
    return false;
  }
  if (!headless_) {
    placementChanged_ = options.placementChanged;
    normalPlacement_ = place;
    // Centred by the system: where that put it is what the next run restores.
    if (!place.positioned && !place.maximized) SDL_GetWindowPosition(window_, &normalPlacement_.x, &normalPlacement_.y);
    normalPlacement_.positioned = true;
    placementDirty_ = false;
  }
  if (!headless_) SetWindowIcon(options.iconPath);
  if (!headless_ && options.fullScreen && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Write(std::string("cannot open full screen: ") + SDL_GetError());
  }
  return true;
}

void SdlPlatform::SetWindowIcon(const std::string& path) {
  if (path.empty()) return;
  SDL_Surface* icon = IMG_Load(path.c_str());
  if (icon == nullptr) {
    Log::Write("no window icon: " + path + ": " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

bool SdlPlatform::OpenContext(const Options& options) {
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    ReportNoGl(SDL_GetError());
    return false;
  }
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  if (version != nullptr) std::sscanf(version, "OpenGL ES %d", &major);
  if (major < 3) {
    ReportNoGl(std::string("the driver gives \"") + (version != nullptr ? version : "no version") + "\"");
    return false;
  }
  if (!headless_) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  PinLoadedLibraries();
  return true;
}

void SdlPlatform::NotePlacement() {
  placementDirty_ = true;
  placementNotedAt_ = SDL_GetTicks64();
}

WindowPlacement SdlPlatform::CurrentPlacement() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  constexpr Uint32 kNotNormal = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                                SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;
  // Full screen has a setting of its own; the window it leaves behind is what is kept.
  if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) return normalPlacement_;
  if ((flags & kNotNormal) == 0) {
    SDL_GetWindowPosition(window_, &normalPlacement_.x, &normalPlacement_.y);
    SDL_GetWindowSize(window_, &normalPlacement_.width, &normalPlacement_.height);
  }
  normalPlacement_.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  return normalPlacement_;
}

void SdlPlatform::ReportPlacement(bool settledOrNot) {
  constexpr unsigned long long kSettle = 500;
  if (!placementDirty_ || window_ == nullptr || headless_) return;
  if (!settledOrNot && SDL_GetTicks64() - placementNotedAt_ < kSettle) return;
  placementDirty_ = false;
  const WindowPlacement now = CurrentPlacement();
  if (placementChanged_) placementChanged_(now);
}

void SdlPlatform::Close() {
  // The window as it is left is what the next run opens, even when nothing moved.
  placementDirty_ = true;
  ReportPlacement(true);
  placementChanged_ = nullptr;
  if (context_ != nullptr) {
    // Their textures and buffers belong to the context.
    world_.reset();
    canvas_.reset();
    SDL_GL_DeleteContext(context_);
  }
  world_.reset();
  canvas_.reset();
  context_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
  relativeMouse_ = false;
  gamepads_.Close();
  SetKeyLabeler(nullptr);
  heldKeys_.clear();
}

int SdlPlatform::outputWidth() const {
  int w = 0;
  int h = 0;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlPlatform::outputHeight() const {
  int w = 0;
  int h = 0;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void SdlPlatform::SetRelativeMouse(bool on) {
  if (on == relativeMouse_) return;
  relativeMouse_ = on;
  capturedAt_ = SDL_GetTicks64();
  // Captured, the cursor's last place is hidden: a click there is for the gun, not a button.
  if (on) Input::SetPointer(Input::pointerPosition(), false);
  if (window_ != nullptr && SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0) {
    Log::Write(std::string("cannot capture the mouse for looking: ") + SDL_GetError());
  }
}

void SdlPlatform::ToggleFullscreen() {
  if (window_ == nullptr) return;
  const bool full = fullScreen();
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Write(std::string("cannot switch full screen: ") + SDL_GetError());
  }
}

bool SdlPlatform::fullScreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::SetDisplayMode(bool full, bool vsync) {
  if (window_ == nullptr || headless_) return;
  if (full != fullScreen()) ToggleFullscreen();
  if (context_ != nullptr && SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
    Log::Write(std::string("vsync is not available: ") + SDL_GetError());
  }
}

// Window coordinates (points) to reference pixels; on high-density screens
// the renderer has more pixels than the window has points.
Vec2 SdlPlatform::ReferenceFromWindow(float x, float y) const {
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Letterbox box = letterbox();
  const float sx = ww > 0 ? static_cast<float>(box.outputWidth) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(box.outputHeight) / static_cast<float>(wh) : 1.0f;
  return box.ToReference({x * sx, y * sy});
}

void SdlPlatform::SetPointerFromWindow(float x, float y) {
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Letterbox box = letterbox();
  const float sx = ww > 0 ? static_cast<float>(box.outputWidth) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(box.outputHeight) / static_cast<float>(wh) : 1.0f;
  const Vec2 output{x * sx, y * sy};
  // While the mouse looks around, the hidden cursor points at no widget.
  Input::SetPointer(box.ToReference(output), box.Covers(output) && !relativeMouse_);
}

void SdlPlatform::HandleMouseMotion(int x, int y, int dx, int dy) {
  SetPointerFromWindow(static_cast<float>(x), static_cast<float>(y));
  // Only a captured mouse looks around; a free cursor is moving over the menus.
  if (relativeMouse_) Input::AddMouseDelta({static_cast<float>(dx), static_cast<float>(dy)});
}

void SdlPlatform::FeedKey(int scancode, bool down, bool repeat) {
  const KeyCode key = KeyCodeFromScancode(scancode);
  if (repeat) return;
  if (key == KeyCode::None) return;
  Input::SetKey(key, down);
  if (down) {
    heldKeys_.insert(static_cast<int>(key));
  } else {
    heldKeys_.erase(static_cast<int>(key));
  }
}

// Keys released while another window had focus would otherwise stay held.
void SdlPlatform::ReleaseHeldKeys() {
  for (int key : heldKeys_) Input::SetKey(static_cast<KeyCode>(key), false);
  heldKeys_.clear();
  for (int button = 0; button < 3; ++button) Input::SetMouseButton(button, false);
}

// In front means focused and not minimised; a window restored without the
// focus is still behind.
void SdlPlatform::FollowForeground(int windowEvent) const {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      Application::SetForeground(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Application::SetForeground(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      Application::SetForeground((SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0);
      break;
    default:
      break;
  }
}

bool SdlPlatform::PumpEvents() {
  if (context_ == nullptr) return false;
  if (headless_) return true;
  Input::EndFrame();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (gamepads_.Handle(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseHeldKeys();
        FollowForeground(e.window.event);
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) Input::SetPointer(Input::pointerPosition(), false);
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          NotePlacement();
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        ReleaseHeldKeys();
        Application::SetForeground(false);
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        Application::SetForeground(true);
        break;
      case SDL_APP_TERMINATING:
        // The system ends the app now: as when put away (the store is written through), then the loop ends.
        ReleaseHeldKeys();
        Application::SetForeground(false);
        open = false;
        break;
      case SDL_APP_LOWMEMORY:
        // Models load again when a level asks for them; the ones on screen stay with their owners.
        model::ModelLibrary::Clear();
        Log::Write("Low memory: the cached models are dropped");
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        FeedKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Right after the mouse is captured, motion is the cursor's jump to the window's centre, not a look.
        if (relativeMouse_ && SDL_GetTicks64() - capturedAt_ < kSettleMilliseconds) {
          SetPointerFromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          break;
        }
        HandleMouseMotion(e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        SetPointerFromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        Input::SetMouseButton(MouseButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        const float steps = e.wheel.preciseY;
        Input::AddMouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Fingers are touches; the first one down is also the pointer until it lifts (see Touch).
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const Vec2 at = ReferenceFromWindow(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        const auto id = static_cast<long long>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) Touch::Down(id, at);
        if (e.type == SDL_FINGERMOTION) Touch::Move(id, at);
        if (e.type == SDL_FINGERUP) Touch::Up(id);
        break;
      }
      default:
        break;
    }
  }
  ReportPlacement(false);
  return open;
}

void SdlPlatform::WaitForEvents() {
  if (!headless_ && context_ != nullptr) SDL_WaitEventTimeout(nullptr, 100);
}

void SdlPlatform::DrawWorldView(const Letterbox& box) {
  WorldView* view = WorldView::Current();
  if (view == nullptr) {
    lastWorldFrame_ = {};
    return;
  }
  // Whole frames from one world picture to the next, as the player sees them.
  const auto now = std::chrono::steady_clock::now();
  if (lastWorldFrame_ != std::chrono::steady_clock::time_point{}) {
    world_->dynamicResolution().FrameTook(std::chrono::duration<float>(now - lastWorldFrame_).count());
  }
  lastWorldFrame_ = now;
  // The view fills the window whatever its shape; the HUD keeps to the safe area above it.
  view->Draw(box.Output(), box.outputWidth, box.outputHeight);
  if (world_->dynamicResolution().lowered()) WorldView::SetLoweredToKeepUp(true);
}

void SdlPlatform::Render(Engine& /*engine*/) {
  if (context_ == nullptr) return;
  const Letterbox box = letterbox();
  // Outside levels, after the first picture is up: one quality a frame, cleared below.
  if (framesRendered_++ > 0 && !world_->warm() && WorldView::Current() == nullptr) {
    world_->WarmUp(box.Output(), box.outputWidth, box.outputHeight, warmQuality_);
  }
  gfx::GpuCounters::Get().BeginFrame();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, box.outputWidth, box.outputHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gfx::GlState::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawWorldView(box);
  canvas_->Draw(box);
  canvas_->EndFrame();
}

void SdlPlatform::Present() {
  if (context_ != nullptr && !headless_) SDL_GL_SwapWindow(window_);
}

bool SdlPlatform::ReadFrame(PixelBuffer& out) {
  if (context_ == nullptr) return false;
  const int w = outputWidth();
  const int h = outputHeight();
  std::vector<std::uint32_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) {
    Log::Write("cannot read the frame back from the GPU");
    return false;
  }
  out.Resize(w, h);
  // GL rows run bottom-up; R, G, B, A bytes become 0xAARRGGBB words.
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* src = rgba.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w);
    std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = src[x];
      dst[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
  }
  return true;
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
  PixelBuffer frame;
  if (path.empty()) {
    Log::Write("screenshot: no file name given");
    return false;
  }
  if (!ReadFrame(frame)) return false;
  return SavePicture(frame, path);
}

bool SdlPlatform::SavePicture(const PixelBuffer& frame, const std::string& path) {
  // SDL reads the pixels only; the surface does not own them.
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.pixels.data()), frame.width, frame.height, 32,
                                         frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (picture == nullptr) {
    Log::Write(std::string("screenshot: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(picture, path.c_str()) == 0;
  SDL_FreeSurface(picture);
  if (!ok) Log::Write("screenshot: cannot write " + path + ": " + IMG_GetError());
  return ok;
}

}  // namespace rl
