// One frame of a busy menu: 200 widgets (labels, pictures, buttons with
// labels, bars) drawn through the headless OpenGL ES context at 1280x720.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdl/SdlPlatform.h"

namespace {

namespace fs = std::filesystem;

// Pictures of the game's sizes, the small ones with soft transparent edges,
// so the frame blends like the real menu does; written here so the figure
// does not depend on the generated art being present.
void WritePicture(const fs::path& file, int w, int h, bool opaque = false) {
  // Creates the missing folders first, because IMG_SavePNG does not make directories itself.
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      // edge is the distance in pixels to the nearest border, so a soft picture fades in over four
      // pixels: alpha 0, 64, 128 and 192 at distances 0 to 3, then 255 from 4 inwards.
      const Uint32 alpha = opaque || edge >= 4 ? 255u : static_cast<Uint32>(edge * 64);
      // pitch counts bytes and may include padding after a row, so it is divided by the 4 bytes of
      // a pixel to step by rows. Red grows with x and green with y, while blue stays at 0x80.
      px[y * (s->pitch / 4) + x] =
          (alpha << 24) | (static_cast<Uint32>(x * 255 / w) << 16) | (static_cast<Uint32>(y * 255 / h) << 8) | 0x80u;
    }
  }
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// Writes the pictures under the relative names that BuildMenu loads, and returns their folder. The
// process id in the folder name keeps two runs at the same time apart; the caller has to delete
// the folder.
fs::path WritePictures() {
  fs::path dir = fs::temp_directory_path() / ("ridgeline-bench-" + std::to_string(getpid()));
  WritePicture(dir / "ui" / "background_menu.png", 1280, 720, true);
  WritePicture(dir / "ui" / "button.png", 256, 80);
  for (const char* icon : {"medal", "cash", "star", "lock", "shop"}) {
    WritePicture(dir / "icons" / (std::string(icon) + ".png"), 96, 96);
  }
  return dir;
}

// Makes a widget under parent, which takes ownership. The raw pointer is taken before the move,
// since the unique_ptr is empty afterwards.
rl::GameObject* Add(rl::GameObject* parent, float x, float y, float w, float h) {
  auto object = std::make_unique<rl::GameObject>("Widget");
  object->rect.position = {x, y};
  object->rect.size = {w, h};
  rl::GameObject* raw = object.get();
  parent->AdoptDetachedChild(std::move(object));
  return raw;
}

void BuildMenu(rl::Engine& engine) {
  rl::GameObject* canvas = engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("Canvas"));
  canvas->AddComponent<rl::Canvas>();
  auto* backdrop = canvas->AddComponent<rl::Image>();
  backdrop->sprite = rl::AssetCatalog::LoadSprite("ui/background_menu");
  const char* icons[] = {"icons/medal", "icons/cash", "icons/star", "icons/lock", "icons/shop"};
  int made = 0;
  // The loop ends on widgets made, not on i. Four steps make 1 + 1 + 2 + 1 = 5 widgets, so 40
  // rounds (i from 0 to 159) give exactly 200.
  for (int i = 0; made < 200; ++i) {
    const float x = static_cast<float>(20 + (i % 10) * 125);
    // Ten columns, with rows 34 apart. i = 159 falls in column 9 of row 15, at x = 1145 and y =
    // 530, so a widget 120 wide still ends inside the 1280x720 frame.
    const float y = static_cast<float>(20 + (i / 10) * 34 % 680);
    switch (i % 4) {
      case 0: {  // label
        auto* text = Add(canvas, x, y, 120, 30)->AddComponent<rl::Text>();
        text->text = "Level " + std::to_string(i);
        text->fontSize = 18;
        made += 1;
        break;
      }
      case 1: {  // icon
        auto* image = Add(canvas, x, y, 32, 32)->AddComponent<rl::Image>();
        // This case sees i = 1, 5, 9, 13, 17, whose remainders by 5 are 1, 0, 4, 3, 2, so all five
        // icons get used.
        image->sprite = rl::AssetCatalog::LoadSprite(icons[i % 5]);
        made += 1;
        break;
      }
      case 2: {  // button with a label
        rl::GameObject* face = Add(canvas, x, y, 120, 30);
        face->AddComponent<rl::Image>()->sprite = rl::AssetCatalog::LoadSprite("ui/button");
        face->AddComponent<rl::Button>();
        // The label is a child of the button's face and has the same size; the pair counts as two
        // widgets.
        auto* label = Add(face, 0, 0, 120, 30)->AddComponent<rl::Text>();
        label->text = "Play";
        label->fontSize = 16;
        label->color = {0.1f, 0.1f, 0.1f, 1.0f};
        made += 2;
        break;
      }
      default: {  // bar
        auto* bar = Add(canvas, x, y + 10, 120, 12)->AddComponent<rl::Image>();
        bar->type = rl::ImageType::Filled;
        bar->SetFillAmount(0.6f);
        bar->color = {0.2f, 0.8f, 0.2f, 0.9f};
        made += 1;
        break;
      }
    }
  }
}

void BM_CanvasFrame(benchmark::State& state) {
  rl::Log::SetEcho(nullptr);
  const fs::path pictures = WritePictures();
  // Has to come before BuildMenu, whose sprite names are relative to this folder.
  rl::AssetCatalog::SetAssetDir(pictures.string());
  rl::Engine engine;
  BuildMenu(engine);
  engine.Frame(1.0f / 60.0f);
  rl::SdlPlatform platform;
  rl::SdlPlatform::Options options;
  options.headless = true;
  if (!platform.Open(options)) {
    state.SkipWithError("cannot open the headless renderer");
    fs::remove_all(pictures);
    return;
  }
  platform.Render(engine);  // first frame loads pictures and renders text
  // Only drawing and presenting are timed. The engine is not stepped here, so each pass draws the
  // same menu.
  for (auto _ : state) {
    platform.Render(engine);
    platform.Present();
  }
  // The pictures stay on disk until the last frame is drawn; the early return above removes them
  // itself.
  fs::remove_all(pictures);
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
