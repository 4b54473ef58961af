/*
 * Applies a voice's level, pan, low-pass and echo send to its samples in place. Set stores the
 * targets in atomics; Run loads them once per piece, picks the cheapest Loop that will do, and
 * Loop ramps from the last values to the new ones so that changes do not click. The four targets
 * are loaded separately, so one piece may combine values from two calls of Set. The ramp position,
 * filter memory and bus position belong to Run and Loop.
 */
#include "services/sound/VoiceFilter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "services/sound/ReverbBus.h"
#include "services/sound/SoundMath.h"

namespace rl {
namespace {

constexpr float kOpenHz = 20000.0f;
constexpr float kWalledHz = 900.0f;  // two poles here: a shot through a wall is a thud

template <typename Sample>
Sample Store(float v) {
  if constexpr (std::is_same_v<Sample, float>) {
    return v;
  } else {
    // Clamped before the cast, because converting an out-of-range float to an integer is
    // undefined.
    return static_cast<Sample>(std::clamp(v, -32768.0f, 32767.0f));
  }
}

}  // namespace

float VoiceFilter::LowPassCoefficient(float muffle, int sampleRate) {
  const float m = std::clamp(std::isfinite(muffle) ? muffle : 0.0f, 0.0f, 1.0f);
  // Exactly 1 lets Run skip the filter; the formula below would give about 0.93 at 48000 Hz, even
  // for a clear path.
  if (m <= 0.0f) return 1.0f;
  // The cutoff falls evenly in octaves, so half a muffle sounds half as dull.
  const float hz = kOpenHz * std::pow(kWalledHz / kOpenHz, m);
  // A muffle of 0.5 gives a cutoff of about 4243 Hz, and at 48000 Hz a coefficient of about 0.43.
  return 1.0f - std::exp(-6.2831853f * hz / static_cast<float>(std::max(8000, sampleRate)));
}

void VoiceFilter::Set(const SpatialMix& mix, float level) {
  level = ClampVolume(level);
  if (!mix.positional) {
    left_ = level;
    right_ = level;
    pass_ = 1.0f;
    send_ = 0.0f;
    return;
  }
  left_ = std::clamp(mix.left, 0.0f, 1.0f) * level;
  right_ = std::clamp(mix.right, 0.0f, 1.0f) * level;
  pass_ = LowPassCoefficient(mix.muffle, sampleRate_);
  send_ = std::clamp(mix.reverbSend, 0.0f, 1.0f) * level;
}

void VoiceFilter::Restart() {
  restart_ = true;
}

template <typename Sample>
void VoiceFilter::Run(Sample* stereo, int frames, ReverbBus* bus) {
  if (frames <= 0) return;
  const Step target{left_.load(std::memory_order_relaxed), right_.load(std::memory_order_relaxed),
                    pass_.load(std::memory_order_relaxed), send_.load(std::memory_order_relaxed)};
  // The exchange takes the request exactly once. Jumping to the target and clearing the filter
  // keeps a new sound from sliding in from the gains and tail of the one before.
  if (restart_.exchange(false)) {
    now_ = target;
    lowLeft_[0] = lowLeft_[1] = lowRight_[0] = lowRight_[1] = 0.0f;
    busFrame_ = 0;
    busBuffer_ = bus != nullptr ? bus->buffer() : 0;
  }
  // A voice may be mixed in pieces within one buffer (a looping clip wraps):
  // its send goes on where the last piece stopped.
  float* send = nullptr;
  if (bus != nullptr) {
    if (bus->buffer() != busBuffer_) {
      busBuffer_ = bus->buffer();
      busFrame_ = 0;
    }
    if (busFrame_ < ReverbBus::kMaxFrames) send = bus->Send() + static_cast<std::ptrdiff_t>(busFrame_) * 2;
  }
  // Frames beyond the send's length stay dry: at busFrame_ 8000, a piece of 500 sends only its
  // first 192.
  const int sendFrames = send != nullptr ? std::min(frames, ReverbBus::kMaxFrames - busFrame_) : 0;
  // Most voices are in the open: no low-pass, no echo, only the two gains.
  const bool filter = now_.pass < 1.0f || target.pass < 1.0f;
  // Both ends of the ramp count, so a send going to 0 is still faded out instead of cut.
  const bool sends = sendFrames > 0 && (now_.send > 0.0f || target.send > 0.0f);
  if (sends) bus->MarkSent();
  if (filter && sends) {
    Loop<true, true>(stereo, frames, target, send, sendFrames);
  } else if (filter) {
    Loop<true, false>(stereo, frames, target, send, sendFrames);
  } else if (sends) {
    Loop<false, true>(stereo, frames, target, send, sendFrames);
  } else {
    Loop<false, false>(stereo, frames, target, send, sendFrames);
  }
  // Taking the target itself drops the rounding error the ramp has gathered.
  now_ = target;
  // Counts every frame, even those not sent, so the next piece lands at its true place in the
  // buffer.
  busFrame_ += frames;
}

template <bool kFilter, bool kSend, typename Sample>
void VoiceFilter::Loop(Sample* stereo, int frames, const Step& target, float* send, int sendFrames) {
  const float inv = 1.0f / static_cast<float>(frames);
  const Step delta{(target.left - now_.left) * inv, (target.right - now_.right) * inv, (target.pass - now_.pass) * inv,
                   (target.send - now_.send) * inv};
  Step g = now_;
  const auto count = static_cast<std::size_t>(frames);
  const auto sendCount = static_cast<std::size_t>(std::max(0, sendFrames));
  // Saved first, since the loop overwrites the input. Needs at least one frame, which Run ensures.
  const Sample last[2] = {stereo[2 * count - 2], stereo[2 * count - 1]};
  for (std::size_t i = 0; i < count; ++i) {
    // Stepping before use makes the last frame land on the target: 0 to 1 over four frames gives
    // 0.25, 0.5, 0.75, 1.
    g.left += delta.left;
    g.right += delta.right;
    float l = static_cast<float>(stereo[2 * i]);
    float r = static_cast<float>(stereo[2 * i + 1]);
    if constexpr (kFilter) {
      g.pass += delta.pass;
      lowLeft_[0] += (l - lowLeft_[0]) * g.pass;
      lowLeft_[1] += (lowLeft_[0] - lowLeft_[1]) * g.pass;
      lowRight_[0] += (r - lowRight_[0]) * g.pass;
      lowRight_[1] += (lowRight_[0] - lowRight_[1]) * g.pass;
      l = lowLeft_[1];
      r = lowRight_[1];
    }
    if constexpr (kSend) {
      g.send += delta.send;
      if (i < sendCount) {
        // Taken after the low-pass and before the ear gains: a muffled voice echoes muffled, and
        // panning does not shift its echo. g.send already includes the level.
        const float wet = (l + r) * 0.5f * g.send;
        send[2 * i] += wet;
        send[2 * i + 1] += wet;
      }
    }
    stereo[2 * i] = Store<Sample>(l * g.left);
    stereo[2 * i + 1] = Store<Sample>(r * g.right);
  }
  if constexpr (!kFilter) {
    // Unfiltered, the low-pass would have followed the input exactly: it starts from there when next needed.
    lowLeft_[0] = lowLeft_[1] = static_cast<float>(last[0]);
    lowRight_[0] = lowRight_[1] = static_cast<float>(last[1]);
  }
}

void VoiceFilter::Process(std::int16_t* stereo, int frames, ReverbBus* bus) {
  Run(stereo, frames, bus);
}

void VoiceFilter::ProcessFloat(float* stereo, int frames, ReverbBus* bus) {
  Run(stereo, frames, bus);
}

}  // namespace rl
