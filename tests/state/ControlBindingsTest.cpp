/*
 * Drives the key-binding logic through tables of steps and checks the whole set of bindings
 * afterwards. Each case gets a new in-memory store, plays its steps against the store and the
 * shared rl::Bindings table, then compares every action with its expected or default binding. A
 * second pass checks that no two actions share a binding, and some cases also look for a line in
 * the log. The last test goes on to simulated input, to show that a changed binding decides which
 * press triggers an action. The bindings and the log are static state, so they have to be reset
 * before each case.
 */
#include "state/ControlBindings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "services/prefs/PreferenceStore.h"

namespace {

using rl::Action;
using rl::KeyBinding;
using rl::KeyCode;
using rl::MouseBinding;

// One step a player (or a damaged store) takes, and the bindings it leaves.
struct Step {
  // Bind and Reset go through ControlBindings as a player's choice would. StoreInt and StoreFloat
  // write straight to the store, past its checks, which is how damaged values get in. Load plays
  // the next start of the game.
  enum Kind { Bind, Reset, StoreInt, StoreFloat, Load } kind;
  // Read by Bind steps only; the other kinds leave it at Count.
  Action action = Action::Count;
  // For Bind and StoreInt this is the binding code or raw number; StoreFloat converts the same
  // number to a float, so 3 is stored as 3.0.
  int binding = 0;
  // The preference key that StoreInt and StoreFloat write; Bind takes its action instead.
  const char* key = "";
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  // An empty map therefore demands that every action is back on, or still on, its default.
  std::map<Action, int> expected;  // the rest keep their defaults
  const char* logLine = nullptr;   // expected in the log when set
};

class ControlBindingsTest : public ::testing::Test {
 protected:
  // The bindings outlive a single test, so they are reset on both sides: here against what ran
  // before, and in TearDown for what runs after.
  void SetUp() override {
    rl::Bindings::ResetToDefaults();
    rl::Log::Clear();
  }
  void TearDown() override { rl::Bindings::ResetToDefaults(); }
};

// A swap needs both ends listed in the expected map. Binding MoveForward to S hands W to MoveBack,
// and leaving MoveBack out would make the check want its default.
TEST_F(ControlBindingsTest, BindSwapResetAndDamagedValues) {
  const Case cases[] = {
      {"a free key is bound",
       {{Step::Bind, Action::Reload, KeyBinding(KeyCode::E)}},
       {{Action::Reload, KeyBinding(KeyCode::E)}}},
      {"a taken key swaps with its holder",
       {{Step::Bind, Action::MoveForward, KeyBinding(KeyCode::S)}},
       {{Action::MoveForward, KeyBinding(KeyCode::S)}, {Action::MoveBack, KeyBinding(KeyCode::W)}}},
      {"a mouse button swaps like a key",
       {{Step::Bind, Action::Grenade, MouseBinding(0)}},
       {{Action::Grenade, MouseBinding(0)}, {Action::Fire, KeyBinding(KeyCode::G)}}},
      {"the back key and the window's keys are refused",
       {{Step::Bind, Action::Pause, KeyBinding(KeyCode::Escape)},
        {Step::Bind, Action::Fire, KeyBinding(KeyCode::F11)},
        {Step::Bind, Action::Run, KeyBinding(KeyCode::Up)}},
       {}},
      {"reset gives every default back",
       {{Step::Bind, Action::MoveForward, KeyBinding(KeyCode::Z)},
        {Step::Bind, Action::Weapon1, KeyBinding(KeyCode::Alpha9)},
        {Step::Reset}},
       {}},
      {"stored bindings come back on the next run",
       {{Step::Bind, Action::MoveForward, KeyBinding(KeyCode::S)},
        {Step::Bind, Action::Zoom, KeyBinding(KeyCode::Q)},
        {Step::Load}},
       {{Action::MoveForward, KeyBinding(KeyCode::S)},
        {Action::MoveBack, KeyBinding(KeyCode::W)},
        {Action::Zoom, KeyBinding(KeyCode::Q)}}},
      {"an unknown code keeps the default",
       {{Step::StoreInt, Action::Count, 9999, "BindFire"}, {Step::Load}},
       {},
       "stored binding BindFire = 9999 is no key or button; Fire stays on Left click"},
      {"a value of the wrong kind keeps the default",
       {{Step::StoreFloat, Action::Count, 3, "BindReload"}, {Step::Load}},
       {},
       "stored binding BindReload"},
      {"a refused key keeps the default",
       {{Step::StoreInt, Action::Count, KeyBinding(KeyCode::Escape), "BindPause"}, {Step::Load}},
       {},
       "stored binding BindPause = 27"},
      {"two stored actions on one key end up on two keys",
       {{Step::StoreInt, Action::Count, KeyBinding(KeyCode::W), "BindMoveBack"},
        {Step::StoreInt, Action::Count, KeyBinding(KeyCode::W), "BindMoveLeft"},
        {Step::Load}},
       {{Action::MoveForward, KeyBinding(KeyCode::S)},
        {Action::MoveBack, KeyBinding(KeyCode::A)},
        {Action::MoveLeft, KeyBinding(KeyCode::W)}}},
      {"keys stored under unknown actions are ignored",
       {{Step::StoreInt, Action::Count, 'q', "BindJump"}, {Step::Load}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = rl::PreferenceStore::OpenInMemory();
    // SetUp runs once for the whole table, so each case has to clear the bindings and log lines of
    // the case before it.
    rl::Bindings::ResetToDefaults();
    rl::Log::Clear();
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Bind:
          // Refusals are judged by the bindings left at the end, not by a result from this call.
          ControlBindings::Bind(*store, step.action, step.binding);
          break;
        case Step::Reset:
          ControlBindings::ResetToDefaults(*store);
          break;
        case Step::StoreInt:
          store->SetInt(step.key, step.binding);
          break;
        case Step::StoreFloat:
          store->SetFloat(step.key, static_cast<float>(step.binding));
          break;
        case Step::Load:
          // Without this reset the bindings made by earlier Bind steps would still be in memory,
          // and a case would pass even if nothing had been stored.
          rl::Bindings::ResetToDefaults();  // as a fresh start would have them
          // Stored values that collide are settled by swapping as well. With W stored for both
          // MoveBack and MoveLeft, MoveBack first takes W and MoveForward gets S; then MoveLeft
          // takes W and MoveBack gets A.
          ControlBindings::Load(*store);
          break;
      }
    }
    for (int i = 0; i < rl::kActionCount; ++i) {
      const auto action = static_cast<Action>(i);
      const auto it = c.expected.find(action);
      // Actions the case does not name must equal their default, so a step that disturbs an
      // unrelated action fails here.
      const int want = it != c.expected.end() ? it->second : rl::Bindings::Default(action);
      EXPECT_EQ(rl::Bindings::Get(action), want) << rl::Bindings::Id(action);
    }
    // Whatever happened, no key does two things.
    for (int i = 0; i < rl::kActionCount; ++i) {
      // Starting at i + 1 compares each pair once and never an action with itself.
      for (int j = i + 1; j < rl::kActionCount; ++j) {
        EXPECT_NE(rl::Bindings::Get(static_cast<Action>(i)), rl::Bindings::Get(static_cast<Action>(j)))
            << rl::Bindings::Id(static_cast<Action>(i)) << " and " << rl::Bindings::Id(static_cast<Action>(j));
      }
    }
    if (c.logLine != nullptr) {
      // A part of a line is enough, as the case for BindReload gives only the start of the
      // message.
      EXPECT_TRUE(rl::Log::Contains(c.logLine)) << c.logLine;
    }
  }
}

// Mouse button 0 is the default for Fire. After the change to F it must do nothing for Fire, while
// F gives both the press and the hold.
TEST_F(ControlBindingsTest, ABoundKeyDrivesItsActionAndTheOldOneNoLonger) {
  auto store = rl::PreferenceStore::OpenInMemory();
  ControlBindings::Bind(*store, Action::Fire, KeyBinding(KeyCode::F));
  // Input state is static too, so anything held from before is cleared first.
  rl::Input::Reset();
  rl::Input::SetMouseButton(0, true);
  EXPECT_FALSE(rl::Bindings::Held(Action::Fire));
  rl::Input::SetKey(KeyCode::F, true);
  EXPECT_TRUE(rl::Bindings::Pressed(Action::Fire));
  EXPECT_TRUE(rl::Bindings::Held(Action::Fire));
  // The mouse button also went down since the reset, yet the key is what gets reported, as the
  // same integer code that Bind takes.
  EXPECT_EQ(rl::Bindings::PressedThisFrame(), KeyBinding(KeyCode::F));
  // Releases F and the mouse button so that they do not stay down for later tests.
  rl::Input::Reset();
  EXPECT_EQ(rl::BindingLabel(rl::Bindings::Get(Action::Fire)), "F");
  EXPECT_EQ(rl::BindingLabel(rl::Bindings::Get(Action::Zoom)), "Right click");
  // Bind writes to the store at once, with no separate save call; the default of 0 would show a
  // missing key.
  EXPECT_EQ(store->GetInt("BindFire", 0), KeyBinding(KeyCode::F));
}

}  // namespace
