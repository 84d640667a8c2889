#include "app/printing/diagramchargrid.h"

#include "app/printing/printdiagram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Piece codes: 1-6 white king, queen, knight, bishop, rook, pawn; +8 black.
enum : std::uint8_t { K = 1, Q, N, B, R, P, k = 9, q, n, b, r, p };

using SquareTable = std::array<std::uint8_t, 64>;

constexpr int Square(char file, int rank) {
    return (file - 'a') * 8 + rank - 1;
}

// White Kc1 Ra1 Pe4 Bg2, Black Kf8 Qd8 Ra8 Nc6 Ph7: both kings, the rook a1 and the queen d8 on
// dark squares.
SquareTable Endgame() {
    SquareTable board{};
    board[Square('c', 1)] = K;
    board[Square('a', 1)] = R;
    board[Square('e', 4)] = P;
    board[Square('g', 2)] = B;
    board[Square('f', 8)] = k;
    board[Square('d', 8)] = q;
    board[Square('a', 8)] = r;
    board[Square('c', 6)] = n;
    board[Square('h', 7)] = p;
    return board;
}

SquareTable StartPosition() {
    SquareTable board{};
    const std::uint8_t back[8] = {R, N, B, Q, K, B, N, R};
    for (int file = 0; file < 8; ++file) {
        board[std::size_t(file * 8)] = back[file];
        board[std::size_t(file * 8 + 1)] = P;
        board[std::size_t(file * 8 + 6)] = p;
        board[std::size_t(file * 8 + 7)] = std::uint8_t(back[file] + 8);
    }
    return board;
}

std::string Grid(const SquareTable& board, std::uint32_t flags, int type) {
    const DiagramCharGrid grid(board, flags, type);
    std::string text;
    for (int row = 0; row < DiagramCharGrid::kRows; ++row) {
        text += grid.RowText(row).GetStr();
        text += "\n";
    }
    return text;
}

constexpr std::uint32_t kAllCoordinates = 0x000F;
constexpr std::uint32_t kDefault = kAllCoordinates | PrintDiagram::kSideToMoveMarker;

// Type 0 of the endgame, read from the tables by hand: dark empty squares "+", pieces on dark
// squares as overlay then piece ("m" then "K" for the white king on c1), the marker "[" after
// the bottom row for White to move.
TEST(DiagramCharGrid, StandardTypeByHand) {
    EXPECT_EQ(Grid(Endgame(), kDefault, 0), "XABCDEFGHY\n"
                                            "8r+-wq-mk-+(\n"
                                            "7+-+-+-+p'\n"
                                            "6-+n+-+-+&\n"
                                            "5+-+-+-+-%\n"
                                            "4-+-+P+-+$\n"
                                            "3+-+-+-+-#\n"
                                            "2-+-+-+L+\"\n"
                                            "1tR-mK-+-+-![\n"
                                            "xabcdefghy\n");
}

// Type 2 draws the overlay instead of the piece: "M" and "m" for the kings on dark squares.
// Seen from Black the files and ranks run backwards and White's marker moves to the top.
TEST(DiagramCharGrid, OverlayTypeFromBlackByHand) {
    EXPECT_EQ(Grid(Endgame(), kDefault | PrintDiagram::kFromBlack, 2), "XHGFEDCBAY\n"
                                                                       "1-+-+-M-T![\n"
                                                                       "2+L+-+-+-\"\n"
                                                                       "3-+-+-+-+#\n"
                                                                       "4+-+P+-+-$\n"
                                                                       "5-+-+-+-+%\n"
                                                                       "6+-+-+n+-&\n"
                                                                       "7p+-+-+-+'\n"
                                                                       "8+-m-w-+r(\n"
                                                                       "xhgfedcbay\n");
}

struct CellCase {
    const char* name;
    int type;
    std::uint32_t flags;
    int row;
    int column;
    char base;
    char overlay;
};

std::ostream& operator<<(std::ostream& out, const CellCase& c) {
    return out << c.name;
}

class GridCells : public ::testing::TestWithParam<CellCase> {};

