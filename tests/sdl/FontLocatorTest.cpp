/*
 * Checks how a font file is chosen: the order of the candidates, the fallback when one will not
 * open, and the bold face that goes with a regular one. The picking tests use a fake opener and
 * read the log to see which files were tried. Naming rules are checked on plain strings, while the
 * last tests ask the system for its fonts and skip when the family they need is not installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdl/FontLocator.h"

namespace rl {
namespace {

// Counts matching log lines rather than just finding one, so a message logged twice fails a test
// too.
std::size_t LinesWith(const std::string& text) {
  const auto& lines = Log::Lines();
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

struct PickCase {
  const char* name;
  std::vector<std::string> candidates;
  // Paths the fake opener refuses; any other path opens.
  std::set<std::string> broken;
  std::string expected;
};

// GoogleTest finds this by its name and argument type and prints the case's name in failure
// messages, not its raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) {
  *os << c.name;
}

class FontPick : public ::testing::TestWithParam<PickCase> {
 protected:
  void SetUp() override {
    Log::SetEcho(nullptr);
    Log::Clear();
  }
  // The log is shared by the whole program, so the echo turned off in SetUp is turned back on for
  // later tests.
  void TearDown() override { Log::SetEcho(stderr); }
};

TEST_P(FontPick, TakesTheFirstThatOpensAndNamesEachThatDoesNot) {
  const PickCase& c = GetParam();
  const auto open = [&c](const std::string& path, std::string& why) {
    if (c.broken.count(path) == 0) return true;
    why = "not a font";
    return false;
  };
  EXPECT_EQ(FontLocator::FirstUsable(c.candidates, open), c.expected);
  // Walks the list up to the expected font, counting the files that must have been refused. For
  // onlyLast that is a.ttf and b.ttf, so two. When nothing is usable the expected name is empty,
  // matches no path, and the whole list is counted.
  std::size_t triedAndBroken = 0;
  for (const std::string& path : c.candidates) {
    if (path == c.expected) break;
    EXPECT_EQ(LinesWith("cannot use the font " + path + ": not a font"), 1u) << path;
    ++triedAndBroken;
  }
  // The total must match as well, which shows that nothing after the chosen font was tried and
  // refused.
  EXPECT_EQ(LinesWith("cannot use the font"), triedAndBroken);
  // Text never goes missing without a word.
  EXPECT_EQ(LinesWith("no usable font found"), c.expected.empty() ? 1u : 0u);
}

// The names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontPick,
    ::testing::Values(PickCase{"first", {"a.ttf", "b.ttf"}, {}, "a.ttf"},
                      PickCase{"configuredBroken", {"mine.ttf", "sys.ttf", "any.ttf"}, {"mine.ttf"}, "sys.ttf"},
                      PickCase{"onlyLast", {"a.ttf", "b.ttf", "c.ttf"}, {"a.ttf", "b.ttf"}, "c.ttf"},
                      PickCase{"none", {"a.ttf", "b.ttf"}, {"a.ttf", "b.ttf"}, ""}, PickCase{"emptyList", {}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontCandidates, ConfiguredFontFirstThenTheSystemsWithoutRepeats) {
  const auto regular = FontLocator::Candidates("/fonts/Mine.ttf", false);
  ASSERT_FALSE(regular.empty());
  EXPECT_EQ(regular.front(), "/fonts/Mine.ttf");
  // Bold from the system list is only for a system face; a configured font's bold is its family's.
  const auto bold = FontLocator::Candidates("/fonts/Mine.ttf", true);
  EXPECT_EQ(std::find(bold.begin(), bold.end(), "/fonts/Mine.ttf"), bold.end());
  // The configured font or a system match could turn up twice; a repeat would be tried and logged
  // again for nothing.
  for (const auto& list : {regular, bold}) {
    const std::set<std::string> unique(list.begin(), list.end());
    EXPECT_EQ(unique.size(), list.size());
  }
  EXPECT_TRUE(FontLocator::BoldOf("/fonts/Mine.ttf").empty()) << "files that are not there are not offered";
}

TEST(FontCandidates, BoldSiblingsFollowTheFileNaming) {
  struct Case {
    const char* regular;
    std::vector<std::string> bold;
  };
  // A style word at the end gives way to Bold, and the plain "-Bold" ending is offered after it:
  // Lato-Book gives Lato-Bold, then Lato-Book-Bold. A name without such a word gets only the
  // ending.
  const Case cases[] = {
      {"/f/DejaVuSans.ttf", {"/f/DejaVuSans-Bold.ttf"}},
      {"/f/NimbusSans-Regular.otf", {"/f/NimbusSans-Bold.otf", "/f/NimbusSans-Regular-Bold.otf"}},
      {"/f/Lato-Book.ttf", {"/f/Lato-Bold.ttf", "/f/Lato-Book-Bold.ttf"}},
      {"/f/FooRegular.ttf", {"/f/FooBold.ttf", "/f/FooRegular-Bold.ttf"}},
      // A folder's name is not the font's.
      {"/Regular/Plain.ttf", {"/Regular/Plain-Bold.ttf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.regular);
    EXPECT_EQ(FontLocator::BoldSiblingNames(c.regular), c.bold);
  }
}

// --font with another family changes the bold text too, not only the regular.
TEST(FontCandidates, ConfiguredFamilysOwnBoldIsFound) {
  const std::string nimbus = FontLocator::SystemMatches({"Nimbus Sans:weight=regular"}).front();
  // The match may be another family's file when this one is missing, so the file name decides
  // whether the test can run.
  if (nimbus.find("NimbusSans-Regular") == std::string::npos) {
    GTEST_SKIP() << "Nimbus Sans is not installed here (package fonts-urw-base35)";
  }
  const auto bold = FontLocator::BoldOf(nimbus);
  ASSERT_FALSE(bold.empty());
  EXPECT_NE(bold.front().find("NimbusSans-Bold"), std::string::npos) << bold.front();
  EXPECT_NE(FontLocator::BoldOfFamily(nimbus).find("NimbusSans-Bold"), std::string::npos);
  // An existing file that is no font has no family, so the answer is empty.
  EXPECT_EQ(FontLocator::BoldOfFamily(RIDGELINE_SOURCE_DIR "/LICENSE"), "");
}

TEST(FontCandidates, SystemListOffersDejaVuSansFirstWhenInstalled) {
  const std::string dejaVu = FontLocator::SystemMatches({"DejaVu Sans:weight=regular"}).front();
  if (dejaVu.find("DejaVuSans") == std::string::npos) GTEST_SKIP() << "DejaVu Sans is not installed here";
  const auto list = FontLocator::Candidates("", false);
  ASSERT_FALSE(list.empty());
  // With no configured font the list begins with the system's own match.
  EXPECT_EQ(list.front(), dejaVu);
  std::string why;
  EXPECT_TRUE(FontLocator::CanOpen(list.front(), why)) << why;
  const auto bold = FontLocator::Candidates("", true);
  ASSERT_FALSE(bold.empty());
  EXPECT_NE(bold.front().find("Bold"), std::string::npos) << bold.front();
}

TEST(FontCandidates, AFileThatIsNotAFontIsRefusedWithAReason) {
  std::string why;
  // The license is a real, readable text file, so the refusal must come from its contents and not
  // from a missing path.
  EXPECT_FALSE(FontLocator::CanOpen(RIDGELINE_SOURCE_DIR "/LICENSE", why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace rl
