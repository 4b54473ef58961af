#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace rl {

// The one room echo every positional voice sends into, run once per mixed
// buffer on top of the whole mix: cheaper than an echo per voice, and the
// tail rings on after the voice that made it has ended. Four damped combs
// and two all-passes per ear, with delays short enough for a room or a street.
//
// Audio thread only, apart from construction: voices add into Send() during a
// buffer, then Render() adds the echo to the output and opens the next buffer.
class ReverbBus {
 public:
  static constexpr int kMaxFrames = 8192;

  explicit ReverbBus(int sampleRate);

  // The send of the buffer being mixed, stereo interleaved, kMaxFrames long.
  float* Send() { return send_.data(); }
  // Counts buffers, so that a voice knows when its write position starts over.
  std::uint32_t buffer() const { return buffer_; }
  // A voice wrote into this buffer's send.
  void MarkSent() { sent_ = true; }
  // Whether the echo has rung out and nothing new was sent: it then costs nothing.
  bool resting() const { return resting_; }
  // Adds the echo of what was sent into `stereo` (16-bit interleaved), then clears the send.
  void Render(std::int16_t* stereo, int frames);
  // Adds the echo into float samples instead (for measuring).
  void RenderFloat(float* stereo, int frames);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float low = 0.0f;
    float Process(float in, float feedback, float damping);
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
    float Process(float in);
  };
  float Ear(float in, std::array<Comb, 4>& combs, std::array<AllPass, 2>& passes);
  // Counts silent buffers; once the tail is gone the lines are cleared (no
  // endless decay into denormals) and the echo rests until the next send.
  bool Rest(int frames);
  void Clear();

  std::vector<float> send_;
  std::array<Comb, 4> combsLeft_;
  std::array<Comb, 4> combsRight_;
  std::array<AllPass, 2> passesLeft_;
  std::array<AllPass, 2> passesRight_;
  std::uint32_t buffer_ = 0;
  int rate_;
  int silentFrames_ = 0;
  bool sent_ = false;
  bool resting_ = true;
};

}  // namespace rl