// Single cells of the endgame (white king c1 = row 8, column 3; black king f8 = row 1, column
// 6) and its borders.
TEST_P(GridCells, Endgame) {
    const CellCase& c = GetParam();
    const DiagramCharGrid grid(Endgame(), c.flags, c.type);
    EXPECT_EQ(grid.Base(c.row, c.column), c.base);
    EXPECT_EQ(grid.Overlay(c.row, c.column), c.overlay);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, GridCells,
    ::testing::Values(CellCase{"Type0WhiteKingDark", 0, kDefault, 8, 3, 'K', 'm'},
                      CellCase{"Type0BlackKingDark", 0, kDefault, 1, 6, 'k', 'm'},
                      CellCase{"Type2WhiteKingDark", 2, kDefault, 8, 3, 'K', 'M'},
                      CellCase{"Type2BlackKingDark", 2, kDefault, 1, 6, 'k', 'm'},
                      CellCase{"Type1DarkEmpty", 1, kDefault, 8, 5, '+', '\0'},
                      CellCase{"Type1LightEmpty", 1, kDefault, 8, 4, ' ', '\0'},
                      CellCase{"Type4WhiteKingDark", 4, kDefault, 8, 3, '"', '$'},
                      CellCase{"Type3WhiteKingDark", 3, kDefault, 8, 3, 'K', 'I'},
                      CellCase{"Type5WhiteKingDark", 5, kDefault, 8, 3, 'k', 'K'},
                      CellCase{"PlainTopCorner", 0, 0, 0, 0, 'X', '\0'},
                      CellCase{"PlainTopEdge", 0, 0, 0, 4, 'I', '\0'},
                      CellCase{"PlainLeftEdge", 0, 0, 4, 0, '9', '\0'},
                      CellCase{"PlainRightEdge", 0, 0, 4, 9, '0', '\0'},
                      CellCase{"Type3NoLettersAbove", 3, kAllCoordinates, 0, 4, 'u', '\0'},
                      CellCase{"Type3NoDigitsRight", 3, kAllCoordinates, 4, 9, '}', '\0'},
                      CellCase{"OnlyBottomCoordinates", 0, PrintDiagram::kCoordinatesBottom, 9, 1,
                               'a', '\0'},
                      CellCase{"OnlyBottomCoordinatesLeftPlain", 0,
                               PrintDiagram::kCoordinatesBottom, 1, 0, '9', '\0'},
                      CellCase{"OutsideTheGrid", 0, kDefault, 10, 0, '\0', '\0'}),
    [](const auto& info) { return std::string(info.param.name); });

struct MarkerCase {
    const char* name;
    int type;
    std::uint32_t flags;
    int row;
    char marker;
};

std::ostream& operator<<(std::ostream& out, const MarkerCase& c) {
    return out << c.name;
}

class GridMarker : public ::testing::TestWithParam<MarkerCase> {};

// The marker stands beside the row of the side to move; type 3 uses "a" and "e", type 5 none.
TEST_P(GridMarker, RowAndCharacter) {
    const MarkerCase& c = GetParam();
    const DiagramCharGrid grid(StartPosition(), c.flags, c.type);
    for (int row = 0; row < DiagramCharGrid::kRows; ++row)
        EXPECT_EQ(grid.Marker(row), row == c.row ? c.marker : '\0') << "row " << row;
}

constexpr std::uint32_t kMarker = PrintDiagram::kSideToMoveMarker;
constexpr std::uint32_t kBlack = PrintDiagram::kBlackToMove;
constexpr std::uint32_t kFlipped = PrintDiagram::kFromBlack;

INSTANTIATE_TEST_SUITE_P(
    Markers, GridMarker,
    ::testing::Values(MarkerCase{"WhiteBottom", 0, kMarker, 8, '['},
                      MarkerCase{"BlackTop", 0, kMarker | kBlack, 1, '{'},
                      MarkerCase{"BlackFromBlackBottom", 0, kMarker | kBlack | kFlipped, 8, '{'},
                      MarkerCase{"WhiteFromBlackTop", 0, kMarker | kFlipped, 1, '['},
                      MarkerCase{"Type3White", 3, kMarker, 8, 'a'},
                      MarkerCase{"Type3Black", 3, kMarker | kBlack, 1, 'e'},
                      MarkerCase{"Type5None", 5, kMarker | kBlack, -1, '\0'},
                      MarkerCase{"NoMarkerBit", 0, kBlack, -1, '\0'}),
    [](const auto& info) { return std::string(info.param.name); });

