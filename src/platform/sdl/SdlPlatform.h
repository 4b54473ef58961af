#pragma once

// The window, renderer and input pump the game runs in.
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
// rl::Input from SDL (keys, pointer in reference pixels, mouse motion, wheel,
// touch); F11 toggles full screen. Headless it leaves rl::Input to whoever
// drives the run (a scenario script) and draws into an off-screen picture, so
// screenshots work with no display.

#include <memory>
#include <string>
#include <unordered_set>

#include "platform/engine/WorldView.h"
#include "platform/sdl/Letterbox.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace rl {

class CanvasRenderer;
class Engine;

class SdlPlatform {
 public:
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  struct Options {
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string fontPath = kDefaultFontPath;
    // Empty: the "-Bold" file next to `fontPath`.
    std::string boldFontPath;
    bool vsync = true;
    std::string title = "Ridgeline";
  };

  SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform();

  // Opens the window (or the off-screen picture); false with a logged reason.
  bool Open(const Options& options);
  void Close();
  bool IsOpen() const { return renderer_ != nullptr; }
  bool headless() const { return headless_; }

  bool PumpEvents();
  // Hides the cursor and reports only motion (for looking around in levels).
  void SetRelativeMouse(bool on);
  void ToggleFullscreen();

  // Draws the current world view beneath every canvas of `engine`'s scenes.
  void Render(Engine& engine);
  void Present();

  // The frame drawn last, as 0xAARRGGBB pixels at output size.
  bool ReadFrame(PixelBuffer& out);
  // Writes the frame drawn last as a PNG; false with a logged reason.
  bool SaveScreenshot(const std::string& path);

  Letterbox letterbox() const { return Letterbox::Fit(outputWidth(), outputHeight()); }
  CanvasRenderer* canvasRenderer() { return canvas_.get(); }

  // "…/DejaVuSans.ttf" -> "…/DejaVuSans-Bold.ttf".
  static std::string BoldVariantOf(const std::string& fontPath);

 private:
  int outputWidth() const;
  int outputHeight() const;
  bool OpenWindow(const Options& options);
  bool OpenHeadless(const Options& options);
  void DrawWorldView(const Letterbox& box);
  void HandleMouseMotion(int x, int y, int dx, int dy);
  void SetPointerFromWindow(float x, float y);
  void FeedKey(int sdlKey, bool down, bool repeat);
  void ReleaseHeldKeys();
  void FollowForeground(int windowEvent) const;

  bool headless_ = false;
  bool relativeMouse_ = false;
  static constexpr unsigned long long kSettleMilliseconds = 250;
  unsigned long long capturedAt_ = 0;  // mouse motion this soon after capture is the cursor's own jump
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* worldTexture_ = nullptr;
  int worldTextureWidth_ = 0;
  int worldTextureHeight_ = 0;
  PixelBuffer worldPixels_;
  std::unique_ptr<CanvasRenderer> canvas_;
  std::unordered_set<int> heldKeys_;
  long long pointerFinger_ = -1;
  bool fingerDown_ = false;
};

}  // namespace rl
