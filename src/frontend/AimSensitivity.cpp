/*
 * Reads the stored aim sensitivity, brings it into the usable range and reports a correction in
 * words, leaving the store itself unchanged.
 */
#include "frontend/AimSensitivity.h"

#include <cmath>
#include <cstdio>

#include "services/prefs/PreferenceStore.h"
#include "state/StaticKey.h"

namespace AimSensitivity {

float Clamped(float stored) {
  // This has to come first: NaN fails both comparisons below and would be returned as it is.
  if (!std::isfinite(stored)) return kDefault;
  return stored < kMin ? kMin : stored > kMax ? kMax : stored;
}

float Stored(const rl::PreferenceStore& store, std::string& notice) {
  const float stored = store.GetFloat(StaticKey::AIMSensitivity, kDefault);
  const float usable = Clamped(stored);
  // NaN equals nothing, so it is reported here too, just as 1.5 is when it becomes 0.9.
  if (usable != stored) {
    char line[160];
    std::snprintf(line, sizeof line, "stored AIMSensitivity %g is outside %g to %g; using %g",
                  static_cast<double>(stored), static_cast<double>(kMin), static_cast<double>(kMax),
                  static_cast<double>(usable));
    notice = line;
  }
  return usable;
}

}  // namespace AimSensitivity
