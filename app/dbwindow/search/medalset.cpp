/*
 * Gives a 16-bit medal word its names, colours and row of tiles. Bit n belongs to row n of
 * kMedalTable, which names and colours are both looked up in, so reordering the table would change
 * what stored bits show. Draw walks the set bits upwards and gives each the next tile number,
 * which TileRect turns into a rectangle from the number of medals in the set.
 */
#include "app/dbwindow/search/medalset.h"

#include "app/core/texts/messagecatalog.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/brush.h"
#include "framework/draw/gradient.h"
#include "framework/draw/outputdevice.h"
#include "framework/draw/pen.h"

#include <array>
#include <bit>
#include <string>

namespace {

struct Medal {
    std::int32_t message;
    int colour; // a colour name, or -1 for the gold of medal 0
};

constexpr std::array<Medal, MedalSet::kMedals> kMedalTable = {{{312, -1},
                                                               {319, ColorMagenta},
                                                               {314, ColorDarkBlue},
                                                               {316, ColorBlue},
                                                               {324, ColorDarkCyan},
                                                               {328, ColorOlive},
                                                               {327, ColorDarkRed},
                                                               {23, ColorYellow},
                                                               {317, ColorWhite},
                                                               {323, ColorRed},
                                                               {325, ColorDarkMagenta},
                                                               {326, ColorGreen},
                                                               {162, ColorDarkGreen},
                                                               {320, ColorBlack},
                                                               {321, ColorGray},
                                                               {322, ColorCyan}}};

// The offset of the second colour of a tile's gradient.
constexpr int kGradientOffset = 20;

// Medal 0's gold: red 255, green 192, blue 0 (the colour takes 16-bit channels).
const Color& Gold() {
    static const Color gold(255u << 8, 192u << 8, 0u);
    return gold;
}

// Without layout settings the answer is no, and tiles get a plain fill.
bool GradientsOn() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout && layout->gradients;
}

} // namespace

int MedalSet::Count() const {
    return std::popcount(bits_);
}

Color MedalSet::TileColour(int bit) {
    // The mask keeps the index inside the 16 rows: bit 16 would read row 0 again.
    const int colour = kMedalTable[static_cast<std::size_t>(bit & 15)].colour;
    return colour < 0 ? Gold() : Color(static_cast<ColorName>(colour));
}

std::int32_t MedalSet::NameMessage(int bit) {
    return kMedalTable[static_cast<std::size_t>(bit & 15)].message;
}

// Names follow in bit order, with their ampersands left out; an empty set gives an empty text.
SString MedalSet::ToText() const {
    std::string text;
    bool first = true;
    for (int bit = 0; bit < kMedals; ++bit) {
        if (!Has(bit))
            continue;
        if (!first)
            text += ", ";
        first = false;
        for (const char* c = GetMessageText(NameMessage(bit)).GetStr(); *c; ++c)
            if (*c != '&')
                text += *c;
    }
    return SString(text.c_str());
}

Color MedalSet::GetColour() const {
    // Only a single medal shows its own colour; none or several give dark blue. Past this test
    // exactly one bit is set, so countr_zero finds it: a word of 8 gives bit 3.
    if (Count() != 1)
        return Color(ColorDarkBlue);
    return TileColour(std::countr_zero(bits_));
}

CRectangle MedalSet::TileRect(const CRectangle& rect, int k) const {
    const int n = Count();
    // Up to 8 medals share one row and split its full width; from 9 on there are two rows of fixed
    // tile width. An empty set counts as one tile, which avoids a division by zero.
    const int perRow = n < 9 ? std::max(n, 1) : kTilesPerRow;
    const int rows = n < 9 ? 1 : 2;
    const int width = (rect.Right() - rect.Left()) / perRow;
    const int height = (rect.Bottom() - rect.Top()) / rows;
    // Integer division can leave pixels over. Three medals in 100 pixels are 33 wide and use 99:
    // tile 1 runs from 33 to 66, and tile 2, after which no further tile fits, runs from 66 to
    // 100.
    const int used = width * perRow;
    const int column = k % perRow;
    const int row = k / perRow;
    const int left = rect.Left() + column * width;
    // The last tile of a row reaches the rectangle's right edge.
    const int right = left + 2 * width > rect.Left() + used ? rect.Right() : left + width;
    const int top = rect.Top() + row * height;
    // The bottom row likewise takes the spare height: 15 pixels in two rows give 0 to 7 and 7 to
    // 15.
    return CRectangle(left, top, right, row == rows - 1 ? rect.Bottom() : top + height);
}

void MedalSet::Draw(OutputDevice& device, const CRectangle& rect) const {
    device.ChangePen(Pen(Color(ColorDarkMagenta), 1, 0));
    const bool gradients = GradientsOn();
    int k = 0;
    for (int bit = 0; bit < kMedals; ++bit) {
        if (!Has(bit))
            continue;
        // k advances only for medals present, so tiles have no gaps: bits 0 and 5 get tiles 0 and
        // 1.
        const CRectangle tile = TileRect(rect, k++);
        const Color colour = TileColour(bit);
        if (gradients) {
            device.Erase(DiagonalGradient(ColorPair(colour, kGradientOffset)), tile);
        } else {
            device.ChangeFillInBrush(Brush(colour));
            device.DrawRect(tile);
        }
    }
    // The device is left with a black pen and brush, not with those it had before, so a caller
    // that goes on drawing must choose its own.
    device.ChangePen(Pen(Color(ColorBlack), 1, 0));
    device.ChangeFillInBrush(Brush(Color(ColorBlack)));
}

void MedalSet::DrawInWindow(OutputDevice& device) const {
    const Size size = device.GetOutputSizePixel();
    Draw(device, CRectangle(0, 0, size.Width(), size.Height()));
}

void DrawMedalRow(std::uint16_t medals, OutputDevice& device) {
    MedalSet(medals).DrawInWindow(device);
}
