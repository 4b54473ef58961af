/*
 * Checks which pop-up answers the back key and when a newly shown pop-up starts to take clicks.
 * The fixture makes pop-ups hidden, each on its own canvas, with a back action that records the
 * name and hides the object. Tests then show them in a chosen order and send key or mouse input
 * over whole frames. Each frame is followed by ending its input, so that a press counts as new for
 * one frame only.
 */
#include "engine/ui/PopUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace rl {
namespace {

struct PopUpFixture : ::testing::Test {
  Engine engine;
  std::vector<std::string> closed;

  void SetUp() override {
    Input::Reset();
    EventSystem::Reset();
    EventSystem::Install(engine);
  }

  // A pop-up on a canvas of its own, hidden; its back action notes its name and hides it.
  PopUp* AddPopUp(const std::string& name, int sortOrder, float ignoreClicks = 0.0f) {
    auto root = std::make_unique<GameObject>(name);
    root->AddComponent<Canvas>()->sortOrder = sortOrder;
    root->rect.stretch = true;
    auto* popUp = root->AddComponent<PopUp>();
    popUp->ignoreClicksSeconds = ignoreClicks;
    // The callback needs the object after root has been moved away; moving the owner does not
    // change the object's address.
    GameObject* object = root.get();
    popUp->onBack.AddListener([this, name, object] {
      closed.push_back(name);
      object->SetActive(false);
    });
    // Hidden before it joins the scene, so the moment of showing, which decides the order and
    // starts the click guard, is left to the test.
    root->SetActive(false);
    engine.activeScene().AddRoot(std::move(root));
    return popUp;
  }
  Button* AddButton(GameObject& parent) {
    auto child = std::make_unique<GameObject>("Button");
    child->rect.anchor = {0.5f, 0.5f};
    child->rect.size = {200, 80};
    GameObject* object = child.get();
    parent.AdoptDetachedChild(std::move(child));
    object->AddComponent<Image>();
    return object->AddComponent<Button>();
  }
  // One press of the back key; true when something after the pop-ups still saw it.
  bool PressBack() {
    Input::SetKey(KeyCode::Escape, true);
    engine.Frame(1.0f / 60);
    // Must be read after the frame, when a pop-up has had its chance to take the key, and before
    // EndFrame closes that frame's input.
    const bool seen = Input::GetKeyDown(KeyCode::Escape);
    Input::EndFrame();
    // Releasing in a frame of its own makes the next call a fresh press.
    Input::SetKey(KeyCode::Escape, false);
    engine.Frame(1.0f / 60);
    Input::EndFrame();
    return seen;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(1.0f / 60);
      Input::EndFrame();
    }
  }
};

TEST_F(PopUpFixture, BackKeyClosesTheTopmostFirstAndOnlyThenReachesTheScreen) {
  PopUp* low = AddPopUp("shop pop-up", 0);
  PopUp* high = AddPopUp("promotion", 900);
  PopUp* later = AddPopUp("second shop pop-up", 0);
  // The promotion is shown first and still closes first, because canvas order 900 outranks 0. The
  // other two share order 0, so there the one shown later goes first.
  high->gameObject()->SetActive(true);
  low->gameObject()->SetActive(true);
  later->gameObject()->SetActive(true);

  for (int i = 0; i < 3; ++i) EXPECT_FALSE(PressBack());
  EXPECT_EQ(closed, (std::vector<std::string>{"promotion", "second shop pop-up", "shop pop-up"}))
      << "the highest canvas first, then the one shown last";
  EXPECT_TRUE(PressBack()) << "no pop-up left: the screen hears the key";
}

TEST_F(PopUpFixture, ClicksInItsFirstMomentsFallNowhere) {
  PopUp* panel = AddPopUp("promotion", 900, 0.4f);
  Button* button = AddButton(*panel->gameObject());
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  panel->gameObject()->SetActive(true);
  // Taken while the panel is shown, and used for the whole test since the button does not move.
  const Vec2 at = UiLayout::WorldRect(*button->gameObject()).Center();

  Input::SetPointer(at);
  Input::SetMouseButton(0, true);  // pressed as the panel shows...
  // 30 frames of 1/60 are half a second, past the guard of 0.4. The release therefore comes when
  // clicks are taken, and what rules it out is the press made too early.
  Frames(30);
  Input::SetMouseButton(0, false);  // ...and released once it would take clicks
  Frames(1);
  EXPECT_EQ(clicks, 0) << "a press begun for the screen beneath";

  // Press and release both come after the guard, so this click counts.
  Input::SetMouseButton(0, true);
  Frames(1);
  Input::SetMouseButton(0, false);
  Frames(1);
  EXPECT_EQ(clicks, 1);

  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  // The press and release take two frames, about 0.03 seconds, well inside the 0.4 that began
  // again with the second showing.
  Input::SetMouseButton(0, true);
  Frames(1);
  Input::SetMouseButton(0, false);
  Frames(1);
  EXPECT_EQ(clicks, 1) << "every showing starts the guard again";
}

}  // namespace
}  // namespace rl
