// A fault campaign against the preference store: random kills of a child that
// writes in a loop (single sets, batches, closes and reopens), and damages of
// the main file and the journal after such a kill (truncations, flipped bits,
// removed rows). Every reopen runs in a child of its own with an alarm, so a
// crash or a hang is counted instead of stopping the campaign.
//
//   bench_prefs_campaign [ROUNDS] [SEED]
//
// Prints one table: cases, crashes, sanitizer reports, hangs, silent loss,
// false success, false notices.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "services/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Every commit sets "Seq" to its number; a batch also sets three keys to the
// same number and a spread key to it. After the commit returns, the number is
// sent to the parent: an acknowledged write.
[[noreturn]] void WriteForever(const std::string& path, int ackFd, unsigned seed) {
  std::mt19937 random(seed);
  std::string notice, error;
  auto store = rl::PreferenceStore::Open(path, notice, error);
  if (!store) ::_exit(3);
  int seq = store->GetInt("Seq", 0);
  for (;;) {
    ++seq;
    const int pick = static_cast<int>(random() % 100);
    if (pick < 50) {
      store->SetInt("Seq", seq);
    } else if (pick < 97) {
      const rl::PreferenceStore::Batch batch(*store);
      store->SetInt("Seq", seq);
      store->SetInt("BatchA", seq);
      store->SetFloat("BatchB", static_cast<float>(seq));
      store->SetInt("BatchC", -seq);
      store->SetInt("Key" + std::to_string(random() % 400), seq);
    } else {
      // Closing folds the journal in: kills land in exit checkpoints too.
      store->SetInt("Seq", seq);
      store.reset();
      store = rl::PreferenceStore::Open(path, notice, error);
      if (!store) ::_exit(4);
    }
    if (::write(ackFd, &seq, sizeof seq) != sizeof seq) ::_exit(5);
  }
}

// Kills a writer after a random time; the last acknowledged commit number.
int KilledWriter(const std::string& path, std::mt19937& random) {
  int ack[2];
  if (::pipe(ack) != 0) std::abort();
  const unsigned seed = random();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ack[0]);
    WriteForever(path, ack[1], seed);
  }
  ::close(ack[1]);
  std::this_thread::sleep_for(std::chrono::microseconds(8000 + random() % 60000));
  ::kill(child, SIGKILL);
  int last = -1, seq = 0;
  while (::read(ack[0], &seq, sizeof seq) == sizeof seq) last = seq;
  ::close(ack[0]);
  ::waitpid(child, nullptr, 0);
  return last;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

enum class Damage { None, TruncateMain, FlipMain, TruncateWal, FlipWal, RemoveWal, DeleteRows };
const char* const kDamageNames[] = {"kill only",   "main cut",     "main bit",    "journal cut",
                                    "journal bit", "journal gone", "rows removed"};
constexpr int kDamageKinds = 7;

// Returns false when the damage could not be applied (no journal to damage).
bool Apply(Damage d, const std::string& path, std::mt19937& random) {
  const std::string wal = path + "-wal";
  switch (d) {
    case Damage::None:
      return true;
    case Damage::TruncateMain:
    case Damage::FlipMain:
    case Damage::TruncateWal:
    case Damage::FlipWal: {
      const std::string file = d == Damage::TruncateMain || d == Damage::FlipMain ? path : wal;
      std::string bytes = ReadAll(file);
      if (bytes.empty()) return false;
      if (d == Damage::TruncateMain || d == Damage::TruncateWal) {
        const std::size_t cuts[] = {0, 1, 32, 24 + 1024 + 32, bytes.size() / 2, random() % bytes.size()};
        bytes.resize(std::min(bytes.size() - 1, cuts[random() % 6]));
      } else {
        bytes[random() % bytes.size()] ^= static_cast<char>(1 << (random() % 8));
      }
      WriteAll(file, bytes);
      return true;
    }
    case Damage::RemoveWal:
      return fs::remove(wal);
    case Damage::DeleteRows: {
      sqlite3* db = nullptr;
      if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
      const std::string sql = "DELETE FROM prefs WHERE key = 'Key" + std::to_string(random() % 400) + "'";
      const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(db) > 0;
      sqlite3_close(db);
      return ok;
    }
  }
  return false;
}

struct Outcome {
  bool crashed = false, hung = false, sanitizer = false, refused = false;
  std::string notice;
  int seq = -1;       // "Seq" as reopened; -1 missing
  bool torn = false;  // a batch read half written, or a value never written
  int keyMissing = 0;
};

