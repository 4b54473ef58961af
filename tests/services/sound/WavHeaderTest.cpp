/*
 * Feeds wave files built by hand to WavHeader and checks the length in seconds it works out, or
 * the exact reason it gives for refusing. Two tests read from a string stream; the last goes
 * through a real file in the temp folder, where the length has to agree with the bytes on disk.
 * Expected lengths follow from bytes held divided by bytes per second, not from the size a file
 * declares.
 */
#include "services/sound/WavHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "WavFixture.h"

namespace rl {
namespace {

using testing::PutLe;
using testing::WavBytes;

// A file image with the given fmt fields and `dataBytes` bytes of samples.
std::string Wav(int format, int channels, int rate, int bits, std::uint32_t declaredData, std::uint32_t dataBytes) {
  std::string out = "RIFF";
  // The 36 counts "WAVE" (4), the fmt chunk (24) and the data chunk's header (8). This size
  // follows the bytes really present, so only the data chunk's own size can disagree with them.
  PutLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, static_cast<std::uint32_t>(format), 2);
  PutLe(out, static_cast<std::uint32_t>(channels), 2);
  PutLe(out, static_cast<std::uint32_t>(rate), 4);
  PutLe(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  PutLe(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
  PutLe(out, static_cast<std::uint32_t>(bits), 2);
  out += "data";
  PutLe(out, declaredData, 4);
  out.append(dataBytes, '\0');
  return out;
}

TEST(WavHeaderTest, ReadsTheLengthOfPlayableFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    float seconds;
  };
  std::string withListChunk = WavBytes(0.5f);
  // Offset 36 is where the data chunk starts: 12 bytes of RIFF header plus 24 of fmt. The length
  // 12 must be given because the literal contains zero bytes. A reader that skipped 3 bytes
  // instead of the padded 4 would miss "data" by one.
  withListChunk.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));  // odd size, padded
  // The cut-off case declares 4000 bytes, 2 s at 2000 bytes a second, but holds 1000, so 0.5 s is
  // expected.
  const Case cases[] = {
      {"game format", WavBytes(1.5f), 1.5f},
      {"stereo 8-bit", Wav(1, 2, 8000, 8, 16000, 16000), 1.0f},
      {"float", Wav(3, 1, 1000, 32, 2000, 2000), 0.5f},
      {"data cut short", Wav(1, 1, 1000, 16, 4000, 1000), 0.5f},
      {"chunk before data", withListChunk, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.bytes);
    std::string error;
    const std::optional<WavHeader> header = WavHeader::Read(in, error);
    ASSERT_TRUE(header.has_value()) << error;
    EXPECT_NEAR(header->LengthSeconds(), c.seconds, 1e-4f);
  }
}

TEST(WavHeaderTest, RefusesWhatIsNoPlayableWaveWithAReason) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  const std::string good = WavBytes(0.1f);
  // The cut at 24 leaves 4 of the 16 fmt bytes; the cut at 36 keeps fmt whole and drops the data
  // chunk.
  const Case cases[] = {
      {"empty", "", "not a RIFF/WAVE file"},
      {"other format", std::string("RIFF\0\0\0\0AVI ", 12), "not a RIFF/WAVE file"},
      {"cut in fmt", good.substr(0, 24), "file ends inside the format chunk"},
      {"no data", good.substr(0, 36), "no sample data"},
      {"compressed", Wav(2, 1, 8000, 16, 10, 10), "unsupported sample format 2"},
      {"12-bit", Wav(1, 1, 8000, 12, 10, 10), "unsupported sample size of 12 bits"},
      {"no channels", Wav(1, 0, 8000, 16, 10, 10), "no channels or no sample rate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.bytes);
    std::string error;
    EXPECT_FALSE(WavHeader::Read(in, error).has_value());
    EXPECT_EQ(error, c.error);
  }
}

// From a file only its start is read, so the length of a long clip must come from the file's size.
TEST(WavHeaderTest, ReadsTheLengthOfFilesLongerThanTheirHead) {
  struct Case {
    const char* what;
    std::string bytes;
    float seconds;
  };
  // Stereo 16-bit at 44100 Hz takes 176400 bytes a second, so the second file declares 4 s and
  // holds 1.
  const Case cases[] = {
      {"four seconds of stereo", Wav(1, 2, 44100, 16, 4 * 176400, 4 * 176400), 4.0f},
      {"declares more than it holds", Wav(1, 2, 44100, 16, 4 * 176400, 176400), 1.0f},
  };
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "ridgeline-wav-head-test.wav";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before ReadFile opens the path.
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    const std::optional<WavHeader> header = WavHeader::ReadFile(path.string(), error);
    ASSERT_TRUE(header.has_value()) << error;
    EXPECT_NEAR(header->LengthSeconds(), c.seconds, 1e-4f);
  }
  std::filesystem::remove(path);
  std::string error;
  EXPECT_FALSE(WavHeader::ReadFile(path.string(), error).has_value());
  EXPECT_EQ(error, "no such file");
}

}  // namespace
}  // namespace rl
