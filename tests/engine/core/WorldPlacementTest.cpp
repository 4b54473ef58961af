/*
 * Most cases build a three-level Rig, read the hand's world placement, make one change and read
 * again. The first read fills a cache, so the second shows whether a move, turn, scaling or new
 * parent above reached it. World placement follows from the local ones: a yaw of 90 turns +z into
 * +x and +x into -z, so the base at x 10 puts the arm at (15, 0, 0) and the hand at (15, 0, -1).
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EngineTestSupport.h"

namespace rl::test {
namespace {

// Base, turned a quarter about y, carries Arm, which carries Hand.
struct Rig {
  // Declared first because the initialisers of base and other already use it.
  Engine engine;
  GameObject* base = engine.activeScene().AddRoot(std::make_unique<GameObject>("Base"));
  GameObject* arm = nullptr;
  GameObject* hand = nullptr;
  GameObject* other = engine.activeScene().AddRoot(std::make_unique<GameObject>("Other"));

  Rig() {
    base->transform.SetLocalPosition({10, 0, 0});
    base->transform.SetLocalEulerAngles({0, 90, 0});
    auto armObject = std::make_unique<GameObject>("Arm");
    // Taken before the move below, which leaves armObject empty; base then owns the arm.
    arm = armObject.get();
    base->AdoptDetachedChild(std::move(armObject));
    arm->transform.SetLocalPosition({0, 0, 5});
    auto handObject = std::make_unique<GameObject>("Hand");
    hand = handObject.get();
    arm->AdoptDetachedChild(std::move(handObject));
    hand->transform.SetLocalPosition({1, 0, 0});
    other->transform.SetLocalPosition({0, 3, 0});
  }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
  // Sine and cosine of a quarter turn are not exact in floats, so each part is compared within a
  // margin.
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct Change {
  const char* name;
  std::function<void(Rig&)> apply;
  Vec3 hand;  // the hand's world position afterwards
  float handYaw;
};

class WorldPlacementTest : public ::testing::TestWithParam<Change> {};

// The world placement is cached; each change of an ancestor must show in it.
TEST_P(WorldPlacementTest, FollowsEveryChangeAboveIt) {
  Rig rig;
  // These first reads matter: with nothing cached yet, a change that failed to mark the hand stale
  // would still pass.
  ExpectNear(rig.hand->WorldPosition(), {15, 0, -1});
  EXPECT_FLOAT_EQ(rig.hand->WorldEulerAngles().y, 90);
  GetParam().apply(rig);
  ExpectNear(rig.hand->WorldPosition(), GetParam().hand);
  EXPECT_FLOAT_EQ(rig.hand->WorldEulerAngles().y, GetParam().handYaw);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldPlacementTest,
    ::testing::Values(Change{"BaseMoved",
                             [](Rig& r) {
                               r.base->transform.SetLocalPosition({0, 2, 0});
                             },
                             {5, 2, -1},
                             90},
                      Change{"BaseTurnedBack",
                             [](Rig& r) {
                               // Without the turn the offsets simply add up: 10 + 1 in x and 5 in
                               // z.
                               r.base->transform.SetLocalEulerAngles({0, 0, 0});
                             },
                             {11, 0, 5},
                             0},
                      Change{"BaseTurnedByRotate",
                             [](Rig& r) {
                               r.base->transform.Rotate({0, -90, 0});
                             },
                             {11, 0, 5},
                             0},
                      Change{"ArmScaled",
                             [](Rig& r) {
                               // The scale stretches the hand's offset from 1 to 2, while the arm
                               // itself stays at (15, 0, 0).
                               r.arm->transform.SetLocalScale({2, 2, 2});
                             },
                             {15, 0, -2},
                             90},
                      Change{"ArmMovedInTheWorld",
                             [](Rig& r) {
                               r.arm->SetWorldPosition({0, 0, 0});
                             },
                             {0, 0, -1},
                             90},
                      Change{
                          "HandKeptAcrossLoads", [](Rig& r) { GameObject::DontDestroyOnLoad(r.hand); }, {1, 0, 0}, 0},
                      Change{"ArmKeptAcrossLoads", [](Rig& r) { GameObject::DontDestroyOnLoad(r.arm); }, {1, 0, 5}, 0},
                      Change{"BaseMovedTwiceWithTheArmReadBetween",
                             [](Rig& r) {
                               r.base->transform.SetLocalPosition({0, 2, 0});
                               (void)r.arm->WorldPosition();  // the hand stays stale below a fresh arm
                               r.base->transform.SetLocalPosition({0, 4, 0});
                             },
                             {5, 4, -1},
                             90},
                      Change{"ArmTurnedByRotate",
                             [](Rig& r) {
                               // 90 from the base and 90 here make 180, which turns the hand's
                               // offset to -x: 15 - 1 = 14.
                               r.arm->transform.Rotate({0, 90, 0});
                             },
                             {14, 0, 0},
                             180},
                      Change{"ArmTurnedInTheWorld",
                             [](Rig& r) {
                               // Given in world terms, the 180 already includes the base's 90, so
                               // the result equals that of turning the arm by 90 more.
                               r.arm->SetWorldEulerAngles({0, 180, 0});
                             },
                             {14, 0, 0},
                             180},
                      Change{"BaseAdoptedByAnotherRoot",
                             [](Rig& r) { r.other->AdoptDetachedChild(r.engine.activeScene().TakeRoot(r.base)); },
                             {15, 3, -1},
                             90},
                      Change{"NewParentMovedAfterTheBaseJoinedIt",
                             [](Rig& r) {
                               r.other->AdoptDetachedChild(r.engine.activeScene().TakeRoot(r.base));
                               (void)r.hand->WorldPosition();
                               // The read above cached the hand under its new parents, so this
                               // move has to reach it through base and arm.
                               r.other->transform.SetLocalPosition({0, 5, 0});
                             },
                             {15, 5, -1},
                             90},
                      Change{"OldParentsMovedAndDestroyedAfterTheHandLeft",
                             [](Rig& r) {
                               // As a root the hand keeps its local (1, 0, 0), which is now its
                               // world position. Nothing done to its old parents may reach it,
                               // even once the arm is destroyed at the end of the frame.
                               GameObject::DontDestroyOnLoad(r.hand);
                               (void)r.hand->WorldPosition();
                               r.base->transform.SetLocalPosition({0, 0, 0});
                               GameObject::Destroy(r.arm);
                               r.engine.Frame(kStep);
                             },
                             {1, 0, 0},
                             0},
                      Change{"PlacementCopied",
                             [](Rig& r) {
                               // The placement is taken over but not the parent: the arm stands at
                               // (10, 3, 0) with the base's yaw, and the hand one further along
                               // -z.
                               r.arm->transform = r.other->transform;  // {0, 3, 0} under the base
                             },
                             {10, 3, -1},
                             90}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorldPlacement, CopyUnderAMovedParentStartsFromItsNewPlace) {
  Rig rig;
  (void)rig.hand->WorldPosition();
  // The arm keeps its local (0, 0, 5) under other at (0, 3, 0), so the copied hand belongs at (1,
  // 3, 5); a cached (15, 0, -1) carried over from the original would show here.
  GameObject* copy = GameObject::Instantiate(*rig.arm, rig.other);
  ExpectNear(copy->FindChild("Hand")->WorldPosition(), {1, 3, 5});
  rig.other->transform.SetLocalPosition({0, 0, 0});
  ExpectNear(copy->FindChild("Hand")->WorldPosition(), {1, 0, 5});
}

}  // namespace
}  // namespace rl::test
