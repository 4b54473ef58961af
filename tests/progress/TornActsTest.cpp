// Acts of the game that change several stored values at once, killed after
// each of their writes in turn: the file then holds the act whole or not at all.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/MenuTestScene.h"
#include "level/GameController.h"
#include "progress/GameData.h"
#include "shop/GameInventory.h"
#include "state/StaticKey.h"

namespace {

using Snapshot = std::vector<std::optional<std::uint32_t>>;

// Declared ahead because the two types need each other: TornAct holds functions taking the
// fixture, and the fixture is parameterised by TornAct.
class TornActTest;

// Writes made by prepare come before the kill is armed, and those made by act are the ones
// counted. Integer and float keys are listed apart because the store reads them through different
// getters.
struct TornAct {
  const char* name;
  void (*prepare)(TornActTest&);  // brings the game to just before the act
  void (*act)(TornActTest&);
  std::vector<const char*> ints;  // the stored values the act changes
  std::vector<const char*> floats;
};

// GoogleTest picks this up to print a parameter by name in its messages.
void PrintTo(const TornAct& act, std::ostream* out) {
  *out << act.name;
}

// The act functions are free functions, so the helpers they call are public here and the using
// declarations open up those of the base. The game runs only in the forked child; the parent
// judges it by the file left behind.
class TornActTest : public MenuTestScene, public ::testing::WithParamInterface<TornAct> {
 public:
  // A Cash weapon of the shop, shown on its panel.
  int CashWeapon() {
    const auto& catalog = GameInventory::instance->allInventoryInformation;
    for (int i = 1; i < static_cast<int>(catalog.size()); ++i) {
      if (catalog[i].buyingType == InventoryGame::buyingType::Cash &&
          catalog[i].gunType == InventoryGame::gunType::Primary)
        return i;
    }
    return -1;
  }
  // Story 0's first level, every enemy killed; the results follow 2 seconds later.
  void WinTheFirstLevel() {
    store->SetInt(StaticKey::LastStoryIndex, 0);
    store->SetInt("0LastLevelIndex", 0);
    // This key counts from 1 while the level index above counts from 0, so level 0 is stored as 1.
    store->SetInt(StaticKey::LevelToPlay, 1);
    const std::string scene = GameData::instance->allStoryInformation[0].storySceneName;
    engine.LoadScene(scene);
    engine.Frame(kStep);
    ASSERT_EQ(engine.activeSceneName(), scene) << engine.lastLoadError();
    Frames(1);
    rl::GameObject* holder = rl::GameObject::Find("GameController");
    ASSERT_NE(holder, nullptr);
    GameController& controller = *holder->GetComponent<GameController>();
    for (int k = controller.TotalEnemy; k > 0; --k) controller.NPCDie("NeckHead", 20.0f, "Player");
  }

  using MenuTestScene::Click;
  using MenuTestScene::EnterMenu;
  using MenuTestScene::Frames;
  using MenuTestScene::LoadMenu;
  using MenuTestScene::StartGame;
  std::unique_ptr<rl::PreferenceStore>& Store() { return store; }

 protected:
  // The act in a child on a store file. `killAfter` 0 lets the act end; -1
  // stops just before it. Returns whether the act ended before the kill.
  bool RunAct(int killAfter) {
    // SIGKILL leaves no exit code to carry a result, so the child reports a finished act by
    // sending one byte through this pipe.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      std::string notice, error;
      // The child works on its own copy of memory, so swapping the store here leaves the parent's
      // store as it was. Only the file at path_ is shared.
      store = rl::PreferenceStore::Open(path_, notice, error);
      if (!store) ::_exit(3);
      rl::PreferenceStore::SetActive(store.get());
      store->SetInt("UserConsent", 1);
      GetParam().prepare(*this);
      if (killAfter >= 0) {
        // Armed after prepare, so the count starts with the act's own writes.
        rl::PreferenceStore::KillAfterBatchWrites(killAfter);
        GetParam().act(*this);
        if (::write(pipeEnds[1], "x", 1) != 1) ::_exit(4);
      }
      ::raise(SIGKILL);  // no close, no checkpoint: what the file holds is what the kill leaves
    }
    ::close(pipeEnds[1]);
    char done = 0;
    // The parent has closed its write end, so a child that dies without sending makes this read
    // return 0 at once instead of blocking.
    const bool ended = ::read(pipeEnds[0], &done, 1) == 1;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit status 3 means the store did not open and 4 that the byte could not be sent; neither
    // counts as a kill.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    return ended;
  }

  Snapshot Look() {
    std::string notice, error;
    auto file = rl::PreferenceStore::Open(path_, notice, error);
    EXPECT_TRUE(file) << error;
    EXPECT_EQ(notice, "") << "a kill is not damage";
    // A missing key becomes nullopt, which keeps it distinct from a stored 0.
    Snapshot values;
    for (const char* key : GetParam().ints) {
      values.push_back(file && file->HasKey(key) ? std::optional<std::uint32_t>(file->GetInt(key)) : std::nullopt);
    }
    for (const char* key : GetParam().floats) {
      // Floats are compared by their bits, so 0.0 and -0.0 differ and a NaN equals itself.
      values.push_back(file && file->HasKey(key) ? std::optional(std::bit_cast<std::uint32_t>(file->GetFloat(key)))
                                                 : std::nullopt);
    }
    return values;
  }