// Every font type, from White and from Black, for both positions: byte for byte the grids of
// the reference file.
TEST(DiagramCharGrid, AllTypesMatchTheReference) {
    std::ifstream in(std::filesystem::path(ARDENIX_TEST_DATA) / "diagram-grids.txt",
                     std::ios::binary);
    ASSERT_TRUE(in) << "diagram-grids.txt";
    std::stringstream expected;
    expected << in.rdbuf();
    std::string actual;
    for (int type = 0; type < DiagramCharGrid::kFontTypes; ++type)
        for (std::uint32_t flip : {0u, kFlipped}) {
            actual += "type " + std::to_string(type) + " flip " + std::to_string(flip) + "\n";
            actual += Grid(Endgame(), kDefault | flip, type);
            actual += Grid(StartPosition(), kDefault | flip | kBlack, type);
        }
    EXPECT_EQ(actual, expected.str());
}

// A stored font type reads as itself from 0 to 5 and as 0 from one past either end.
TEST(DiagramCharGrid, StoredFontTypeLimits) {
    for (const auto& [stored, used] :
         std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {1, 1}, {5, 5}, {6, 0}}) {
        EXPECT_EQ(DiagramCharGrid::ReadFontType(stored), used) << stored;
        EXPECT_EQ(DiagramCharGrid(Endgame(), kDefault, stored).FontType(), used) << stored;
    }
}

// The grid's corners hold the border's characters; one past any edge holds nothing.
TEST(DiagramCharGrid, NothingOutsideTheGrid) {
    const DiagramCharGrid grid(Endgame(), kDefault, 0);
    const int last = DiagramCharGrid::kRows - 1;
    const int right = DiagramCharGrid::kColumns - 1;
    for (const auto& [row, column] :
         std::vector<std::pair<int, int>>{{0, 0}, {0, right}, {last, 0}, {last, right}})
        EXPECT_NE(grid.Base(row, column), '\0') << row << ", " << column;
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{
             {-1, 0}, {0, -1}, {last + 1, 0}, {0, right + 1}, {last + 1, right + 1}}) {
        EXPECT_EQ(grid.Base(row, column), '\0') << row << ", " << column;
        EXPECT_EQ(grid.Overlay(row, column), '\0') << row << ", " << column;
    }
    // Below the last row, also where markers stand beside the rows.
    const DiagramCharGrid marked(Endgame(), kDefault | kMarker | kBlack, 0);
    ASSERT_EQ(marked.Marker(1), '{');
    for (int column = 0; column <= right; ++column)
        EXPECT_EQ(marked.Overlay(last + 1, column), '\0') << column;
}

// Unknown types read as type 0; unknown flag bits change nothing.
TEST(DiagramCharGrid, UnknownTypeAndBits) {
    EXPECT_EQ(DiagramCharGrid(Endgame(), kDefault, 99).FontType(), 0);
    EXPECT_EQ(Grid(Endgame(), kDefault, 99), Grid(Endgame(), kDefault, 0));
    EXPECT_EQ(Grid(Endgame(), kDefault, -7), Grid(Endgame(), kDefault, 0));
    EXPECT_EQ(Grid(Endgame(), kDefault | 0xBFF80000u, 2), Grid(Endgame(), kDefault, 2));
    SquareTable garbage{};
    garbage.fill(0xFF);
    // Ten characters and an overlay on each of the row's four dark squares; the marker of
    // Black to move seen from Black stands at the bottom.
    EXPECT_EQ(DiagramCharGrid(garbage, 0xFFFFFFFFu, 4).RowText(1).Len(), 10u + 4u);
}

} // namespace
