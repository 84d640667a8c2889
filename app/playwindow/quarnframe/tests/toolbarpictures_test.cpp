// The button pictures of the product's tool bars (resources/bitmaps, rendered from the SVG
// drawings of resources/icons by scripts/make-play-toolbar-images.py and
// scripts/make-database-toolbar-images.py): each strip is a 24-bit BMP with one square cell per
// button of its bar, each cell a picture of its own (many colours, unlike a flat shape), and no
// pixel as dark as menu text, so that the menu bar's titles stay apart from the buttons beside
// them.
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/shell/frames/quarndblistframewnd.h"
#include "app/shell/rzframewnd.h"
#include "common/testing/testfolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

struct Strip {
    std::string name;
    unsigned bitmap;
    int size;
    int buttons;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// failure messages.
void PrintTo(const Strip& strip, std::ostream* out) {
    *out << strip.name << " (" << strip.bitmap << ".bmp)";
}

// A 24-bit bottom-up BMP read field by field: its size and its pixels, top row first, as
// 0xRRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // Rows lie one after another from the top: in a picture 48 wide, x 5 and y 2 is index 101. The
    // coordinates are not checked, so callers must know the size first.
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

// Reads count bytes as a little-endian number by starting at the highest byte: 0x36 0x01 gives
// 0x01, then 0x0136, which is 310. A position past the end throws through at().
std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes.at(at + std::size_t(i));
    return value;
}

// A file that is missing, too short, or not an uncompressed 24-bit BMP yields an empty picture of
// size 0 by 0, which the test's size assertions then report.
Picture ReadBmp(unsigned number) {
    const std::string path =
        ardenix_testing::SourcePath("resources/bitmaps/") + std::to_string(number) + ".bmp";
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    Picture picture;
    // The size comes first: 54 bytes cover the file header and the basic info header, so the field
    // reads below stay inside the data.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || Little(bytes, 28, 2) != 24 ||
        Little(bytes, 30, 4) != 0)
        return picture;
    const std::uint32_t offset = Little(bytes, 10, 4);
    picture.width = int(Little(bytes, 18, 4));
    picture.height = int(Little(bytes, 22, 4));
    // BMP rows are padded to a multiple of four bytes: 16 pixels take 48 bytes and need no
    // padding, while 17 take 51 and are stored in 52.
    const std::size_t row = (std::size_t(picture.width) * 3 + 3) / 4 * 4;
    // Checked before any pixel is read, because the loop indexes bytes without bounds checks.
    if (bytes.size() < offset + row * std::size_t(picture.height))
        return Picture{};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // The file stores the bottom row first, so in a picture 16 high the top row y = 0 is
            // read from stored row 15.
            const std::size_t at =
                offset + std::size_t(picture.height - 1 - y) * row + std::size_t(x) * 3;
            // The bytes of a pixel are stored blue, green, red, hence the red at offset 2.
            picture.pixels.push_back(std::uint32_t(bytes[at + 2]) << 16 |
                                     std::uint32_t(bytes[at + 1]) << 8 | bytes[at]);
        }
    return picture;
}

// The names become test name suffixes, so they must be unique and free of spaces and punctuation;
// the bar's index keeps the play bars apart. Button counts come from the command tables, so a
// button added without a picture fails the width check.
std::vector<Strip> ProductStrips() {
    std::vector<Strip> strips = {
        {"StopSmall", RZFrameWnd::kToolBarBitmap, 16, 1},
        {"StopLarge", RZFrameWnd::kLargeToolBarBitmap, 24, 1},
        {"DatabaseSmall", QuarnDBListFrameWnd::kToolBarBitmap, 16,
         int(QuarnDBListFrameWnd::kToolBarCommands.size())},
        {"DatabaseLarge", QuarnDBListFrameWnd::kLargeToolBarBitmap, 32,
         int(QuarnDBListFrameWnd::kToolBarCommands.size())},
    };
    for (const PlayQuarnFrameWnd::ProductToolBar& bar : PlayQuarnFrameWnd::GetProductToolBars()) {
        const std::string name = "PlayBar" + std::to_string(bar.index);
        strips.push_back({name + "Small", bar.smallBitmap, 16, int(bar.buttons.size())});
        strips.push_back({name + "Large", bar.largeBitmap, 32, int(bar.buttons.size())});
    }
    return strips;
}

class ToolBarPictures : public ::testing::TestWithParam<Strip> {};

TEST_P(ToolBarPictures, AreOneDrawnPictureABarButton) {
    const Strip& strip = GetParam();
    const Picture picture = ReadBmp(strip.bitmap);
    // Fatal, unlike the checks in the loop, since At relies on these dimensions.
    ASSERT_EQ(picture.width, strip.size * strip.buttons) << "one square cell a button";
    ASSERT_EQ(picture.height, strip.size);
    std::set<std::vector<std::uint32_t>> cells;
    for (int button = 0; button < strip.buttons; ++button) {
        std::vector<std::uint32_t> cell;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < strip.size; ++y)
            for (int x = 0; x < strip.size; ++x) {
                const std::uint32_t rgb = picture.At(button * strip.size + x, y);
                cell.push_back(rgb);
                colours.insert(rgb);
                // The strongest channel decides, so a saturated dark colour may pass: 0x610000 has
                // 97 and is accepted, 0x600000 has 96 and is not.
                const int brightest =
                    std::max({int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)});
                EXPECT_GT(brightest, 96)
                    << "button " << button << " at " << x << "," << y << " is as dark as menu text";
            }
        EXPECT_GE(colours.size(), 12u) << "button " << button << " is a flat shape";
        cells.insert(cell);
    }
    // The set merges cells with identical pixels, so five buttons of which two look the same leave
    // four entries.
    EXPECT_EQ(cells.size(), std::size_t(strip.buttons)) << "two buttons share a picture";
}

INSTANTIATE_TEST_SUITE_P(Product, ToolBarPictures, ::testing::ValuesIn(ProductStrips()),
                         [](const auto& info) { return info.param.name; });

} // namespace
