#pragma once

// SIGTERM and SIGINT ask a run to end: the loops stop at the end of the frame
// they are in, the store closes as on any other way out, and the run exits
// with 128 + the signal's number. A second signal ends the process at once,
// for a run that no longer reaches its loop.
namespace rl::StopSignals {

// Catches both signals until the returned guard is dropped, which puts back
// what was there before (tests run the game in their own process).
class Guard {
 public:
  Guard();
  ~Guard();
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
};

bool Requested();
// The signal that asked (SIGTERM, SIGINT), 0 when none did.
int Signal();
// "SIGTERM", "SIGINT" or "a signal".
const char* Name();
// Forgets a request (tests, and the start of a run).
void Clear();

}  // namespace rl::StopSignals
