/*
 * These tests run PreferenceStore against real SQLite files in a temporary folder and check what
 * is on disk after closing, a kill, damage or failed writes. A typical test opens a store on the
 * fixture's path, changes it or its file, then opens it again and looks at the values and the
 * notice. Since a second open is refused while the first store lives, stores are closed by a scope
 * or reset before the next open on that path. Tests that kill the process or limit its file size
 * do so in a forked child, so the test runner itself is untouched.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StoreFiles.h"
#include "TempDir.h"
#include "services/prefs/PreferenceStore.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

using storefiles::ReadBytes;
using storefiles::RunSql;
using storefiles::WriteBytes;

std::vector<fs::path> DamagedCopies(const TempDir& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 is a starts-with test. Names holding -wal or -shm are skipped, so a
    // damaged store moved together with its SQLite side files still counts as one copy.
    if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      found.push_back(entry.path());
  }
  return found;
}

class PreferenceStoreFileTest : public ::testing::Test {
 protected:
  // Returns null when opening fails. The check is an EXPECT because gtest's ASSERT macros need a
  // void function, so callers that must not go on with null assert it themselves.
  std::unique_ptr<PreferenceStore> Open(std::string* notice = nullptr) {
    std::string localNotice, error;
    auto store = PreferenceStore::Open(path_, localNotice, error);
    EXPECT_NE(store, nullptr) << error;
    if (notice) *notice = localNotice;
    return store;
  }

  TempDir dir_;
  // Initialised from dir_, so it must stay declared after it.
  std::string path_ = dir_.File("prefs.db");
};

TEST_F(PreferenceStoreFileTest, ADeletedKeyStaysMissingAfterReopening) {
  {
    auto store = Open();
    store->SetInt("SecondaryWeapon", 4);
    store->SetInt("PrimaryWeapon", 2);
    store->DeleteKey("SecondaryWeapon");
    // Deleting a key that was never stored must do no harm.
    store->DeleteKey("NeverStored");
    EXPECT_FALSE(store->HasKey("SecondaryWeapon"));
    EXPECT_EQ(store->GetInt("SecondaryWeapon", 9), 9);
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("SecondaryWeapon"));
  EXPECT_EQ(store->GetInt("PrimaryWeapon"), 2);
}

TEST_F(PreferenceStoreFileTest, ValueSetJustBeforeSigkillIsInTheFile) {
  // SIGKILL cannot be caught, so no destructor runs in the child: whatever the parent finds must
  // have reached the file during the Set calls.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string notice, error;
    auto store = PreferenceStore::Open(path_, notice, error);
    if (!store) ::_exit(3);
    store->SetInt("Cash", 1234);
    store->SetFloat("LongestShot", 87.5f);
    ::raise(SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // An exit with 3 means the child could not open the store, and 4 that the kill did not take
  // effect.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  std::string notice;
  auto store = Open(&notice);
  ASSERT_TRUE(store);
  EXPECT_EQ(notice, "") << "a log left by a kill is not damage";
  EXPECT_EQ(store->GetInt("Cash"), 1234);
  // Exact comparison is fine here, as 87.5 has an exact binary form.
  EXPECT_EQ(store->GetFloat("LongestShot"), 87.5f);
}

// A phone may end a put-away app and keep only its main file; after Flush that file alone is enough.
TEST_F(PreferenceStoreFileTest, FlushLeavesEveryValueInTheMainFile) {
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetInt("Cash", 77);
  store->SetFloat("LongestShot", 12.25f);
  ASSERT_TRUE(store->Flush());
  // The copy is taken while the store is still open, so closing cannot be what moved the values
  // into the main file.
  const std::string copy = dir_.File("copy.db");
  fs::copy_file(path_, copy);
  ASSERT_FALSE(fs::exists(copy + "-wal"));

  std::string notice, error;
  auto fromCopy = PreferenceStore::Open(copy, notice, error);
  ASSERT_TRUE(fromCopy) << error;
  EXPECT_EQ(fromCopy->GetInt("Cash"), 77);
  EXPECT_EQ(fromCopy->GetFloat("LongestShot"), 12.25f);
  EXPECT_TRUE(notice.empty()) << notice;
}

TEST_F(PreferenceStoreFileTest, SecondOpenIsRefusedUntilTheFirstCloses) {
  auto first = Open();
  ASSERT_TRUE(first);
  std::string notice, error;
  EXPECT_EQ(PreferenceStore::Open(path_, notice, error), nullptr);
  EXPECT_EQ(error, "another Ridgeline is already using the preference store " + path_);

  first->SetInt("Cash", 9);
  // The path is free again only once the first store is destroyed.
  first.reset();
  auto second = PreferenceStore::Open(path_, notice, error);
  ASSERT_NE(second, nullptr) << error;
  EXPECT_EQ(second->GetInt("Cash"), 9);
}

struct Damage {
  const char* name;
  void (*apply)(const std::string& path);
};

void GarbageBytes(const std::string& path) {
  std::string bytes(3000, '\x5a');
  bytes += "this is no database";  // appended, not added: g++ 12 misreports bounds on string + literal
  WriteBytes(path, bytes);
}

// A sound database that holds a table, but not the one the store uses.
void WrongLayout(const std::string& path) {
  RunSql(path, "CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('a', 1);");
}

// The version number is set, yet the table has two columns where the rows inserted in
// UnreadableRowsAreSkippedWithANotice have four.
void MissingColumn(const std::string& path) {
  RunSql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER); PRAGMA user_version=1;");
}

// A real store whose pages after the header are overwritten.
void CorruptPages(const std::string& path) {
  {
    std::string notice, error;
    auto store = PreferenceStore::Open(path, notice, error);
    ASSERT_TRUE(store) << error;
    // Enough rows to spread the table over several pages.
    for (int i = 0; i < 400; ++i) store->SetInt("SomeFairlyLongKeyName" + std::to_string(i), i);
  }
  // The overwritten stretch ends at 2048 + 8192 = 10240, so a file above 12288 bytes is damaged
  // inside and not made longer.
  ASSERT_GT(fs::file_size(path), 12288u);
  WriteBytes(path, std::string(8192, '\xff'), 2048);
}

class DamagedFileTest : public PreferenceStoreFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreOpensEmpty) {
  GetParam().apply(path_);
  // Read before the store sees the file, to compare with the moved copy below.
  const std::string original = ReadBytes(path_);

  std::string notice;
  {
    auto store = Open(&notice);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("Cash"));
    EXPECT_FALSE(store->HasKey("SomeFairlyLongKeyName1"));
    store->SetInt("Cash", 50);
  }
  EXPECT_NE(notice.find("the preference store " + path_ + " was damaged"), std::string::npos) << notice;
  EXPECT_EQ(notice.find('\n'), std::string::npos);
  const auto copies = DamagedCopies(dir_);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(notice.find(copies[0].string()), std::string::npos) << notice;
  // Compared inside EXPECT_TRUE so that a failure does not print the raw bytes.
  EXPECT_TRUE(ReadBytes(copies[0].string()) == original) << "the moved file was changed";

  // The fresh store is a working one.
  std::string again;
  auto store = Open(&again);
  ASSERT_TRUE(store);
  EXPECT_EQ(again, "");
  EXPECT_EQ(store->GetInt("Cash"), 50);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest,
                         ::testing::Values(Damage{"GarbageBytes", GarbageBytes}, Damage{"WrongLayout", WrongLayout},
                                           Damage{"MissingColumn", MissingColumn},
                                           Damage{"CorruptPages", CorruptPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreFileTest, FileOfANewerLayoutIsLeftAlone) {
  // A newer layout is not damage: the open must fail without moving or changing the file.
  RunSql(path_, "PRAGMA user_version=3; CREATE TABLE things(a);");
  const std::string original = ReadBytes(path_);
  std::string notice, error;
  EXPECT_EQ(PreferenceStore::Open(path_, notice, error), nullptr);
  EXPECT_NE(error.find("newer"), std::string::npos) << error;
  EXPECT_TRUE(DamagedCopies(dir_).empty());
  EXPECT_TRUE(ReadBytes(path_) == original) << "the file was changed";
}

TEST_F(PreferenceStoreFileTest, UnreadableRowsAreSkippedWithANotice) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("Good", 5);
  }
  // Three bad rows beside one good one: 7 where the other rows have 1, 4294967296, which is 2^32
  // and too big for a 32-bit int, and text in place of a number.
  RunSql(path_,
         "INSERT INTO prefs VALUES('BadKind', 7, 1, 0), ('TooBig', 1, 4294967296, 0),"
         " ('NotANumber', 1, 'x', 0);");
  std::string notice;
  auto store = Open(&notice);
  ASSERT_TRUE(store);
  EXPECT_NE(notice.find("ignored 3"), std::string::npos) << notice;
  EXPECT_EQ(store->GetInt("Good"), 5);
  EXPECT_FALSE(store->HasKey("BadKind"));
  EXPECT_FALSE(store->HasKey("TooBig"));
}

// In a child, whose file-size limit can be dropped to zero so that every write
// fails; `recover` lifts it again before the last set.
int WriteWhileWritesFail(const std::string& path, int errPipe, bool recover) {
  // A pipe, which the file-size limit does not reach.
  if (::dup2(errPipe, STDERR_FILENO) < 0) return 10;
  std::string notice, error;
  auto store = PreferenceStore::Open(path, notice, error);
  if (!store) return 11;
  // Written while writes still work, so Cash 1 is what the file keeps if the later ones never get
  // through.
  store->SetInt("Cash", 1);

  ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t normal = limit.rlim_cur;
  // Only the soft limit drops, so the process may raise it again without extra rights. With
  // SIGXFSZ ignored, a write over the limit fails with an error instead of killing the child.
  limit.rlim_cur = 0;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  store->SetInt("Cash", 2);
  store->SetFloat("LongestShot", 3.0f);
  store->SetInt("Medal", 4);
  // Values that could not be written must still be readable from the running store.
  if (store->GetInt("Cash") != 2 || store->GetFloat("LongestShot") != 3.0f) return 12;

  limit.rlim_cur = recover ? normal : 0;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  store->SetInt("Medal", 5);  // a good write brings the failed ones along
  std::fflush(stderr);
  // Closing here, before the caller's _exit, lets the store report what is still unsaved.
  store.reset();
  return 0;
}

struct FullDisk {
  const char* name;
  bool recover;          // the disk has room again before the game ends
  std::size_t lines;     // on stderr
  const char* lastLine;  // part of the last line
  int cash, medal;       // in the file afterwards
};

class FullDiskTest : public PreferenceStoreFileTest, public ::testing::WithParamInterface<FullDisk> {};

TEST_P(FullDiskTest, FailedWritesAreReportedOnceKeptSavedLaterOrCountedAtTheEnd) {
  const FullDisk& c = GetParam();
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(WriteWhileWritesFail(path_, pipeEnds[1], c.recover));
  ::close(pipeEnds[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  std::string output;
  char chunk[512];
  // Ends at 0 once no write end is open, which is why the parent closes its own first.
  for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
    output.append(chunk, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);

  ASSERT_FALSE(output.empty());
  EXPECT_EQ(static_cast<std::size_t>(std::count(output.begin(), output.end(), '\n')), c.lines) << output;
  EXPECT_EQ(output.back(), '\n');
  EXPECT_NE(output.find(path_), std::string::npos) << output;
  // Picks the last line by searching back from before the final newline. For "a\nb\n" the search
  // starts at index 2, finds 1 and yields "b\n"; with a single line rfind gives npos, and npos + 1
  // is 0, the whole output.
  EXPECT_NE(output.substr(output.rfind('\n', output.size() - 2) + 1).find(c.lastLine), std::string::npos) << output;

  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Cash"), c.cash);
  EXPECT_EQ(store->GetInt("Medal"), c.medal);
}

// With room again, the last set also saves the failed ones, giving Cash 2 and Medal 5. Still full,
// four sets fail but Medal is set twice, so three changes are counted; the file keeps Cash 1, and
// Medal, never stored, reads 0.
INSTANTIATE_TEST_SUITE_P(Ends, FullDiskTest,
                         ::testing::Values(FullDisk{"RoomAgain", true, 1, "saved again once writing works", 2, 5},
                                           FullDisk{"StillFull", false, 2, "3 unsaved change(s)", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl
