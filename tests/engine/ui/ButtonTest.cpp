/*
 * Drives a button with simulated mouse input and counts what its click event runs. The fixture
 * builds a canvas with one centred button and a component that is called by name as an authored
 * listener. Click moves the pointer to the button, presses in one frame and releases in the next,
 * so the event system sees a whole click. Input and event state is shared between tests and is
 * reset before each one.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace rl {
namespace {

class Counter : public Behaviour<Counter> {
 public:
  static constexpr const char* kTypeName = "Counter";
  int clicks = 0;
  // Noted inside the callback, because the test asks what was selected while the click was
  // running, not afterwards.
  GameObject* selectedDuringClick = nullptr;
  void Count() {
    ++clicks;
    selectedDuringClick = EventSystem::currentSelectedGameObject();
  }
};

struct ButtonFixture : ::testing::Test {
  Engine engine;
  GameObject* canvas = nullptr;
  GameObject* buttonObject = nullptr;
  Button* button = nullptr;
  Counter* counter = nullptr;

  void SetUp() override {
    // The authored call below holds only the name "Count"; this registration ties that name to the
    // method.
    ComponentRegistry::Instance().Register<Counter>().Action("Count", &Counter::Count);
    Input::Reset();
    EventSystem::Reset();
    EventSystem::Install(engine);
    canvas = engine.activeScene().AddRoot(std::make_unique<GameObject>("Canvas"));
    canvas->AddComponent<Canvas>();
    auto child = std::make_unique<GameObject>("Play");
    child->rect.anchor = {0.5f, 0.5f};
    child->rect.size = {200, 80};
    // The raw pointer is taken before the move hands ownership to the canvas.
    buttonObject = child.get();
    canvas->AdoptDetachedChild(std::move(child));
    buttonObject->AddComponent<Image>();
    button = buttonObject->AddComponent<Button>();
    counter = canvas->AddComponent<Counter>();
    button->onClick.PersistentCalls().push_back({counter, "Count", false, 0.0f});
  }

  // Press and release need a frame each, and EndFrame closes the input of one frame before the
  // next change. The position is worked out anew on each call.
  void Click() {
    Input::SetPointer(UiLayout::WorldRect(*buttonObject).Center());
    Input::SetMouseButton(0, true);
    engine.Frame(1.0f / 60);
    Input::EndFrame();
    Input::SetMouseButton(0, false);
    engine.Frame(1.0f / 60);
    Input::EndFrame();
  }
};

TEST_F(ButtonFixture, ClickRunsAuthoredListenerWithThePressedButtonSelected) {
  Click();
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->selectedDuringClick, buttonObject);
}

TEST_F(ButtonFixture, RuntimeListenersAreRemovedAsAGroupWhileAuthoredOnesStay) {
  int runtime = 0;
  button->onClick.AddListener([&] { ++runtime; });
  button->onClick.AddListener([&] { ++runtime; });
  Click();
  EXPECT_EQ(runtime, 2);
  // The first click ran both runtime listeners and the authored one. After the removal the second
  // click reaches the authored one alone, so runtime stays at 2 while clicks rises to 2.
  button->onClick.RemoveAllListeners();
  Click();
  EXPECT_EQ(runtime, 2);
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(ButtonFixture, NotPressableButtonIgnoresClicks) {
  button->SetInteractable(false);
  Click();
  EXPECT_EQ(counter->clicks, 0);
}

}  // namespace
}  // namespace rl
