/*
 * Two ways of calling into a component are exercised: a Signal whose listeners are tied to an
 * owner, and a message that finds an operation by its text name. The fixture registers Count
 * before each test. Both paths end in that method, so the calls counter tells how many calls
 * arrived.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Signal.h"

namespace rl {
namespace {

class Listener : public Behaviour<Listener> {
 public:
  static constexpr const char* kTypeName = "CallOutsListener";
  int calls = 0;
  void Count() { ++calls; }
};

class Other : public Behaviour<Other> {
 public:
  static constexpr const char* kTypeName = "CallOutsOther";
};

struct CallOutsFixture : ::testing::Test {
  Engine engine;

  void SetUp() override { ComponentRegistry::Instance().Register<Listener>().Action("Count", &Listener::Count); }

  Listener* MakeListener(const char* name) {
    return engine.activeScene().AddRoot(std::make_unique<GameObject>(name))->AddComponent<Listener>();
  }
};

TEST_F(CallOutsFixture, ASignalStopsCallingAListenerOnceItsOwnerIsDestroyed) {
  Signal signal;
  Listener* kept = MakeListener("Kept");
  Listener* gone = MakeListener("Gone");
  signal.Listen(*kept, [kept] { kept->Count(); });
  signal.Listen(*gone, [gone] { gone->Count(); });
  signal.Raise();
  GameObject::Destroy(gone->gameObject());
  // Destroy takes effect at the end of a frame, so one has to pass before the second Raise;
  // calling the lambda then would follow a dangling pointer.
  engine.Frame(1.0f / 60.0f);
  signal.Raise();
  EXPECT_EQ(kept->calls, 2);
}

TEST_F(CallOutsFixture, AMessageRunsTheNamedOperationOfTheComponentsThatHaveIt) {
  GameObject* object = engine.activeScene().AddRoot(std::make_unique<GameObject>("Menu"));
  // Comes first and has no Count, so the message has to pass over it.
  object->AddComponent<Other>();
  Listener* listener = object->AddComponent<Listener>();
  EXPECT_TRUE(object->SendMessage("Count"));
  EXPECT_EQ(listener->calls, 1);
  EXPECT_FALSE(object->SendMessage("NoSuchOperation"));
  EXPECT_EQ(listener->calls, 1);
}

}  // namespace
}  // namespace rl
