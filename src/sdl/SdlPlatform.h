#pragma once

// The window, its OpenGL ES 3.0 context and the input pump the game runs in.
//
//   rl::SdlPlatform platform;
//   rl::SdlPlatform::Options options;
//   options.headless = runningHeadless;            // no window, no display needed
//   if (!platform.Open(options)) return 1;         // the reason is already logged
//   platform.SetRelativeMouse(inLevel);            // mouse look in levels
//   while (platform.PumpEvents()) {                // false once the window is closed
//     engine.Frame(dt);
//     platform.Render(engine);
//     platform.SaveScreenshot("shot.png");          // optional: between Render and Present
//     platform.Present();
//   }
//
// Windowed, PumpEvents clears the previous frame's input edges and feeds
// rl::Input from SDL (keys by position, pointer in reference pixels, mouse motion, wheel,
// touch) and rl::Gamepad from game controllers. Headless it leaves rl::Input to whoever
// drives the run (a scenario script) and draws through SDL's off-screen video
// driver (EGL on Mesa's CPU rasterizer), so screenshots work with no display.
// Without an OpenGL ES 3.0 context Open fails with one line saying so.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/core/WorldView.h"
#include "render/Letterbox.h"
#include "render/RenderQuality.h"
#include "sdl/GamepadPump.h"
#include "sdl/WindowPlacement.h"

struct SDL_Window;

namespace rl {

class CanvasRenderer;
class Engine;
namespace gfx {
class WorldRenderer;
}

class SdlPlatform {
 public:
  struct Options {
    bool headless = false;
    int width = 1280;
    int height = 720;
    // Empty: a system font (see FontLocator).
    std::string fontPath;
    // Empty: the "-Bold" file next to `fontPath`, else a system bold face.
    std::string boldFontPath;
    // A picture for the window's title bar and task switcher; empty for none.
    std::string iconPath;
    // The player's own controller mappings (SDL's gamecontrollerdb.txt format); skipped when missing.
    std::string controllerMappings;
    bool vsync = true;
    bool fullScreen = false;
    // Where the window was last time (read from the store, not yet checked): used
    // when it fits a display now, unless `sizeGiven` says width and height were asked for.
    WindowPlacement remembered;
    bool sizeGiven = false;
    // Told where the window is once a move or resize has settled, and at Close.
    std::function<void(const WindowPlacement&)> placementChanged;
    std::string title = "Ridgeline";
    // The player's quality: the renderer warms it up last, so the first level finds it ready.
    gfx::RenderQuality worldQuality;
  };

  SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform();

  // Opens the window (or the off-screen picture); false with a logged reason.
  bool Open(const Options& options);
  // How long the last Open took by step, in milliseconds (the start-up benchmark reads them).
  struct OpenTimes {
    double window = 0, context = 0, fonts = 0, canvas = 0, world = 0;
  };
  const OpenTimes& openTimes() const { return openTimes_; }
  void Close();
  bool IsOpen() const { return context_ != nullptr; }
  bool headless() const { return headless_; }

  // Whether a window can appear at all: a display to show it on, or a video
  // driver chosen on purpose (SDL_VIDEODRIVER).
  static bool HasDisplay();
  static constexpr const char* kNoDisplay = "no display: run with --headless for scripts";

  // Also follows the system's background and foreground events (Application::SetForeground).
  bool PumpEvents();
  // While the app is in the background: sleeps until an event comes or a moment passes.
  void WaitForEvents();
  // Hides the cursor and reports only motion (for looking around in levels).
  void SetRelativeMouse(bool on);
  void ToggleFullscreen();
  // Full screen (on the desktop's own resolution) or a window; vsync on or off.
  void SetDisplayMode(bool fullScreen, bool vsync);
  bool fullScreen() const;

  // Draws the current world view beneath every canvas of `engine`'s scenes.
  void Render(Engine& engine);
  void Present();

  // The frame drawn last, as 0xAARRGGBB pixels at output size.
  bool ReadFrame(PixelBuffer& out);
  // Writes the frame drawn last as a PNG; false with a logged reason.
  bool SaveScreenshot(const std::string& path);
  // Writes any picture as a PNG; false with a logged reason.
  static bool SavePicture(const PixelBuffer& picture, const std::string& path);

  Letterbox letterbox() const { return Letterbox::Fit(outputWidth(), outputHeight()); }
  CanvasRenderer* canvasRenderer() { return canvas_.get(); }
  gfx::WorldRenderer* worldRenderer() { return world_.get(); }

  // "…/DejaVuSans.ttf" -> "…/DejaVuSans-Bold.ttf".
  static std::string BoldVariantOf(const std::string& fontPath);

 private:
  int outputWidth() const;
  int outputHeight() const;
  bool OpenWindow(const Options& options);
  bool OpenContext(const Options& options);
  void SetWindowIcon(const std::string& path);
  void DrawWorldView(const Letterbox& box);
  void HandleMouseMotion(int x, int y, int dx, int dy);
  void SetPointerFromWindow(float x, float y);
  Vec2 ReferenceFromWindow(float x, float y) const;
  void FeedKey(int scancode, bool down, bool repeat);
  void ReleaseHeldKeys();
  void FollowForeground(int windowEvent) const;
  // Moves and resizes are told once they have settled, not for every step of a drag.
  void NotePlacement();
  void ReportPlacement(bool settledOrNot);
  WindowPlacement CurrentPlacement();

  bool headless_ = false;
  bool relativeMouse_ = false;
  static constexpr unsigned long long kSettleMilliseconds = 250;
  unsigned long long capturedAt_ = 0;  // mouse motion this soon after capture is the cursor's own jump
  bool videoStarted_ = false;
  unsigned long long framesRendered_ = 0;
  OpenTimes openTimes_;
  gfx::RenderQuality warmQuality_;
  // When the last world picture was drawn, to time whole frames for the dynamic resolution.
  std::chrono::steady_clock::time_point lastWorldFrame_{};
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<CanvasRenderer> canvas_;
  std::unique_ptr<gfx::WorldRenderer> world_;
  std::unordered_set<int> heldKeys_;
  GamepadPump gamepads_;
  std::function<void(const WindowPlacement&)> placementChanged_;
  WindowPlacement normalPlacement_;  // the last one neither maximised nor full screen
  bool placementDirty_ = false;
  unsigned long long placementNotedAt_ = 0;
};

}  // namespace rl
