#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string output;
};

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Outcome Capture(const std::string& command) {
  Outcome run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> chunk{};
  while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) run.output += chunk.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool OnPath(const std::string& program) {
  return Capture("command -v " + program).exitCode == 0;
}

std::string IntegrityOf(const fs::path& db) {
  sqlite3* handle = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(handle);
  return result;
}

// The real game in a real (virtual) window: it opens, draws 30 frames, quits
// cleanly and leaves its store in one piece.
TEST(WindowedRun, GameOpensAWindowRunsAndQuitsCleanly) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb); no virtual display to run in";
  const std::string game = RIDGELINE_BINARY;
  if (!fs::exists(game)) GTEST_SKIP() << "the game binary has not been built";
  const Outcome help = Capture(Quoted(game) + " --help");
  if (help.output.find("--quit-after-frames") == std::string::npos) {
    GTEST_SKIP() << "the game does not offer --quit-after-frames yet";
  }
  const fs::path work = fs::temp_directory_path() / ("ridgeline-windowed-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path prefs = work / "prefs.db";
  const Outcome run =
      // The display server's and desktop bus's client libraries keep a little memory to the
      // end of the process; that is theirs, not the game's, so leak checks are off for this child.
      Capture("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " + Quoted(game) + " --prefs " + Quoted(prefs.string()) +
              " --quit-after-frames 30");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(fs::exists(prefs)) << "the store was not written\n" << run.output;
  EXPECT_EQ(IntegrityOf(prefs), "ok");
  fs::remove_all(work);
}

// The window opens where and as large as it was left, unless the store's values would put it off every display.
TEST(WindowedRun, WindowSizeIsRememberedAndBadStoredValuesFallBack) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb); no virtual display to run in";
  const std::string game = RIDGELINE_BINARY;
  if (!fs::exists(game)) GTEST_SKIP() << "the game binary has not been built";
  const fs::path work = fs::temp_directory_path() / ("ridgeline-placement-" + std::to_string(getpid()));
  fs::create_directories(work);
  const std::string prefs = Quoted((work / "prefs.db").string());
  // The store is read and written through the game itself, as a player's would be.
  const auto script = [&](const std::string& name, const std::string& lines) {
    const fs::path file = work / name;
    FILE* out = std::fopen(file.string().c_str(), "w");
    std::fputs(lines.c_str(), out);
    std::fclose(out);
    return Capture(Quoted(game) + " --headless --scene Menu --prefs " + prefs + " --script " + Quoted(file.string()));
  };
  // A 1280 x 1024 virtual screen.
  const auto windowed = [&](const std::string& extra) {
    return Capture("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' " + Quoted(game) +
                   " --mute --scene Menu --quit-after-frames 10 --prefs " + prefs + extra);
  };
  Outcome run = windowed(" --size 1000x600");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  run = windowed("");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  run = script("sized.rls", "expect-pref int WindowWidth 1000\nexpect-pref int WindowHeight 600\n");
  EXPECT_EQ(run.exitCode, 0) << "the second run did not keep the first one's size\n" << run.output;

  struct Case {
    const char* stored;
    const char* said;
  };
  const Case cases[] = {
      {"set-pref int WindowWidth 99999\n", "stored window size 99999x600 is out of range"},
      {"set-pref int WindowWidth 1280\nset-pref int WindowHeight 1200\n", "larger than every display"},
      {"set-pref float WindowHeight 600.5\n", "stored WindowHeight is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_EQ(script("bad.rls", c.stored).exitCode, 0);
    run = windowed("");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    run = script("default.rls", "expect-pref int WindowWidth 1280\nexpect-pref int WindowHeight 720\n");
    EXPECT_EQ(run.exitCode, 0) << "the default window was not the one kept\n" << run.output;
  }
  fs::remove_all(work);
}

// Without a display a windowed start says so at once and stops, instead of running where nobody sees it.
TEST(WindowedRun, WithoutADisplayItSaysSoAndStops) {
  const std::string game = RIDGELINE_BINARY;
  if (!fs::exists(game)) GTEST_SKIP() << "the game binary has not been built";
  const fs::path work = fs::temp_directory_path() / ("ridgeline-nodisplay-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path prefs = work / "prefs.db";
  const Outcome run = Capture("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Quoted(game) + " --prefs " +
                              Quoted(prefs.string()));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("no display: run with --headless for scripts"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(prefs)) << "it went on to open the store";
  fs::remove_all(work);
}

// Without an OpenGL ES 3.0 driver the game says what is missing and stops,
// rather than running blind or hanging.
TEST(HeadlessRun, WithoutOpenGlEsSaysWhatIsMissingAndFails) {
  const std::string game = RIDGELINE_BINARY;
  if (!fs::exists(game)) GTEST_SKIP() << "the game binary has not been built";
  const fs::path work = fs::temp_directory_path() / ("ridgeline-nogl-" + std::to_string(getpid()));
  fs::create_directories(work);
  // SDL finds no EGL library, so no context can be made.
  const Outcome run =
      Capture("SDL_VIDEO_EGL_DRIVER=" + Quoted((work / "missing-libEGL.so").string()) + " " + Quoted(game) +
              " --headless --quit-after-frames 5 --prefs " + Quoted((work / "prefs.db").string()));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("no OpenGL ES 3.0 context"), std::string::npos) << run.output;
  fs::remove_all(work);
}
}  // namespace
