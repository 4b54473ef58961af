/*
 * Runs the cross promotion on an engine, with its objects built in code, and checks which game the
 * panel or an icon shows and which link it opens. The fixture swaps the URL opener for one that
 * records into `opened`, so a test can compare the picture shown with the link a press asked for.
 * A promotion is filled in and then run for one frame; an icon is added inactive, wired, and
 * enabled afterwards, since enabling is when it picks a game.
 */
#include "ads/CrossGamePromotion.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/IconAd.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

// The link and both pictures carry the same number, so a test can go from a picture back to its
// link: Game(2) pairs id=game2 with promo/game2 and promo/game2_icon.
CrossGames::Games_Information Game(int n) {
  const std::string id = std::to_string(n);
  return {n, "https://store.ridgeline.example/store/apps/details?id=game" + id, rl::Sprite{"promo/game" + id},
          rl::Sprite{"promo/game" + id + "_icon"}};
}

// The promotion with its panel, built in code, and a menu screen to hang icons on.
class CrossPromotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rl::Settings::Clear();
    rl::Settings::Set("developerPageUrl", "https://store.ridgeline.example/store/apps/developer?id=Ridgeline+Studio");
    // A fixed seed makes the draws from rl::Random repeat from run to run.
    rl::Random::Seed(11);
    rl::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The opener from SetUp captures this fixture, which is gone after the test, so one that
    // captures nothing takes its place.
    rl::Application::SetUrlOpener([](const std::string&) { return true; });
    rl::Settings::Clear();
  }

  CrossGamePromotion* AddPromotion(int games) {
    auto root = std::make_unique<rl::GameObject>("CrossPromotion");
    auto panel = std::make_unique<rl::GameObject>("FGAd");
    auto picture = std::make_unique<rl::GameObject>("Picture");
    rl::GameObject* pictureObject = picture.get();
    rl::GameObject* panelObject = panel.get();
    panel->AdoptDetachedChild(std::move(picture));
    root->AdoptDetachedChild(std::move(panel));
    auto* promotion = engine.activeScene().AddRoot(std::move(root))->AddComponent<CrossGamePromotion>();
    for (int i = 0; i < games; ++i) promotion->_game_info.push_back(Game(i));
    promotion->_fg_ad = panelObject;
    promotion->_fg_image = pictureObject->AddComponent<rl::Image>();
    // The frame runs only once the games and the panel are in place; the tests look at the panel
    // after it and expect it hidden.
    engine.Frame(1.0f / 60);
    return promotion;
  }
  IconAd* AddIcon(const char* name) {
    rl::GameObject* object = engine.activeScene().AddRoot(std::make_unique<rl::GameObject>(name));
    // Inactive before IconAd is added, so that the test is the first to enable it, with its image
    // and button already set.
    object->SetActive(false);
    auto* image = object->AddComponent<rl::Image>();
    image->sprite = rl::Sprite{"icons/more_games"};
    auto* button = object->AddComponent<rl::Button>();
    auto* icon = object->AddComponent<IconAd>();
    icon->_iconImage = image;
    icon->_iconButton = button;
    return icon;
  }
  // The game whose picture `image` shows.
  static int ShownGame(const rl::Image* image) {
    const std::string& name = image->sprite.name;
    for (int i = 0; i < 3; ++i) {
      if (name == "promo/game" + std::to_string(i) || name == "promo/game" + std::to_string(i) + "_icon") return i;
    }
    // Reached by a picture of no game, such as icons/more_games. The loop covers 0 to 2 because no
    // test adds more than three games.
    return -1;
  }

  rl::Engine engine;
  std::vector<std::string> opened;
};

TEST_F(CrossPromotionTest, PanelStartsHiddenAndShowsOnEverySecondReturn) {
  CrossGamePromotion* promotion = AddPromotion(3);
  EXPECT_FALSE(promotion->_fg_ad->activeSelf());
  EXPECT_EQ(promotion->defaultUrl(), "https://store.ridgeline.example/store/apps/developer?id=Ridgeline+Studio");

  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) {
    promotion->ShowCrossPromoAd();
    shown.push_back(promotion->_fg_ad->activeSelf());
    // Closed after each call, so a panel left open by one call cannot be read as shown by the
    // next.
    promotion->CloseFGAd();
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(opened.empty());
}