// Reopens in a child with an alarm; the child reports through a pipe, its stderr through another.
Outcome Reopen(const std::string& path) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    ::close(err[0]);
    ::dup2(err[1], STDERR_FILENO);
    ::alarm(20);
    std::string notice, error;
    auto store = rl::PreferenceStore::Open(path, notice, error);
    std::string said;
    if (!store) {
      said = "refused\n" + error + "\n";
    } else {
      const int seq = store->GetInt("Seq", -1);
      const int a = store->GetInt("BatchA", -7);
      const float b = store->GetFloat("BatchB", -7.0f);
      const int c = store->GetInt("BatchC", -7);
      const bool batchThere = store->HasKey("BatchA") || store->HasKey("BatchB") || store->HasKey("BatchC");
      const bool torn = batchThere && (static_cast<float>(a) != b || c != -a || (seq >= 0 && a > seq));
      said = "opened " + std::to_string(seq) + " " + (torn ? "torn" : "whole") + "\n" + notice + "\n";
    }
    if (::write(out[1], said.data(), said.size()) < 0) ::_exit(2);
    store.reset();
    ::_exit(0);
  }
  ::close(out[1]);
  ::close(err[1]);
  std::string said, errors;
  char chunk[4096];
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<std::size_t>(n));
  for (ssize_t n; (n = ::read(err[0], chunk, sizeof chunk)) > 0;) errors.append(chunk, static_cast<std::size_t>(n));
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  Outcome o;
  o.sanitizer =
      errors.find("AddressSanitizer") != std::string::npos || errors.find("runtime error:") != std::string::npos;
  if (WIFSIGNALED(status)) {
    (WTERMSIG(status) == SIGALRM ? o.hung : o.crashed) = true;
    return o;
  }
  const std::size_t line = said.find('\n');
  const std::string head = said.substr(0, line);
  o.notice = line == std::string::npos ? "" : said.substr(line + 1);
  while (!o.notice.empty() && o.notice.back() == '\n') o.notice.pop_back();
  if (head.rfind("refused", 0) == 0) {
    o.refused = true;
    return o;
  }
  std::sscanf(head.c_str(), "opened %d", &o.seq);
  o.torn = head.find("torn") != std::string::npos;
  return o;
}

// The count a notice gives ("the last N saved change(s)"), or -1 for "some", or 0 for none given.
int CountSaid(const std::string& notice) {
  const std::size_t at = notice.find("the last ");
  if (at != std::string::npos) return std::atoi(notice.c_str() + at + 9);
  return notice.find("some") != std::string::npos || notice.find("empty preferences") != std::string::npos ? -1 : 0;
}

struct Row {
  int cases = 0, crashes = 0, sanitizer = 0, hangs = 0, silentLoss = 0, falseSuccess = 0, falseNotices = 0, notices = 0,
      understated = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
  std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 2026u);
  const fs::path dir = fs::temp_directory_path() / ("ridgeline-campaign-" + std::to_string(::getpid()));
  Row rows[kDamageKinds];
  for (int round = 0; round < rounds; ++round) {
    const auto damage = static_cast<Damage>(round % kDamageKinds);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    // A few kills first, so that the store has history; the last one is the case.
    int acked = -1;
    for (int k = 0; k < 3; ++k) acked = std::max(acked, KilledWriter(path, random));
    if (acked < 0) continue;
    if (std::getenv("CAMPAIGN_KEEP")) {
      fs::remove_all(dir.string() + "-before");
      fs::copy(dir, dir.string() + "-before", fs::copy_options::recursive);
    }
    if (!Apply(damage, path, random)) continue;
    Row& row = rows[static_cast<int>(damage)];
    const Outcome o = Reopen(path);
    ++row.cases;
    if (o.crashed) ++row.crashes;
    if (o.hung) ++row.hangs;
    if (o.sanitizer) ++row.sanitizer;
    if (o.crashed || o.hung) continue;
    if (!o.notice.empty()) ++row.notices;
    const int lost = o.refused ? acked : std::max(0, acked - std::max(o.seq, 0));
    if (o.torn) ++row.falseSuccess;
    // A removed row is a loss the seq does not show.
    if ((lost > 0 || damage == Damage::DeleteRows) && o.notice.empty()) {
      ++row.silentLoss;
      if (std::getenv("CAMPAIGN_VERBOSE"))
        std::printf("silent: %s acked %d read %d\n", kDamageNames[static_cast<int>(damage)], acked, o.seq);
      if (std::getenv("CAMPAIGN_KEEP")) {
        fs::copy(dir, std::getenv("CAMPAIGN_KEEP"), fs::copy_options::recursive);
        return 1;
      }
    }
    const int said = CountSaid(o.notice);
    if (lost > 0 && said > 0 && said < lost) ++row.understated;
    if (damage == Damage::None && !o.notice.empty()) ++row.falseNotices;
    if (damage == Damage::None && lost > 0) ++row.silentLoss;  // a kill alone never loses an acknowledged write
  }
  fs::remove_all(dir);
  std::printf(
      "| case | cases | crashes | sanitizer reports | hangs | silent loss | false success | understated counts | "
      "false notices | notices |\n|---|---|---|---|---|---|---|---|---|---|\n");
  Row total;
  for (int d = 0; d < kDamageKinds; ++d) {
    const Row& r = rows[d];
    std::printf("| %s | %d | %d | %d | %d | %d | %d | %d | %d | %d |\n", kDamageNames[d], r.cases, r.crashes,
                r.sanitizer, r.hangs, r.silentLoss, r.falseSuccess, r.understated, r.falseNotices, r.notices);
    total.cases += r.cases;
    total.crashes += r.crashes;
    total.sanitizer += r.sanitizer;
    total.hangs += r.hangs;
    total.silentLoss += r.silentLoss;
    total.falseSuccess += r.falseSuccess;
    total.understated += r.understated;
    total.falseNotices += r.falseNotices;
    total.notices += r.notices;
  }
  std::printf("| all | %d | %d | %d | %d | %d | %d | %d | %d | %d |\n", total.cases, total.crashes, total.sanitizer,
              total.hangs, total.silentLoss, total.falseSuccess, total.understated, total.falseNotices, total.notices);
  return 0;
}
