/*
 * Compares the text BuildDiagramText makes from a 64-byte chess board with expected strings, for
 * one fixed position and varying font kind, frame flags and viewing side. The text tests build a
 * settings object, convert the result to a std::string and check it whole or in slices at counted
 * offsets. Those offsets hold only while the separator is one byte and each row keeps its length.
 */
#include "app/core/texts/diagramtext.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The initial position in square order file x 8 + rank.
std::array<std::uint8_t, 64> InitialBoard() {
    std::array<std::uint8_t, 64> board{};
    // Codes 1 to 6 are king, queen, knight, bishop, rook and pawn, and adding 8 makes the piece
    // black: the black king on e8 has file 4 and rank 7, so board[39] holds 1 + 8 = 9.
    const std::uint8_t backRank[8] = {5, 3, 4, 2, 1, 4, 3, 5};
    for (int file = 0; file < 8; ++file) {
        board[file * 8 + 0] = backRank[file];
        board[file * 8 + 1] = 6;
        board[file * 8 + 6] = 6 + 8;
        board[file * 8 + 7] = backRank[file] + 8;
    }
    return board;
}

DiagramTextSettings UnframedSettings(int kind, std::int32_t flags) {
    DiagramTextSettings settings;
    settings.fontKind = kind;
    settings.frameFlags = flags;
    // One byte keeps the offsets in the tests easy to count; the default separator, \line with a
    // space, takes six.
    settings.lineSeparator = "/";
    settings.endText = "";
    return settings;
}

