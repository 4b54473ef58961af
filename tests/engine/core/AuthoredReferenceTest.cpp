// Authored references (object, component, listener target) outlive their
// targets when content gets a referenced object destroyed: they must read empty.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace rl::test {
namespace {

// The target of the references; `hits` shows whether a click really reached it.
class Counter : public Behaviour<Counter> {
 public:
  static constexpr const char* kTypeName = "RefTestCounter";
  int hits = 0;
  void Hit() { ++hits; }
};

// Holds one of each kind of authored reference: to an object, to a component, and to a listener's
// target inside the event.
class Holder : public Behaviour<Holder> {
 public:
  static constexpr const char* kTypeName = "RefTestHolder";
  Ref<GameObject> object;
  Ref<Counter> counter;
  ClickEvent onClick;
  void Reflect(FieldVisitor& v) override {
    Field(v, "object", object);
    Field(v, "counter", counter);
    Field(v, "onClick", onClick);
  }
};

// A holder and its target as two separate roots, so destroying the target leaves the holder alive.
// The scene owns both; the pointers here are plain and are not cleared when an object dies.
struct World {
  Engine engine;
  GameObject* holderObject = nullptr;
  GameObject* target = nullptr;
  Holder* holder = nullptr;
  Counter* counter = nullptr;

  World() {
    // The listener below names its method as text, so "Hit" has to be registered as an action
    // before a click can find it.
    ComponentRegistry::Instance().Register<Counter>().Action("Hit", &Counter::Hit);
    holderObject = engine.activeScene().AddRoot(std::make_unique<GameObject>("Holder"));
    target = engine.activeScene().AddRoot(std::make_unique<GameObject>("Target"));
    counter = target->AddComponent<Counter>();
    holder = holderObject->AddComponent<Holder>();
    holder->object = target;
    holder->counter = counter;
    PersistentCall call;
    call.target = counter;
    call.method = "Hit";
    holder->onClick.PersistentCalls().push_back(call);
  }
};

TEST(AuthoredReference, ReadsLikeThePointerWhileTheTargetLives) {
  World world;
  // The click goes through the registered name to the counter, taking hits from 0 to 1.
  world.holder->onClick.Invoke();
  EXPECT_EQ(world.counter->hits, 1);
  EXPECT_TRUE(world.holder->object);
  EXPECT_EQ(world.holder->counter->gameObject(), world.target);
}

TEST(AuthoredReference, EveryKindReadsEmptyOnceTheTargetIsDestroyed) {
  World world;
  GameObject::Destroy(world.target);
  // The references are checked after a full frame; what they read between Destroy and that frame
  // is not tested. From here on world.target and world.counter must not be followed.
  world.engine.Frame(kStep);
  EXPECT_EQ(world.holder->object, nullptr);
  EXPECT_EQ(world.holder->counter, nullptr);
  world.holder->onClick.Invoke();  // a listener on a destroyed target does nothing
  // The call itself stays in the list, and only its target reads empty.
  EXPECT_EQ(world.holder->onClick.PersistentCalls().front().target.Get(), nullptr);
}

TEST(AuthoredReference, CopyPointsAtItsOwnPartsAndTheyDieWithIt) {
  World world;
  // The referenced part lives inside the copied object this time.
  auto part = std::make_unique<GameObject>("Target");
  // Taken before the move below, which leaves `part` empty.
  GameObject* inner = part.get();
  Counter* innerCounter = inner->AddComponent<Counter>();
  world.holderObject->AdoptDetachedChild(std::move(part));
  world.holder->object = inner;
  world.holder->counter = innerCounter;
  GameObject* copy = GameObject::Instantiate(*world.holderObject, nullptr);
  const Holder* copied = copy->GetComponent<Holder>();
  GameObject* copiedTarget = copy->FindChild("Target");
  ASSERT_NE(copiedTarget, nullptr);
  // The copy's references lead to its own "Target" child, not to `inner`, which they were copied
  // from.
  EXPECT_EQ(copied->object, copiedTarget);
  EXPECT_EQ(copied->counter, copiedTarget->GetComponent<Counter>());
  // Only the copy's part is destroyed, so the copy's references must empty while the original's
  // still find `inner`.
  GameObject::Destroy(copiedTarget);
  world.engine.Frame(kStep);
  EXPECT_EQ(copied->object, nullptr);
  EXPECT_EQ(copied->counter, nullptr);
  EXPECT_EQ(world.holder->object, inner);  // the original's stay
}

}  // namespace
}  // namespace rl::test
