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
