/*
 * Checks how a player's store gets its starting values: what is written, when it is written again,
 * and what happens if the writing is cut short. RunSeeding plays one start of the game by running
 * the CreatePlayerPrefab component for a single frame, and ExpectSeeded compares the result with
 * the full list of values. The component works on the active store, so a store has to be made
 * active before seeding and withdrawn before it is destroyed. The cut-off test uses a real file
 * and a child process, and the last test puts the play-time counter in the same scene.
 */
#include "state/CreatePlayerPrefab.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "services/prefs/PreferenceStore.h"
#include "services/prefs/TempDir.h"
#include "state/GamePlayTime.h"

namespace {

// Its members are public because the cut-off test, which is not built on this fixture, calls
// RunSeeding too.
class CreatePlayerPrefabTest : public ::testing::Test {
 public:
  void SetUp() override { rl::PreferenceStore::SetActive(store.get()); }
  void TearDown() override { rl::PreferenceStore::SetActive(nullptr); }

  // The engine is local, so each call is a complete start and shutdown; only the active store
  // carries anything over to the next call.
  static void RunSeeding() {
    rl::Engine engine;
    auto* object = engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("Seeding"));
    object->AddComponent<CreatePlayerPrefab>();
    engine.Frame(1.0f / 60);
  }

  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
};

// Holds the complete seeded state, so a partly seeded store fails on the first missing key.
void ExpectSeeded(const rl::PreferenceStore& store) {
  struct IntKey {
    const char* key;
    int value;
  };
  const IntKey ints[] = {
      {"GameFirstRun", 1},
      {"Cash", 50},
      {"Medal", 5},
      {"Star", 0},
      {"Grenade", 5},
      {"Armor", 2},
      {"TotalEnemyKillShot", 0},
      {"TotalEnemyKillHeadShot", 0},
      {"GamePlayTime", 0},
      {"ItemBuyStatus0", 1},
      {"VexoPrimaryWeapon", 7},
      {"VexoSecondaryWeapon", -1},
  };
  for (const auto& k : ints) {
    EXPECT_TRUE(store.HasKey(k.key)) << k.key;
    // The default 12345 is none of the expected values, so a missing key cannot pass as a stored
    // 0.
    EXPECT_EQ(store.GetInt(k.key, 12345), k.value) << k.key;
  }
  for (const char* key : {"ShotAccuracy", "LongestShot"}) {
    EXPECT_EQ(store.GetFloat(key, 123.0f), 0.0f) << key;
  }
}

// The second list guards the other side: keys outside the seeded set must stay missing, so that
// their readers still get their own defaults.
TEST_F(CreatePlayerPrefabTest, SeedsAnEmptyStoreAndLeavesEverythingElseMissing) {
  RunSeeding();

  ExpectSeeded(*store);
  for (const char* untouched : {"ItemBuyStatus1", "PrimaryWeapon", "SecondaryWeapon", "TotalMedals", "QuestCompleted0",
                                "0StoryLevelCompleted", "SoundOnOff", "LevelToPlay"}) {
    EXPECT_FALSE(store->HasKey(untouched)) << untouched;
  }
}

// The three values differ from the seeded 50, 7 and 0, so a second seeding would show at once.
TEST_F(CreatePlayerPrefabTest, ASeededStoreIsLeftAlone) {
  RunSeeding();
  store->SetInt("Cash", 1234);
  store->SetInt("VexoPrimaryWeapon", 3);
  store->SetFloat("LongestShot", 88.5f);

  RunSeeding();

  EXPECT_EQ(store->GetInt("Cash"), 1234);
  EXPECT_EQ(store->GetInt("VexoPrimaryWeapon"), 3);
  EXPECT_EQ(store->GetFloat("LongestShot"), 88.5f);
}

