/*
 * Routines, repeating schedules and the foreground switch are timed by running frames of 1/60
 * second and counting what happened. Waiter's coroutines and the scheduled lambdas leave their
 * marks in its fields, which the tests read between batches of frames. A time scale of zero holds
 * up waits in seconds and schedules, while a wait for the next frame goes on.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"

namespace rl::test {
namespace {

class Waiter : public Behaviour<Waiter> {
 public:
  static constexpr const char* kTypeName = "Waiter";
  bool secondsDone = false;
  int nextFrames = 0;
  int scheduled = 0;

  Routine WaitTwoSeconds() {
    co_await WaitForSeconds{2.0f};
    secondsDone = true;
  }
  Routine CountFrames() {
    // Has no end of its own; it runs until its owner is disabled or gone.
    for (;;) {
      co_await NextFrame{};
      ++nextFrames;
    }
  }
};

TEST(Routines, SecondsWaitStandsStillAtTimeScaleZeroWhileNextFrameGoesOn) {
  Engine engine;
  auto* w = engine.activeScene().AddRoot(std::make_unique<GameObject>("W"))->AddComponent<Waiter>();
  w->StartCoroutine(w->WaitTwoSeconds());
  w->StartCoroutine(w->CountFrames());
  engine.SetTimeScale(0.0f);
  // 300 frames are 5 seconds of unscaled time but none of scaled time, so the wait of 2 seconds
  // must not end.
  for (int i = 0; i < 300; ++i) engine.Frame(kStep);
  EXPECT_FALSE(w->secondsDone);
  EXPECT_GE(w->nextFrames, 299);
  EXPECT_FLOAT_EQ(engine.deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(engine.unscaledDeltaTime(), kStep);

  engine.SetTimeScale(1.0f);
  // 119 frames are 1.983 seconds, just short of the wait; the three after them make 2.033, past it
  // with room for rounding.
  for (int i = 0; i < 119; ++i) engine.Frame(kStep);
  EXPECT_FALSE(w->secondsDone);
  for (int i = 0; i < 3; ++i) engine.Frame(kStep);
  EXPECT_TRUE(w->secondsDone);
}

TEST(Routines, StopWhenTheOwnerIsDisabled) {
  Engine engine;
  GameObject* object = engine.activeScene().AddRoot(std::make_unique<GameObject>("W"));
  auto* w = object->AddComponent<Waiter>();
  w->StartCoroutine(w->CountFrames());
  engine.Frame(kStep);
  const int before = w->nextFrames;
  object->SetActive(false);
  for (int i = 0; i < 5; ++i) engine.Frame(kStep);
  EXPECT_EQ(w->nextFrames, before);
}

TEST(Schedules, RepeatingScheduleFiresFirstAfterItsDelayInScaledTime) {
  Engine engine;
  auto* w = engine.activeScene().AddRoot(std::make_unique<GameObject>("W"))->AddComponent<Waiter>();
  w->InvokeRepeating([w] { ++w->scheduled; }, 60.0f, 60.0f);
  for (int i = 0; i < 59 * 60; ++i) engine.Frame(kStep);
  EXPECT_EQ(w->scheduled, 0);
  // 59 seconds have gone by without a firing; these two bring it to 61, past the first due time
  // and well short of the next at 120.
  for (int i = 0; i < 2 * 60; ++i) engine.Frame(kStep);
  EXPECT_EQ(w->scheduled, 1);
  engine.SetTimeScale(0.0f);
  for (int i = 0; i < 120 * 60; ++i) engine.Frame(kStep);
  EXPECT_EQ(w->scheduled, 1) << "paused game time stops the schedule";
}

// The window going behind stops schedules, not the frame loop: routines and
// scaled time go on, and each listener hears a change once.
TEST(Foreground, StopsSchedulesAndTellsItsListenersOfEachChange) {
  Engine engine;
  auto* w = engine.activeScene().AddRoot(std::make_unique<GameObject>("W"))->AddComponent<Waiter>();
  w->InvokeRepeating([w] { ++w->scheduled; }, 1.0f, 1.0f);
  w->StartCoroutine(w->WaitTwoSeconds());
  std::vector<bool> heard;
  const int id = Application::AddForegroundListener([&heard](bool front) { heard.push_back(front); });

  Application::SetForeground(false);
  Application::SetForeground(false);
  for (int i = 0; i < 3 * 60; ++i) engine.Frame(kStep);
  EXPECT_EQ(w->scheduled, 0);
  EXPECT_TRUE(w->secondsDone);
  EXPECT_NEAR(engine.time(), 3.0, 1e-3);

  Application::SetForeground(true);
  for (int i = 0; i < 61; ++i) engine.Frame(kStep);
  // One firing after 61 frames, or 1.017 seconds: the three seconds spent behind are not made up
  // for.
  EXPECT_EQ(w->scheduled, 1);
  // The listener writes to a local vector, so it has to go before the test returns. The two
  // changes that follow must not be heard, and the last one leaves the shared state in front for
  // later tests.
  Application::RemoveForegroundListener(id);
  Application::SetForeground(false);
  Application::SetForeground(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace rl::test
