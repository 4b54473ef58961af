#include "apps/ridgeline/GameOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace rl {

std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options) {
  CLI::App app{"Ridgeline: a first-person shooter. Clear the stories' levels, earn stars, cash and medals."};
  app.set_version_flag("--version", std::string("Ridgeline ") + RIDGELINE_VERSION);
  app.add_flag("--headless", options.headless, "Run with no window and no sound device");
  app.add_option("--prefs", options.prefsPath, "Preference store file (default: in the user's data folder)");
  app.add_option("--script", options.scriptPath, "Scenario script to run (implies --headless)")
      ->check(CLI::ExistingFile);
  app.add_option("--content", options.contentDir, "Content folder (scenes, prefabs)")->check(CLI::ExistingDirectory);
  app.add_option("--assets", options.assetDir, "Generated art and sound folder")->check(CLI::ExistingDirectory);
  app.add_option("--shots", options.shotsDir, "Folder for the screenshots a script takes");
  app.add_option("--scene", options.firstScene, "First scene to load")->capture_default_str();
  app.add_option("--font", options.fontPath, "TrueType font for all text")->check(CLI::ExistingFile);
  app.add_option("--quit-after-frames", options.quitAfterFrames, "Quit cleanly after N frames")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--seed", options.seed, "Seed for the game's random numbers (repeatable runs)");
  app.add_flag("--mute", options.mute, "No sound device");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (!options.scriptPath.empty()) options.headless = true;
  return std::nullopt;
}

}  // namespace rl