// Any non-zero integer counts as already seeded, so 2 and -1 leave the store alone just as 1 does.
TEST_F(CreatePlayerPrefabTest, SeedsAgainOnlyWhenTheFlagReadsFalse) {
  struct Case {
    const char* name;
    void (*storeFlag)(rl::PreferenceStore&);
    bool seeded;
  };
  const Case cases[] = {
      {"stored 0", [](rl::PreferenceStore& s) { s.SetInt("GameFirstRun", 0); }, true},
      // Kept as a float, the flag reads as a missing int.
      {"stored as a float", [](rl::PreferenceStore& s) { s.SetFloat("GameFirstRun", 1.0f); }, true},
      {"stored 2", [](rl::PreferenceStore& s) { s.SetInt("GameFirstRun", 2); }, false},
      {"stored -1", [](rl::PreferenceStore& s) { s.SetInt("GameFirstRun", -1); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto fresh = rl::PreferenceStore::OpenInMemory();
    // The new store becomes active before the assignment below destroys the old one, so the active
    // pointer never refers to a dead store. Moving the unique_ptr keeps the object at the same
    // address.
    rl::PreferenceStore::SetActive(fresh.get());
    store = std::move(fresh);
    // A marker: seeding turns 999 into 50, and a store left alone keeps it.
    store->SetInt("Cash", 999);
    c.storeFlag(*store);

    RunSeeding();

    if (c.seeded) {
      ExpectSeeded(*store);
    } else {
      EXPECT_EQ(store->GetInt("Cash"), 999);
      // Nothing but Cash and the flag was stored, so a Medal key could only come from seeding.
      EXPECT_FALSE(store->HasKey("Medal"));
    }
  }
}

// A store seeded again equips the starting weapon in the shop's slots too,
// so shop and level agree; a new store still has neither key.
TEST_F(CreatePlayerPrefabTest, SeedingAgainPutsTheShopSlotsBackToTheStartingWeapon) {
  // The flag at 0 makes the store seed again although the player already has weapons in the shop's
  // slots.
  store->SetInt("GameFirstRun", 0);
  store->SetInt("PrimaryWeapon", 3);
  store->SetInt("SecondaryWeapon", 5);
  store->SetInt("VexoPrimaryWeapon", 2);

  RunSeeding();

  ExpectSeeded(*store);
  // The slots are treated differently: the primary goes from 3 to 0, while the key of the
  // secondary is removed, not set to some value.
  EXPECT_EQ(store->GetInt("PrimaryWeapon", 12345), 0);
  EXPECT_FALSE(store->HasKey("SecondaryWeapon"));
}

// A run ended part-way through the seeding (the flag goes in last) seeds
// again on the next start: cut the file off after every number of writes.
TEST(CreatePlayerPrefabCutTest, ASeedingCutOffAtAnyWriteSeedsAgainNextStart) {
  // ExpectSeeded looks at 14 keys, so the range runs from no write getting through to room for a
  // few more than those.
  for (int writes = 0; writes <= 16; ++writes) {
    SCOPED_TRACE(writes);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const std::string wal = path + "-wal";
    // The file size limit applies to a whole process, so it is set in a child and the test process
    // keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      (void)std::freopen("/dev/null", "w", stderr);  // the write failures are meant
      std::string notice, error;
      auto cut = rl::PreferenceStore::Open(path, notice, error);
      // A code other than 0 reaches the parent's status check, as a failed assertion in the child
      // would not be seen there.
      if (!cut) ::_exit(3);
      // The first write brings the log file into being, so that the second one can be measured as
      // the growth caused by a single write.
      cut->SetInt("Warm", 1);
      const auto before = std::filesystem::file_size(wal);
      cut->SetInt("Warm", 2);
      const auto frame = std::filesystem::file_size(wal) - before;
      // Past the limit every write fails and stays in memory only.
      std::signal(SIGXFSZ, SIG_IGN);
      // With SIGXFSZ ignored, a write past the limit returns an error; by default the signal would
      // end the child. Only the soft limit is changed below.
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      // Room for exactly the wanted number of writes of the measured size: at 0 the limit is the
      // present size of the log and no further write fits, at 3 there is space for three more.
      limit.rlim_cur = std::filesystem::file_size(wal) + static_cast<rlim_t>(writes) * frame;
      ::setrlimit(RLIMIT_FSIZE, &limit);
      rl::PreferenceStore::SetActive(cut.get());
      CreatePlayerPrefabTest::RunSeeding();
      std::fflush(stderr);
      ::_exit(0);  // ended as by a kill: nothing more reaches the file
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal or by the exit code 3 stops the test here, before its file is
    // taken for a valid cut.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::string notice, error;
    // Opens the same file in the parent, so only what the child got onto the disk is seen.
    auto next = rl::PreferenceStore::Open(path, notice, error);
    ASSERT_NE(next, nullptr) << error;
    rl::PreferenceStore::SetActive(next.get());
    CreatePlayerPrefabTest::RunSeeding();
    // Both outcomes must end here: a missing flag has everything seeded again, and a flag that was
    // written means the values before it were written too.
    ExpectSeeded(*next);
    // This test has no TearDown, and the store dies at the end of each round, so it is withdrawn
    // by hand.
    rl::PreferenceStore::SetActive(nullptr);
  }
}

TEST_F(CreatePlayerPrefabTest, SeedingInTheSameSceneDoesNotWipeTheFirstMinuteOfPlay) {
  rl::Engine engine;
  // The play-time counter sits ahead of the seeding in the tree; its first
  // minute must still land after the seeding's zero.
  engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("GamePlayTime"))->AddComponent<GamePlayTime>();
  engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("Seeding"))->AddComponent<CreatePlayerPrefab>();

  engine.Frame(1.0f / 60);

  // Were the seeding's zero to land last, this would read 0 and the first minute would be lost.
  EXPECT_EQ(store->GetInt("GamePlayTime"), 60);
  EXPECT_EQ(store->GetInt("Cash"), 50);
}

}  // namespace
