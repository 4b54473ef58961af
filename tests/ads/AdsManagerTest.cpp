/*
 * Tests the ads facade against a simulated network inside an engine stepped by hand. NewRun
 * imitates a restart: engine, scene and facade are rebuilt while the in-memory preference store
 * stays, so consent and balances carry over. Most tests first call Settle to close the consent
 * dialog and start ads, then drive the network directly and step a frame before looking at the
 * outcome.
 */
#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Text.h"
#include "frontend/Menu.h"
#include "kits/fps/FpsPlayer.h"
#include "services/adnet/AdsPackage.h"
#include "services/adnet/SimulatedNetwork.h"
#include "services/prefs/PreferenceStore.h"
#include "state/GameEconomy.h"
#include "state/UpdateUI.h"

namespace {

using Reward = AdsManager::RewardType;

// One run of the game as far as the facade cares: an engine, the economy and
// the facade with its (inactive) dialog. The store outlives runs.
class AdsManagerTest : public ::testing::Test {
 protected:
  // The store and settings must be in place before NewRun, because it already steps a frame with
  // the new facade.
  void SetUp() override {
    rl::PreferenceStore::SetActive(store.get());
    rl::Settings::Clear();
    rl::Settings::Set("ads.loadSeconds", "0");
    rl::Settings::Set("ads.videoSeconds", "5");
    // No spacing between interstitials unless a test asks for it.
    rl::Settings::Set("ads.firstInterstitialAfter", "0");
    rl::Settings::Set("ads.interstitialInterval", "0");
    rl::Settings::Set("privacyPolicyUrl", "https://ridgeline.example/privacy");
    rl::Log::SetEcho(nullptr);
    rl::Log::Clear();
    // Records addresses instead of opening them, so tests can check what would have been opened.
    rl::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    NewRun();
  }
  // The opener is replaced because the one from SetUp holds a pointer to this fixture, and the
  // active store is cleared before the fixture frees it.
  void TearDown() override {
    rl::ads::AdsPackage::Install(nullptr);
    engine.reset();
    rl::Application::SetUrlOpener([](const std::string&) { return true; });
    rl::Settings::Clear();
    rl::PreferenceStore::SetActive(nullptr);
  }

  void NewRun() {
    rl::ads::AdsPackage::Install(nullptr);
    // Resetting first destroys the old engine before the new one is built; assignment alone would
    // have both alive for a moment.
    engine.reset();
    engine = std::make_unique<rl::Engine>();
    engine->activeScene().AddRoot(std::make_unique<rl::GameObject>("GameEconomy"))->AddComponent<GameEconomy>();
    manager = AddManager();
    Frames(1);
  }
  // The dialog's address is taken before ownership moves to the root, and is handed to the facade
  // before any frame runs. NewRun keeps the returned pointer; the test for a second copy ignores
  // it.
  AdsManager* AddManager() {
    auto root = std::make_unique<rl::GameObject>("AdsManager");
    auto dialog = std::make_unique<rl::GameObject>("GDPR");
    dialog->SetActive(false);
    rl::GameObject* gdpr = dialog.get();
    root->AdoptDetachedChild(std::move(dialog));
    auto* added = engine->activeScene().AddRoot(std::move(root))->AddComponent<AdsManager>();
    added->GDPR = gdpr;
    return added;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Frame(1.0f / 60);
  }
  rl::ads::SimulatedNetwork& Network() {
    // The cast to a reference throws if some other network is installed, so a wrong setup fails at
    // once.
    return dynamic_cast<rl::ads::SimulatedNetwork&>(rl::ads::AdsPackage::Instance());
  }
  void Settle() {
    // Closes the dialog without choosing: time runs and ads start, but no consent is stored.
    manager->GDPR_Cancle();
    Frames(1);
  }
  // A video of `type` after the caller set `amount`, watched to the end or skipped.
  void WatchVideo(Reward type, int amount, bool toTheEnd) {
    // The amount is set beforehand, because the show call takes only the type.
    manager->rewardAmount = amount;
    manager->ShowRewardedVideo(type);
    // A failed assertion leaves this helper only; the calling test carries on.
    ASSERT_TRUE(Network().IsVideoShown());
    toTheEnd ? Network().FinishVideo() : Network().SkipVideo();
    // One more frame passes before callers check what was paid.
    Frames(1);
  }
  int Cash() const { return store->GetInt("Cash"); }
  int Medals() const { return store->GetInt("Medal"); }