std::string DiagramString(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

TEST(DiagramTextTest, DefaultsOfTheTextExportSettings) {
    const DiagramTextSettings settings;
    EXPECT_EQ(settings.fontKind, 0);
    // 431 is 0x1AF: the frame bit 0x20, the coordinate bits 0x0F, the brace escaping bit 0x100 and
    // 0x80.
    EXPECT_EQ(settings.frameFlags, 431);
    EXPECT_STREQ(settings.startText, "");
    EXPECT_STREQ(settings.lineSeparator, "\\line ");
    EXPECT_STREQ(settings.endText, "\\line ");
}

TEST(DiagramTextTest, InitialPositionWithoutFrame) {
    const auto board = InitialBoard();
    struct Case {
        int kind;
        bool flipped;
        const char* text;
    };
    // Rows run from rank 8 down and from file a to h; flipped reverses both, so the text starts at
    // h1. A letter depends on the square's colour too: in kind 2 the black knight is s on dark b8
    // and n on light g8.
    const Case cases[] = {
        {2, false, "rslwkvnt/zpzpzpzp/-+-+-+-+/+-+-+-+-/-+-+-+-+/+-+-+-+-/PZPZPZPZ/TNVQMLSR"},
        {2, true, "RSLMQVNT/ZPZPZPZP/-+-+-+-+/+-+-+-+-/-+-+-+-+/+-+-+-+-/pzpzpzpz/tnvkwlsr"},
        // Kinds 0 and 1 write a dark square's mark before its piece; kind 1 leaves an empty
        // light square blank.
        {0, false,
         "rsnlwqkvlntr/zppzppzppzpp/-+-+-+-+/+-+-+-+-/-+-+-+-+/+-+-+-+-/PzPPzPPzPPzP/"
         "tRNvLQmKLsNR"},
        {1, false,
         "rsnlwqkvlntr/zppzppzppzpp/ + + + +/+ + + + / + + + +/+ + + + /PzPPzPPzPPzP/"
         "tRNvLQmKLsNR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            DiagramString(BuildDiagramText(board.data(), UnframedSettings(c.kind, 0), c.flipped)),
            c.text)
            << c.kind << " " << c.flipped;
}

TEST(DiagramTextTest, KindZeroMarksDarkSquaresAndFramesWithDefaultBorders) {
    const auto board = InitialBoard();
    const std::string text =
        DiagramString(BuildDiagramText(board.data(), UnframedSettings(0, 0x20), false));
    EXPECT_EQ(text.substr(0, 12), "XIIIIIIIIY/9");
    // After the left border 9 at index 11, the eight squares take twelve bytes, since the four
    // dark ones add a mark each, and the right border 0 closes the row.
    EXPECT_EQ(text.substr(12, 13), "rsnlwqkvlntr0");
    EXPECT_EQ(text.substr(text.size() - 11), "/xiiiiiiiiy");
}

TEST(DiagramTextTest, FrameCoordinatesFollowTheFlags) {
    const auto board = InitialBoard();
    const std::string text =
        DiagramString(BuildDiagramText(board.data(), UnframedSettings(0, 0x20 | 0x0F), true));
    EXPECT_EQ(text.substr(0, 11), "XHGFEDCBAY/");
    EXPECT_EQ(text[11], '1');
    EXPECT_EQ(text.substr(text.size() - 11), "/xhgfedcbay");
    // The right border of the last row counts up from 33 when flipped.
    EXPECT_EQ(text[text.size() - 12], static_cast<char>(33 + 7));

    const std::string kind3 =
        DiagramString(BuildDiagramText(board.data(), UnframedSettings(3, 0x20 | 0x05), false));
    EXPECT_EQ(kind3.substr(0, 11), "cuuuuuuuuC/");
    EXPECT_EQ(kind3[11], '(');
    // Ten bytes: the corner v, eight file marks and the corner V. The / among them is the third
    // file's mark, not a separator.
    EXPECT_EQ(kind3.substr(kind3.size() - 10), "v,./9EFJMV");

    // Kind 5 numbers its rows with the bytes 231 down to 224 and letters its bottom line with
    // 232 up to 239, both the other way round when flipped.
    struct Case {
        bool flipped;
        char firstRow, lastRow;
        const char* bottomLine;
    };
    const Case kind5Cases[] = {
        {false, '\xE7', '\xE0', "/\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF)"},
        {true, '\xE0', '\xE7', "/\xEF\xEE\xED\xEC\xEB\xEA\xE9\xE8)"},
    };
    for (const Case& c : kind5Cases) {
        const std::string kind5 = DiagramString(
            BuildDiagramText(board.data(), UnframedSettings(5, 0x20 | 0x05), c.flipped));
        EXPECT_EQ(kind5.substr(0, 11), "!\"\"\"\"\"\"\"\"#/") << c.flipped;
        EXPECT_EQ(kind5[11], c.firstRow) << c.flipped;
        // The / that starts this bottom line is its left corner. The separator is the byte before
        // it, at size - 11, so the last row's right border sits at size - 12.
        EXPECT_EQ(kind5.substr(kind5.size() - 10), c.bottomLine) << c.flipped;
        // The last row: its number, eight squares and the right border "%", then the separator.
        EXPECT_EQ(kind5[kind5.size() - 21], c.lastRow) << c.flipped;
        EXPECT_EQ(kind5.substr(kind5.size() - 12, 2), "%/") << c.flipped;
    }
}

TEST(DiagramTextTest, KindFourHasNoBorderEvenWithTheFrameBit) {
    const auto board = InitialBoard();
    EXPECT_EQ(DiagramString(BuildDiagramText(board.data(), UnframedSettings(4, 0x2F), false)),
              DiagramString(BuildDiagramText(board.data(), UnframedSettings(4, 0), false)));
}

TEST(DiagramTextTest, BracesAreEscapedForRtfInTheWholeText) {
    const auto board = InitialBoard();
    DiagramTextSettings settings = UnframedSettings(2, 0x100);
    settings.startText = "{";
    settings.endText = "}";
    const std::string text = DiagramString(BuildDiagramText(board.data(), settings, false));
    EXPECT_EQ(text.substr(0, 4), "\\'7B");
    EXPECT_EQ(text.substr(text.size() - 4), "\\'7D");
    // Kind 3 writes byte 123 for no square, but its left border "{" is escaped as well.
    const std::string kind3 =
        DiagramString(BuildDiagramText(board.data(), UnframedSettings(3, 0x120), false));
    EXPECT_EQ(kind3.find('{'), std::string::npos);
    EXPECT_NE(kind3.find("\\'7B"), std::string::npos);
}

} // namespace
