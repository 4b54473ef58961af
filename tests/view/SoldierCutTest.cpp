/*
 * Checks which soldier model a level's story and a soldier's role lead to, first as a plain name
 * from CutOf, then on live soldiers. The second test builds a squad in a fresh world, sets
 * headgear and rank, and has DressForStory choose the models. It then reads the results back
 * through the renderers it kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/fps/KitTestWorld.h"
#include "kits/squad/SoldierPrefab.h"
#include "model/ModelRenderer.h"
#include "view/SoldierDress.h"

namespace {

TEST(SoldierCutTest, AStoryNamesItsCutAndAnOfficerWearsHis) {
  struct Case {
    const char* story;
    bool officer;
    const char* model;
  };
  // The story's name is lowercased and stripped of spaces, dots and slashes, so "Old Town" ends in
  // oldtown and "../x" cannot lead out of models/. An officer's model replaces the story's, and an
  // empty story adds no suffix.
  const Case cases[] = {
      {"Harbor", false, "models/soldier_harbor"},    {"Desert", false, "models/soldier_desert"},
      {"Summit", false, "models/soldier_summit"},    {"Summit", true, "models/soldier_officer"},
      {"Old Town", false, "models/soldier_oldtown"}, {"", false, "models/soldier"},
      {"../x", false, "models/soldier_x"},
  };
  for (const Case& c : cases) EXPECT_EQ(rl::view::CutOf(c.story, c.officer), c.model) << c.story;
}

// The soldiers of a level wear their story's cut; a squad of four or more is
// led by an officer (the first in a cap, or one whose rank says so); a story
// without a cut of its own, or a squad too small, keeps what they wear.
TEST(SoldierCutTest, EveryLevelsSoldiersWearTheirStorysCutAndASquadItsOfficer) {
  soldiertest::UseGeneratedAssets();
  struct Soldier {
    const char* headgear;
    const char* rank;
  };
  struct Case {
    const char* story;
    std::vector<Soldier> squad;
    std::vector<std::string> models;
  };
  // Harbor's first cap leads and its second does not; Desert's three are too few. In Summit the
  // rank "officer" wins over the later cap.
  const Case cases[] = {
      {"Harbor",
       {{"helmet", ""}, {"cap", ""}, {"cap", ""}, {"none", ""}},
       {"models/soldier_harbor", "models/soldier_officer", "models/soldier_harbor", "models/soldier_harbor"}},
      {"Desert",
       {{"helmet", ""}, {"cap", ""}, {"none", ""}},
       {"models/soldier_desert", "models/soldier_desert", "models/soldier_desert"}},
      {"Summit",
       {{"helmet", ""}, {"helmet", "officer"}, {"cap", "rifleman"}, {"helmet", ""}},
       {"models/soldier_summit", "models/soldier_officer", "models/soldier_summit", "models/soldier_summit"}},
      {"Nowhere", {{"cap", ""}, {"cap", ""}}, {"models/soldier", "models/soldier"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    kittest::World world;
    world.Begin();
    std::vector<rl::model::ModelRenderer*> renderers;
    int n = 0;
    for (const Soldier& s : c.squad) {
      ++n;
      auto soldier =
          soldiertest::LoadSoldier("Soldier " + std::to_string(n), 2.5f + static_cast<float>(n), 6.5f, 180.0f);
      ASSERT_NE(soldier, nullptr);
      auto* dress = soldier->AddComponent<rl::view::SoldierDress>();
      dress->headgear = s.headgear;
      dress->rank = s.rank;
      // Taken before the move below, which leaves `soldier` empty.
      renderers.push_back(soldier->GetComponent<rl::model::ModelRenderer>());
      world.Add(std::move(soldier), world.levelObject);
    }
    world.Step();
    // Gets only the story, so the squad must already be in the world, dressed.
    rl::view::DressForStory(c.story);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
      EXPECT_EQ(renderers[i]->model, c.models[i]) << "soldier " << i + 1;
      // A matching name alone would not show that a real model was loaded.
      EXPECT_FALSE(renderers[i]->data().placeholder);
    }
  }
}

}  // namespace
