/*
 * Settings files are loaded into one shared store and read back, with faulty texts written to a
 * temporary file first. A load that finds a fault returns false with a message that starts with
 * the file's path, and a refused value leaves the reader's default in force. Because the store is
 * shared, the tests that load it clear it when they finish. Web addresses are checked on their
 * own, without a file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Settings.h"

namespace rl {
namespace {

// Writes the text to a temporary file and removes it on leaving the scope. The process id keeps
// test programs running side by side apart, but two of these in one process would share a path, so
// only one may live at a time.
class SettingsFile {
 public:
  explicit SettingsFile(const std::string& text)
      : path_(std::filesystem::temp_directory_path() / ("ridgeline-settings-" + std::to_string(::getpid()) + ".json")) {
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // Load opens the file.
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~SettingsFile() {
    // The form of remove that takes an error code reports failure there and does not throw out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

TEST(Settings, ShippedFileLoadsWhole) {
  std::string error;
  EXPECT_TRUE(Settings::Load(RIDGELINE_SOURCE_DIR "/content/settings.json", error)) << error;
  EXPECT_EQ(Settings::GetText("privacyPolicyUrl").rfind("https://", 0), 0u);
  Settings::Clear();
}

struct BadSettings {
  // Becomes part of the test name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* label;
  const char* text;
  const char* expected;  // after "<file>: "
};

class SettingsFaults : public ::testing::TestWithParam<BadSettings> {};

// Deep enough that printing it whole would run out of stack.
const std::string kDeepList = R"({"fontPath": )" + std::string(20000, '[') + "1" + std::string(20000, ']') + "}";

TEST_P(SettingsFaults, AreRefusedAtLoadNamingTheKeyOrThePlace) {
  const BadSettings& c = GetParam();
  Settings::Clear();
  const SettingsFile file(c.text);
  std::string error;
  EXPECT_FALSE(Settings::Load(file.Path(), error));
  // The 2 covers the colon and the space after the path.
  EXPECT_EQ(error.substr(0, file.Path().size() + 2), file.Path() + ": ");
  EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  // A refused value reads as the caller's default; the good ones load.
  EXPECT_FLOAT_EQ(Settings::GetNumber("ads.fillRate", 0.25f), 0.25f);
  Settings::Clear();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFaults,
    ::testing::Values(BadSettings{"Unclosed", "{\n  \"ads.fillRate\": 1.0,\n  \"fontPath\": \"x\"\n",
                                  "not valid JSON at line 4, column 1"},
                      BadSettings{"StrayComma", "{\n  \"a\": 1,,\n}", "not valid JSON at line 2, column 10"},
                      BadSettings{"NumberTooLarge", "{\n  \"ads.fillRate\": 1e400\n}",
                                  "not valid JSON at line 2, column 19: number out of range"},
                      BadSettings{"TextForANumber", R"({"ads.fillRate": "abc", "fontPath": "f"})",
                                  "/ads.fillRate: expected a number from 0 to 1, found \"abc\""},
                      BadSettings{"OutOfRange", R"({"ads.fillRate": 1.5})",
                                  "/ads.fillRate: expected a number from 0 to 1, found 1.5"},
                      BadSettings{"NotAnAddress", R"x({"ads.fillRate": 2, "privacyPolicyUrl": "javascript:alert(1)"})x",
                                  "/privacyPolicyUrl: expected an address \"http(s)://host/...\""},
                      BadSettings{"NoHost", R"({"storePageBase": "https:///app/", "ads.fillRate": -1})",
                                  "/storePageBase: expected an address"},
                      BadSettings{"FractionalSeed", R"({"ads.seed": 1.5})",
                                  "/ads.seed: expected a whole number from 0 to 4294967295, found 1.5"},
                      BadSettings{"FlagOfTwo", R"({"ads.bannerReady": 2})",
                                  "/ads.bannerReady: expected 0 or 1, found 2"},
                      BadSettings{"ListValue", R"({"fontPath": ["a"]})", "/fontPath: expected a text, found [\"a\"]"},
                      BadSettings{"DeepList", kDeepList.c_str(),
                                  "/fontPath: expected a text, found a list nested deeper than 16 levels"},
                      BadSettings{"NotAnObject", "[1, 2]", "expected one JSON object of settings"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Settings, WebAddressesAreHttpOrHttpsWithAHostAndAPath) {
  struct Case {
    const char* text;
    bool ok;
  };
  // A slash after the host is required, which alone separates the third case from the fourth.
  // Spaces and a user name before the host are refused too.
  const Case cases[] = {{"https://ridgeline.example/privacy", true},
                        {"http://localhost:8080/a?b=c", true},
                        {"https://store.example/app/", true},
                        {"https://store.example", false},
                        {"ftp://store.example/app", false},
                        {"https://exa mple.com/", false},
                        {"https://example.com/a b", false},
                        {"https://user@example.com/", false},
                        {"file:///etc/passwd", false},
                        {"", false}};
  for (const Case& c : cases) EXPECT_EQ(Settings::IsWebAddress(c.text), c.ok) << c.text;
}

}  // namespace
}  // namespace rl
