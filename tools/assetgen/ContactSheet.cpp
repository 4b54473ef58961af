/*
 * Lays thumbnails out on a fixed grid of twelve columns, left to right and then down. Each cell
 * gets a checkerboard, the picture over it, its name and its full size in pixels.
 */
#include "ContactSheet.h"

#include <string>

#include "Draw.h"
#include "Palette.h"
#include "Resample.h"

namespace rl::assetgen {
namespace {

constexpr int kColumns = 12;
constexpr int kCellW = 160;
constexpr int kCellH = 124;
constexpr int kThumbTop = 6;

// Checks behind each picture so transparency shows.
void Checker(Canvas& sheet, int left, int top, int w, int h) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
      sheet.Blend(left + x, top + y, dark ? Hex(0x3a404a) : Hex(0x545b66), 1.0f);
    }
  }
}

}  // namespace

Canvas MakeContactSheet(const std::vector<Thumbnail>& thumbnails, TextPainter& text) {
  const int count = static_cast<int>(thumbnails.size());
  // Rounds up: 13 pictures give (13 + 11) / 12 = 2 rows. With no pictures the sheet still gets one
  // blank row below.
  const int rows = (count + kColumns - 1) / kColumns;
  Canvas sheet(kColumns * kCellW, std::max(1, rows) * kCellH);
  sheet.Clear(pal::kNavyDeep);
  for (int i = 0; i < count; ++i) {
    const Thumbnail& t = thumbnails[std::size_t(i)];
    const int cellX = (i % kColumns) * kCellW;
    const int cellY = (i / kColumns) * kCellH;
    const int left = cellX + (kCellW - t.image.Width()) / 2;
    // Centres the picture in a 96-pixel band, so one 48 high starts 6 + 24 = 30 below the cell's
    // top.
    const int top = cellY + kThumbTop + (96 - t.image.Height()) / 2;
    Checker(sheet, left, top, t.image.Width(), t.image.Height());
    sheet.Compose(t.image, left, top);
    TextStyle label{
        .weight = FontWeight::Regular, .size = 11, .top = pal::kMist, .bottom = pal::kMist, .maxWidth = kCellW - 8.0f};
    text.Draw(sheet, t.name, {cellX + kCellW * 0.5f, cellY + 110.0f}, label);
    TextStyle size = label;
    size.size = 9;
    size.top = size.bottom = pal::kGrey;
    // Prints the size stored with the thumbnail, which is separate from the size of the image
    // drawn here.
    text.Draw(sheet, std::to_string(t.width) + "x" + std::to_string(t.height), {cellX + kCellW * 0.5f, cellY + 120.0f},
              size);
  }
  return sheet;
}

}  // namespace rl::assetgen
