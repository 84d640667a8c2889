// The font diagram from the text-export settings: the prefix and line-end texts around the
// eight lines, the settings' frame bits and brace escaping, and the flipped board.
#include "app/textexport/diagramfonttext.h"
#include "app/textexport/tests/writertesthelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using writertest::Count;

TEST(DiagramFontTextTest, LinesEndWithTheSettingsTexts) {
    const std::uint8_t board[64] = {};
    TextWriterOptions settings;
    settings.rtfStatus = 0; // no frame, no coordinates
    settings.diagramPrefix = "<DIV>";
    settings.diagramLineEnd = "<BR>";
    settings.diagramEnd = "</DIV>";
    const std::string text = DiagramFontText(board, settings, false);
    EXPECT_EQ(text.rfind("<DIV>", 0), 0u) << text;
    EXPECT_EQ(Count(text, "<BR>"), 7) << text;
    EXPECT_EQ(text.size() - text.rfind("</DIV>"), 6u) << text;
    // Without a frame each line holds the eight squares only.
    EXPECT_EQ(text.size(), 5 + 8 * 8 + 7 * 4 + 6u) << text;
}

TEST(DiagramFontTextTest, FramesAndFlipsAsTheSettingsAsk) {
    std::uint8_t board[64] = {};
    board[0] = 1;      // a white king on a1
    board[63] = 1 + 8; // a black king on h8
    TextWriterOptions plain;
    plain.rtfStatus = 0;
    TextWriterOptions framed;
    framed.rtfStatus = 0x20 | 0x01 | 0x08;
    EXPECT_GT(DiagramFontText(board, framed, false).size(),
              DiagramFontText(board, plain, false).size());
    EXPECT_NE(DiagramFontText(board, plain, false), DiagramFontText(board, plain, true));
    // Rotating the board by half a turn swaps the two kings, which stand on dark squares.
    std::uint8_t swapped[64] = {};
    swapped[0] = 1 + 8;
    swapped[63] = 1;
    EXPECT_EQ(DiagramFontText(board, plain, true), DiagramFontText(swapped, plain, false));
}

} // namespace