  // Declared before the engine, so it is destroyed after it.
  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
  std::unique_ptr<rl::Engine> engine;
  AdsManager* manager = nullptr;
  std::vector<std::string> opened;
};

TEST_F(AdsManagerTest, FirstStartAsksWithTimeStoppedAndAChoiceIsRememberedNextStart) {
  struct Case {
    const char* button;
    void (*press)(AdsManager&);  // not a member pointer: g++'s checker misreports calls through them
    int stored;
  };
  for (const Case& c : {Case{"Personal", [](AdsManager& m) { m.Personal(); }, 1},
                        Case{"Random", [](AdsManager& m) { m.Random(); }, 2}}) {
    SCOPED_TRACE(c.button);
    // Each case needs an empty store; with the shared one, the first choice would keep the dialog
    // from opening for the second.
    auto fresh = rl::PreferenceStore::OpenInMemory();
    rl::PreferenceStore::SetActive(fresh.get());
    NewRun();
    EXPECT_TRUE(manager->GDPR->activeSelf());
    EXPECT_EQ(engine->timeScale(), 0.0f);
    EXPECT_FALSE(Network().IsInitialized());

    c.press(*manager);
    EXPECT_EQ(fresh->GetInt("UserConsent"), c.stored);
    EXPECT_TRUE(Network().IsInitialized());
    EXPECT_EQ(engine->timeScale(), 1.0f);
    EXPECT_FALSE(manager->GDPR->activeSelf());

    // The same store in a new run: the remembered choice alone must start ads and leave time
    // running.
    NewRun();
    EXPECT_FALSE(manager->GDPR->activeSelf());
    EXPECT_EQ(engine->timeScale(), 1.0f);
    EXPECT_TRUE(Network().IsInitialized());
    // The shared store is made active again before the local one goes out of scope.
    rl::PreferenceStore::SetActive(store.get());
  }
}

TEST_F(AdsManagerTest, ClosingTheDialogStartsAdsWithoutAChoiceSoItAsksAgain) {
  manager->GDPR_Cancle();
  EXPECT_TRUE(Network().IsInitialized());
  EXPECT_EQ(engine->timeScale(), 1.0f);
  EXPECT_FALSE(manager->GDPR->activeSelf());
  // With no key written, the next run has no choice to find, which is why the dialog returns
  // below.
  EXPECT_FALSE(store->HasKey("UserConsent"));

  NewRun();
  EXPECT_TRUE(manager->GDPR->activeSelf());
  EXPECT_EQ(engine->timeScale(), 0.0f);
}

TEST_F(AdsManagerTest, AnotherNetworksConsentKeyAlsoSkipsTheDialog) {
  store->SetInt("CcpaConsent", 1);
  // SetUp's run began before the key existed, so a new one is needed for it to count.
  NewRun();
  EXPECT_FALSE(manager->GDPR->activeSelf());
  EXPECT_EQ(engine->timeScale(), 1.0f);
}

TEST_F(AdsManagerTest, ASecondCopyRemovesItselfAndTheFirstIsKept) {
  AddManager();
  Frames(1);
  EXPECT_EQ(AdsManager::instance.Get(), manager);
  EXPECT_TRUE(manager->gameObject()->IsKeptAcrossLoads());
  EXPECT_TRUE(manager->GDPR->IsKeptAcrossLoads());
  int copies = 0;
  // Each comparison adds 0 or 1. Both scenes are searched, as the first copy has moved to the kept
  // one while a second would start in the active one.
  for (const auto& root : engine->keptScene().roots()) copies += root->name() == "AdsManager";
  for (const auto& root : engine->activeScene().roots()) copies += root->name() == "AdsManager";
  EXPECT_EQ(copies, 1);
}

TEST_F(AdsManagerTest, AVideoWatchedToTheEndPaysItsReward) {
  Settle();
  struct Case {
    Reward type;
    int amount;
    int cash;
    int medals;
  };
  const Case cases[] = {
      {Reward::Cash, 25, 25, 0},      {Reward::Medal, 3, 0, 3}, {Reward::Free, 25, 0, 0},
      {Reward::NoReward, 25, 0, 0},   {Reward::Gun, 25, 0, 0},  {Reward::Level, 25, 0, 0},
      {Reward::HealthPack, 25, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The store gathers rewards across the cases, so each is measured from its own starting
    // balance.
    const int cash = Cash(), medals = Medals();
    WatchVideo(c.type, c.amount, true);
    EXPECT_EQ(Cash() - cash, c.cash);
    EXPECT_EQ(Medals() - medals, c.medals);
    WatchVideo(c.type, c.amount, false);
    // Still measured from before the first video: for the cash case the difference must stay 25,
    // where a paid skip would make it 50.
    EXPECT_EQ(Cash() - cash, c.cash) << "a skipped video pays nothing";
    EXPECT_EQ(Medals() - medals, c.medals);
  }
}

TEST_F(AdsManagerTest, CashAndMedalRewardsRefreshTheMenuHeader) {
  Settle();
  rl::GameObject* menu = engine->activeScene().AddRoot(std::make_unique<rl::GameObject>("UpdateUI"));
  menu->AddComponent<Menu>();  // the menu passes paid cash on to the counters
  auto* ui = menu->AddComponent<UpdateUI>();
  ui->menuCashText = menu->AddComponent<rl::Text>();
  ui->menuMedalText = menu->AddComponent<rl::Text>();
  ui->menuMedalText->text = "untouched";

  WatchVideo(Reward::Cash, 25, true);
  EXPECT_EQ(ui->menuCashText->text, "25");
  // Set again because the cash reward may also have refreshed this text; only the medal reward can
  // then account for the "3".
  ui->menuMedalText->text = "untouched";
  WatchVideo(Reward::Medal, 3, true);
  EXPECT_EQ(ui->menuMedalText->text, "3");
  EXPECT_EQ(Medals(), 3);
}

TEST_F(AdsManagerTest, AskingWhenNoneIsReadyOnlyRecordsTheType) {
  Settle();
  Network().ForceReady(false);
  EXPECT_FALSE(manager->CheckRewardedVideoAvaliable());
  manager->rewardAmount = 3;
  manager->ShowRewardedVideo(Reward::Medal);
  EXPECT_EQ(manager->currentRewardType, Reward::Medal);
  EXPECT_FALSE(Network().IsVideoShown());
  // Six seconds of frames, longer than the five-second video from SetUp, so a video started
  // unnoticed would have had time to end and pay.
  Frames(60 * 6);
  EXPECT_EQ(Medals(), 0);
  EXPECT_EQ(Cash(), 0);
}

TEST_F(AdsManagerTest, HealthPackHealsThePlayerInALevelAndNobodyInTheMenu) {
  Settle();
  WatchVideo(Reward::HealthPack, 25, true);  // the menu: no player, nothing changes
  EXPECT_EQ(Cash(), 0);

  auto rig = std::make_unique<rl::GameObject>("Player");
  auto body = std::make_unique<rl::GameObject>("FPS Player");
  rl::GameObject* bodyObject = body.get();
  rig->AdoptDetachedChild(std::move(body));
  engine->activeScene().AddRoot(std::move(rig));
  auto* player = bodyObject->AddComponent<rl::fps::FpsPlayer>();
  // Steps a frame with the new player before the test sets its hit points, so its start-up cannot
  // overwrite them.
  Frames(1);
  player->hitPoints = 30.0f;

  WatchVideo(Reward::HealthPack, 25, true);
  // The pack heals 40, from 30 to 70, whatever the amount: 25 was passed. The skipped video
  // afterwards must leave it at 70.
  EXPECT_FLOAT_EQ(player->hitPoints, 70.0f);
  WatchVideo(Reward::HealthPack, 25, false);
  EXPECT_FLOAT_EQ(player->hitPoints, 70.0f);
}

TEST_F(AdsManagerTest, InterstitialCloseIsLoggedAndTheCallerNeverWaits) {
  Settle();
  manager->ShowInterstitial();
  // The show call has returned while the ad is still up, so the caller was not held until it
  // closed.
  EXPECT_TRUE(Network().IsInterstitialShown());
  EXPECT_FALSE(rl::Log::Contains("Interstitial closed"));
  Network().CloseInterstitial();
  Frames(1);
  // Reading the last line of an empty log would be undefined, so the test stops here if there is
  // none.
  ASSERT_FALSE(rl::Log::Lines().empty());
  EXPECT_EQ(rl::Log::Lines().back(), "Interstitial closed -> Resume Game ");
}

TEST_F(AdsManagerTest, BannerShowsAtTheBottomAndHides) {
  Settle();
  manager->ShowBanner();
  EXPECT_TRUE(Network().IsBannerShown());
  manager->HideBanner();
  EXPECT_FALSE(Network().IsBannerShown());
}

TEST_F(AdsManagerTest, PrivacyPolicyOpensTheSetAddress) {
  manager->Privacy_Policy();
  // Comparing the whole list also proves that the address was opened exactly once, here with the
  // consent dialog still up.
  EXPECT_EQ(opened, std::vector<std::string>{"https://ridgeline.example/privacy"});
}

}  // namespace
