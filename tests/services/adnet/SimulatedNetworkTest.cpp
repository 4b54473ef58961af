/*
 * Drives the simulated ad network through consent, start-up, banners, rewarded videos,
 * interstitials and the scenario runner's "ad" command, one engine frame at a time. A test puts
 * its settings in place first, then starts a network, asks for an ad, lets simulated seconds pass
 * and looks at the overlay objects, the time scale and the callbacks. Callbacks are delivered by
 * the frame loop, so a test that ends an ad directly runs a frame before it counts them. Tests
 * that loop over cases install a fresh network for each case where leftover state would matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AdNetworkFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenario/AdScenarioCommands.h"
#include "scenario/ScenarioCommands.h"

namespace adstest {
namespace {

using rl::ads::BannerPosition;
using rl::ads::BannerSize;

// What an ad's callback reported, and how often.
struct Outcome {
  // Counts both kinds of callback, so a zero proves silence and a two would prove a double report.
  int calls = 0;
  // Stays empty until a video reports, which keeps "never called" apart from "called with false".
  std::optional<bool> completed;
  // The lambda holds a bare pointer to this Outcome, so the Outcome must stay alive, and in place,
  // until the ad has reported.
  auto VideoCallback() {
    return [this](bool done) {
      ++calls;
      completed = done;
    };
  }
  auto CloseCallback() {
    return [this] { ++calls; };
  }
};

// The words leave out the leading "ad": "ad cap off" is passed as {"cap", "off"}.
// RegisterAdScenarioCommands has to run first, otherwise the lookup finds nothing and the throw
// fails the test.
bool RunCommand(const std::vector<std::string>& words, rl::ScenarioContext& context) {
  const auto* handler = rl::ScenarioCommands::Instance().Find("ad");
  if (handler == nullptr) throw std::runtime_error("ad command not registered");
  return (*handler)(words, context);
}

using ConsentTest = AdNetworkFixture;

TEST_F(ConsentTest, EitherKeyCountsAsAskedAndTheChoiceIsStoredAsOneOrTwo) {
  rl::ads::AdsPackage& ads = Network();
  EXPECT_FALSE(ads.IsConsentStored());

  // Each key gets a store of its own; in a shared one the first key would still answer for the
  // second.
  for (const char* key : {"UserConsent", "CcpaConsent"}) {
    auto other = rl::PreferenceStore::OpenInMemory();
    rl::PreferenceStore::SetActive(other.get());
    other->SetInt(key, 0);  // the value does not matter
    EXPECT_TRUE(ads.IsConsentStored()) << key;
    // The active store is set from a raw pointer, so it is switched back before "other" is
    // destroyed at the end of the round.
    rl::PreferenceStore::SetActive(store.get());
  }

  ads.StoreConsent(true);
  EXPECT_EQ(store->GetInt("UserConsent"), 1);
  ads.StoreConsent(false);
  EXPECT_EQ(store->GetInt("UserConsent"), 2);
  EXPECT_TRUE(ads.IsConsentStored());
  // Both keys are read, but the choice is written under UserConsent alone.
  EXPECT_FALSE(store->HasKey("CcpaConsent"));
}

using LifecycleTest = AdNetworkFixture;

TEST_F(LifecycleTest, InitialisesOnceAndKeepsOneOverlayAcrossLoads) {
  Network().Initialize();
  Network().Initialize();
  EXPECT_EQ(Network().initializeCount(), 1);

  int overlays = 0;
  // The comparison adds 1 for each matching root, so a second overlay made by the repeated
  // Initialize would give 2.
  for (const auto& root : engine.keptScene().roots()) overlays += root->name() == "AdNetwork";
  EXPECT_EQ(overlays, 1);
  ASSERT_NE(Network().OverlayRoot(), nullptr);
  EXPECT_TRUE(Network().OverlayRoot()->IsKeptAcrossLoads());
  EXPECT_EQ(Network().OverlayRoot()->GetComponent<rl::Canvas>()->sortOrder, 1000);
}

TEST_F(LifecycleTest, NothingShowsBeforeInitialisationEvenWhenForcedReady) {
  Network().ForceReady(true);
  Outcome video, interstitial;
  Network().ShowBanner(BannerPosition::Bottom, BannerSize::Smart);
  Network().ShowInterstitial(interstitial.CloseCallback());
  EXPECT_FALSE(Network().IsRewardedVideoReady());
  Network().ShowRewardedVideo(video.VideoCallback());
  // Longer than the 5 s video, so a video that had started unseen would have reported by now.
  Seconds(6.0f);

  EXPECT_FALSE(Network().IsBannerShown());
  EXPECT_FALSE(Network().IsInterstitialShown());
  EXPECT_FALSE(Network().IsVideoShown());
  EXPECT_EQ(video.calls + interstitial.calls, 0);
  EXPECT_EQ(Network().OverlayRoot(), nullptr);
}

TEST_F(LifecycleTest, ReadinessFollowsLoadTimeAndFillRate) {
  rl::Settings::Set("ads.loadSeconds", "1");
  StartNetwork();
  EXPECT_FALSE(Network().IsRewardedVideoReady());
  // 1.1 s is 66 frames, just past the 60 frames that the 1 s load takes.
  Seconds(1.1f);
  EXPECT_TRUE(Network().IsRewardedVideoReady());
  EXPECT_TRUE(Network().IsInterstitialReady());

  // Drops the loaded network, so that the next one starts with nothing loaded and under the new
  // fill rate.
  rl::ads::AdsPackage::Install(nullptr);
  rl::Settings::Set("ads.fillRate", "0");
  StartNetwork();
  Seconds(10.0f);
  EXPECT_FALSE(Network().IsRewardedVideoReady());
  // Forcing readiness overrides a fill rate that would never deliver an ad.
  Network().ForceReady(true);
  EXPECT_TRUE(Network().IsRewardedVideoReady());
}

using BannerTest = AdNetworkFixture;

TEST_F(BannerTest, SmartBannerSpansTheBottomAndHides) {
  StartNetwork();
  Network().ShowBanner(BannerPosition::Bottom, BannerSize::Smart);
  ASSERT_TRUE(Network().IsBannerShown());
  const rl::Rect r = rl::UiLayout::WorldRect(Overlay("Banner"));
  EXPECT_FLOAT_EQ(r.x, 0.0f);
  EXPECT_FLOAT_EQ(r.w, rl::Canvas::kReferenceWidth);
  // Canvas y grows downwards, so a banner on the bottom edge has its top plus its height equal to
  // the canvas height.
  EXPECT_FLOAT_EQ(r.y + r.h, rl::Canvas::kReferenceHeight);
  EXPECT_EQ(Overlay("Banner").GetComponent<rl::Image>()->sprite.name, "ads/banner");
  EXPECT_EQ(Overlay("Banner/Label/Text").GetComponent<rl::Text>()->text, "Ad");

  Network().HideBanner();
  EXPECT_FALSE(Network().IsBannerShown());
}

TEST_F(BannerTest, NoBannerWhenTheNetworkHasNone) {
  rl::Settings::Set("ads.bannerReady", "0");
  StartNetwork();
  Network().ShowBanner(BannerPosition::Bottom, BannerSize::Smart);
  EXPECT_FALSE(Network().IsBannerShown());
}

using VideoTest = AdNetworkFixture;

TEST_F(VideoTest, CompletesOnlyWhenTheCountdownReachesZeroInUnscaledTime) {
  StartNetwork();
  engine.SetTimeScale(0.0f);  // a paused game
  Outcome outcome;
  Network().ShowRewardedVideo(outcome.VideoCallback());
  ASSERT_TRUE(Network().IsVideoShown());
  EXPECT_EQ(Overlay("RewardedVideo/Countdown").GetComponent<rl::Text>()->text, "Reward in 5 s");

  // 270 frames leave half a second of the five, which the label still shows as 1 s. The time scale
  // is 0 throughout, so a countdown on scaled time would still read 5.
  Seconds(4.5f);
  EXPECT_TRUE(Network().IsVideoShown());
  EXPECT_EQ(outcome.calls, 0);
  EXPECT_EQ(Overlay("RewardedVideo/Countdown").GetComponent<rl::Text>()->text, "Reward in 1 s");

  // Brings the total to 5.1 s, just past the end of the countdown.
  Seconds(0.6f);
  EXPECT_FALSE(Network().IsVideoShown());
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.completed, std::optional<bool>(true));
  EXPECT_EQ(engine.timeScale(), 0.0f);  // still the game's pause
}

TEST_F(VideoTest, ThePictureMovesAndTheBarAdvancesWithTheCountdown) {
  StartNetwork();
  Network().ShowRewardedVideo([](bool) {});
  const rl::Image& bar = *Overlay("RewardedVideo/Progress/Fill").GetComponent<rl::Image>();
  const rl::GameObject& picture = Overlay("RewardedVideo/Creative");
  EXPECT_NEAR(bar.fillAmount(), 0.0f, 0.01f);
  const rl::Vec2 start = picture.rect.position;
  // 2.5 of 5 s gives a bar at 0.5; the further 2 s below give 4.5 / 5 = 0.9 and stop short of the
  // end, so the video is still up when the bar is read.
  Seconds(2.5f);
  EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.01f);
  const rl::Vec2 later = picture.rect.position;
  EXPECT_GT(std::abs(later.x - start.x) + std::abs(later.y - start.y), 5.0f) << "a still picture is no video";
  Seconds(2.0f);
  EXPECT_NEAR(bar.fillAmount(), 0.9f, 0.01f);
}

// Ends a video by the on-screen button and by both commands. Each way must take the video down,
// report the right result and stay silent afterwards.
TEST_F(VideoTest, EveryWayOfEndingReportsOnceOnTheFrameLoop) {
  struct Case {
    const char* how;
    bool completed;
  };
  for (const Case& c : {Case{"skip button", false}, Case{"ad skip", false}, Case{"ad finish", true}}) {
    SCOPED_TRACE(c.how);
    rl::ads::AdsPackage::Install(nullptr);
    rl::ads::RegisterAdScenarioCommands();
    StartNetwork();
    Outcome outcome;
    Network().ShowRewardedVideo(outcome.VideoCallback());
    ASSERT_TRUE(Network().IsVideoShown());

    if (std::string(c.how) == "skip button") {
      // Click runs two frames, one for the press and one for the release, so the callback has
      // already arrived when the checks below run.
      Click(Overlay("RewardedVideo/Skip"));
    } else {
      rl::ScenarioContext context;
      // substr(3) cuts off "ad ", so "ad finish" is run as {"finish"}.
      ASSERT_TRUE(RunCommand({std::string(c.how).substr(3)}, context)) << context.error;
      EXPECT_EQ(outcome.calls, 0) << "callbacks wait for the frame loop";
      // The command says in the context how many frames the runner owes it; running them delivers
      // the callback.
      Frames(context.framesToRun);
    }
    EXPECT_FALSE(Network().IsVideoShown());
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.completed, std::optional<bool>(c.completed));
    // Runs past the full 5 s, when a countdown left going after a skip would report a second time.
    Seconds(6.0f);
    EXPECT_EQ(outcome.calls, 1);
  }
}

using InterstitialTest = AdNetworkFixture;

TEST_F(InterstitialTest, CloseButtonAppearsAfterTheDelayAndRunsTheCallback) {
  StartNetwork();
  Outcome outcome;
  Network().ShowInterstitial(outcome.CloseCallback());
  ASSERT_TRUE(Network().IsInterstitialShown());
  EXPECT_FALSE(Network().IsCloseButtonShown());
  EXPECT_EQ(Overlay("Interstitial/CloseWait").GetComponent<rl::Text>()->text, "Close in 2 s");

  // 1.4 s falls just short of the 1.5 s close delay, and the 0.2 s below carries it to 1.6 s.
  Seconds(1.4f);
  EXPECT_FALSE(Network().IsCloseButtonShown());
  Seconds(0.2f);
  ASSERT_TRUE(Network().IsCloseButtonShown());
  EXPECT_EQ(outcome.calls, 0);

  Click(Overlay("Interstitial/Close"));
  EXPECT_FALSE(Network().IsInterstitialShown());
  EXPECT_EQ(outcome.calls, 1);
}

// As a real network: nothing in the first minute, then at most one per interval
// counted from the last one's close; "ad cap off" lifts both.
TEST_F(InterstitialTest, SpacedOutLikeARealNetworkUntilTheCapIsLifted) {
  rl::Settings::Set("ads.firstInterstitialAfter", "60");
  rl::Settings::Set("ads.interstitialInterval", "90");
  rl::ads::RegisterAdScenarioCommands();
  StartNetwork();
  struct Step {
    float wait;  // seconds before asking
    bool shown;
  };
  // The asks fall at about 0, 58, 61, 121, 150 and 152 s. The third is past the first 60 s and is
  // shown; the next two come 60 and 89 s after its close, under the 90 s interval, and the last
  // comes after 91 s. Refused asks must not restart the interval, or the last would be refused
  // too.
  const Step steps[] = {{0.0f, false}, {58.0f, false}, {3.0f, true}, {60.0f, false}, {29.0f, false}, {2.0f, true}};
  for (const Step& step : steps) {
    Seconds(step.wait);
    Outcome outcome;
    Network().ShowInterstitial(outcome.CloseCallback());
    EXPECT_EQ(Network().IsInterstitialShown(), step.shown) << "after waiting " << step.wait << " s";
    // Tells a refusal for spacing apart from there being no ad to show.
    EXPECT_EQ(Network().IsInterstitialHeldBack(), !step.shown);
    Network().CloseInterstitial();
    // Lets a pending close callback run while this round's Outcome still exists.
    Frames(1);
  }
  rl::ScenarioContext context;
  ASSERT_TRUE(RunCommand({"cap", "off"}, context));
  Network().ShowInterstitial([] {});
  EXPECT_TRUE(Network().IsInterstitialShown()) << "right after the last one";
}

// Chained one-minute missions ask on every start and every pause. With the
// shipped spacing (and with none set) that is one interstitial per three
// minutes after the first minute, not one at nearly every ask.
TEST_F(InterstitialTest, ChainedShortMissionsSeeOneInterstitialInThreeMinutes) {
  struct Case {
    const char* what;
    bool shippedSettings;
  };
  for (const Case& c : {Case{"defaults", false}, Case{"shipped settings", true}}) {
    SCOPED_TRACE(c.what);
    // Removes the zero spacing set by the fixture, so the first case runs on the network's own
    // defaults.
    rl::Settings::Clear();
    if (c.shippedSettings) {
      std::string error;
      ASSERT_TRUE(rl::Settings::Load(RIDGELINE_SOURCE_DIR "/content/settings.json", error)) << error;
    }
    // Only loading and the close delay are cut to zero; the spacing under test is left as the
    // defaults or the file give it.
    rl::Settings::Set("ads.loadSeconds", "0");
    rl::Settings::Set("ads.interstitialCloseDelay", "0");
    EXPECT_FLOAT_EQ(rl::ads::NetworkSettings::FromBuildSettings().interstitialInterval, 180.0f);
    StartNetwork();
    int shown = 0;
    // The asks run from 30 to 570 s. With 60 s before the first ad and 180 s between ads, those at
    // 60, 240 and 420 s succeed; a fourth would be due at 600 s, after the last ask.
    for (int ask = 0; ask < 19; ++ask) {  // nine and a half minutes, an ask every 30 s
      Seconds(30.0f);
      Network().ShowInterstitial([] {});
      if (Network().IsInterstitialShown()) ++shown;
      Network().CloseInterstitial();
      Frames(1);
    }
    EXPECT_EQ(shown, 3);  // at 1, 4 and 7 minutes (a 90 s spacing gave 6)
    // Rebuilds the fixture by hand so the next case gets a new network and clean settings. It ends
    // on SetUp because the test framework calls TearDown once more after the test.
    TearDown();
    SetUp();
  }
}

TEST_F(InterstitialTest, BackKeyClosesItOnlyOnceTheCloseButtonShowsAndNothingBeneathHearsIt) {
  StartNetwork();
  Outcome outcome;
  Network().ShowInterstitial(outcome.CloseCallback());
  // Spells out the frame instead of calling Frames, because the key press has to be read after the
  // engine's frame and before EndFrame. A result of true means the ad left the press for the game.
  const auto pressBack = [this] {
    rl::Input::SetKey(rl::KeyCode::Escape, true);
    engine.Frame(1.0f / 60);
    const bool heardBeneath = rl::Input::GetKeyDown(rl::KeyCode::Escape);
    rl::Input::EndFrame();
    rl::Input::SetKey(rl::KeyCode::Escape, false);
    Frames(1);
    return heardBeneath;
  };
  // The press is swallowed even while it is too early to close the ad.
  EXPECT_FALSE(pressBack());
  EXPECT_TRUE(Network().IsInterstitialShown()) << "the close button has not shown yet";
  Seconds(1.6f);
  ASSERT_TRUE(Network().IsCloseButtonShown());
  EXPECT_FALSE(pressBack());
  EXPECT_FALSE(Network().IsInterstitialShown());
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(pressBack()) << "with no ad up the back key is the game's again";
}

TEST_F(InterstitialTest, OneAtATimeAndNoneWhenNotFilled) {
  StartNetwork();
  Outcome first, second;
  Network().ShowInterstitial(first.CloseCallback());
  Network().ShowInterstitial(second.CloseCallback());
  EXPECT_FALSE(Network().IsRewardedVideoReady()) << "nothing else while one is up";
  // Closes at once, without waiting for the close button's delay, and returns true because an ad
  // was up.
  ASSERT_TRUE(Network().CloseInterstitial());
  Frames(1);
  EXPECT_EQ(first.calls, 1);
  // The second request was dropped rather than queued, so its callback never runs.
  EXPECT_EQ(second.calls, 0);

  Network().ForceReady(false);
  Network().ShowInterstitial(second.CloseCallback());
  EXPECT_FALSE(Network().IsInterstitialShown());
}

TEST_F(InterstitialTest, GameTimeStandsStillUnderAFullScreenAdAndComesBackAsTheGameLastSetIt) {
  struct Case {
    const char* situation;
    float before;
    std::optional<float> setWhileUp;
    float after;
  };
  // setWhileUp is what the game asks for during the ad. In the last case the scale starts at 0 and
  // is set to 1 under the ad, must still read 0 while the ad is up, and becomes 1 on closing.
  const Case cases[] = {
      {"playing", 1.0f, std::nullopt, 1.0f},
      {"paused", 0.0f, std::nullopt, 0.0f},
      {"a level starts its player under the ad", 0.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    rl::ads::AdsPackage::Install(nullptr);
    StartNetwork();
    engine.SetTimeScale(c.before);
    Network().ShowInterstitial([] {});
    ASSERT_TRUE(Network().IsInterstitialShown());
    if (c.setWhileUp) engine.SetTimeScale(*c.setWhileUp);
    Frames(2);
    EXPECT_EQ(engine.timeScale(), 0.0f);
    Network().CloseInterstitial();
    // Read with no frame in between: the time scale comes back on the close itself, unlike the
    // callbacks.
    EXPECT_EQ(engine.timeScale(), c.after);
  }
}

// A game button under the overlay, to see whether the pointer reaches it.
class PointerTest : public AdNetworkFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because it resets and installs the event system that will
    // deliver the clicks.
    AdNetworkFixture::SetUp();
    rl::GameObject* canvas = engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("Canvas"));
    canvas->AddComponent<rl::Canvas>();
    auto button = std::make_unique<rl::GameObject>("Under");
    // Fills the whole canvas, so the centre and the banner's place both lie over this button.
    button->rect.stretch = true;
    // Taken before the move below, after which the canvas owns the button and this pointer only
    // refers to it.
    under = button.get();
    canvas->AdoptDetachedChild(std::move(button));
    under->AddComponent<rl::Image>();
    under->AddComponent<rl::Button>()->onClick.AddListener([this] { ++clicks; });
  }
  rl::GameObject* under = nullptr;
  int clicks = 0;
};

TEST_F(PointerTest, FullScreenAdsBlockThePointerAndTheBannerLetsItThrough) {
  StartNetwork();
  const rl::Vec2 centre{640.0f, 360.0f};
  const rl::Vec2 onBanner{640.0f, 700.0f};

  Network().ShowBanner(BannerPosition::Bottom, BannerSize::Smart);
  ClickAt(onBanner);
  EXPECT_EQ(clicks, 1);

  Network().ShowInterstitial([] {});
  ClickAt(centre);
  // Tried where the banner let a click through before, to show that the interstitial covers that
  // place too.
  ClickAt(onBanner);
  EXPECT_EQ(clicks, 1);
  Network().CloseInterstitial();

  Network().ShowRewardedVideo([](bool) {});
  ClickAt(centre);
  EXPECT_EQ(clicks, 1);
  Network().SkipVideo();
  Frames(1);

  ClickAt(centre);
  // One more than before, so the skipped video has left nothing behind that blocks the pointer.
  EXPECT_EQ(clicks, 2);
}

class DeterminismTest : public AdNetworkFixture {
 protected:
  // Which of `rounds` one-frame requests found a video, watching each one found.
  std::vector<bool> FillPattern(const char* seed, int rounds) {
    // A fresh network starts its random sequence again from the seed; the settings below are in
    // place before it is first used.
    rl::ads::AdsPackage::Install(nullptr);
    rl::Settings::Set("ads.fillRate", "0.5");
    rl::Settings::Set("ads.seed", seed);
    // StartNetwork would run a frame of its own, and its result would be missing from the pattern.
    Network().Initialize();
    std::vector<bool> pattern;
    for (int i = 0; i < rounds; ++i) {
      Frames(1);
      pattern.push_back(Network().IsRewardedVideoReady());
      if (pattern.back()) {
        Network().ShowRewardedVideo([](bool) {});
        // Watching the video uses it up, so the next round depends on a new load instead of seeing
        // the same video again.
        Network().FinishVideo();
      }
    }
    return pattern;
  }
};

TEST_F(DeterminismTest, TheSameSeedGivesTheSameFills) {
  const std::vector<bool> first = FillPattern("7", 40);
  EXPECT_EQ(FillPattern("7", 40), first);
  EXPECT_NE(FillPattern("8", 40), first);
  const auto filled = std::count(first.begin(), first.end(), true);
  // About 20 of 40 are expected at a rate of 0.5. The wide bounds only rule out a pattern of
  // nearly all hits or all misses, for which equal results would prove little.
  EXPECT_GT(filled, 5);
  EXPECT_LT(filled, 35);
}

using CommandTest = AdNetworkFixture;

TEST_F(CommandTest, ReportsWhatWasExpectedAndWhatWasFound) {
  rl::ads::RegisterAdScenarioCommands();
  StartNetwork();
  struct Case {
    std::vector<std::string> words;
    bool showVideo;
    const char* error;
  };
  // The words come without "ad", so the empty list stands for a bare "ad". showVideo puts a video
  // up first, so that "close" meets the wrong kind of ad.
  const Case cases[] = {
      {{"finish"}, false, "expected a rewarded video on screen, found none"},
      {{"skip"}, false, "expected a rewarded video on screen, found none"},
      {{"close"}, false, "expected an interstitial on screen, found none"},
      {{"close"}, true, "expected an interstitial on screen, found a rewarded video"},
      {{"ready", "maybe"}, false, "expected \"ad ready on\" or \"ad ready off\", found \"maybe\""},
      {{"ready"}, false, "expected \"ad ready on\" or \"ad ready off\", found the end of the line"},
      {{"cap", "never"}, false, "expected \"ad cap off\" or \"ad cap on\", found \"never\""},
      {{"rewind"}, false, "expected ad finish, skip, close, ready on|off or cap off|on, found \"rewind\""},
      {{}, false, "expected ad finish, skip, close, ready on|off or cap off|on, found the end of the line"},
  };
  for (const Case& c : cases) {
    if (c.showVideo) Network().ShowRewardedVideo([](bool) {});
    // New for each case, so an error from the previous one cannot satisfy the check.
    rl::ScenarioContext context;
    EXPECT_FALSE(RunCommand(c.words, context));
    EXPECT_EQ(context.error, c.error);
    // Runs after every case, with or without a video up, so that none stays on screen to change
    // the next case's message.
    Network().SkipVideo();
    Frames(1);
  }
}

TEST_F(CommandTest, ReadyOnAndOffForceAvailability) {
  rl::ads::RegisterAdScenarioCommands();
  // With nothing ever filled, only the command can make an ad ready.
  rl::Settings::Set("ads.fillRate", "0");
  StartNetwork();
  rl::ScenarioContext context;
  ASSERT_TRUE(RunCommand({"ready", "on"}, context));
  EXPECT_TRUE(Network().IsRewardedVideoReady());
  EXPECT_TRUE(Network().IsInterstitialReady());
  ASSERT_TRUE(RunCommand({"ready", "off"}, context));
  EXPECT_FALSE(Network().IsRewardedVideoReady());
  EXPECT_FALSE(Network().IsInterstitialReady());
}

}  // namespace
}  // namespace adstest
