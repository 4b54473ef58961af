/*
 * Owns the SDL side of the game: a window, or an off-screen surface when headless, with a renderer
 * that draws the world view and the canvas on top. Open builds these and Close tears them down. In
 * each frame PumpEvents turns SDL events into Input and Application state, Render composes the
 * picture and Present shows it. Mouse and touch positions pass through the same letterbox that
 * Render draws into, so pointer and picture agree. ReadFrame copies the composed pixels back, and
 * SaveScreenshot builds on it.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/sdl/CanvasRenderer.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/PictureDecoder.h"

namespace rl {
namespace {

// Both bounds are inclusive and apply to width and height separately.
constexpr int kMinSize = 16;
constexpr int kMaxSize = 16384;

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  Close();
}

// Inserts "-Bold" before the extension: "fonts/Sans.ttf" gives "fonts/Sans-Bold.ttf". A dot before
// the last slash belongs to a folder, so "fonts.d/Sans" gives "fonts.d/Sans-Bold".
std::string SdlPlatform::BoldVariantOf(const std::string& fontPath) {
  const std::size_t dot = fontPath.rfind('.');
  const std::size_t slash = fontPath.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fontPath + "-Bold";
  return fontPath.substr(0, dot) + "-Bold" + fontPath.substr(dot);
}

// Closes whatever was open first, so it can be called again to reopen, and any failure leaves the
// platform closed.
bool SdlPlatform::Open(const Options& options) {
  Close();
  if (options.width < kMinSize || options.height < kMinSize || options.width > kMaxSize || options.height > kMaxSize) {
    Log::Write("cannot open the screen: size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               " is out of range (" + std::to_string(kMinSize) + " to " + std::to_string(kMaxSize) + ")");
    return false;
  }
  headless_ = options.headless;
  // Either helper may fail halfway with some handles already set; Close releases just those.
  if (!(headless_ ? OpenHeadless(options) : OpenWindow(options))) {
    Close();
    return false;
  }
  // SDL's default draw mode is no blending, under which the alpha of filled shapes and lines would
  // be ignored.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const std::string bold = options.boldFontPath.empty() ? BoldVariantOf(options.fontPath) : options.boldFontPath;
  canvas_ = std::make_unique<CanvasRenderer>(renderer_, options.fontPath, bold);
  canvas_->texts().FontAvailable();  // reports a missing font now rather than at the first label
  InstallPictureDecoder();
  return true;
}

// Needs no display: the video subsystem is not started, and the software renderer draws straight
// into surface_, which must therefore outlive it.
bool SdlPlatform::OpenHeadless(const Options& options) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ == nullptr) {
    Log::Write(std::string("cannot make the off-screen picture: ") + SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    Log::Write(std::string("cannot start the software renderer: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlPlatform::OpenWindow(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Write(std::string("cannot open a window (no display?): ") + SDL_GetError() +
               "; use --headless to run without one");
    return false;
  }
  // Set before the window exists, so that Close balances the subsystem start even when a later
  // step here fails.
  videoStarted_ = true;
  // Each press arrives once: mouse events made from touches are dropped in
  // PumpEvents, and the mouse makes no touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads this hint when a texture is created, so it has to be set before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    Log::Write(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  // Without an accelerated renderer, fall back to software; this attempt does not ask for vsync.
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    Log::Write(std::string("cannot start a renderer for the window: ") + SDL_GetError());
    return false;
  }
  return true;
}

// Releases in reverse order of dependence: textures, then the renderer, then the surface or window
// it draws to, then the video subsystem. Each handle is nulled and each flag cleared, so a
// repeated call finds nothing to release and Open starts from a clean state.
void SdlPlatform::Close() {
  canvas_.reset();  // its textures belong to the renderer
  if (worldTexture_ != nullptr) SDL_DestroyTexture(worldTexture_);
  worldTexture_ = nullptr;
  worldTextureWidth_ = worldTextureHeight_ = 0;
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
  relativeMouse_ = false;
  heldKeys_.clear();
  pointerFinger_ = -1;
  fingerDown_ = false;
}

// Measured in renderer pixels, which can exceed the window's size in points; 0 while closed.
int SdlPlatform::outputWidth() const {
  int w = 0;
  int h = 0;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlPlatform::outputHeight() const {
  int w = 0;
  int h = 0;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlPlatform::SetRelativeMouse(bool on) {
  if (on == relativeMouse_) return;
  relativeMouse_ = on;
  // Starts the settling period in which PumpEvents discards relative motion. The early return
  // above keeps repeated calls with the same value from restarting it.
  capturedAt_ = SDL_GetTicks64();
  if (window_ != nullptr && SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0) {
    Log::Write(std::string("cannot capture the mouse for looking: ") + SDL_GetError());
  }
}

void SdlPlatform::ToggleFullscreen() {
  if (window_ == nullptr) return;
  // The desktop flag contains SDL's plain full-screen bit, so this test is true for either kind of
  // full screen.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Write(std::string("cannot switch full screen: ") + SDL_GetError());
  }
}

// Window coordinates (points) to reference pixels; on high-density screens
// the renderer has more pixels than the window has points.
void SdlPlatform::SetPointerFromWindow(float x, float y) {
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Letterbox box = letterbox();
  // With a window 1280 points wide and an output of 2560 pixels, sx is 2 and x = 100 becomes
  // output pixel 200. A window size of zero falls back to a scale of 1 instead of dividing by
  // zero.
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

// Tracks what is down in heldKeys_ so that ReleaseHeldKeys can undo it. F11 toggles on the first
// press only, since key repeat would flip the screen back and forth, and it still reaches Input as
// an ordinary key.
void SdlPlatform::FeedKey(int sdlKey, bool down, bool repeat) {
  if (down && !repeat && sdlKey == SDLK_F11) ToggleFullscreen();
  const KeyCode key = KeyCodeFromSdl(sdlKey);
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
  // Covers the three indices that MouseButtonFromSdl can give for a known button.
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
      // The restore event does not tell whether the window has focus, so the window's flags are
      // asked.
      Application::SetForeground((SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0);
      break;
    default:
      break;
  }
}

// Returns false once the window should close, or when nothing is open. Headless runs have no
// events to read and stay open.
bool SdlPlatform::PumpEvents() {
  if (renderer_ == nullptr) return false;
  if (headless_) return true;
  // Must come before polling: it ends the previous frame's input, and calling it after the loop
  // would end the new events before the game saw them.
  Input::EndFrame();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        // The loop goes on after a quit or close request, so the rest of the queue is still
        // handled.
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseHeldKeys();
        FollowForeground(e.window.event);
        // Keeps the last position and only marks the pointer as being over nothing.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) Input::SetPointer(Input::pointerPosition(), false);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        FeedKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Right after the mouse is captured, motion is the cursor's jump to the window's centre, not a look.
        if (relativeMouse_ && SDL_GetTicks64() - capturedAt_ < kSettleMilliseconds) {
          // The position is still followed here; only the relative motion is dropped.
          SetPointerFromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          break;
        }
        HandleMouseMotion(e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // Position first, so the press or release lands where it happened even if no motion event
        // came before it.
        SetPointerFromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        Input::SetMouseButton(MouseButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        const float steps = e.wheel.preciseY;
        // With flipped ("natural") scrolling SDL reports the opposite sign; negating it gives one
        // direction for both settings.
        Input::AddMouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger down is the pointer until it lifts.
        if (e.type == SDL_FINGERDOWN && !fingerDown_) {
          fingerDown_ = true;
          pointerFinger_ = static_cast<long long>(e.tfinger.fingerId);
        }
        // Other fingers are ignored, and one still resting when the pointer finger lifts does not
        // take over: that needs a new finger down.
        if (!fingerDown_ || static_cast<long long>(e.tfinger.fingerId) != pointerFinger_) break;
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // SDL gives finger positions as fractions of the window, so x = 0.25 in a window 1280
        // points wide is 320.
        SetPointerFromWindow(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        // Unlike mouse motion, a drag counts as a look delta without the mouse being captured.
        Input::AddMouseDelta({e.tfinger.dx * static_cast<float>(ww), e.tfinger.dy * static_cast<float>(wh)});
        // Motion leaves the button alone; the finger acts as the left button from touch to lift.
        if (e.type != SDL_FINGERMOTION) Input::SetMouseButton(0, e.type == SDL_FINGERDOWN);
        if (e.type == SDL_FINGERUP) fingerDown_ = false;
        break;
      }
      default:
        break;
    }
  }
  return open;
}

// Draws the current world view into the letterbox area, or nothing if there is none, leaving the
// cleared background.
void SdlPlatform::DrawWorldView(const Letterbox& box) {
  WorldView* view = WorldView::Current();
  if (view == nullptr) return;
  const Rect area = box.Area();
  view->Render(worldPixels_, static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h)));
  const int w = worldPixels_.width;
  const int h = worldPixels_.height;
  // The size is the one the view filled in, not the one asked for. A buffer shorter than w * h
  // would make the texture upload read past its end.
  if (w <= 0 || h <= 0 || worldPixels_.pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    return;
  }
  // The streaming texture is kept between frames and rebuilt only when the picture's size changes.
  // If creation fails, the null handle makes the next frame try again.
  if (worldTexture_ == nullptr || worldTextureWidth_ != w || worldTextureHeight_ != h) {
    if (worldTexture_ != nullptr) SDL_DestroyTexture(worldTexture_);
    worldTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    worldTextureWidth_ = w;
    worldTextureHeight_ = h;
    if (worldTexture_ == nullptr) return;
    // The view is opaque whatever its alpha bytes say.
    SDL_SetTextureBlendMode(worldTexture_, SDL_BLENDMODE_NONE);
  }
  // The pitch is in bytes: four per ARGB pixel, with no padding between rows.
  SDL_UpdateTexture(worldTexture_, nullptr, worldPixels_.pixels.data(), w * 4);
  const SDL_FRect dst{area.x, area.y, area.w, area.h};
  SDL_RenderCopyF(renderer_, worldTexture_, nullptr, &dst);
}

void SdlPlatform::Render(Engine& /*engine*/) {
  if (renderer_ == nullptr) return;
  const Letterbox box = letterbox();
  // A clip rectangle left on the renderer would cut off the world view.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  DrawWorldView(box);
  // Drawn after the world view so that the canvas lies on top of it.
  canvas_->Draw(box);
  canvas_->EndFrame();
}

void SdlPlatform::Present() {
  if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

// Call it after Render and before Present, because SDL does not promise the back buffer's contents
// once it has been presented. The buffer is resized before reading, so out changes even when the
// read fails.
bool SdlPlatform::ReadFrame(PixelBuffer& out) {
  if (renderer_ == nullptr) return false;
  const int w = outputWidth();
  const int h = outputHeight();
  out.Resize(w, h);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4) != 0) {
    Log::Write(std::string("cannot read the frame back: ") + SDL_GetError());
    return false;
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
  // The surface borrows the frame's pixels without copying them, so frame must stay alive until
  // the surface is freed.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height, 32,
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
