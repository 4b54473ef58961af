// Store files that are not what the store left: folders and named pipes in
// their place, a damaged layout version, a main file cut to nothing. Each gets
// one clear line naming the file; where the values can still be read the game
// starts on them.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StoreFiles.h"
#include "TempDir.h"
#include "services/prefs/PreferenceStore.h"

namespace rl {
namespace {

namespace fs = std::filesystem;
using storefiles::ReadBytes;
using storefiles::RunSql;

struct OddFile {
  const char* name;
  void (*apply)(const std::string& path);
  bool opens;         // the game starts
  const char* names;  // the file the message names, as a suffix of the store's path
  const char* what;   // part of the message
  bool keepsValues;   // the stored values are read
};

void PrintTo(const OddFile& c, std::ostream* out) {
  *out << c.name;
}

void WalFolder(const std::string& path) {
  fs::create_directory(path + "-wal");
}
void ShmFolder(const std::string& path) {
  fs::create_directory(path + "-shm");
}
void WalPipe(const std::string& path) {
  ASSERT_EQ(::mkfifo((path + "-wal").c_str(), 0644), 0);
}
void StorePipe(const std::string& path) {
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}
void StoreFolder(const std::string& path) {
  fs::remove(path);
  fs::create_directory(path);
}
void VersionMinusOne(const std::string& path) {
  RunSql(path, "PRAGMA user_version=-1");
}
void VersionSignBitFlipped(const std::string& path) {
  RunSql(path, "PRAGMA user_version=-2147483646");  // 2 with its top bit set
}
void TruncatedToNothing(const std::string& path) {
  fs::resize_file(path, 0);
}
void TruncatedToOneByte(const std::string& path) {
  fs::resize_file(path, 1);
}

class OddFileTest : public ::testing::TestWithParam<OddFile> {
 protected:
  TempDir dir_;
  std::string path_ = dir_.File("prefs.db");
};

TEST_P(OddFileTest, GetsOneClearLineAndKeepsWhatCanBeRead) {
  const OddFile& c = GetParam();
  {
    std::string notice, error;
    auto store = PreferenceStore::Open(path_, notice, error);
    ASSERT_TRUE(store) << error;
    store->SetInt("Cash", 120);
  }
  c.apply(path_);
  // In a child with an alarm: a store that waits for ever fails the test instead of stopping it.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(20);
    std::string notice, error;
    auto store = PreferenceStore::Open(path_, notice, error);
    const std::string said =
        (store ? "opened " + std::to_string(store->GetInt("Cash")) + "\n" : "refused\n") + notice + "\n" + error + "\n";
    if (::write(pipeEnds[1], said.data(), said.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string said;
  char chunk[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the store did not open in time or crashed, status " << status;

  const std::string message = said.substr(said.find('\n') + 1);
  EXPECT_EQ(said.rfind(c.opens ? "opened" : "refused", 0), 0u) << said;
  EXPECT_NE(message.find(path_ + c.names), std::string::npos) << said;
  EXPECT_NE(message.find(c.what), std::string::npos) << said;
  EXPECT_EQ(message.find("not an error"), std::string::npos) << said;
  // One line, said once.
  const std::size_t first = message.find(c.what);
  EXPECT_EQ(message.find(c.what, first + 1), std::string::npos) << said;
  if (c.keepsValues) {
    EXPECT_EQ(said.rfind("opened 120\n", 0), 0u) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OddFileTest,
    ::testing::Values(OddFile{"WalIsAFolder", WalFolder, true, "-wal", "is a folder, not a file", true},
                      OddFile{"ShmIsAFolder", ShmFolder, true, "-shm", "is a folder, not a file", true},
                      OddFile{"WalIsANamedPipe", WalPipe, true, "-wal", "is a named pipe, not a file", true},
                      OddFile{"StoreIsANamedPipe", StorePipe, false, "", "is a named pipe, not a file", false},
                      OddFile{"StoreIsAFolder", StoreFolder, false, "", "is a folder, not a file", false},
                      OddFile{"VersionMinusOne", VersionMinusOne, true, "", "layout version", true},
                      OddFile{"VersionSignBitFlipped", VersionSignBitFlipped, true, "", "layout version", true},
                      OddFile{"TruncatedToNothing", TruncatedToNothing, true, "", "it is empty", false},
                      OddFile{"TruncatedToOneByte", TruncatedToOneByte, true, "", "cut short to 1 bytes", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A mended version is said once, the file as found is kept, and the store works on.
TEST(DamagedLayoutVersion, IsMendedOnceKeepingTheFileAsFound) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    std::string notice, error;
    auto store = PreferenceStore::Open(path, notice, error);
    ASSERT_TRUE(store) << error;
    store->SetInt("Cash", 120);
  }
  RunSql(path, "PRAGMA user_version=-1");
  const std::string found = ReadBytes(path);
  std::string notice, error;
  {
    auto store = PreferenceStore::Open(path, notice, error);
    ASSERT_TRUE(store) << error;
    EXPECT_NE(notice.find("it read -1"), std::string::npos) << notice;
    EXPECT_NE(notice.find("mended"), std::string::npos) << notice;
    store->SetInt("Medal", 3);
  }
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
      kept = ReadBytes(entry.path().string()) == found;
  }
  EXPECT_TRUE(kept) << "the file as found is kept";
  auto store = PreferenceStore::Open(path, notice, error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(notice, "");
  EXPECT_EQ(store->GetInt("Cash"), 120);
  EXPECT_EQ(store->GetInt("Medal"), 3);
}

}  // namespace
}  // namespace rl