TEST_F(CrossPromotionTest, PictureOpensTheShownGameAndCloses) {
  CrossGamePromotion* promotion = AddPromotion(3);
  for (int round = 0; round < 6; ++round) {
    promotion->ShowCrossPromoAd();
    // Every second call shows nothing, so rounds 0, 2 and 4 press the picture and the others are
    // passed over.
    if (!promotion->_fg_ad->activeSelf()) continue;
    const int game = ShownGame(promotion->_fg_image);
    ASSERT_GE(game, 0);
    promotion->FGAdClick();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), Game(game).gameLink);
    EXPECT_FALSE(promotion->_fg_ad->activeSelf());
  }
  const std::size_t before = opened.size();
  // Of two calls in a row one shows the panel, and the other must leave it open. Closing it then
  // adds no link, unlike a press on the picture.
  promotion->ShowCrossPromoAd();
  promotion->ShowCrossPromoAd();
  ASSERT_TRUE(promotion->_fg_ad->activeSelf());
  promotion->CloseFGAd();
  EXPECT_FALSE(promotion->_fg_ad->activeSelf());
  EXPECT_EQ(opened.size(), before);
}

TEST_F(CrossPromotionTest, ASecondCopyRemovesItself) {
  CrossGamePromotion* first = AddPromotion(3);
  AddPromotion(1);
  EXPECT_EQ(CrossGamePromotion::instance.Get(), first);
  EXPECT_TRUE(first->gameObject()->IsKeptAcrossLoads());
  // The scene ends up with no roots: the first promotion is kept across loads, outside this list,
  // and the second has gone.
  EXPECT_EQ(engine.activeScene().roots().size(), 0u);
}

TEST_F(CrossPromotionTest, AnIconPicksAgainOnEveryEnableAndKeepsOneListener) {
  AddPromotion(3);
  IconAd* icon = AddIcon("IconAd");
  rl::GameObject* object = icon->gameObject();
  icon->_iconButton->onClick.PersistentCalls().push_back({});  // a listener authored with the scene

  std::set<int> picked;
  for (int i = 0; i < 12; ++i) {
    object->SetActive(true);
    EXPECT_EQ(icon->_iconButton->onClick.RuntimeListenerCount(), 1u);
    EXPECT_EQ(icon->_iconButton->onClick.PersistentCalls().size(), 1u);
    const int game = ShownGame(icon->_iconImage);
    ASSERT_GE(game, 0);
    EXPECT_EQ(icon->_iconUrl, Game(game).gameLink);
    picked.insert(game);
    object->SetActive(false);
    // Were the listener left on at disable, the next enable would count two and one press would
    // open two links.
    EXPECT_EQ(icon->_iconButton->onClick.RuntimeListenerCount(), 0u);
  }
  EXPECT_GT(picked.size(), 1u);
}

TEST_F(CrossPromotionTest, PressingAnIconOpensItsGame) {
  AddPromotion(3);
  IconAd* icon = AddIcon("IconAd");
  icon->gameObject()->SetActive(true);
  icon->_iconButton->onClick.Invoke();
  EXPECT_EQ(opened, std::vector<std::string>{icon->_iconUrl});
}

TEST_F(CrossPromotionTest, WithOneGameEveryPanelAndIconShowsIt) {
  CrossGamePromotion* promotion = AddPromotion(1);
  std::vector<IconAd*> icons{AddIcon("IconA"), AddIcon("IconB")};
  for (int i = 0; i < 4; ++i) {
    promotion->ShowCrossPromoAd();
    if (promotion->_fg_ad->activeSelf()) {
      EXPECT_EQ(ShownGame(promotion->_fg_image), 0);
    }
    promotion->CloseFGAd();
    for (IconAd* icon : icons) {
      icon->gameObject()->SetActive(true);
      EXPECT_EQ(ShownGame(icon->_iconImage), 0);
      icon->gameObject()->SetActive(false);
    }
  }
}

TEST_F(CrossPromotionTest, WithNoGamesNothingShowsAndNothingBreaks) {
  CrossGamePromotion* promotion = AddPromotion(0);
  promotion->ShowCrossPromoAd();
  EXPECT_FALSE(promotion->_fg_ad->activeSelf());
  // A call that had no game to show does not use up the turn.
  EXPECT_TRUE(promotion->showsNext());

  IconAd* icon = AddIcon("IconAd");
  icon->gameObject()->SetActive(true);
  EXPECT_EQ(icon->_iconImage->sprite.name, "icons/more_games");
  EXPECT_EQ(icon->_iconButton->onClick.ListenerCount(), 0u);
  EXPECT_TRUE(icon->_iconUrl.empty());
}

TEST_F(CrossPromotionTest, AnIconWithoutThePromotionKeepsItsPicture) {
  IconAd* icon = AddIcon("IconAd");
  icon->gameObject()->SetActive(true);
  EXPECT_EQ(icon->_iconImage->sprite.name, "icons/more_games");
  EXPECT_EQ(icon->_iconButton->onClick.ListenerCount(), 0u);
}

}  // namespace
