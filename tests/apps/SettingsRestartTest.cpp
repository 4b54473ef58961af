// The player's settings survive quitting: one run of the game changes them
// through the screens, the next run starts from a fresh process on the same
// store and shows them again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class SettingsRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ridgeline-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game headless on the shared store; the exit code of the script.
  int Run(const std::string& name, const std::string& script) {
    const fs::path path = dir_ / (name + ".rls");
    std::ofstream(path) << script;
    std::ostringstream command;
    command << '"' << RIDGELINE_BINARY << "\" --headless --prefs \"" << (dir_ / "prefs.db").string() << "\" --script \""
            << path.string() << "\" > \"" << (dir_ / (name + ".log")).string() << "\" 2>&1";
    return std::system(command.str().c_str());
  }
  std::string LogOf(const std::string& name) {
    std::ifstream in(dir_ / (name + ".log"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

// The consent question is asked on the first run only.
constexpr const char* kFirstRun = "click AdsManager/GDPR/Panel/PersonalButton\n";
constexpr const char* kToSettings = R"(ad ready off
until-scene Menu 20
frames 10
click Canvas/MenuScreen/SettingsButton
)";

TEST_F(SettingsRestartTest, ChangedSettingsAreShownAgainAfterARestart) {
  const std::string p = "Canvas/SettingScreen/PlayerSettings/Panel/";
  // A click on a slider's middle sets its middle value: 50 of 0-100, 80 of 60-100 degrees.
  std::ostringstream change;
  change << kFirstRun << kToSettings << "click " << p << "SoundLevel/Slider\n"
         << "click " << p << "FieldOfView/Slider\n"
         << "click " << p << "VSync/Off\n"
         << "click " << p << "InvertY/On\n"
         << "click Canvas/SettingScreen/Panel/MusicRow/MusicOff\n"
         << "key f11\nframes 1\n"
         << "click Canvas/SettingScreen/PlayerSettings/ControlsButton\n"
         << "click Controls/Screen/Panel/Rows/7/Key\nkey e\nframes 1\n"
         << "expect-pref float SoundLevel 50\nexpect-pref float FieldOfView 80\n"
         << "expect-pref int FullScreen 1\n";
  ASSERT_EQ(Run("change", change.str()), 0) << LogOf("change");

  std::ostringstream check;
  check << kToSettings << "expect-text " << p << "SoundLevel/Value \"50\"\n"
        << "expect-text " << p << "MusicLevel/Value \"100\"\n"
        << "expect-text " << p << "FieldOfView/Value \"80\xC2\xB0\"\n"
        << "expect-pref int VSync 0\nexpect-pref int InvertY 1\nexpect-pref int FullScreen 1\n"
        << "expect-pref int MusicOnOff 0\nexpect-pref float GlobalMusicVolume 0\n"
        << "click Canvas/SettingScreen/PlayerSettings/ControlsButton\n"
        << "expect-text Controls/Screen/Panel/Rows/7/Key/Label \"E\"\n"
        // F11 again: back to a window, and that is kept too.
        << "key f11\nframes 1\nexpect-pref int FullScreen 0\n";
  ASSERT_EQ(Run("check", check.str()), 0) << LogOf("check");
  std::ostringstream again;
  again << kToSettings << "expect-pref int FullScreen 0\n";
  ASSERT_EQ(Run("again", again.str()), 0) << LogOf("again");
}

}  // namespace
