/*
 * The order of component hooks is checked through Recorder journals, along with Destroy,
 * Instantiate, Live handles and lookup by name. Hooks for switching on and off run inside the call
 * that causes them, while Start, Update and the removal of destroyed objects wait for
 * Engine::Frame. The tests therefore compare the journal before and after a frame.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/Live.h"

namespace rl::test {
namespace {

GameObject* AddRoot(Engine& engine, const std::string& name) {
  return engine.activeScene().AddRoot(std::make_unique<GameObject>(name));
}

TEST(Lifecycle, HooksRunInOrderAndUpdatesFollowTreeOrder) {
  std::vector<std::string> journal;  // outlives the engine, which reports OnDestroy at its end
  Engine engine;
  GameObject* a = AddRoot(engine, "A");
  auto* ra = a->AddComponent<Recorder>();
  ra->label = "a";
  ra->journal = &journal;
  GameObject* b = AddRoot(engine, "B");
  auto* rb = b->AddComponent<Recorder>();
  rb->label = "b";
  rb->journal = &journal;
  journal.clear();  // Awake/OnEnable ran as they were added

  engine.Frame(kStep);
  // Both Starts come before the first Update; the hooks do not run object by object.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));

  journal.clear();
  a->SetActive(false);
  GameObject::Destroy(b);
  // Switching off reports at once, while Destroy leaves no entry until the frame runs.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
  engine.Frame(kStep);
  // Destruction waits for the end of the frame; an object on its way out no longer updates.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "b.OnDestroy"}));
}

TEST(Lifecycle, RuntimeCopyStartsBeforeItsNextFrame) {
  std::vector<std::string> journal;  // outlives the engine, which reports OnDestroy at its end
  Engine engine;
  GameObject* original = AddRoot(engine, "Template");
  // An inactive template writes nothing itself, so the journal holds the hooks of the copy alone,
  // which took over label and journal.
  original->SetActive(false);
  auto* r = original->AddComponent<Recorder>();
  r->label = "copy";
  r->journal = &journal;
  GameObject* copy = GameObject::Instantiate(*original, nullptr);
  copy->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"copy.Awake", "copy.OnEnable"}));
  engine.Frame(kStep);
  EXPECT_EQ(journal, (std::vector<std::string>{"copy.Awake", "copy.OnEnable", "copy.Start", "copy.Update"}));
}

TEST(Lifecycle, LiveHandleReadsEmptyOnceDestroyed) {
  Engine engine;
  GameObject* object = AddRoot(engine, "Solo");
  Live<Recorder> handle(object->AddComponent<Recorder>());
  EXPECT_TRUE(handle);
  GameObject::Destroy(object);
  EXPECT_TRUE(handle) << "still alive until the end of the frame";
  engine.Frame(kStep);
  EXPECT_FALSE(handle);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST(Lifecycle, FindByNameSeesActiveObjectsAndChildrenInactiveOrNot) {
  Engine engine;
  GameObject* root = AddRoot(engine, "Root");
  auto child = std::make_unique<GameObject>("Hidden");
  child->SetActive(false);
  // Adoption hands ownership to root, so the scene does not hold this child as a root of its own.
  root->AdoptDetachedChild(std::move(child));
  EXPECT_EQ(GameObject::Find("Root"), root);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  ASSERT_NE(root->FindChild("Hidden"), nullptr);
  EXPECT_EQ(root->childCount(), 1);
}

}  // namespace
}  // namespace rl::test
