#include "apps/ridgeline/GameApp.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include "apps/ridgeline/DataLocator.h"
#include "apps/ridgeline/GameRegistration.h"
#include "apps/ridgeline/LevelPictures.h"
#include "apps/ridgeline/ScenarioRunner.h"
#include "apps/ridgeline/StopSignals.h"
#include "apps/ridgeline/WeaponPictures.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Texts.h"
#include "engine/core/WorldView.h"
#include "engine/input/Input.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toast.h"
#include "level/GameController.h"
#include "sdl/DesktopServices.h"
#include "sdl/SdlFileReader.h"
#include "sdl/SdlPlatform.h"
#include "sdl/SystemLog.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/MixerOutput.h"
#include "services/sound/SilentOutput.h"
#include "services/sound/SoundPackage.h"
#include "state/ControlBindings.h"
#include "state/DisplaySettings.h"

namespace rl {
namespace {

// Headless game time depends on the frame count alone: 60 frames are one second however fast the
// machine runs them.
constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall is not a jump in game time

// Keeps the store active for the run and hands it back on every way out.
struct ActiveStore {
  // Does not own the store. The caller must keep it alive for longer than this object.
  explicit ActiveStore(PreferenceStore* store) { PreferenceStore::SetActive(store); }
  ~ActiveStore() { PreferenceStore::SetActive(nullptr); }
};

// An explicit path wins, then prefs.db in the user's data folder, then the store's own default
// when that folder is unknown. The file name is appended without a separator, so the folder has to
// end in one.
std::string StorePath(const GameOptions& options) {
  if (!options.prefsPath.empty()) return options.prefsPath;
  const std::string folder = DesktopServices::UserDataFolder();
  return folder.empty() ? PreferenceStore::DefaultPath() : folder + "prefs.db";
}

constexpr const char* kCannotStart = "Ridgeline cannot start";
constexpr const char* kSavedProgress = "Ridgeline: your saved progress";

// The reason a windowed start failed, for the message box: the platform's last line
// that says what is missing.
std::string LastReason() {
  const auto& lines = Log::Lines();
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->rfind("cannot ", 0) == 0 || line->rfind("no ", 0) == 0) return *line;
  }
  return "the window could not be opened";
}

// A message box does not wrap its text: one clause a line, long lines broken at spaces.
std::string ForMessageBox(const std::string& text) {
  constexpr std::size_t kWidth = 90;
  std::string out;
  std::size_t lineStart = 0;
  std::size_t lastSpace = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool clauseEnd = text[i] == ';' && i + 1 < text.size() && text[i + 1] == ' ';
    out += text[i];
    if (clauseEnd) {
      out += '\n';
      ++i;  // the space after it
      lineStart = out.size();
      lastSpace = std::string::npos;
      continue;
    }
    if (text[i] == ' ') lastSpace = out.size() - 1;
    if (out.size() - lineStart > kWidth && lastSpace != std::string::npos) {
      out[lastSpace] = '\n';
      lineStart = lastSpace + 1;
      lastSpace = std::string::npos;
    }
  }
  return out;
}

std::unique_ptr<PreferenceStore> OpenStore(const GameOptions& options) {
  const std::string path = StorePath(options);
  std::string notice;
  std::string error;
  auto store = PreferenceStore::Open(path, notice, error);
  if (!notice.empty()) {
    std::fprintf(stderr, "ridgeline: %s\n", notice.c_str());
    // Lost or set-aside progress is told to a desktop player too, who never sees stderr.
    if (!options.headless && store != nullptr) DesktopServices::ShowError(kSavedProgress, ForMessageBox(notice));
  }
  if (store == nullptr) {
    std::fprintf(stderr, "ridgeline: %s\n", error.c_str());
    // A second start from the desktop would otherwise seem to do nothing.
    if (!options.headless) DesktopServices::ShowError(kCannotStart, error);
  }
  return store;
}

