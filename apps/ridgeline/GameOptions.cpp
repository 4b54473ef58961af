/*
 * Turns argv into a GameOptions, or into an exit code that ends the run. CLI11 is told the options
 * first. The raw words are then checked for single-dash typos against those names, and only after
 * that does CLI11 parse them straight into the struct. Size and seed arrive as text and are
 * converted by the strict number parsers here, which refuse signs, spaces and overflow. Last, the
 * options that imply a headless run switch it on.
 */
#include "apps/ridgeline/GameOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

#include "sdl/WindowPlacement.h"

namespace rl {
namespace {

// An empty --prefs would silently fall back to the player's own store.
const CLI::Validator kNonEmptyPath(
    [](std::string& text) { return text.empty() ? std::string("expected a file name, found an empty one") : ""; },
    "FILE");

// Digits only: CLI11 would wrap "-1" and clamp huge values without a word.
bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  // from_chars reports overflow through ec, so 18446744073709551616, one past the largest 64-bit
  // value, passes the digit test and still fails here.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return ec == std::errc() && end == text.data() + text.size();
}

// Every option is long, so a word with one dash and more than one letter is a
// typo: "-headless" would otherwise be read as -h and print the help with exit 0.
bool RefuseOneDashWords(const CLI::App& app, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // After a bare "--" CLI11 takes the remaining words as positional, so a leading dash there is
    // no option.
    if (word == "--") return true;
    if (word.rfind("--", 0) == 0) {
      // The word after an option that takes a value is that value, whatever it looks like.
      const std::string name = word.substr(0, word.find('='));
      const CLI::Option* option = app.get_option_no_throw(name);
      // In "--prefs -my.db" the second word is skipped as the value. "--prefs=-my.db" carries its
      // own value and a flag takes none, so in both cases the next word is still checked.
      if (option != nullptr && word.find('=') == std::string::npos && option->get_items_expected_min() > 0) ++i;
      continue;
    }
    // Lets through "-h", a lone "-", empty words and plain words; what they mean is left to CLI11.
    if (word.size() <= 2 || word[0] != '-') continue;
    // One more dash and no value: "-seed=5" becomes "--seed", which is a known option, so the
    // message can suggest it.
    const std::string asLong = "-" + word.substr(0, word.find('='));
    if (app.get_option_no_throw(asLong) != nullptr) {
      std::fprintf(stderr, "ridgeline: unknown option \"%s\": options take two dashes, as in %s (see --help)\n",
                   word.c_str(), asLong.c_str());
    } else {
      std::fprintf(stderr, "ridgeline: unknown option \"%s\" (see --help)\n", word.c_str());
    }
    return false;
  }
  return true;
}

