/*
 * Tests the desktop services against the real system: folders on disk, the running executable and
 * a started process. Each test gets a scratch folder of its own, and environment variables are
 * pointed into it through ScopedEnv, which puts the old values back when the fixture is destroyed.
 * Opening a link is checked with small scripts placed first on PATH, so no real browser starts.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "sdl/DesktopServices.h"
#include "services/prefs/PreferenceStore.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts them back after.
class ScopedEnv {
 public:
  void Set(const char* name, const std::optional<std::string>& value) {
    // Only the first Set of a name saves the old value. The folder test sets HOME twice, and a
    // second save would record the test's own path as the one to restore.
    if (saved_.find(name) == saved_.end()) {
      const char* old = std::getenv(name);
      // An empty optional means the variable was not set, so the destructor unsets it instead of
      // leaving an empty string.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("ridgeline-desktop-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  ScopedEnv env_;
};

// Saves must not move: the folder SDL gives is the one the store has always used.
TEST_F(Desktop, SaveFolderIsTheStoresUsualFolder) {
  struct Case {
    std::optional<std::string> xdg;
    std::string home;
  };
  const std::string home = (dir_ / "home").string();
  for (const Case& c : {Case{(dir_ / "xdg").string(), home}, Case{std::nullopt, home}}) {
    env_.Set("XDG_DATA_HOME", c.xdg);
    env_.Set("HOME", c.home);
    const std::string folder = DesktopServices::UserDataFolder();
    ASSERT_FALSE(folder.empty());
    // The name is appended directly, so the folder must end with a slash.
    EXPECT_EQ(folder + "prefs.db", PreferenceStore::DefaultPath()) << (c.xdg ? "with" : "without") << " XDG";
    EXPECT_TRUE(fs::is_directory(folder));
  }
}

TEST_F(Desktop, ExecutableFolderHoldsThisTest) {
  const std::string folder = DesktopServices::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(fs::path(folder) / self.filename(), self);
}

// The browser is started by the system; the game is left with no child of its own to reap.
TEST_F(Desktop, OpenedLinkReachesTheOpenerAndLeavesNoChild) {
  const fs::path bin = dir_ / "bin";
  const fs::path record = dir_ / "opened.txt";
  fs::create_directories(bin);
  for (const char* opener : {"xdg-open", "gio", "gnome-open", "kde-open"}) {
    // The script keeps its last argument, whatever options come before the link. It writes to a
    // .part file and renames it, so once the record exists it is complete and the wait below
    // cannot read half a line.
    std::ofstream(bin / opener) << "#!/bin/sh\nfor a; do last=$a; done\necho \"$last\" > '" << record.string()
                                << ".part' && mv '" << record.string() << ".part' '" << record.string() << "'\n";
    fs::permissions(bin / opener, fs::perms::owner_all);
  }
  env_.Set("PATH", bin.string() + ":/usr/bin:/bin");
  ASSERT_TRUE(DesktopServices::OpenUrl("https://ridgeline.example/privacy"));
  // Waits up to 5 s, 500 rounds of 10 ms, because the opener runs on its own.
  for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(record)) << "no opener was started";
  std::string opened;
  std::getline(std::ifstream(record), opened);
  EXPECT_EQ(opened, "https://ridgeline.example/privacy");
  errno = 0;
  // waitpid gives 0 for a child still running and its id for one that has ended; only -1 with
  // ECHILD means there is none.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child process is still there to reap";
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace rl
