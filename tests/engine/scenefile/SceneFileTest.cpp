/*
 * Loads prepared scene files and checks both the objects built from them and the error text given
 * for faulty ones. Load registers the UI components and then reads a scene by name from the test
 * data folder, filling a list of errors; a scene with errors is expected to give no roots. One
 * table pairs each broken scene with part of its first error, and a small component made here
 * covers required references. The last test goes through the engine instead, where a scene source
 * feeds a load that advances with the frames.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace rl {
namespace {

// The macro must expand to a string literal, because it is joined to "/content" by placing the two
// side by side.
const std::string kContent = std::string(RIDGELINE_TEST_DATA "/content");

// Registration comes first because a scene file names its components by type, and a type the
// registry lacks is an error.
std::vector<std::unique_ptr<GameObject>> Load(const std::string& scene, std::vector<std::string>& errors) {
  RegisterUiComponents(ComponentRegistry::Instance());
  return LoadSceneFile(kContent, scene, errors);
}

TEST(SceneFile, BuildsObjectsFieldsPrefabsAndRelativeReferences) {
  Engine engine;
  std::vector<std::string> errors;
  auto roots = Load("Good", errors);
  // Stopping here shows the first error; going on would index roots that a failed load leaves
  // empty.
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(roots.size(), 1u);
  GameObject& canvas = *roots[0];
  EXPECT_EQ(canvas.GetComponent<Canvas>()->sortOrder, 2);
  const Text* title = canvas.FindChild("Title")->GetComponent<Text>();
  EXPECT_EQ(title->text, "Ridgeline");
  EXPECT_EQ(title->fontSize, 40);
  EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(title->color.g, 0.8f);

  // The include entry renames the prefab's object and moves it; the prefab's own parts stay.
  GameObject* volume = canvas.FindChild("Volume");
  ASSERT_NE(volume, nullptr);
  EXPECT_FLOAT_EQ(volume->rect.position.y, 300.0f);
  EXPECT_FLOAT_EQ(volume->rect.size.x, 300.0f);
  const Slider* slider = volume->GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  // Compared by address: the slider must point at the Fill beneath this very Volume, not at
  // another object of the same name.
  EXPECT_EQ(slider->fillRect, volume->FindChild("Fill"));
  EXPECT_FLOAT_EQ(volume->FindChild("Fill")->GetComponent<Image>()->fillAmount(), 0.5f);
  EXPECT_FALSE(canvas.FindChild("Hidden")->activeSelf());
}

struct BrokenScene {
  const char* scene;
  const char* expected;  // part of the first error line
};

class SceneFileErrors : public ::testing::TestWithParam<BrokenScene> {};

// The text is searched for within the first error rather than compared whole, so a row may give
// only the part that matters to it. The full line is printed when the search fails.
TEST_P(SceneFileErrors, NameTheFileThePlaceAndWhatWasExpected) {
  Engine engine;
  std::vector<std::string> errors;
  auto roots = Load(GetParam().scene, errors);
  EXPECT_TRUE(roots.empty());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find(GetParam().expected), std::string::npos) << errors.front();
}

// Places count from 0, so "/objects/0/components/0" is the first component of the first object.
// "../Good" must be refused as a name, which is a different answer from the "missing file" given
// to a well-formed name without a file, as in NoSuchScene.
INSTANTIATE_TEST_SUITE_P(
    Broken, SceneFileErrors,
    ::testing::Values(
        BrokenScene{"UnknownComponent",
                    "scenes/UnknownComponent.json: /objects/0/components/0/type: unknown component \"Nope\""},
        BrokenScene{"UnknownField", "/objects/0/components/0/fontSiz: unknown field \"fontSiz\""},
        BrokenScene{"WrongType", "/objects/0/components/0/fontSize: wrong type: expected a whole number, found a text"},
        BrokenScene{"DanglingReference",
                    "/objects/0/components/0/fillRect: dangling reference: no object at \"A/Nowhere\""},
        BrokenScene{"MissingName", "scenes/MissingName.json: /objects/0: missing object"},
        BrokenScene{"Malformed", "scenes/Malformed.json: not valid JSON at line 2"},
        BrokenScene{"NumberTooLarge",
                    "scenes/NumberTooLarge.json: not valid JSON at line 2, column 48: number out of range"},
        BrokenScene{"UnknownMethod", "has no operation \"Button.Explode\""}, BrokenScene{"IncludeLoop", "too deeply"},
        BrokenScene{"IncludeEscape", "expected a prefab name"}, BrokenScene{"BadEnum", "expected one of UpperLeft"},
        BrokenScene{"NoSuchScene", "scenes/NoSuchScene.json: missing file"},
        BrokenScene{"../Good", "is not a scene name"}));

// Its one field is declared through RequiredField, which is what makes an absent or null reference
// an error.
class NeedsTarget : public Behaviour<NeedsTarget> {
 public:
  static constexpr const char* kTypeName = "NeedsTarget";
  Ref<GameObject> target;
  void Reflect(FieldVisitor& v) override { RequiredField(v, "target", target); }
};

// A required reference left out or null is reported once; a faulty one only as faulty.
TEST(SceneFile, ARequiredReferenceMustNameAnObject) {
  const struct {
    const char* scene;
    const char* expected;  // the only error, or nothing
  } cases[] = {{"RequiredAbsent", "/objects/0/components/0/target: missing: a required reference"},
               {"RequiredNull", "/objects/0/components/0/target: missing: a required reference"},
               {"RequiredDangling", "/objects/0/components/0/target: dangling reference"},
               {"RequiredGiven", nullptr}};
  // Without this the scenes would fail on an unknown component before their target field was
  // looked at.
  ComponentRegistry::Instance().Register<NeedsTarget>();
  for (const auto& c : cases) {
    Engine engine;
    std::vector<std::string> errors;
    Load(c.scene, errors);
    // A null expectation marks the scene that must load; it has to be handled before find(), which
    // cannot take a null pointer.
    if (c.expected == nullptr) {
      EXPECT_TRUE(errors.empty()) << c.scene << ": " << errors.front();
      continue;
    }
    // Exactly one error: a dangling reference must not also be reported as missing.
    ASSERT_EQ(errors.size(), 1u) << c.scene;
    EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
  }
}

TEST(SceneFile, EngineLoadOfABrokenSceneFailsCleanlyAndKeepsTheCurrentOne) {
  Engine engine;
  RegisterUiComponents(ComponentRegistry::Instance());
  SceneFileSource source(kContent);
  engine.SetSceneSource(&source);
  std::string error;
  ASSERT_TRUE(engine.LoadFirstScene("Good", error)) << error;
  auto op = engine.LoadSceneAsync("WrongType");
  // The load moves on as frames run. Ten frames bound the wait, so a load that never finishes
  // fails the checks below instead of hanging the test.
  for (int i = 0; i < 10 && !op->isDone(); ++i) engine.Frame(1.0f / 60);
  EXPECT_TRUE(op->failed());
  // The failed load leaves the earlier scene active, and its reason is kept by the engine, naming
  // the faulty field.
  EXPECT_EQ(engine.activeSceneName(), "Good");
  EXPECT_NE(engine.lastLoadError().find("fontSize"), std::string::npos);
}

}  // namespace
}  // namespace rl
