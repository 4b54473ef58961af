// Damaged model files dropped into the asset folder, read the way a level reads
// them: each gives one log line naming the file and its problem and a visible
// stand-in, never a crash, and is not reported again on the next use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ModelTestFiles.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "model/ModelLibrary.h"

namespace {

namespace fs = std::filesystem;

struct Fixture {
  const char* what;
  const char* source;  // the generated model it is made from
  std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)> damage;
  bool needsSkin;
  const char* problem;  // a piece of the log line
};

std::vector<std::uint8_t> Rewrite(const std::vector<std::uint8_t>& bytes,
                                  const std::function<void(modeltest::Glb&)>& f) {
  modeltest::Glb g = modeltest::Split(bytes);
  f(g);
  return modeltest::Join(g);
}

class BrokenModelFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ridgeline-models-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "models");
    rl::AssetCatalog::SetAssetDir(dir_.string());
    rl::model::ModelLibrary::Clear();
    rl::Log::Clear();
  }
  void TearDown() override {
    rl::model::ModelLibrary::Clear();
    rl::AssetCatalog::SetAssetDir(RIDGELINE_ASSET_DIR);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path file = dir_ / (name + ".glb");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
  fs::path dir_;
};

TEST_F(BrokenModelFilesTest, EachGivesOneLogLineAndAStandIn) {
  const Fixture fixtures[] = {
      {"truncated", "models/crate",
       [](const auto& b) { return std::vector<std::uint8_t>(b.begin(), b.begin() + long(b.size() * 2 / 3)); }, false,
       "cut short"},
      {"missing buffer", "models/crate",
       [](const auto& b) {
         return Rewrite(b, [](modeltest::Glb& g) {
           g.hasBin = false;
           g.bin.clear();
         });
       },
       false, "Buffer"},
      {"accessor out of range", "models/crate",
       [](const auto& b) { return Rewrite(b, [](modeltest::Glb& g) { g.json["accessors"][0]["count"] = 100000; }); },
       false, "reaches past"},
      {"missing texture", "models/crate",
       [](const auto& b) {
         return Rewrite(b, [](modeltest::Glb& g) {
           g.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 5;
         });
       },
       false, "texture 5"},
      {"no skin where one is needed", "models/crate", [](const auto& b) { return b; }, true, "no skin"},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.what);
    rl::model::ModelLibrary::Clear();
    rl::Log::Clear();
    std::string safe = std::string("models/") + f.what;
    std::replace(safe.begin(), safe.end(), ' ', '_');
    const std::string file = Write(safe, f.damage(modeltest::ReadAsset(f.source)));

    const auto model = rl::model::ModelLibrary::Get(safe, f.needsSkin);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->placeholder);
    EXPECT_FALSE(model->meshes.empty());  // something to see where the model should be
    ASSERT_EQ(rl::Log::Lines().size(), 1u);
    const std::string& line = rl::Log::Lines().front();
    EXPECT_NE(line.find(file), std::string::npos) << line;
    EXPECT_NE(line.find(f.problem), std::string::npos) << line;

    // Asked again (the next level), the same stand-in and no second line.
    EXPECT_EQ(rl::model::ModelLibrary::Get(safe, f.needsSkin), model);
    EXPECT_EQ(rl::Log::Lines().size(), 1u);
  }
}

TEST_F(BrokenModelFilesTest, TheSameFileUnanimatedStillLoads) {
  // The crate has no skin: refused where it is animated, shown where it is not.
  Write("models/crate", modeltest::ReadAsset("models/crate"));
  EXPECT_FALSE(rl::model::ModelLibrary::Get("models/crate")->placeholder);
  EXPECT_TRUE(rl::model::ModelLibrary::Get("models/crate", rl::model::ModelLibrary::kNeedsSkin)->placeholder);
  EXPECT_FALSE(rl::model::ModelLibrary::Get("models/crate")->placeholder);
}

}  // namespace
