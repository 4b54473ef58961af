/*
 * Runs the hit popup through real engine frames and checks when it is shown, what it says and when
 * it goes away. The fixture wires analyser, popup, texts and closer by hand before the tree enters
 * the scene, because activation is delivered right after that and one frame then runs. Each test
 * starts from this state and drives it with OnSetHit and Run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "level/HitAnalyser.h"
#include "level/HitControler.h"

namespace {

// "HitAnalyser" with its popup child, which carries the closer.
struct PopupFixture : ::testing::Test {
  rl::Engine engine;
  HitAnalyser* analyser = nullptr;
  HitControler* closer = nullptr;
  rl::GameObject* popup = nullptr;
  rl::Text* part = nullptr;
  rl::Text* score = nullptr;

  void SetUp() override {
    auto root = std::make_unique<rl::GameObject>("HitAnalyser");
    auto child = std::make_unique<rl::GameObject>("Popup");
    popup = child.get();
    part = popup->AddComponent<rl::Text>();
    score = popup->AddComponent<rl::Text>();
    closer = popup->AddComponent<HitControler>();
    analyser = root->AddComponent<HitAnalyser>();
    analyser->Obj = popup;
    analyser->hitPointName = part;
    analyser->scoreValue = score;
    closer->hitAna = analyser;
    root->AdoptDetachedChild(std::move(child));
    rl::GameObject* added = engine.activeScene().AddRoot(std::move(root));
    rl::Engine::DeliverActivation(*added, true);
    engine.Frame(1.0f / 60);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) engine.Frame(1.0f / 60);
  }
};

TEST_F(PopupFixture, HiddenWhenEnabledAndFilledByAHit) {
  EXPECT_FALSE(popup->activeSelf());
  analyser->OnSetHit("NeckHead", 100);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(part->text, "NeckHead");
  EXPECT_EQ(score->text, "100");
}

TEST_F(PopupFixture, ClosesByItselfAfterItsMomentAndAFreshHitRestartsIt) {
  analyser->OnSetHit("NeckHead", 100);
  Run(1.0f);
  analyser->OnSetHit("NeckHead", 100);
  Run(1.0f);
  // Here 2 s have passed since the first hit but only 1 s since the second; 0.7 s later the popup
  // has had 1.7 s and must be gone.
  EXPECT_TRUE(popup->activeSelf()) << "the second hit keeps it up";
  Run(0.7f);
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(PopupFixture, StandsStillWhileTheGameIsFrozen) {
  analyser->OnSetHit("NeckHead", 100);
  rl::Time::SetTimeScale(0.0f);
  // These 3 s must not count towards the popup's time, so it still needs the 1.6 s that follow the
  // thaw.
  Run(3.0f);
  EXPECT_TRUE(popup->activeSelf());
  rl::Time::SetTimeScale(1.0f);
  Run(1.6f);
  EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
