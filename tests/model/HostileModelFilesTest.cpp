// Model files damaged the way a hostile or broken export would be: sizes that
// wrap when multiplied, values that do not fit, pictures that ask for gigabytes,
// buffers that name other files. Each is refused with one line, never an abort,
// an unbounded allocation or a read outside the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "ModelTestFiles.h"
#include "model/GlbLoader.h"

namespace {

namespace fs = std::filesystem;
using modeltest::Glb;

// (count - 1) x 12 wraps to 0 in 64 bits.
constexpr std::uint64_t kWraps = 4611686018427387905ULL;

// The same shape as a table row: an asset that loads, one change to it, and words that the refusal
// must contain.
struct Hostile {
  const char* what;
  const char* source;
  std::function<void(Glb&)> damage;
  const char* expected;  // a piece of the problem text
};

// Writes a big-endian 32-bit value into bytes of the binary chunk.
void PutBig32(std::vector<std::uint8_t>& bin, std::size_t at, std::uint32_t v) {
  // Highest byte first, the order PNG uses, unlike the little-endian rest of the file. 20000 is
  // 0x4E20 and is written as 00 00 4E 20. The caller must leave four bytes of room from `at`.
  for (int i = 0; i < 4; ++i) bin[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Where the first picture starts in the binary chunk. Works only for a picture stored inside the
// file through a buffer view, not for one named by a uri.
std::size_t PictureAt(const Glb& g) {
  const int view = g.json["images"][0]["bufferView"];
  return g.json["bufferViews"][view].value("byteOffset", std::size_t{0});
}

fs::path Scratch() {
  // The process id keeps test programs running side by side out of each other's folder. The tests
  // that call this delete the folder themselves.
  fs::path dir = fs::temp_directory_path() / ("ridgeline-hostile-models-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

TEST(HostileModelFilesTest, EachIsRefusedWithOneLine) {
  const std::vector<Hostile> cases = {
      {"positions count that wraps the size product", "models/crate",
       [](Glb& g) { g.json["accessors"][0]["count"] = kWraps; }, "too large"},
      {"key times count that wraps the size product", "models/soldier",
       [](Glb& g) {
         // The sampler's input is the accessor of its key times, so this sends the wrapping count
         // down the animation path instead of the mesh path.
         const int input = g.json["animations"][0]["samplers"][0]["input"];
         g.json["accessors"][input]["count"] = kWraps;
       },
       "too large"},
      {"inverse bind matrices count that wraps", "models/soldier",
       [](Glb& g) {
         const int matrices = g.json["skins"][0]["inverseBindMatrices"];
         // This is 2^58 + 1. Times 64 it is 2^64 + 64, which wraps to 64, so an unchecked product
         // would look like a single matrix.
         g.json["accessors"][matrices]["count"] = 288230376151711745ULL;  // x 64 bytes wraps
       },
       "too large"},
      {"accessor offset near the top of the range", "models/crate",
       [](Glb& g) { g.json["accessors"][0]["byteOffset"] = std::numeric_limits<std::int64_t>::max() - 3; },
       "reaches past its buffer view"},
      {"buffer view whose offset and length wrap", "models/crate",
       [](Glb& g) {
         const int view = g.json["accessors"][0]["bufferView"];
         // Each value is 2^63, and their sum wraps to 0. A plain test of offset plus length
         // against the buffer size would let the view through.
         g.json["bufferViews"][view]["byteOffset"] = 9223372036854775808ULL;
         g.json["bufferViews"][view]["byteLength"] = 9223372036854775808ULL;
       },
       "reaches past its buffer"},
      {"elements that overlap", "models/crate",
       [](Glb& g) {
         const int view = g.json["accessors"][0]["bufferView"];
         // A position takes 12 bytes, so with a step of 4 the second one would begin at the y of
         // the first.
         g.json["bufferViews"][view]["byteStride"] = 4;
       },
       "overlap"},
      {"joint index that is not a whole number", "models/soldier",
       [](Glb& g) {
         const int joints = g.json["meshes"][0]["primitives"][0]["attributes"]["JOINTS_0"];
         const std::size_t count = g.json["accessors"][joints]["count"];
         std::vector<float> values(count * 4, 0.0f);
         // Four values a vertex, so entry 5 is the second joint of vertex 1. The rest stay 0, and
         // the new accessor stores floats where joint indices must be integers.
         values[5] = 1e9f;
         g.json["meshes"][0]["primitives"][0]["attributes"]["JOINTS_0"] =
             modeltest::AddFloats(g, values, "VEC4", count);
       },
       "no joint index"},
      {"key time that is not a number", "models/soldier",
       [](Glb& g) {
         // NaN compares false with everything, so a test that only looks for a time smaller than
         // the one before would miss it. It sits between two good times for that reason.
         const float nan = std::numeric_limits<float>::quiet_NaN();
         g.json["animations"][0]["samplers"][0]["input"] = modeltest::AddFloats(g, {0.0f, nan, 1.0f}, "SCALAR", 3);
       },
       "key times"},
      {"picture of 20000 x 20000 pixels", "models/soldier",
       [](Glb& g) {
         // A PNG has an 8-byte signature, then a 4-byte length and the 4 letters IHDR, which puts
         // the width at 16 and the height at 20. At four bytes a pixel this picture would unpack
         // to 1.6 GB.
         PutBig32(g.bin, PictureAt(g) + 16, 20000);
         PutBig32(g.bin, PictureAt(g) + 20, 20000);
       },
       "20000 x 20000 pixels"},
      {"picture that is neither PNG nor JPEG", "models/soldier",
       [](Glb& g) {
         const char bmp[] = "BM";
         // Two bytes are enough to spoil the PNG signature and make it start like a BMP. The
         // array's closing zero is not copied.
         std::memcpy(g.bin.data() + PictureAt(g), bmp, 2);
       },
       "not a PNG or JPEG"},
      {"more nodes than any model has", "models/crate",
       [](Glb& g) {
         // The crate has one node, so 5000 more give the 5001 in the expected text.
         for (int i = 0; i < 5000; ++i) g.json["nodes"].push_back({{"name", "n" + std::to_string(i)}});
       },
       "nodes: 5001, at most 4096"},
      {"skin of 100000 joints", "models/soldier",
       [](Glb& g) {
         g.json["skins"][0].erase("inverseBindMatrices");
         // Each entry names node 0, which exists, so the number of joints is the fault and not
         // where they point.
         g.json["skins"][0]["joints"] = std::vector<int>(100000, 0);
       },
       "at most 1024"},
      {"placement past the float range", "models/crate",
       [](Glb& g) {
         // Finite as a double, but far above the largest float, about 3.4e38. Narrowed unchecked,
         // it would not fit.
         g.json["nodes"][0]["translation"] = {1e300, 0, 0};
       },
       "holds a number out of range"},
      {"colour past the float range", "models/crate",
       [](Glb& g) {
         // Negative, so that a check of the upper end alone would not catch it.
         g.json["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"] = {1, 1, -1e200, 1};
       },
       "holds a number out of range"},
      {"indices that are floats", "models/crate",
       [](Glb& g) {
         const int indices = g.json["meshes"][0]["primitives"][0]["indices"];
         const std::size_t count = g.json["accessors"][indices]["count"];
         // The count is kept and 0 is a valid vertex number, which leaves the component type as
         // the only thing wrong.
         g.json["meshes"][0]["primitives"][0]["indices"] =
             modeltest::AddFloats(g, std::vector<float>(count, 0.0f), "SCALAR", count);
       },
       "unsigned whole numbers"},
  };
  for (const Hostile& c : cases) {
    Glb g = modeltest::Split(modeltest::ReadAsset(c.source));
    c.damage(g);
    std::string problem;
    EXPECT_FALSE(rl::model::LoadGlbBytes(modeltest::Join(g), "models/test", problem)) << c.what;
    EXPECT_NE(problem.find(c.expected), std::string::npos) << c.what << ": " << problem;
    // The reason goes to the log as a single line, so it must not contain a line break.
    EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": one line, not " << problem;
  }
}

// A buffer that names a file of its own is not followed, even when the file
// holds exactly the right bytes: a model is read from its one file alone.
TEST(HostileModelFilesTest, ABufferNamingAnotherFileIsNotRead) {
  Glb g = modeltest::Split(modeltest::ReadAsset("models/crate"));
  const fs::path outside = Scratch() / "outside.bin";
  std::ofstream(outside, std::ios::binary)
      .write(reinterpret_cast<const char*>(g.bin.data()), static_cast<std::streamsize>(g.bin.size()));
  // The uri points at a copy of the very bytes removed below, so neither a missing file nor a
  // wrong size can explain the refusal.
  g.json["buffers"][0]["uri"] = outside.string();
  g.hasBin = false;
  g.bin.clear();
  std::string problem;
  EXPECT_FALSE(rl::model::LoadGlbBytes(modeltest::Join(g), "models/test", problem));
  EXPECT_NE(problem.find("names another file"), std::string::npos) << problem;
  EXPECT_NE(problem.find(outside.string()), std::string::npos) << problem;
  fs::remove_all(outside.parent_path());
}

// Something at the model's path that is not a plain file: a folder reads as
// nothing, a pipe would never end the level's load.
TEST(HostileModelFilesTest, APathThatIsNotAPlainFileIsRefusedAtOnce) {
  const fs::path dir = Scratch();
  const fs::path folder = dir / "folder.glb";
  const fs::path pipe = dir / "pipe.glb";
  fs::create_directories(folder);
  // Nothing ever writes to this pipe, so an ordinary open for reading would block and hang the
  // test. Fatal on failure, since a path that is not there would be refused for another reason.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const fs::path& path : {folder, pipe}) {
    std::string problem;
    // Goes through the file loader, not the byte loader used above, because the kind of file is
    // known only from its path.
    EXPECT_FALSE(rl::model::LoadGlbFile(path.string(), "models/test", problem)) << path;
    EXPECT_NE(problem.find("not a plain file"), std::string::npos) << path << ": " << problem;
  }
  fs::remove_all(dir);
}

}  // namespace
