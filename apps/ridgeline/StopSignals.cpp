/*
 * Turns SIGTERM and SIGINT into a flag that loops can poll, with Guard installing the handler and
 * putting the earlier ones back.
 */
#include "apps/ridgeline/StopSignals.h"

#include <csignal>

namespace rl::StopSignals {
namespace {

// A handler may write this type with defined behaviour; it does nothing else.
volatile std::sig_atomic_t requested = 0;

// There is one saved action per signal, so a second Guard alive at once would overwrite them.
struct sigaction previousTerm;
struct sigaction previousInt;

extern "C" void OnStopSignal(int signal) {
  requested = signal;
}

}  // namespace

Guard::Guard() {
  struct sigaction action = {};
  action.sa_handler = &OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Restarted calls keep the store's writes whole; reset-on-catch lets a second signal end a stuck run.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGTERM, &action, &previousTerm);
  sigaction(SIGINT, &action, &previousInt);
}

Guard::~Guard() {
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGINT, &previousInt, nullptr);
}

bool Requested() {
  return requested != 0;
}

int Signal() {
  return requested;
}

const char* Name() {
  switch (requested) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    default:
      return "a signal";
  }
}

void Clear() {
  requested = 0;
}

}  // namespace rl::StopSignals
