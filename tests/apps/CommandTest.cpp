// The `ridgeline` command answers the command line itself and starts the game only for a run: a copy of it
// alone in a folder still answers, and says clearly when the game it should start is not there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CommandOutcome {
  int code = -1;
  std::string said;
};

CommandOutcome RunCommand(const fs::path& command, const std::string& arguments, const fs::path& scratch) {
  const fs::path output = scratch / "said.txt";
  const std::string line = "'" + command.string() + "' " + arguments + " >'" + output.string() + "' 2>&1";
  const int status = std::system(line.c_str());
  CommandOutcome outcome;
  if (WIFEXITED(status)) outcome.code = WEXITSTATUS(status);
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  outcome.said = text.str();
  return outcome;
}

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() / ("ridgeline-command-" + std::to_string(::getpid()));
    fs::create_directories(scratch_);
    // The command without the game beside it, nor where an installed tree keeps it.
    alone_ = scratch_ / "bin" / "ridgeline";
    fs::create_directories(alone_.parent_path());
    fs::copy_file(RIDGELINE_BINARY, alone_);
  }
  void TearDown() override { fs::remove_all(scratch_); }
  fs::path scratch_;
  fs::path alone_;
};

TEST_F(CommandTest, AnswersTheCommandLineWithoutTheGame) {
  struct Case {
    const char* arguments;
    int code;
    const char* says;
  };
  for (const Case& c :
       {Case{"--version", 0, "Ridgeline " RIDGELINE_VERSION}, Case{"--help", 0, "--headless"},
        Case{"--no-such-option", 2, "--no-such-option"}, Case{"--quit-after-frames -3", 2, "--quit-after-frames"}}) {
    SCOPED_TRACE(c.arguments);
    for (const fs::path& command : {fs::path(RIDGELINE_BINARY), alone_}) {
      const CommandOutcome outcome = RunCommand(command, c.arguments, scratch_);
      EXPECT_EQ(outcome.code, c.code) << outcome.said;
      EXPECT_NE(outcome.said.find(c.says), std::string::npos) << outcome.said;
    }
  }
}

TEST_F(CommandTest, SaysSoWhenTheGameIsMissing) {
  const CommandOutcome outcome = RunCommand(alone_, "--headless --quit-after-frames 1", scratch_);
  EXPECT_EQ(outcome.code, 1);
  EXPECT_NE(outcome.said.find("cannot start the game"), std::string::npos) << outcome.said;
  EXPECT_NE(outcome.said.find("ridgeline-game"), std::string::npos) << outcome.said;
}

}  // namespace
