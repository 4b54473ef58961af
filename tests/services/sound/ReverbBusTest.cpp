#include "services/sound/ReverbBus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rl {
namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 1024;
constexpr std::size_t kSamples = std::size_t{kFrames} * 2;

// Energy the echo adds to one silent buffer, after `impulse` was sent into it.
double RenderBuffer(ReverbBus& bus, float impulse = 0.0f) {
  if (impulse != 0.0f) {
    bus.Send()[0] = impulse;
    bus.Send()[1] = impulse;
    bus.MarkSent();
  }
  std::vector<float> out(kSamples, 0.0f);
  bus.RenderFloat(out.data(), kFrames);
  double energy = 0.0;
  for (float v : out) energy += static_cast<double>(v) * v;
  return energy;
}

TEST(ReverbBusTest, RingsAfterASendThenRestsUntilTheNext) {
  ReverbBus bus(kRate);
  EXPECT_TRUE(bus.resting()) << "nothing sent yet";
  EXPECT_EQ(RenderBuffer(bus), 0.0);

  // The echo comes back after its shortest delay, in the buffer after the send.
  const double first = RenderBuffer(bus, 10000.0f) + RenderBuffer(bus);
  EXPECT_FALSE(bus.resting());
  EXPECT_GT(first, 0.0);
  double later = 0.0;
  for (int i = 0; i < 10; ++i) later = RenderBuffer(bus);  // a quarter of a second on
  EXPECT_GT(later, 0.0) << "still ringing";
  EXPECT_LT(later, first) << "and fading";

  const int restBuffers = 4 * kRate / kFrames;
  for (int i = 0; i < restBuffers; ++i) RenderBuffer(bus);
  EXPECT_TRUE(bus.resting()) << "rung out";
  EXPECT_EQ(RenderBuffer(bus), 0.0) << "exactly silent, not a denormal tail";

  EXPECT_GT(RenderBuffer(bus, 10000.0f) + RenderBuffer(bus), 0.0) << "the next send wakes it";
  EXPECT_FALSE(bus.resting());
}

TEST(ReverbBusTest, OversizedBuffersAreClampedToTheSend) {
  ReverbBus bus(kRate);
  std::vector<float> out(std::size_t{ReverbBus::kMaxFrames + 100} * 2, 0.0f);
  bus.Send()[0] = 1000.0f;
  bus.MarkSent();
  bus.RenderFloat(out.data(), ReverbBus::kMaxFrames + 100);
  EXPECT_EQ(out.back(), 0.0f) << "nothing written past the send's length";
}

}  // namespace
}  // namespace rl
