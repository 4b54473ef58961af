// A batch is one transaction: after a kill at any point of it the file holds
// all of its sets or none, and once it has ended all of them.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "TempDir.h"
#include "services/prefs/PreferenceStore.h"

namespace rl {
namespace {

// Before: Cash 900, Medal 2, no "ItemBuyStatus3". The batch: a purchase, with
// a float and a key of its own kind changed too.
void Before(PreferenceStore& store) {
  store.SetInt("Cash", 900);
  store.SetInt("Medal", 2);
  store.SetFloat("LongestShot", 12.5f);
}
void Purchase(PreferenceStore& store) {
  const PreferenceStore::Batch batch(store);
  store.SetInt("Cash", 100);
  store.SetInt("ItemBuyStatus3", 1);
  {
    const PreferenceStore::Batch inner(store);  // nested: ends with the outer one
    store.SetInt("PrimaryWeapon", 3);
    store.SetInt("VexoPrimaryWeapon", 11);
  }
  store.SetFloat("LongestShot", 40.0f);
  store.SetInt("Medal", 3);
}
constexpr int kPurchaseWrites = 6;

enum class Found { None, All, Torn };

Found Look(const PreferenceStore& store) {
  const bool none = store.GetInt("Cash") == 900 && !store.HasKey("ItemBuyStatus3") && !store.HasKey("PrimaryWeapon") &&
                    !store.HasKey("VexoPrimaryWeapon") && store.GetFloat("LongestShot") == 12.5f &&
                    store.GetInt("Medal") == 2;
  const bool all = store.GetInt("Cash") == 100 && store.GetInt("ItemBuyStatus3") == 1 &&
                   store.GetInt("PrimaryWeapon") == 3 && store.GetInt("VexoPrimaryWeapon") == 11 &&
                   store.GetFloat("LongestShot") == 40.0f && store.GetInt("Medal") == 3;
  return none ? Found::None : all ? Found::All : Found::Torn;
}

// The purchase in a child, killed after `writes` of its rows (0: after it ended).
int KilledPurchase(const std::string& path, int writes) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    std::string notice, error;
    auto store = PreferenceStore::Open(path, notice, error);
    if (!store) ::_exit(3);
    Before(*store);
    PreferenceStore::KillAfterBatchWrites(writes);
    Purchase(*store);
    ::raise(SIGKILL);  // ended: no close, no checkpoint
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(PreferenceStoreBatch, AKillAnywhereInABatchKeepsAllOfItOrNone) {
  for (int writes = 0; writes <= kPurchaseWrites; ++writes) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    ASSERT_EQ(KilledPurchase(path, writes), SIGKILL) << writes;
    std::string notice, error;
    auto store = PreferenceStore::Open(path, notice, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(notice, "") << "a kill is not damage; killed after " << writes;
    EXPECT_EQ(Look(*store), writes == 0 ? Found::All : Found::None) << "killed after " << writes << " writes";
  }
}

TEST(PreferenceStoreBatch, ReadsSeeTheNewValuesAtOnce) {
  TempDir dir;
  std::string notice, error;
  auto store = PreferenceStore::Open(dir.File("prefs.db"), notice, error);
  ASSERT_TRUE(store) << error;
  Before(*store);
  {
    const PreferenceStore::Batch batch(*store);
    store->SetInt("Cash", store->GetInt("Cash") - 800);
    EXPECT_EQ(store->GetInt("Cash"), 100);
  }
  auto memory = PreferenceStore::OpenInMemory();
  {
    const PreferenceStore::Batch batch(*memory);
    memory->SetInt("Cash", 5);
  }
  EXPECT_EQ(memory->GetInt("Cash"), 5);
}

}  // namespace
}  // namespace rl
