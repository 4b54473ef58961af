/*
 * Adds one shared echo to a stereo buffer, in float or 16-bit form. Each frame's send is averaged
 * to mono, then run for each ear through four parallel combs and two all-passes in a row. Both
 * render calls ask Rest first, which skips the work once nothing has been sent for the ring time.
 * Delay lines and filter state carry over from buffer to buffer.
 */
#include "services/sound/ReverbBus.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {

// Milliseconds; the right ear's lines are a little longer so the echo is wide.
constexpr std::array<float, 4> kCombMs{23.3f, 27.1f, 31.7f, 35.9f};
constexpr std::array<float, 2> kPassMs{5.0f, 1.7f};
constexpr float kSpreadMs = 0.53f;
constexpr float kFeedback = 0.8f;  // about 0.9 s to fade by 60 dB
constexpr float kDamping = 0.35f;  // walls swallow the highs first
constexpr float kPassGain = 0.5f;
constexpr float kWet = 0.8f;
constexpr int kRingSeconds = 3;  // well past the 60 dB fade

// 23.3 ms at 44100 Hz gives 1027 samples. The minimum of one matters because the filters read the
// line without checking for an empty one.
std::vector<float> Line(float ms, int rate) {
  return std::vector<float>(static_cast<std::size_t>(std::max(1.0f, ms * 0.001f * static_cast<float>(rate))), 0.0f);
}

// Clamped before the cast, as converting an out-of-range float to an integer is undefined.
std::int16_t Saturate(float v) {
  return static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}

}  // namespace

ReverbBus::ReverbBus(int sampleRate)
    : send_(static_cast<std::size_t>(kMaxFrames) * 2U, 0.0f), rate_(std::max(8000, sampleRate)) {
  const int rate = rate_;
  for (std::size_t i = 0; i < kCombMs.size(); ++i) {
    combsLeft_[i].line = Line(kCombMs[i], rate);
    combsRight_[i].line = Line(kCombMs[i] + kSpreadMs, rate);
  }
  for (std::size_t i = 0; i < kPassMs.size(); ++i) {
    passesLeft_[i].line = Line(kPassMs[i], rate);
    passesRight_[i].line = Line(kPassMs[i] + kSpreadMs * 0.5f, rate);
  }
}

// Reads the oldest sample before overwriting it, so the line's length is the delay. The low-pass
// sits only in the feedback path: the first echo is unfiltered and each further trip loses more
// highs.
float ReverbBus::Comb::Process(float in, float feedback, float damping) {
  const float out = line[at];
  low = out + (low - out) * damping;
  line[at] = in + low * feedback;
  at = at + 1 == line.size() ? 0 : at + 1;
  return out;
}

// An input of 1 comes out as -0.5 at once, as 1 a line length later, then as 0.5.
float ReverbBus::AllPass::Process(float in) {
  const float delayed = line[at];
  const float out = delayed - in * kPassGain;
  line[at] = in + delayed * kPassGain;
  at = at + 1 == line.size() ? 0 : at + 1;
  return out;
}

float ReverbBus::Ear(float in, std::array<Comb, 4>& combs, std::array<AllPass, 2>& passes) {
  float sum = 0.0f;
  for (Comb& comb : combs) sum += comb.Process(in, kFeedback, kDamping);
  for (AllPass& pass : passes) sum = pass.Process(sum);
  // The combs are summed, so the wet gain is shared among them: 0.8 / 4 = 0.2.
  return sum * (kWet / static_cast<float>(combs.size()));
}

// Returns true when the caller may skip this buffer. It consumes sent_, so it must run once per
// buffer. Without sends, frames add up to three seconds, 132300 at 44100 Hz; then the lines are
// cleared once and the bus rests until the next send.
bool ReverbBus::Rest(int frames) {
  if (sent_) {
    sent_ = false;
    silentFrames_ = 0;
    resting_ = false;
    return false;
  }
  if (resting_) {
    ++buffer_;
    return true;
  }
  silentFrames_ += std::max(0, frames);
  if (silentFrames_ < kRingSeconds * rate_) return false;
  Clear();
  resting_ = true;
  ++buffer_;
  return true;
}

void ReverbBus::Clear() {
  for (auto* combs : {&combsLeft_, &combsRight_}) {
    for (Comb& comb : *combs) {
      std::fill(comb.line.begin(), comb.line.end(), 0.0f);
      comb.low = 0.0f;
    }
  }
  for (auto* passes : {&passesLeft_, &passesRight_}) {
    for (AllPass& pass : *passes) std::fill(pass.line.begin(), pass.line.end(), 0.0f);
  }
}

void ReverbBus::RenderFloat(float* stereo, int frames) {
  if (Rest(frames)) return;
  const auto count = static_cast<std::size_t>(std::clamp(frames, 0, kMaxFrames));
  for (std::size_t i = 0; i < count; ++i) {
    const float in = (send_[2 * i] + send_[2 * i + 1]) * 0.5f;
    stereo[2 * i] += Ear(in, combsLeft_, passesLeft_);
    stereo[2 * i + 1] += Ear(in, combsRight_, passesRight_);
  }
  // The used part of the send is zeroed, or it would be echoed again in the next buffer.
  std::fill(send_.begin(), send_.begin() + static_cast<std::ptrdiff_t>(count * 2), 0.0f);
  // Rest advances the count itself when it returns true, so each render call moves it by one.
  ++buffer_;
}

void ReverbBus::Render(std::int16_t* stereo, int frames) {
  if (Rest(frames)) return;
  const auto count = static_cast<std::size_t>(std::clamp(frames, 0, kMaxFrames));
  for (std::size_t i = 0; i < count; ++i) {
    const float in = (send_[2 * i] + send_[2 * i + 1]) * 0.5f;
    // Dry sound and echo are added as floats and clamped afterwards, so a loud sum flattens
    // instead of wrapping around.
    stereo[2 * i] = Saturate(stereo[2 * i] + Ear(in, combsLeft_, passesLeft_));
    stereo[2 * i + 1] = Saturate(stereo[2 * i + 1] + Ear(in, combsRight_, passesRight_));
  }
  std::fill(send_.begin(), send_.begin() + static_cast<std::ptrdiff_t>(count * 2), 0.0f);
  ++buffer_;
}

}  // namespace rl
