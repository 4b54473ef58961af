/*
 * Texts maps keys to sentences from a JSON file, and each lookup carries the English to use when
 * the key is absent. The tests feed it small files as strings, then compare the shipped file with
 * the keys found by searching the sources. The texts are one shared store, so a test that loads
 * them holds a TextsCleared guard. The log serves to count the reports of a missing key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Texts.h"
#include "engine/input/Bindings.h"

namespace rl {
namespace {

// Empties the store at both ends of a scope, so a failed ASSERT, which returns early, leaves
// nothing for the next test.
struct TextsCleared {
  TextsCleared() { Texts::Clear(); }
  ~TextsCleared() { Texts::Clear(); }
  TextsCleared(const TextsCleared&) = delete;
  TextsCleared& operator=(const TextsCleared&) = delete;
};

struct Lookup {
  const char* label;
  const char* file;
  bool loads;
  const char* key;
  const char* shown;
};

TEST(Texts, FileTextsOrEnglish) {
  const Lookup cases[] = {
      {"a key in the file", R"({"toast.x": "Capture faite"})", true, "toast.x", "Capture faite"},
      {"a key the file lacks", R"({"toast.x": "Capture faite"})", true, "toast.y", "English"},
      {"an empty file object", "{}", true, "toast.x", "English"},
      {"not JSON", "{\"toast.x\": ", false, "toast.x", "English"},
      {"not an object", R"(["toast.x"])", false, "toast.x", "English"},
      {"a value that is no text", R"({"toast.x": 3, "toast.y": "Oui"})", false, "toast.x", "English"},
      {"the texts beside a bad value stay", R"({"toast.x": 3, "toast.y": "Oui"})", false, "toast.y", "Oui"},
  };
  for (const Lookup& c : cases) {
    // Made anew for each case, so a text loaded by one cannot answer for the next.
    const TextsCleared cleared;
    std::string error;
    EXPECT_EQ(Texts::LoadFromText(c.file, "texts.json", error), c.loads) << c.label;
    EXPECT_EQ(error.empty(), c.loads) << c.label << ": " << error;
    if (!c.loads) {
      EXPECT_NE(error.find("texts.json"), std::string::npos) << c.label << ": " << error;
    }
    EXPECT_EQ(Texts::Get(c.key, "English"), c.shown) << c.label;
  }
}

TEST(Texts, BadValueIsNamed) {
  const TextsCleared cleared;
  std::string error;
  Texts::LoadFromText(R"({"toast.x": 3})", "texts.json", error);
  EXPECT_NE(error.find("/toast.x"), std::string::npos) << error;
}

TEST(Texts, MissingFileKeepsEnglish) {
  const TextsCleared cleared;
  std::string error;
  EXPECT_FALSE(Texts::Load("no-such-folder/texts.json", error));
  EXPECT_NE(error.find("no-such-folder/texts.json"), std::string::npos) << error;
  EXPECT_EQ(Texts::Get("toast.x", "English"), "English");
}

TEST(Texts, MissingKeyIsLoggedOnce) {
  const TextsCleared cleared;
  std::string error;
  ASSERT_TRUE(Texts::LoadFromText("{}", "texts.json", error));
  // Drops whatever the load wrote, so that only the three lookups can add to the count.
  Log::Clear();
  for (int frame = 0; frame < 3; ++frame) Texts::Get("hud.lost", "Lost");
  int told = 0;
  for (const std::string& line : Log::Lines()) told += line.find("\"hud.lost\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(told, 1);
}

TEST(Texts, PlaceholdersAreFilled) {
  struct Case {
    const char* pattern;
    const char* filled;
  };
  // Only a known name between braces is replaced. In "{{amount}}" the outer pair stays as text and
  // the inner one becomes 30, giving "{30}".
  const Case cases[] = {
      {"+{amount} cash", "+30 cash"},
      {"{action} is now {key}", "Fire is now F"},
      {"{key} then {key}", "F then F"},
      {"{unknown} stays", "{unknown} stays"},
      {"a lone { brace", "a lone { brace"},
      {"{amount", "{amount"},
      {"{{amount}}", "{30}"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts::Fill(c.pattern, {{"amount", "30"}, {"action", "Fire"}, {"key", "F"}}), c.filled) << c.pattern;
  }
}

TEST(Texts, FormatFillsTheFileText) {
  const TextsCleared cleared;
  std::string error;
  ASSERT_TRUE(Texts::LoadFromText(R"({"toast.cash": "{amount} d'argent en plus"})", "texts.json", error));
  // The file's pattern wins over the one in the call; the medal key below is not in the file, so
  // the call's own pattern is filled.
  EXPECT_EQ(Texts::Format("toast.cash", "+{amount} cash", {{"amount", "30"}}), "30 d'argent en plus");
  EXPECT_EQ(Texts::Format("toast.medal", "+{amount} medal", {{"amount", "1"}}), "+1 medal");
}

// Every sentence the code asks for, as written at the call: key and English.
std::map<std::string, std::string> KeysAskedByTheCode() {
  // Matches a lookup whose key and English are both literals; the whitespace parts also match line
  // breaks, so a wrapped call counts. The second group takes a backslash together with the
  // character after it, so an escaped quote does not end the text, and escapes stay as typed in
  // the source.
  const std::regex call(R"re(Texts::(?:Get|Format)\(\s*"([^"]+)",\s*"((?:[^"\\]|\\.)*)")re");
  std::map<std::string, std::string> asked;
  for (const char* folder : {"src", "apps"}) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(RIDGELINE_SOURCE_DIR) + "/" + folder)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
        const std::string key = (*it)[1];
        const std::string english = (*it)[2];
        // emplace keeps an earlier entry, so at then holds the first English seen for the key and
        // the check compares the two.
        const auto [at, added] = asked.emplace(key, english);
        EXPECT_EQ(at->second, english) << key << " is asked with two English texts, one in " << entry.path();
      }
    }
  }
  return asked;
}

TEST(Texts, ShippedFileHasEveryKeyTheCodeAsksFor) {
  const TextsCleared cleared;
  std::string error;
  ASSERT_TRUE(Texts::Load(RIDGELINE_SOURCE_DIR "/content/texts.json", error)) << error;
  std::map<std::string, std::string> asked = KeysAskedByTheCode();
  ASSERT_GT(asked.size(), 30u) << "the search for lookups found too few: has the call changed shape?";
  // The action names are looked up by their ids.
  const std::vector<std::string> shipped = Texts::Keys();
  for (int i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<Action>(i);
    const std::string key = std::string("action.") + Bindings::Id(action);
    EXPECT_TRUE(Texts::Has(key)) << key;
    // A key joined from a prefix and an id is no literal that the source search could match.
    // Adding it marks it as used for the last loop; its English comes from the file itself, so the
    // comparison below holds for it without proving anything.
    asked.emplace(key, Texts::Get(key, ""));
  }
  for (const auto& [key, english] : asked) {
    // The shipped file is the English one: it says what the code says, so a translator copies one source.
    EXPECT_TRUE(Texts::Has(key)) << "texts.json lacks \"" << key << "\" (\"" << english << "\")";
    // English with a backslash is skipped, since the search holds an escape as typed while the
    // loaded file holds the character it stands for.
    if (Texts::Has(key) && english.find('\\') == std::string::npos) {
      EXPECT_EQ(Texts::Get(key, ""), english) << key;
    }
  }
  for (const std::string& key : shipped)
    EXPECT_TRUE(asked.count(key) == 1) << "texts.json holds unused \"" << key << "\"";
}

TEST(Texts, ActionNamesFallBackToEnglish) {
  const TextsCleared cleared;
  EXPECT_EQ(Bindings::Label(Action::MoveForward), "Move forward");
  EXPECT_EQ(BindingLabel(MouseBinding(0)), "Left click");
  std::string error;
  ASSERT_TRUE(
      Texts::LoadFromText(R"({"action.MoveForward": "Avancer", "key.leftClick": "Clic gauche"})", "texts.json", error));
  // Asked again after the load, so a label kept from the first call would fail here; Fire is not
  // in the file and stays English.
  EXPECT_EQ(Bindings::Label(Action::MoveForward), "Avancer");
  EXPECT_EQ(BindingLabel(MouseBinding(0)), "Clic gauche");
  EXPECT_EQ(Bindings::Label(Action::Fire), "Fire");
}

}  // namespace
}  // namespace rl