class Game {
 public:
  Game(const GameOptions& options, ScenarioScript script)
      : options_(options), script_(std::move(script)), source_(options.contentDir) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game() { Application::SetDisplayHandler(nullptr); }

  int Run() {
    engine_.SetSceneSource(&source_);
    EventSystem::Install(engine_);
    ControlBindings::Load(PreferenceStore::Active());
    if (!OpenPlatform()) return 1;
    // F11 switches between full screen and a window, and the choice is kept for the next run.
    // The UI scale is read every frame, so a change on the settings screen shows on the next.
    engine_.onInputStep.push_back([] {
      if (Input::GetKeyDown(KeyCode::F11)) DisplaySettings::ToggleFullScreen(PreferenceStore::Active());
      DisplaySettings::ApplyUiScale(PreferenceStore::Active());
    });
    OpenSound();
    std::string error;
    if (!engine_.LoadFirstScene(options_.firstScene, error)) {
      std::fprintf(stderr, "ridgeline: cannot start: %s\n", error.c_str());
      return 1;
    }
    // The levels first, from the first scene as when drawn alone; the weapons open scenes of their own.
    if (!options_.levelPicturesDir.empty() &&
        !WriteLevelPictures(engine_, platform_, options_.levelPicturesDir, error)) {
      std::fprintf(stderr, "ridgeline: level pictures: %s\n", error.c_str());
      return 1;
    }
    if (!options_.weaponPicturesDir.empty() &&
        !WriteWeaponPictures(engine_, platform_, options_.weaponPicturesDir, error)) {
      std::fprintf(stderr, "ridgeline: weapon pictures: %s\n", error.c_str());
      return 1;
    }
    if (!options_.levelPicturesDir.empty() || !options_.weaponPicturesDir.empty()) return 0;
    if (!options_.scriptPath.empty()) return RunScript();
    return options_.headless ? RunHeadless() : RunWindowed();
  }

 private:
  bool OpenPlatform() {
    SdlPlatform::Options sdl;
    sdl.headless = options_.headless;
    if (options_.headlessWidth > 0 && options_.headlessHeight > 0) {
      sdl.width = options_.headlessWidth;
      sdl.height = options_.headlessHeight;
      sdl.sizeGiven = true;
    }
    PreferenceStore& store = PreferenceStore::Active();
    sdl.remembered = WindowPlacement::Read([&store](std::string_view key, int fallback) -> std::optional<int> {
      // A key of the other kind reads as the default either way; only a stored one can be a bad one.
      constexpr int kNone = std::numeric_limits<int>::min();
      const int value = store.GetInt(key, kNone);
      if (value != kNone) return value;
      if (store.HasKey(key)) return std::nullopt;
      return fallback;
    });
    sdl.placementChanged = [](const WindowPlacement& placement) {
      PreferenceStore& active = PreferenceStore::Active();
      // One transaction: a crash between the keys would leave a size from one window and a place from another.
      PreferenceStore::Batch batch(active);
      placement.Write([&active](std::string_view key, int value) { active.SetInt(key, value); });
    };
    sdl.fontPath = Settings::GetText("fontPath", sdl.fontPath);
    if (!options_.fontPath.empty()) sdl.fontPath = options_.fontPath;
    sdl.iconPath = AssetCatalog::PathOf("appicon/64", ".png");
    sdl.controllerMappings =
        (std::filesystem::path(StorePath(options_)).parent_path() / "gamecontrollerdb.txt").string();
    const Application::DisplayMode display = DisplaySettings::Stored(PreferenceStore::Active());
    sdl.fullScreen = display.fullScreen;
    sdl.vsync = display.vsync;
    Application::SetDisplayMode(display);
    sdl.worldQuality = GameController::StoredGraphics(PreferenceStore::Active());
    if (platform_.Open(sdl)) {
      if (!options_.headless) Application::SetUrlOpener(&DesktopServices::OpenUrl);
      Application::SetDisplayHandler(
          [this](Application::DisplayMode mode) { platform_.SetDisplayMode(mode.fullScreen, mode.vsync); });
      return true;
    }
    std::fprintf(stderr, options_.headless ? "ridgeline: cannot draw off-screen (see the line above)\n"
                                           : "ridgeline: cannot open a window (see the lines above); try --headless\n");
    if (!options_.headless) DesktopServices::ShowError(kCannotStart, LastReason());
    return false;
  }