// The digit test matters more for an int than for the seed: from_chars alone would accept "-5". An
// empty side, as in "1600x", fails here too.
bool ParseDimension(std::string_view text, int& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Splits at the first lowercase x, so "1600x900x2" fails on its second side, "900x2". Width and
// height are written only on success, and why only on failure.
bool ParseWindowSize(std::string_view text, int& width, int& height, std::string& why) {
  constexpr int kMin = WindowPlacement::kMinSize;
  constexpr int kMax = WindowPlacement::kMaxSize;
  const std::size_t cross = text.find('x');
  int w = 0;
  int h = 0;
  // The test for a missing x comes first: npos + 1 wraps to 0, so without it "900" would be read
  // as both sides and pass as 900x900.
  if (cross == std::string_view::npos || !ParseDimension(text.substr(0, cross), w) ||
      !ParseDimension(text.substr(cross + 1), h)) {
    why = "expected WIDTHxHEIGHT in pixels, as in 1600x900, found \"" + std::string(text) + "\"";
    return false;
  }
  if (w < kMin || h < kMin || w > kMax || h > kMax) {
    why = "size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range (" + std::to_string(kMin) + " to " +
          std::to_string(kMax) + " pixels a side)";
    return false;
  }
  width = w;
  height = h;
  return true;
}

// CLI11 holds references to the fields of options and writes them during parse, so a field whose
// option is absent keeps the value the caller set.
std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options) {
  CLI::App app{"Ridgeline: a first-person shooter. Clear the stories' levels, earn stars, cash and medals."};
  app.set_version_flag("--version", std::string("Ridgeline ") + RIDGELINE_VERSION);
  app.add_flag("--headless", options.headless, "Run with no window and no sound device");
  app.add_option("--prefs", options.prefsPath, "Preference store file (default: in the user's data folder)")
      ->check(kNonEmptyPath);
  app.add_option("--script", options.scriptPath, "Scenario script to run (implies --headless)")
      ->check(CLI::ExistingFile);
  app.add_option("--content", options.contentDir, "Content folder (scenes, prefabs)")->check(CLI::ExistingDirectory);
  app.add_option("--assets", options.assetDir, "Generated art and sound folder")->check(CLI::ExistingDirectory);
  app.add_option("--shots", options.shotsDir, "Folder for the screenshots a script takes");
  // An empty folder means no pictures were asked for, so an empty argument, if let through, would
  // start an ordinary run.
  app.add_option("--level-pictures", options.levelPicturesDir,
                 "Draw every level's picture for the selection screen into this asset folder, then stop (implies "
                 "--headless)")
      ->check(kNonEmptyPath);
  app.add_option("--weapon-pictures", options.weaponPicturesDir,
                 "Draw the shop's weapon pictures from the weapon models into this asset folder, then stop (implies "
                 "--headless; with --level-pictures, both)")
      ->check(kNonEmptyPath);
  app.add_option("--scene", options.firstScene, "First scene to load")->capture_default_str();
  app.add_option("--font", options.fontPath, "TrueType font for all text")->check(CLI::ExistingFile);
  // The range starts at 0, so the -1 that stands for no limit cannot be typed. With 0 the frame
  // loop ends before its first frame.
  app.add_option("--quit-after-frames", options.quitAfterFrames, "Quit cleanly after N frames")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  // This and seedText are bound by reference as well, so they must stay in scope until parse has
  // run.
  std::string sizeText;
  app.add_option("--size", sizeText,
                 "Window (or off-screen picture) size in pixels, as in 1600x900; by default the window's size "
                 "and place of the last run");
  std::string seedText;
  app.add_option("--seed", seedText, "Seed for the game's random numbers (repeatable runs)");
  app.add_flag("--mute", options.mute, "No sound device");
  // Needs every option registered above, since it looks names up in app, and must run before
  // parse, which would act on "-headless" as -h.
  if (!RefuseOneDashWords(app, argc, argv)) return 2;
  // --help and --version also leave parse by throwing, and exit prints their text and returns 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // One code for every bad argument, whichever check refused it.
    return app.exit(e) == 0 ? 0 : 2;
  }
  // Asks whether the option was given, not whether its text is empty, so 0x0 stays in place only
  // when --size is absent.
  if (app.count("--size") > 0) {
    std::string why;
    if (!ParseWindowSize(sizeText, options.headlessWidth, options.headlessHeight, why)) {
      std::fprintf(stderr, "--size: %s\n", why.c_str());
      return 2;
    }
  }
  if (app.count("--seed") > 0) {
    std::uint64_t seed = 0;
    if (!ParseSeed(seedText, seed)) {
      std::fprintf(stderr, "--seed: expected a whole number from 0 to %llu, found \"%s\"\n",
                   static_cast<unsigned long long>(std::numeric_limits<std::uint64_t>::max()), seedText.c_str());
      return 2;
    }
    options.seed = seed;
  }
  // Done after parsing, so it holds in whatever order the options came, and before RunGame, which
  // asks for a display unless headless is set.
  if (!options.scriptPath.empty() || !options.levelPicturesDir.empty() || !options.weaponPicturesDir.empty()) {
    options.headless = true;
  }
  return std::nullopt;
}

}  // namespace rl
