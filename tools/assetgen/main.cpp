/*
 * Turns the command line into a folder of pictures, sounds and models. The options choose the
 * folder and thread count; a writer and a text painter are then wrapped in one studio, which the
 * queued jobs share. The contact sheet and the closing tally are made from what those jobs saved,
 * so both come after the queue has run.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "AssetWriter.h"
#include "Catalogue.h"
#include "ContactSheet.h"
#include "FontLocator.h"
#include "JobQueue.h"
#include "Studio.h"

namespace {

struct Options {
  std::string out;
  // 0 means not given, a value the parser refuses from the user, so main can use it to pick
  // DefaultJobs.
  int jobs = 0;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    // An option that comes last has no value and falls through to the error branch.
    if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
      options.out = argv[++i];
    } else if (std::strcmp(argv[i], "--jobs") == 0 && hasValue) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      // Rejects empty text and trailing characters, so "4x" fails instead of counting as 4.
      if (end == argv[i] || *end != '\0' || n < 1 || n > 64) {
        std::fprintf(stderr, "ridgeline-assetgen: --jobs wants a number from 1 to 64\n");
        return false;
      }
      options.jobs = static_cast<int>(n);
    } else {
      std::fprintf(stderr, "ridgeline-assetgen: unknown or incomplete option '%s'\n", argv[i]);
      return false;
    }
  }
  return !options.out.empty();
}

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the count is unknown; 16 cores give 8 jobs.
  return cores == 0 ? 4 : static_cast<int>(std::min(cores, 8u));
}

}  // namespace

// Writes the game's generated art and sound under --out.
int main(int argc, char** argv) {
  using namespace rl::assetgen;
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: ridgeline-assetgen --out FOLDER [--jobs N]\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  // Not fatal: the run goes on after the message.
  if (TTF_Init() != 0) std::fprintf(stderr, "ridgeline-assetgen: no lettering: %s\n", TTF_GetError());
  int status = 0;
  // The painter lives inside this block, so it is destroyed before TTF_Quit, even after an
  // exception.
  try {
    AssetWriter writer(options.out);
    writer.Prepare();
    const FontFiles fonts = LocateFonts();
    TextPainter text(fonts.bold, fonts.regular);
    if (!text.HasFont()) {
      std::fprintf(
          stderr,
          "ridgeline-assetgen: no sans-serif font found through fontconfig; pictures come out without lettering\n");
    }
    Studio studio(writer, text);
    JobQueue queue;
    QueueCatalogue(queue);
    queue.RunAll(studio, options.jobs > 0 ? options.jobs : DefaultJobs());
    const auto thumbnails = studio.Thumbnails();
    // Saved through the writer directly, after the thumbnails were taken, so the picture count
    // leaves the sheet out.
    writer.SavePng("contact_sheet", MakeContactSheet(thumbnails, text));
    const auto written = writer.Written();
    std::size_t sounds = 0;
    std::size_t models = 0;
    for (const auto& asset : written) {
      // The bool adds 0 or 1.
      sounds += asset.name.ends_with(".wav");
      models += asset.name.ends_with(".glb");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu pictures, %zu sounds, %zu models in %.2f s\n", thumbnails.size(), sounds, models, seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ridgeline-assetgen: %s\n", e.what());
    status = 1;
  }
  TTF_Quit();
  return status;
}