  // The mixer when a sound device opens; otherwise the same model runs silent.
  void OpenSound() {
    // Stays null when sound is not wanted and when the device fails to open. Both cases end at
    // SilentOutput, so the sound package always gets an output.
    std::unique_ptr<AudioOutput> output;
    if (!options_.headless && !options_.mute) {
      std::string error;
      output = MixerOutput::Open(error);
      if (output == nullptr) Log::Write("No sound device (" + error + "); playing silently");
    }
    if (output == nullptr) output = std::make_unique<SilentOutput>();
    sound_ = std::make_unique<SoundPackage>(std::move(output));
    sound_->Install(engine_);
  }

  // Runs one fixed step without drawing. The input is closed after the engine's frame, so the
  // engine has run on whatever was set before the call.
  void HeadlessFrame() {
    engine_.Frame(kHeadlessStep);
    Input::EndFrame();
  }

  bool Screenshot(const std::string& path, std::string& why) {
    if (!platform_.IsOpen()) {
      why = "no renderer";
      return false;
    }
    // Headless frames are not drawn as they run, so the current state is rendered here before it
    // is saved.
    platform_.Render(engine_);
    if (!platform_.SaveScreenshot(path)) {
      why = "the picture could not be written (see the log)";
      return false;
    }
    return true;
  }

  int RunScript() {
    ScenarioRunner::Hooks hooks;
    hooks.frame = [this] { HeadlessFrame(); };
    hooks.screenshot = [this](const std::string& path, std::string& why) { return Screenshot(path, why); };
    hooks.shotsDir = options_.shotsDir;
    hooks.stopped = [] { return StopSignals::Requested() ? StopSignals::Name() : nullptr; };
    ScenarioRunner runner(engine_, hooks);
    // A player acts on what the first frame showed, so a script does too.
    HeadlessFrame();
    std::string failure;
    if (!runner.Run(script_, failure)) {
      std::fprintf(stderr, "%s\n", failure.c_str());
      return 1;
    }
    std::printf("%s: %zu lines held\n", options_.scriptPath.c_str(), script_.lines.size());
    return 0;
  }

  bool ShouldStop(long long frames) const {
    return Application::quitRequested() || StopSignals::Requested() ||
           (options_.quitAfterFrames >= 0 && frames >= options_.quitAfterFrames);
  }

  int RunHeadless() {
    for (long long frames = 0; !ShouldStop(frames); ++frames) HeadlessFrame();
    return 0;
  }

