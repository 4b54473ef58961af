/*
 * Reads the material textures from disk and checks them as pictures. The list of materials comes
 * from docs/assets.md, so a material named there without its files makes the tests fail. Every
 * colour and normal map must be 256 by 256 and tile without a visible edge. Normal maps must hold
 * unit vectors that point outwards, with roughness in their alpha, and colour maps must be opaque
 * with some contrast.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

// Texels lie row by row, four bytes each. At width 256, channel 3 of the texel at x 2, y 1 is byte
// (256 + 2) * 4 + 3 = 1035. At does no range check, so callers make sure first that the picture
// was loaded.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  int At(int x, int y, int channel) const {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                static_cast<std::size_t>(channel)];
  }
};

Picture Load(const fs::path& path) {
  Picture p;
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds, which the indexing in At relies on; channels only
  // receives the file's own count.
  unsigned char* data = stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 4);
  // A failed load is not reported here. The picture comes back without texels, and the tests check
  // the size or the empty vector.
  if (data == nullptr) return p;
  p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
  stbi_image_free(data);
  return p;
}

// The materials listed in docs/assets.md, by short name.
std::vector<std::string> ListedMaterials() {
  std::ifstream in(fs::path(RIDGELINE_SOURCE_DIR) / "docs" / "assets.md");
  // Takes the part between the folder and the suffix, so `materials/dry_grass_color` gives
  // dry_grass. The backquotes belong to the pattern, and a name with digits or capitals would not
  // match.
  const std::regex colour("`materials/([a-z_]+)_color`");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    // At most one name is taken from a line, so the document has to give each material a line of
    // its own.
    if (std::regex_search(line, m, colour)) names.push_back(m[1]);
  }
  return names;
}

// Mean difference of neighbouring texels between column a and column b (or rows, when `rows`), alpha too.
double MeanStep(const Picture& p, int a, int b, bool rows) {
  double sum = 0.0;
  const int n = rows ? p.width : p.height;
  // Walks along the edge: over the height when two columns are compared, over the width for two
  // rows.
  for (int i = 0; i < n; ++i) {
    for (int c = 0; c < 4; ++c) {
      const int va = rows ? p.At(i, a, c) : p.At(a, i, c);
      const int vb = rows ? p.At(i, b, c) : p.At(b, i, c);
      sum += std::abs(va - vb);
    }
  }
  // The average covers all four channels, so a jump in roughness or opacity counts as much as one
  // in colour.
  return sum / (4.0 * n);
}

// A seam shows when the step from the last column to the first is much bigger than the steps inside.
void ExpectTiles(const Picture& p, const std::string& name) {
  for (const bool rows : {false, true}) {
    const int last = (rows ? p.height : p.width) - 1;
    double inside = 0.0;
    int steps = 0;
    // Samples every 17th step instead of all: for 256 texels i runs 1, 18 and on to 239, which
    // makes 15 samples. The picture must be more than 2 texels across, or there would be no sample
    // to divide by.
    for (int i = 1; i < last; i += 17, ++steps) inside += MeanStep(p, i, i + 1, rows);
    inside /= double(steps);
    // The limit follows the texture's own roughness: with a mean inner step of 4, the step across
    // the edge may be up to 12. The added 2 leaves smooth maps some room, where the inner steps
    // are close to 0.
    EXPECT_LE(MeanStep(p, last, 0, rows), inside * 2.5 + 2.0)
        << name << (rows ? " shows a seam between its top and bottom" : " shows a seam between its sides");
  }
}

class MaterialMaps : public testing::Test {
 protected:
  // Builds names such as rock_normal.png from the short name and the kind of map.
  static fs::path Map(const std::string& material, const char* map) {
    return fs::path(RIDGELINE_ASSET_DIR) / "materials" / (material + "_" + map + ".png");
  }
};

TEST_F(MaterialMaps, EveryMaterialHasItsMapsAndTheyTileWithoutASeam) {
  const std::vector<std::string> materials = ListedMaterials();
  // Without this, an unreadable document or a changed notation would give an empty list, and the
  // loop would pass without looking at a single file.
  ASSERT_GE(materials.size(), 14u) << "the materials in docs/assets.md were not understood";
  for (const std::string& material : materials) {
    for (const char* map : {"color", "normal"}) {
      const Picture p = Load(Map(material, map));
      // ASSERT and not EXPECT, because ExpectTiles reads texels and must not run on a picture that
      // failed to load.
      ASSERT_EQ(p.width, 256) << material << "_" << map << " is missing or not 256 wide";
      ASSERT_EQ(p.height, 256) << material << "_" << map;
      ExpectTiles(p, material + "_" + map);
    }
  }
}

TEST_F(MaterialMaps, NormalsPointOutAndShowRelief) {
  for (const std::string& material : ListedMaterials()) {
    const Picture p = Load(Map(material, "normal"));
    ASSERT_FALSE(p.rgba.empty()) << material;
    double tilted = 0.0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        // Maps a byte from 0..255 to -1..1, so 0 becomes -1 and 255 becomes 1. No byte gives
        // exactly 0; 128 comes out as about 0.004.
        const double nx = p.At(x, y, 0) / 127.5 - 1.0, ny = p.At(x, y, 1) / 127.5 - 1.0,
                     nz = p.At(x, y, 2) / 127.5 - 1.0;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        // The tolerance leaves room for the rounding of each component to 8 bits.
        ASSERT_NEAR(length, 1.0, 0.03) << material << " normal at " << x << "," << y << " is not of unit length";
        ASSERT_GT(nz, 0.0) << material << " normal at " << x << "," << y << " points into the surface";
        // Adds up the sideways part of the normal, which is 0 for one that points straight out.
        tilted += std::sqrt(nx * nx + ny * ny);
      }
    }
    // A flat map is not quite 0 because of the rounding: a texel of 128, 128, 255 gives about
    // 0.006, still well below the limit of 0.02.
    EXPECT_GT(tilted / (p.width * p.height), 0.02) << material << " is flat: its normal map shows no relief";
  }
}

// Roughness rides in the normal map's alpha: never fully clear (that would lose the normal), and
// the base colour is opaque and not one flat colour.
TEST_F(MaterialMaps, RoughnessKeepsTheNormalAndColourIsNotFlat) {
  for (const std::string& material : ListedMaterials()) {
    const Picture normal = Load(Map(material, "normal"));
    const Picture colour = Load(Map(material, "color"));
    ASSERT_FALSE(normal.rgba.empty() || colour.rgba.empty()) << material;
    int lowest = 255, highest = 0;
    for (int y = 0; y < normal.height; ++y) {
      for (int x = 0; x < normal.width; ++x) {
        ASSERT_GE(normal.At(x, y, 3), 4) << material << " roughness at " << x << "," << y << " clears the normal";
        // The colour map is read at the coordinates of the normal map, so both have to be the same
        // size.
        ASSERT_EQ(colour.At(x, y, 3), 255) << material << " base colour is not opaque";
        // A whole-number brightness with weights 3, 6 and 1 out of 10, which stays within 0..255.
        // The texel 100, 150, 50 gives 1250 / 10 = 125.
        const int luma = (colour.At(x, y, 0) * 3 + colour.At(x, y, 1) * 6 + colour.At(x, y, 2)) / 10;
        lowest = std::min(lowest, luma);
        highest = std::max(highest, luma);
      }
    }
    // Compares the darkest and the brightest texel of the whole map, so the contrast may lie
    // anywhere in the picture.
    EXPECT_GT(highest - lowest, 30) << material << " base colour is nearly one flat colour";
  }
}

}  // namespace
