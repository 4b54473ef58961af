// GetComponent keeps its answers per asked type; these are the ways a kept
// answer could go stale or differ from a fresh search in component order.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace rl {
namespace {

class Hurtable {
 public:
  virtual ~Hurtable() = default;
  virtual int Id() const = 0;
};

class Body : public Behaviour<Body> {
 public:
  static constexpr const char* kTypeName = "LookupBody";
};

class Armour : public Behaviour<Armour, Body>, public Hurtable {
 public:
  static constexpr const char* kTypeName = "LookupArmour";
  int Id() const override { return 2; }
};

class Shield : public Behaviour<Shield>, public Hurtable {
 public:
  static constexpr const char* kTypeName = "LookupShield";
  int Id() const override { return 3; }
};

TEST(ComponentLookup, AnswersAsAFreshSearchWouldAfterEachAddition) {
  Engine engine;
  GameObject* object = engine.activeScene().AddRoot(std::make_unique<GameObject>("Soldier"));
  EXPECT_EQ(object->GetComponent<Body>(), nullptr);
  EXPECT_EQ(object->GetComponent<Hurtable>(), nullptr);

  // A missing part asked for before it was added is found once it is.
  Shield* shield = object->AddComponent<Shield>();
  EXPECT_EQ(object->GetComponent<Body>(), nullptr);
  EXPECT_EQ(object->GetComponent<Hurtable>(), shield);
  EXPECT_EQ(object->GetComponent<Shield>(), shield);

  // A derived part counts as its base; the first in order wins, for a base
  // class and for an interface beside the component base alike.
  Armour* armour = object->AddComponent<Armour>();
  EXPECT_EQ(object->GetComponent<Body>(), armour);
  EXPECT_EQ(object->GetComponent<Hurtable>(), shield);
  EXPECT_EQ(object->GetComponent<Armour>()->Id(), 2);
  Body* plain = object->AddComponent<Body>();
  EXPECT_EQ(object->GetComponent<Body>(), armour);
  EXPECT_NE(plain, nullptr);

  // Each object keeps its own answers.
  GameObject* other = engine.activeScene().AddRoot(std::make_unique<GameObject>("Other"));
  EXPECT_EQ(other->GetComponent<Hurtable>(), nullptr);
  EXPECT_EQ(object->GetComponent<Hurtable>(), shield);
}

}  // namespace
}  // namespace rl