  int RunWindowed() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Put away, the game stands still and draws nothing until it is back in front.
    Application::SetForegroundListener([](bool foreground) {
      if (!foreground) PreferenceStore::Active().Flush();
    });
    // The stop test comes first, so no events are pumped after the last frame. The continue below
    // still advances the counter, so each wake-up in the background counts towards the frame
    // limit.
    for (long long frames = 0; !ShouldStop(frames) && platform_.PumpEvents(); ++frames) {
      if (!Application::foreground()) {
        platform_.WaitForEvents();
        // Restarts the clock, so the time spent in the background is not added to the first frame
        // after the return.
        last = Clock::now();
        continue;
      }
      const auto now = Clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      // A stall of 2.5 s advances the game by 0.1 s only.
      if (dt > kLongestFrame) dt = kLongestFrame;
      // Mouse look while a first-person view runs and the game is not paused.
      platform_.SetRelativeMouse(WorldView::Current() != nullptr && engine_.timeScale() > 0.0f);
      engine_.Frame(dt);
      platform_.Render(engine_);
      // Between Render and Present, so the picture saved is the frame just drawn.
      if (Input::GetKeyDown(KeyCode::F12)) SaveWindowShot();
      platform_.Present();
    }
    Application::SetForegroundListener(nullptr);
    return 0;
  }

  // F12 keeps a picture of the window next to the player's saved game.
  void SaveWindowShot() {
    const std::string store = StorePath(options_);
    const std::filesystem::path folder = std::filesystem::path(store).parent_path() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string path = (folder / ("ridgeline-" + std::string(stamp) + ".png")).string();
    if (!platform_.SaveScreenshot(path)) return;
    Log::Write("Screenshot saved to " + path);
    // Posted after the picture was taken, so the line is not in it.
    Toast::Post(Texts::Get("toast.screenshot", "Screenshot saved"));
  }

  GameOptions options_;
  ScenarioScript script_;
  Engine engine_;
  SceneFileSource source_;
  SdlPlatform platform_;
  std::unique_ptr<SoundPackage> sound_;
};

// Writes the resolved folders back into the options, and only on success. Settings, the asset
// catalogue and Game's scene source all read them from there, so this has to come before any of
// them.
bool LocateData(GameOptions& options, std::string& error) {
  DataLocator::Request request;
  request.content = options.contentDir;
  request.assets = options.assetDir;
  request.executableFolder = DesktopServices::ExecutableFolder();
  request.dataFromBinary = options.dataFromBinary;
  request.installDataDir = options.installDataDir;
  DataLocator::Found found;
  if (!DataLocator::Locate(request, found, error)) return false;
  options.contentDir = found.content;
  options.assetDir = found.assets;
  return true;
}

}  // namespace

int RunGame(GameOptions options) {
  StopSignals::Guard stopSignals;
  StopSignals::Clear();
  if (!options.headless && !SdlPlatform::HasDisplay()) {
    std::fprintf(stderr, "ridgeline: %s\n", SdlPlatform::kNoDisplay);
    return 1;
  }
  SystemLog::Install();
  // The script first: one that cannot be read stops the run before anything opens.
  ScenarioScript script;
  std::string scriptError;
  if (!options.scriptPath.empty() && !ReadScenarioScript(options.scriptPath, script, scriptError)) {
    std::fprintf(stderr, "%s\n", scriptError.c_str());
    return 1;
  }
  RegisterGame();
  SdlFileReader::Install();
  std::string error;
  if (!LocateData(options, error)) {
    std::fprintf(stderr, "ridgeline: cannot start: %s\n", error.c_str());
    return 1;
  }
  Log::Write("Content from " + options.contentDir + ", art and sound from " + options.assetDir);
  if (!Settings::Load(options.contentDir + "/settings.json", error)) {
    std::fprintf(stderr, "ridgeline: %s; using the built-in settings\n", error.c_str());
  }
  // Once, before any scene: every sentence a player reads comes from here.
  if (!Texts::Load(options.contentDir + "/texts.json", error)) std::fprintf(stderr, "ridgeline: %s\n", error.c_str());
  Application::SetIdentifier(Settings::GetText("packageIdentifier", Application::identifier()));
  if (options.seed) Random::Seed(*options.seed);
  AssetCatalog::SetAssetDir(options.assetDir);
  // The store outlives the game, so whatever the scenes write as they close is kept.
  auto store = OpenStore(options);
  if (store == nullptr) return 1;
  int code = 0;
  {
    ActiveStore active(store.get());
    Game game(options, std::move(script));
    code = game.Run();
  }
  store.reset();
  if (StopSignals::Requested()) {
    std::fprintf(stderr, "ridgeline: stopped by %s; the preference store is closed\n", StopSignals::Name());
    return 128 + StopSignals::Signal();
  }
  return code;
}

}  // namespace rl
