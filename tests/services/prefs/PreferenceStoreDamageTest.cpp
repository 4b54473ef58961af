// Damage that SQLite itself does not notice: a broken write-ahead log, bit rot
// inside rows, and stores of the earlier layout.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "StoreFiles.h"
#include "TempDir.h"
#include "services/prefs/PreferenceStore.h"
#include "services/prefs/WalCheck.h"

namespace rl {
namespace {

namespace fs = std::filesystem;
using storefiles::ReadBytes;
using storefiles::ReplaceBytes;
using storefiles::RunSql;

class StoreDamageTest : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> Open(std::string& notice) {
    std::string error;
    auto store = PreferenceStore::Open(path_, notice, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  // Files the store left beside itself whose names start with `prefix`.
  std::vector<fs::path> Beside(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
  }

  TempDir dir_;
  std::string path_ = dir_.File("prefs.db");
};

// --- the write-ahead log

constexpr int kLogged = 20;                // sets held only by the log when the game is killed
constexpr std::size_t kFrame = 24 + 1024;  // one frame: one page of the store
constexpr std::size_t kLogHeader = 32;

// A store whose main file holds Medal 5 and Cash 0 and whose log holds kLogged sets of
// Cash (100, 200, ...), each one commit of one frame: the game was killed.
void KilledWithALog(const std::string& path) {
  {
    std::string notice, error;
    auto store = PreferenceStore::Open(path, notice, error);
    ASSERT_TRUE(store) << error;
    store->SetInt("Medal", 5);
    store->SetInt("Cash", 0);  // so that each logged set rewrites one page
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string notice, error;
    auto store = PreferenceStore::Open(path, notice, error);
    if (!store) ::_exit(3);
    for (int i = 1; i <= kLogged; ++i) store->SetInt("Cash", 100 * i);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  ASSERT_EQ(ReadBytes(path + "-wal").size(), kLogHeader + kLogged * kFrame);
}

// The lock file's record of the log, rewritten as a test needs it.
void EditRecord(const std::string& path, const std::function<void(LogRecord&)>& edit) {
  const std::string bytes = ReadBytes(path + ".lock");
  LogRecord record = LogRecord::Newest(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  ASSERT_NE(record.state, LogRecord::State::Unknown);
  edit(record);
  unsigned char out[LogRecord::kSize];
  record.Encode(out);
  const std::string copy(reinterpret_cast<const char*>(out), sizeof out);
  ReplaceBytes(path + ".lock", copy + copy);
}

std::size_t FrameAt(int frame) {  // 1-based
  return kLogHeader + static_cast<std::size_t>(frame - 1) * kFrame;
}

struct LogDamage {
  const char* name;
  void (*apply)(std::string& wal);
  const char* lost;  // what the notice says is lost
  int cash;          // read after the damage; 0 when only the main file's values are left
};

void PrintTo(const LogDamage& c, std::ostream* out) {
  *out << c.name;
}

void Emptied(std::string& wal) {
  wal.clear();
}
void HeaderOnly(std::string& wal) {
  wal.resize(kLogHeader);
}
void CutOnAFrameBoundary(std::string& wal) {
  wal.resize(FrameAt(13));
}
void CutInAFrame(std::string& wal) {
  wal.resize(FrameAt(13) + 300);
}
void CutInTheLastFrame(std::string& wal) {
  wal.resize(wal.size() - 300);
}
void FlippedSaltInFrameOne(std::string& wal) {
  wal[FrameAt(1) + 9] ^= 0x01;
}
void FlippedByteInFrameThirteen(std::string& wal) {
  wal[FrameAt(13) + 500] ^= 0x10;
}
void RandomBytes(std::string& wal) {
  std::mt19937 random(12);
  for (char& c : wal) c = static_cast<char>(random());
}
void ZeroedHeader(std::string& wal) {
  std::fill(wal.begin(), wal.begin() + kLogHeader, '\0');
}

class LogDamageTest : public StoreDamageTest, public ::testing::WithParamInterface<LogDamage> {};

TEST_P(LogDamageTest, IsReportedWithExactlyWhatIsLostAndKeptAside) {
  KilledWithALog(path_);
  std::string wal = ReadBytes(path_ + "-wal");
  GetParam().apply(wal);
  ReplaceBytes(path_ + "-wal", wal);

  std::string notice;
  auto store = Open(notice);
  ASSERT_TRUE(store);
  EXPECT_NE(notice.find("the journal of the preference store " + path_ + " was damaged"), std::string::npos) << notice;
  EXPECT_NE(notice.find(GetParam().lost), std::string::npos) << notice;
  EXPECT_EQ(notice.find("starts with empty preferences"), std::string::npos) << notice;
  EXPECT_EQ(store->GetInt("Medal"), 5) << "what the main file holds stays";
  EXPECT_EQ(store->GetInt("Cash"), GetParam().cash);
  const auto copies = Beside("prefs.db.damaged-");
  if (wal.empty()) {
    EXPECT_TRUE(copies.empty());
  } else {
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(notice.find(copies[0].string()), std::string::npos) << notice;
    EXPECT_TRUE(ReadBytes(copies[0].string()) == wal) << "the copy is the damaged log as found";
  }
  store.reset();
  store = Open(notice);
  EXPECT_EQ(notice, "") << "said once";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LogDamageTest,
    ::testing::Values(LogDamage{"Emptied", Emptied, "the last 20 saved change(s) are lost", 0},
                      LogDamage{"HeaderOnly", HeaderOnly, "the last 20 saved change(s) are lost", 0},
                      LogDamage{"CutOnAFrameBoundary", CutOnAFrameBoundary, "the last 8 saved change(s)", 1200},
                      LogDamage{"CutInAFrame", CutInAFrame, "the last 8 saved change(s)", 1200},
                      LogDamage{"CutInTheLastFrame", CutInTheLastFrame, "the last 1 saved change(s)", 1900},
                      LogDamage{"FlippedSaltInFrameOne", FlippedSaltInFrameOne, "the last 20 saved change(s)", 0},
                      LogDamage{"FlippedByteInFrameThirteen", FlippedByteInFrameThirteen, "the last 8 saved change(s)",
                                1200},
                      LogDamage{"RandomBytes", RandomBytes, "the last 20 saved change(s)", 0},
                      LogDamage{"ZeroedHeader", ZeroedHeader, "the last 20 saved change(s)", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreDamageTest, ADeletedLogIsReportedWithWhatIsLost) {
  KilledWithALog(path_);
  fs::remove(path_ + "-wal");
  std::string notice;
  auto store = Open(notice);
  ASSERT_TRUE(store);
  EXPECT_NE(notice.find("it is missing or empty"), std::string::npos) << notice;
  EXPECT_NE(notice.find("the last 20 saved change(s) are lost"), std::string::npos) << notice;
  EXPECT_EQ(store->GetInt("Medal"), 5);
}

// A kill in the middle of a write leaves a torn tail: that write never
// returned, so nothing saved is lost and nothing is said.
struct TornTail {
  const char* name;
  bool record;      // the lock file still has its record (an older game left none)
  std::size_t cut;  // bytes of the last frame left
};

void PrintTo(const TornTail& c, std::ostream* out) {
  *out << c.name;
}

class TornTailTest : public StoreDamageTest, public ::testing::WithParamInterface<TornTail> {};

TEST_P(TornTailTest, IsDroppedQuietly) {
  KilledWithALog(path_);
  if (GetParam().record) {
    // As if the last set had been killed before it returned.
    EditRecord(path_, [](LogRecord& r) {
      r.frames -= 1;
      r.commits -= 1;
    });
  } else {
    ReplaceBytes(path_ + ".lock", "");
  }
  std::string wal = ReadBytes(path_ + "-wal");
  wal.resize(FrameAt(kLogged) + GetParam().cut);
  ReplaceBytes(path_ + "-wal", wal);

  std::string notice;
  auto store = Open(notice);
  ASSERT_TRUE(store);
  EXPECT_EQ(notice, "");
  EXPECT_TRUE(Beside("prefs.db.damaged-").empty());
  EXPECT_EQ(store->GetInt("Cash"), 100 * (kLogged - 1));
}

INSTANTIATE_TEST_SUITE_P(Cuts, TornTailTest,
                         ::testing::Values(TornTail{"FrameHeaderOnly", true, 24}, TornTail{"HalfAPage", true, 500},
                                           TornTail{"NothingOfIt", true, 0},
                                           TornTail{"FrameHeaderOnlyNoRecord", false, 24},
                                           TornTail{"HalfAPageNoRecord", false, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// Killed while the journal was folded into the main file at exit: the main file
// already holds every value, so a journal damaged after that costs nothing.
TEST_F(StoreDamageTest, LogLeftByAKillDuringTheExitCheckpointIsNotNeeded) {
  const LogDamage damages[] = {{"Emptied", Emptied, "", 0},
                               {"CutInAFrame", CutInAFrame, "", 0},
                               {"FlippedSaltInFrameOne", FlippedSaltInFrameOne, "", 0},
                               {"FlippedByteInFrameThirteen", FlippedByteInFrameThirteen, "", 0},
                               {"RandomBytes", RandomBytes, "", 0}};
  for (const LogDamage& damage : damages) {
    for (const auto& f : fs::directory_iterator(dir_.Path())) fs::remove(f.path());
    KilledWithALog(path_);
    // The checkpoint copied every frame into the main file; the kill came before the log was removed.
    EditRecord(path_, [](LogRecord& r) { r.state = LogRecord::State::Checkpointing; });
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    ASSERT_EQ(sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    int logFrames = 0, copied = 0;
    ASSERT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied), SQLITE_OK);
    ASSERT_EQ(copied, kLogged);
    sqlite3_close(db);
    std::string wal = ReadBytes(path_ + "-wal");
    ASSERT_EQ(wal.size(), kLogHeader + kLogged * kFrame);
    damage.apply(wal);
    ReplaceBytes(path_ + "-wal", wal);

    std::string notice;
    auto store = Open(notice);
    ASSERT_TRUE(store) << damage.name;
    EXPECT_EQ(notice.find("starts with empty preferences"), std::string::npos) << damage.name << ": " << notice;
    EXPECT_EQ(store->GetInt("Cash"), 100 * kLogged) << damage.name << ": " << notice;
    EXPECT_EQ(store->GetInt("Medal"), 5) << damage.name;
  }
}

// --- bit rot in the rows

struct Row {
  const char* key;
  bool isFloat;
  int intValue;
  float floatValue;
};
constexpr Row kRows[] = {
    {"Cash", false, 1250, 0},           {"Medal", false, 37, 0},           {"VexoSecondaryWeapon", false, -1, 0},
    {"0StoryLevelStars4", false, 3, 0}, {"AIMSensitivity", true, 0, 0.3f}, {"LongestShot", true, 0, 87.5f}};

// Every single bit flip in the page that holds the rows: a value reads as it
// was written or not at all, never as another value.
TEST_F(StoreDamageTest, NoSingleBitFlipInTheRowsReadsAsAnotherValue) {
  {
    std::string notice;
    auto store = Open(notice);
    ASSERT_TRUE(store);
    for (const Row& r : kRows) r.isFloat ? store->SetFloat(r.key, r.floatValue) : store->SetInt(r.key, r.intValue);
  }
  const std::string clean = ReadBytes(path_);
  constexpr std::size_t kPage = 1024;  // the rows' page: the second one
  ASSERT_GE(clean.size(), 2 * kPage);
  ASSERT_NE(clean.find("VexoSecondaryWeapon", kPage), std::string::npos);
  int altered = 0, skipped = 0, movedAside = 0;
  for (std::size_t at = kPage; at < 2 * kPage; ++at) {
    for (const auto& f : fs::directory_iterator(dir_.Path())) fs::remove(f.path());
    std::string flipped = clean;
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
    ReplaceBytes(path_, flipped);
    std::string notice;
    auto store = Open(notice);
    ASSERT_TRUE(store) << "flip at " << at;
    if (!Beside("prefs.db.damaged-").empty()) ++movedAside;
    for (const Row& r : kRows) {
      if (!store->HasKey(r.key)) {
        ++skipped;
        EXPECT_NE(notice, "") << "a row went missing without a word, flip at " << at;
        continue;
      }
      const bool same = r.isFloat ? std::bit_cast<std::uint32_t>(store->GetFloat(r.key, -7.0f)) ==
                                        std::bit_cast<std::uint32_t>(r.floatValue)
                                  : store->GetInt(r.key, -7) == r.intValue;
      if (!same) ++altered;
      EXPECT_TRUE(same) << r.key << " changed by a flip at " << at;
    }
  }
  EXPECT_EQ(altered, 0);
  std::printf("bit flips: %zu, rows lost or skipped: %d, files moved aside: %d, values altered: %d\n", kPage, skipped,
              movedAside, altered);
}

TEST_F(StoreDamageTest, DamagedRowIsNamedAndTheOthersRead) {
  {
    std::string notice;
    auto store = Open(notice);
    ASSERT_TRUE(store);
    store->SetInt("Cash", 1250);
    store->SetInt("Medal", 37);
  }
  RunSql(path_, "UPDATE prefs SET value = 9999 WHERE key = 'Cash'");  // as bit rot would, checksum untouched
  std::string notice;
  auto store = Open(notice);
  ASSERT_TRUE(store);
  EXPECT_NE(notice.find("ignored 1 damaged entries"), std::string::npos) << notice;
  EXPECT_NE(notice.find("\"Cash\""), std::string::npos) << notice;
  EXPECT_FALSE(store->HasKey("Cash"));
  EXPECT_EQ(store->GetInt("Medal"), 37);
  store->SetInt("Cash", 60);  // setting it again mends the row
  store.reset();
  store = Open(notice);
  EXPECT_EQ(notice, "");
  EXPECT_EQ(store->GetInt("Cash"), 60);
}

// Rows removed behind the game's back (the game never removes one) are counted
// in the notice, once, and the file as found is kept.
struct Removal {
  const char* name;
  const char* sql;
  const char* said;
  bool copied;
};

void PrintTo(const Removal& c, std::ostream* out) {
  *out << c.name;
}

class RemovedRowsTest : public StoreDamageTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovedRowsTest, AreToldOnce) {
  {
    std::string notice;
    auto store = Open(notice);
    ASSERT_TRUE(store);
    store->SetInt("Cash", 1250);
    store->SetInt("Medal", 37);
    store->SetFloat("LongestShot", 87.5f);
    store->SetInt("Cash", 1300);
  }
  RunSql(path_, GetParam().sql);
  std::string notice;
  {
    auto store = Open(notice);
    ASSERT_TRUE(store);
    EXPECT_NE(notice.find(GetParam().said), std::string::npos) << notice;
    EXPECT_NE(notice.find(path_), std::string::npos) << notice;
    EXPECT_EQ(Beside("prefs.db.damaged-").size(), GetParam().copied ? 1u : 0u);
    store->SetInt("Grenade", 4);
  }
  auto store = Open(notice);
  ASSERT_TRUE(store);
  EXPECT_EQ(notice, "");
  EXPECT_EQ(store->GetInt("Grenade"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RemovedRowsTest,
    ::testing::Values(Removal{"OneRow", "DELETE FROM prefs WHERE key = 'Medal'", "1 saved value(s) are missing", true},
                      Removal{"EveryRow", "DELETE FROM prefs", "3 saved value(s) are missing", true},
                      Removal{"TheCount", "DELETE FROM tally", "the count of saved values", false},
                      Removal{"ADamagedCount", "UPDATE tally SET rows = 2", "the count of saved values", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the earlier layout

int UserVersion(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
  const int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return version;
}

TEST_F(StoreDamageTest, StoreOfTheFirstLayoutIsBroughtUpToDateKeepingEveryValue) {
  // As the first release wrote it: no checksums, layout 1.
  const std::string sql =
      "PRAGMA page_size=1024; PRAGMA journal_mode=WAL;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
      " value INTEGER NOT NULL) WITHOUT ROWID;"
      "PRAGMA user_version=1;"
      "INSERT INTO prefs VALUES('Cash', 1, 1250), ('VexoSecondaryWeapon', 1, -1),"
      " ('LongestShot', 2, " +
      std::to_string(std::bit_cast<std::uint32_t>(87.5f)) + ");";
  RunSql(path_, sql.c_str());
  for (int round = 0; round < 2; ++round) {
    std::string notice;
    auto store = Open(notice);
    ASSERT_TRUE(store);
    EXPECT_EQ(notice, "") << "round " << round;
    EXPECT_EQ(store->GetInt("Cash"), 1250);
    EXPECT_EQ(store->GetInt("VexoSecondaryWeapon", 7), -1);
    EXPECT_EQ(store->GetFloat("LongestShot"), 87.5f);
    store->SetInt("Medal", 5 + round);
  }
  EXPECT_EQ(UserVersion(path_), 2);
  // The migrated rows are checked like new ones.
  RunSql(path_, "UPDATE prefs SET value = 1 WHERE key = 'Cash'");
  std::string notice;
  auto store = Open(notice);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("Cash"));
  EXPECT_EQ(store->GetInt("Medal"), 6);
}

}  // namespace
}  // namespace rl