  void Fresh() {
    // Empties the whole directory, so files left beside prefs.db by a killed run cannot leak into
    // the next one.
    for (const auto& f : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(f.path());
  }

  // The process id keeps test processes running side by side apart. Members are initialised in
  // declaration order, so this must stay above path_.
  std::filesystem::path dir_ = [] {
    auto made = std::filesystem::temp_directory_path() / ("ridgeline-torn-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    return made;
  }();
  std::string path_ = (dir_ / "prefs.db").string();

  void TearDown() override {
    MenuTestScene::TearDown();
    std::filesystem::remove_all(dir_);
  }
};

TEST_P(TornActTest, AKillAfterAnyOfItsWritesKeepsTheWholeActOrNone) {
  Fresh();
  RunAct(-1);
  const Snapshot before = Look();
  Fresh();
  ASSERT_TRUE(RunAct(0));
  const Snapshot after = Look();
  ASSERT_NE(before, after) << "the act changes the values it names";
  int killedInside = 0;
  // Moves the kill one write further each round, from a fresh file, until the act outruns it. Each
  // round repeats the same preparation, so its result can be compared with the two reference
  // snapshots.
  for (int writes = 1; writes < 40; ++writes) {
    Fresh();
    const bool ended = RunAct(writes);
    const Snapshot found = Look();
    if (ended) {
      EXPECT_EQ(found, after) << "the act ended, so all of it is kept";
      break;
    }
    ++killedInside;
    EXPECT_EQ(found, before) << "killed after " << writes << " writes, the act is torn";
  }
  // If the very first round had ended normally, no kill would have landed inside the act and the
  // loop would have shown nothing about tearing.
  EXPECT_GE(killedInside, 1) << "the act writes in one batch";
}

void Nothing(TornActTest&) {}
void Seeding(TornActTest& t) {
  t.StartGame();
}
void InTheShop(TornActTest& t) {
  t.EnterMenu();
  const int weapon = t.CashWeapon();
  ASSERT_GE(weapon, 0);
  const int price = GameInventory::instance->allInventoryInformation[weapon].inventoryPrice;
  // 100 more than the price, so the purchase can be afforded. Cash and selection are both stored
  // before the shop opens.
  t.Store()->SetInt(StaticKey::Cash, price + 100);
  t.Store()->SetInt(StaticKey::LastWeaponSelectInInventory, weapon);
  t.Click("Canvas/MenuScreen/ShopButton");
}
void Buy(TornActTest& t) {
  t.Click("Canvas/InventoryScreen/Detail/BuyButton");
}
void OnTheQuestScreen(TornActTest& t) {
  t.StartGame();
  // Meets the target of 5, so that the claim is on offer when the quest screen opens.
  t.Store()->SetInt(StaticKey::TotalEnemyKillHeadShot, 5);
  t.LoadMenu();
  t.Click("Canvas/MenuScreen/QuestButton");
}
void ClaimHeadShots(TornActTest& t) {
  t.Click("Canvas/MedalScreen/QuestContent/2/BG/2");  // head shots 5, reward 3
}
void AllEnemiesKilled(TornActTest& t) {
  t.EnterMenu();
  t.WinTheFirstLevel();
}
void Results(TornActTest& t) {
  // Long enough to pass the 2 seconds between the last kill and the results.
  t.Frames(130);
}

// The weapon bought is looked up at run time, so Purchase lists several item keys; one that stays
// unchanged reads the same in both snapshots. The lambda turns each act's name into the test's
// suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Acts, TornActTest,
    ::testing::Values(
        TornAct{"FirstRunSeeding",
                Nothing,
                Seeding,
                {"GameFirstRun", "Cash", "Medal", "Star", "Grenade", "Armor", "ItemBuyStatus0", "VexoPrimaryWeapon",
                 "VexoSecondaryWeapon"},
                {"ShotAccuracy", "LongestShot"}},
        TornAct{"Purchase",
                InTheShop,
                Buy,
                {"Cash", "ItemBuyStatus1", "ItemBuyStatus2", "ItemBuyStatus3", "PrimaryWeapon", "VexoPrimaryWeapon"},
                {}},
        TornAct{"QuestClaim", OnTheQuestScreen, ClaimHeadShots, {"Medal", "TotalMedals", "RewardClaimed2"}, {}},
        TornAct{"LevelResults",
                AllEnemiesKilled,
                Results,
                {"Cash", "Medal", "Star", "TotalEnemyKillShot", "TotalEnemyKillHeadShot", "0StoryLevelCompleted",
                 "0StoryLevelStars0"},
                {"ShotAccuracy"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
