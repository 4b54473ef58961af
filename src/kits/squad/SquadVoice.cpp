/*
 * Decides whether a squad call-out is heard, and in which voice. SayCallout checks the request
 * against one pacing record shared by the whole squad and, if it passes, plays the clip that
 * CalloutClip names from the speaker. CallManDown picks the speaker first and then goes the same
 * way, so its shout can be held back as well.
 */
#include "kits/squad/SquadVoice.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kits/fps/KitSound.h"
#include "kits/squad/Soldier.h"

namespace rl::squad {
namespace {

constexpr double kSquadGap = 1.2;   // seconds between any two call-outs
constexpr double kRepeatGap = 4.0;  // seconds before the same call-out again
constexpr int kVoices = 2;

struct Pacing {
  // Far enough in the past that the first call-out passes both gaps.
  double last = -1e9;
  // Indexed by the Callout's value, so a fifth call-out needs a fifth entry.
  std::array<double, 4> lastOf{-1e9, -1e9, -1e9, -1e9};
};

Pacing& Talk() {
  static Pacing pacing;
  return pacing;
}

const char* Word(Callout what) {
  switch (what) {
    case Callout::Spotted:
      return "contact";
    case Callout::Reloading:
      return "reloading";
    case Callout::Grenade:
      return "grenade";
    case Callout::ManDown:
      return "mandown";
  }
  return "contact";
}

// One of the voices, fixed by where the soldier was posted.
int VoiceOf(const Soldier& who) {
  const auto x = static_cast<std::int32_t>(std::floor(who.post().x));
  const auto z = static_cast<std::int32_t>(std::floor(who.post().z));
  const std::uint32_t bits = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
  // A post at (1.5, 0.2) gives x 1 and z 0, so bits is 73856093; shifted by 4 that is 4616005,
  // which is odd, so voice 2. The post stays the same while the soldier moves, and with it the
  // voice.
  return 1 + static_cast<int>((bits >> 4) % kVoices);
}

}  // namespace

std::string CalloutClip(const Soldier& who, Callout what) {
  return std::string("audio/voice_") + Word(what) + std::to_string(VoiceOf(who));
}

void SayCallout(const Soldier& who, Callout what) {
  Pacing& talk = Talk();
  const double now = Time::time();
  if (now < talk.last) talk = Pacing{};  // a new level started the clock again
  const auto slot = static_cast<std::size_t>(what);
  // A refused call-out leaves the times alone and delays nothing. After "contact" at 10.0,
  // "reloading" at 11.0 is dropped and at 11.5 is heard; "contact" itself has to wait until 14.0.
  if (now - talk.last < kSquadGap || now - talk.lastOf[slot] < kRepeatGap) return;
  talk.last = now;
  talk.lastOf[slot] = now;
  fps::PlayKitSound(who.gameObject(), CalloutClip(who, what));
}

void CallManDown(const Soldier& fallen) {
  const Vec3 at = fallen.gameObject()->WorldPosition();
  const Soldier* nearest = nullptr;
  float best = 0.0f;
  for (const Soldier* s : Soldier::All()) {
    if (s == &fallen || !s->isActiveAndEnabled() || s->state() == Soldier::State::Dead) continue;
    const Vec3 p = s->gameObject()->WorldPosition();
    const float d = std::hypot(p.x - at.x, p.z - at.z);
    // Each mate is measured against its own hearing range, so the closest one may be passed over
    // for a farther one that hears better.
    if (d < s->hearingRange && (nearest == nullptr || d < best)) {
      nearest = s;
      best = d;
    }
  }
  if (nearest != nullptr) SayCallout(*nearest, Callout::ManDown);
}

}  // namespace rl::squad
