// SIGTERM and SIGINT end a run of the real game cleanly: the frame loop stops,
// the preference store closes (its journal folded back and removed), and the
// exit code says the run was stopped, so a script cut short never passes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Child {
  pid_t pid = -1;
  int output = -1;  // its stderr and stdout
  std::string said;
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  int pipeFds[2];
  Child child;
  if (pipe(pipeFds) != 0) return child;
  child.pid = fork();
  if (child.pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  child.output = pipeFds[0];
  return child;
}

// Reads the child's output until `text` shows (true) or the output ends (false).
bool ReadUntil(Child& child, const std::string& text) {
  char chunk[4096];
  while (child.said.find(text) == std::string::npos) {
    const ssize_t got = read(child.output, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    child.said.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

// Waits for the child to end. A run that ignores the signal would never end:
// after two minutes (no speed is measured, that is a hang) it is killed and
// reported as such.
int Finish(Child& child) {
  char chunk[4096];
  bool ended = false;
  for (int waited = 0; waited < 1200 && !ended;) {
    pollfd ready{child.output, POLLIN, 0};
    const int n = poll(&ready, 1, 100);
    if (n == 0) {
      ++waited;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const ssize_t got = n > 0 ? read(child.output, chunk, sizeof chunk) : -1;
    if (got < 0 && errno == EINTR) continue;
    ended = got <= 0;
    if (got > 0) child.said.append(chunk, static_cast<std::size_t>(got));
  }
  close(child.output);
  int status = 0;
  if (!ended) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, &status, 0);
    child.said += "\n(the run ignored the signal and was killed)";
    return -1;
  }
  waitpid(child.pid, &status, 0);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// A display server of our own, so the windowed run is ours to signal.
struct Display {
  pid_t pid = -1;
  std::string name;
  Display() {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display's number and a newline once it takes clients.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) name = ":" + number;
  }
  ~Display() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

struct StopCase {
  const char* name;
  const char* run;  // "frames", "script" or "window"
  int signal;
  int exitCode;
  const char* says;
};

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheRunCleanlyAndSaysSo) {
  const StopCase& c = GetParam();
  const std::string game = RIDGELINE_BINARY;
  if (!fs::exists(game)) GTEST_SKIP() << "the game binary has not been built";
  const fs::path work = fs::temp_directory_path() / ("ridgeline-stop-" + std::to_string(getpid()) + "-" + c.name);
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path prefs = work / "prefs.db";
  std::vector<std::string> args{game, "--prefs", prefs.string(), "--mute"};
  std::vector<std::string> environment{"ASAN_OPTIONS=detect_leaks=0"};
  const std::string run = c.run;
  Display display;
  if (run == "window") {
    if (display.name.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb); no display to open a window on";
    environment.push_back("DISPLAY=" + display.name);
    args.insert(args.end(), {"--quit-after-frames", "100000000"});
  } else if (run == "script") {
    std::ofstream(work / "long.rls") << "# a day of game time\nframes 5184000\nexpect-scene Menu\n";
    args.insert(args.end(), {"--headless", "--script", (work / "long.rls").string()});
  } else {
    args.insert(args.end(), {"--headless", "--quit-after-frames", "100000000"});
  }
  Child child = Spawn(args, environment);
  ASSERT_GT(child.pid, 0);
  // The first line is written once the signals are caught; the signal may then
  // come at any moment of the start or the loop.
  ASSERT_TRUE(ReadUntil(child, "Content from")) << child.said;
  kill(child.pid, c.signal);
  EXPECT_EQ(Finish(child), c.exitCode) << child.said;
  EXPECT_NE(child.said.find(c.says), std::string::npos) << child.said;
  EXPECT_TRUE(fs::exists(prefs)) << child.said;
  EXPECT_FALSE(fs::exists(prefs.string() + "-wal")) << "the store was not closed\n" << child.said;
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StopSignal,
    ::testing::Values(StopCase{"framesTerm", "frames", SIGTERM, 128 + SIGTERM, "stopped by SIGTERM"},
                      StopCase{"framesInt", "frames", SIGINT, 128 + SIGINT, "stopped by SIGINT"},
                      StopCase{"scriptTerm", "script", SIGTERM, 128 + SIGTERM,
                               "long.rls:2: expected the script to run to its end, found it stopped by SIGTERM"},
                      StopCase{"scriptInt", "script", SIGINT, 128 + SIGINT, "stopped by SIGINT"},
                      StopCase{"windowTerm", "window", SIGTERM, 128 + SIGTERM, "stopped by SIGTERM"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
