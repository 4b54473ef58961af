#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rl {

// What the command line asks of a run.
struct GameOptions {
  bool headless = false;
  std::string prefsPath;   // empty: the user's data folder
  std::string scriptPath;  // a scenario script (headless runs)
  std::string contentDir;  // empty: found at start (see DataLocator)
  std::string assetDir;
  std::string dataFromBinary;  // where an installed tree keeps its data, from the binary's folder
  std::string installDataDir;
  std::string shotsDir;           // where scripts' screenshots go
  std::string levelPicturesDir;   // draws the level pictures into this asset folder and stops
  std::string weaponPicturesDir;  // draws the shop's weapon pictures into this asset folder and stops
  std::string firstScene = "Splash";
  std::string fontPath;
  int quitAfterFrames = -1;
  std::optional<std::uint64_t> seed;
  bool mute = false;
  // The window's or off-screen picture's size (--size), 0 for the remembered
  // window or the default: tests that only need a picture drawn draw a small one.
  int headlessWidth = 0;
  int headlessHeight = 0;
};

// Parses the command line. Returns an exit code to stop with (0 after
// --help or --version, 2 for a bad argument) or nothing to go on.
std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options);

// "1600x900" -> 1600, 900 (a window's side within the window's limits); false with a reason for anything else.
bool ParseWindowSize(std::string_view text, int& width, int& height, std::string& why);

}  // namespace rl
