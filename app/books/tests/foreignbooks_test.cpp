/*
 * Tests the import of books in other formats into a PositionTree. The tests assemble the bytes of
 * a foreign book by hand, with Record for the formats OldBookImporter reads and HbkWord for the
 * square-coded books of LineBookImporter, import them, and look up the positions that should have
 * arrived. The lookups return the moves with their marks and weights, and the flags stored with
 * the position a move reaches. The target book is opened at the first call of Tree(), so a test
 * can prepare or damage its files beforehand.
 */
#include "app/books/linebookimporter.h"
#include "app/books/oldbookimporter.h"
#include "app/books/positiontree.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using booktest::After;
using booktest::Sq;

// The stored form of a square in the formats whose squares are the halves swapped.
std::uint8_t Coded(const char* square, int xorValue = 0) {
    const int s = Sq(square) ^ xorValue;
    return static_cast<std::uint8_t>(((s & 7) << 3) | ((s >> 3) & 7));
}

// A record: departure, target, branch and end bits, assessment index.
void Record(std::vector<std::uint8_t>& out, const char* move, std::uint8_t flags, int eval = 3,
            int xorValue = 0) {
    out.push_back(static_cast<std::uint8_t>(Coded(move, xorValue) | flags));
    out.push_back(static_cast<std::uint8_t>(Coded(move + 2, xorValue) | (eval << 6)));
}

class ForeignBookTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return folder_.File(name); }
    // Opens the target book when it is first needed and returns the same one afterwards. After
    // tree_.reset() the next call opens it anew from whatever files are there.
    PositionTree& Tree() {
        if (!tree_)
            tree_ = std::make_unique<PositionTree>(SString(Path("target.rtg").c_str()));
        return *tree_;
    }
    int MoveCount(const ChessPosition& position) {
        BookMoveList moves;
        Tree().Lookup(position, nullptr, nullptr, nullptr, &moves);
        return moves.count;
    }
    booktest::ScratchFolder folder_;
    std::unique_ptr<PositionTree> tree_;
};

TEST(OldBookFormatTest, ExtensionsChooseTheFormat) {
    EXPECT_EQ(OldBookImporter::FormatOf("qbk"), 1);
    // There is no answer for "unknown format", so a file of some other kind is read as records and
    // not refused by its name.
    EXPECT_EQ(OldBookImporter::FormatOf("xyz"), 1) << "unknown books are read as the older format";
    EXPECT_EQ(OldBookImporter::FormatOf("bok"), 2);
    EXPECT_EQ(OldBookImporter::FormatOf("cgs"), 2);
    EXPECT_EQ(OldBookImporter::FormatOf("mvs"), 3);
    EXPECT_EQ(OldBookImporter::FormatOf("obk"), 4);
}

TEST_F(ForeignBookTest, BranchesBecomeVariationsAndEqualSquaresEndTheBook) {
    // 1.e4 e5 (end), then 1.d4 (end) as the alternative to 1.e4; then a record of equal squares.
    std::vector<std::uint8_t> bytes;
    Record(bytes, "e2e4", 64);
    Record(bytes, "e7e5", 64 | 128, 1); // "!?" in the older format
    Record(bytes, "d2d4", 64 | 128);
    // Departure and target are both 0, the same square, which no move can have. The reader takes
    // that as the end of the book, so the record of c2c4 behind it must leave no trace.
    bytes.push_back(0);
    bytes.push_back(0);
    Record(bytes, "c2c4", 64);
    booktest::WriteBytes(Path("book.xyz"), bytes);
    ASSERT_EQ(OldBookImporter().Import(SString(Path("book.xyz").c_str()), Tree()),
              OldBookImporter::kOk);
    EXPECT_EQ(MoveCount(*booktest::StartPosition()), 2);
    BookMoveList moves;
    ASSERT_TRUE(Tree().Lookup(*After({"e2e4"}), nullptr, nullptr, nullptr, &moves));
    ASSERT_EQ(moves.count, 1);
    // The assessment index 1 of the record arrives as the move symbol 5.
    EXPECT_EQ(moves.moveSymbols[0], 5);
    EXPECT_FALSE(Tree().Lookup(*After({"c2c4"}))) << "reading ended at the equal squares";
}

// One format with its optional header. squareXor is applied to the squares before their halves are
// swapped, and plain holds the flag bits that the format's records carry in these tests: 64 for
// "obk", 0 for "bok" and "mvs".
struct SignatureCase {
    const char* name;
    const char* extension;
    std::vector<std::uint8_t> header;
    int squareXor;
    std::uint8_t plain;
};

void PrintTo(const SignatureCase& c, std::ostream* out) {
    *out << c.name;
}

class SignatureTest : public ForeignBookTest,
                      public ::testing::WithParamInterface<SignatureCase> {};

// Each signature is skipped with its header; without one the records start at the first byte.
TEST_P(SignatureTest, SkipsItsHeader) {
    std::vector<std::uint8_t> bytes = GetParam().header;
    Record(bytes, "e2e4", GetParam().plain, 3, GetParam().squareXor);
    // The last record carries the end bit 128. Finding the position after both moves shows that
    // reading began at the right byte: a start one byte off would pair targets with departures.
    Record(bytes, "e7e5", GetParam().plain | 128, 3, GetParam().squareXor);
    const std::string path = Path((std::string("book.") + GetParam().extension).c_str());
    booktest::WriteBytes(path, bytes);
    ASSERT_EQ(OldBookImporter().Import(SString(path.c_str()), Tree()), OldBookImporter::kOk);
    EXPECT_TRUE(Tree().Lookup(*After({"e2e4", "e7e5"})));
}

// The cases with an empty header show that a signature is optional for "obk" and "mvs", and that
// the first record is not swallowed when there is none.
INSTANTIATE_TEST_SUITE_P(
    Formats, SignatureTest,
    ::testing::Values(
        SignatureCase{"ObkBoo", "obk", {'B', 'O', 'O', '!', 1, 2, 3, 4, 5, 6, 7, 8}, 0, 64},
        SignatureCase{"ObkUgws", "obk", {'U', 'G', 'W', 'S', 9, 9, 9, 9}, 0, 64},
        SignatureCase{"ObkWithoutSignature", "obk", {}, 0, 64},
        SignatureCase{"Bok", "bok", {0xAA, 0x55}, 7, 0},
        SignatureCase{
            "Mvs", "mvs", {1, 2, 0xF6, 0xEC, 0x17, 0xAC, 0x66, 0x40, 0xF3, 0x33, 0x00}, 31, 0},
        SignatureCase{"MvsWithoutSignature", "mvs", {}, 31, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForeignBookTest, TheBooksFileNameBecomesTheWhitePlayer) {
    std::vector<std::uint8_t> bytes;
    Record(bytes, "e2e4", 64 | 128);
    booktest::WriteBytes(Path("old.qbk"), bytes);
    RZGame game;
    // ReadBook fills a game and needs no target book, so no tree is opened here.
    ASSERT_EQ(OldBookImporter().ReadBook(SString(Path("old.qbk").c_str()), game),
              OldBookImporter::kOk);
    // The name is taken with its extension but without the folder.
    EXPECT_STREQ(game.header.whitePlayer.GetLastName().GetStr(), "old.qbk");
}

// Packs the value and the two squares as rank and file, three bits each. The move e2e4 with value
// 6 gives 0x6000 + 0x200 + 0x100 + 0x18 + 4 = 0x631C. Values must stay within 0 to 7: the top bit
// of the first byte then remains clear and tells a move from a marker such as 0x80.
std::uint16_t HbkWord(const char* move, int value) {
    const int from = Sq(move), to = Sq(move + 2);
    return static_cast<std::uint16_t>((value << 12) | ((from % 8) << 9) | ((from / 8) << 6) |
                                      ((to % 8) << 3) | (to / 8));
}

TEST_F(ForeignBookTest, LineBookEntersMovesWithMarksWeightsAndFlags) {
    std::vector<std::uint8_t> bytes;
    for (const auto& [move, value] : {std::pair{"e2e4", 6}, {"e7e5", 3}}) {
        const std::uint16_t word = HbkWord(move, value);
        // The high byte goes first, because it is the one the reader tells a marker by.
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        bytes.push_back(static_cast<std::uint8_t>(word));
    }
    // Without this marker d2d4 would be read as a move after 1.e4 e5 and not as a second first
    // move.
    bytes.push_back(0x80); // back to ply 0
    const std::uint16_t d4 = HbkWord("d2d4", 0);
    bytes.push_back(static_cast<std::uint8_t>(d4 >> 8));
    bytes.push_back(static_cast<std::uint8_t>(d4));
    booktest::WriteBytes(Path("lines.hbk"), bytes);
    ASSERT_TRUE(LineBookImporter(LineBookImporter::kModeHbk)
                    .Import(SString(Path("lines.hbk").c_str()), Tree()));
    BookMoveList moves;
    ASSERT_TRUE(Tree().Lookup(*booktest::StartPosition(), nullptr, nullptr, nullptr, &moves));
    ASSERT_EQ(moves.count, 2);
    EXPECT_EQ(moves.moveSymbols[0], 1) << "6 is !";
    // The weight is the move's value itself, except that 0 is raised to 1, as the move d2d4 shows
    // below.
    EXPECT_EQ(moves.secondSymbols[0], 6);
    EXPECT_EQ(moves.moveSymbols[1], 2) << "0 is ?";
    EXPECT_EQ(moves.secondSymbols[1], 1);
    QuarnItem learn;
    ASSERT_TRUE(Tree().Lookup(*After({"e2e4"}), nullptr, &learn));
    // The flags belong to the position a move leads to, not to the move: 0x80 marks a main line
    // and 0x40 a side line.
    EXPECT_EQ(learn.userFlags, 0x80);
    ASSERT_TRUE(Tree().Lookup(*After({"d2d4"}), nullptr, &learn));
    EXPECT_EQ(learn.userFlags, 0x40);
    EXPECT_TRUE(Tree().Lookup(*After({"e2e4", "e7e5"})));
}

// Both pawn steps from one square are told apart by their target square.
TEST_F(ForeignBookTest, LineBookTellsMovesFromOneSquareApart) {
    std::vector<std::uint8_t> bytes;
    for (const char* move : {"a2a4", "a2a3"}) {
        const std::uint16_t word = HbkWord(move, 6);
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        bytes.push_back(static_cast<std::uint8_t>(word));
        // Back to the start position, so that the second step of the pawn is an alternative to the
        // first.
        bytes.push_back(0x80);
    }
    ASSERT_TRUE(LineBookImporter(LineBookImporter::kModeHbk).ImportBytes(bytes, Tree()));
    EXPECT_EQ(MoveCount(*booktest::StartPosition()), 2);
    EXPECT_TRUE(Tree().Lookup(*After({"a2a4"})));
    EXPECT_TRUE(Tree().Lookup(*After({"a2a3"})));
}

// In the square-coded line book a move's value 0 to 7 gives its mark and weight, and values 2
// to 7 make the position it reaches a main-line one, the others a side-line one.
TEST_F(ForeignBookTest, LineBookSquareCodedValuesGiveMarksWeightsAndFlags) {
    struct Value {
        const char* move;
        int value;
        std::uint8_t mark;
        std::uint8_t weight;
        std::uint8_t flag;
    };
    // Columns are move, value, mark, weight and flag. The moves are distinct so that the start
    // position collects one entry per value, and the flag changes between the values 1 and 2.
    const Value values[] = {{"a2a3", 0, 2, 1, 0x40}, {"b2b3", 1, 6, 1, 0x40},
                            {"c2c3", 2, 5, 2, 0x80}, {"d2d3", 3, 0, 3, 0x80},
                            {"e2e3", 6, 1, 6, 0x80}, {"f2f3", 7, 3, 7, 0x80}};
    std::vector<std::uint8_t> bytes;
    for (const Value& v : values) {
        const std::uint16_t word = HbkWord(v.move, v.value);
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        bytes.push_back(static_cast<std::uint8_t>(word));
        bytes.push_back(0x80);
    }
    ASSERT_TRUE(LineBookImporter(LineBookImporter::kModeHbk).ImportBytes(bytes, Tree()));
    BookMoveList moves;
    ASSERT_TRUE(Tree().Lookup(*booktest::StartPosition(), nullptr, nullptr, nullptr, &moves));
    ASSERT_EQ(moves.count, static_cast<int>(std::size(values)));
    for (int i = 0; i < moves.count; ++i) {
        const Value& v = values[i];
        // Relies on the book listing the moves in the order in which they were imported; the
        // target square confirms that entry and row belong together.
        EXPECT_EQ(moves.moves[i].to, Sq(v.move + 2)) << v.move;
        EXPECT_EQ(moves.moveSymbols[i], v.mark) << v.move;
        EXPECT_EQ(moves.secondSymbols[i], v.weight) << v.move;
        QuarnItem learn;
        ASSERT_TRUE(Tree().Lookup(*After({v.move}), nullptr, &learn)) << v.move;
        EXPECT_EQ(learn.userFlags, v.flag) << v.move;
    }
}

// A position two lines reach keeps a main-line flag, and a side-line flag gives way to a
// main-line one, in either order.
TEST_F(ForeignBookTest, LineBookMainLineFlagWinsInEitherOrder) {
    struct Case {
        const char* name;
        int firstValue;
        int secondValue;
    };
    for (const Case& c : {Case{"side then main", 0, 6}, Case{"main then side", 6, 0}}) {
        // The book has to be closed and its files deleted so that the second order starts empty;
        // otherwise the flag left by the first would decide the outcome.
        tree_.reset();
        std::filesystem::remove(Path("target.rtg"));
        std::filesystem::remove(Path("target.rto"));
        std::filesystem::remove(Path("target.rtb"));
        std::vector<std::uint8_t> bytes;
        // The same move is written twice, each time from the start, so both values compete for the
        // flag of one position.
        for (const int value : {c.firstValue, c.secondValue}) {
            const std::uint16_t word = HbkWord("e2e4", value);
            bytes.push_back(static_cast<std::uint8_t>(word >> 8));
            bytes.push_back(static_cast<std::uint8_t>(word));
            bytes.push_back(0x80);
        }
        ASSERT_TRUE(LineBookImporter(LineBookImporter::kModeHbk).ImportBytes(bytes, Tree()));
        QuarnItem learn;
        ASSERT_TRUE(Tree().Lookup(*After({"e2e4"}), nullptr, &learn)) << c.name;
        EXPECT_EQ(learn.userFlags, 0x80) << c.name;
    }
}

TEST_F(ForeignBookTest, ALineBookIsNotImportedIntoADamagedBook) {
    // Must come before the first call of Tree(), which would otherwise create a sound book under
    // this name.
    booktest::WriteBytes(Path("target.rtg"), std::vector<std::uint8_t>(100, 0x5A));
    ASSERT_NE(Tree().GetOpenError(), 0);
    const std::uint16_t word = HbkWord("e2e4", 6);
    const std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(word >> 8),
                                             static_cast<std::uint8_t>(word), 0x80};
    EXPECT_FALSE(LineBookImporter(LineBookImporter::kModeHbk).ImportBytes(bytes, Tree()));
    // The numbered format is refused in the same way: move 1 with value 5, then the return to the
    // start.
    EXPECT_FALSE(LineBookImporter(LineBookImporter::kModeHbb).ImportBytes({1, 5, 0x80}, Tree()));
}

TEST_F(ForeignBookTest, AMissingLineBookIsRefused) {
    EXPECT_FALSE(LineBookImporter(LineBookImporter::kModeHbk)
                     .Import(SString(Path("missing.hbk").c_str()), Tree()));
    // A refused import leaves the target empty, without even the start position.
    EXPECT_EQ(Tree().GetPositionCount(), 0u);
}

// In the numbered-move line book a move's value gives its mark, its weight and the flag of
// the position it reaches: 0 is "?", 1 "!?", from 2 on the weight is (value + 1) / 3 with the
// remainder's mark, up to 22; above 22 the move has neither, and its position no flag.
TEST_F(ForeignBookTest, LineBookModeOneValuesGiveMarksWeightsAndFlags) {
    struct Value {
        std::uint8_t value;
        std::uint8_t mark;
        std::uint8_t weight;
        std::uint8_t flag;
    };
    // The value 3 gives (3 + 1) / 3 = 1 with remainder 1 and mark 1; 4 gives 1 with remainder 2
    // and mark 3; 22 gives 23 / 3 = 7, again with remainder 2. The values 22 and 23 stand on both
    // sides of the limit.
    const Value values[] = {{0, 2, 1, 0x40}, {1, 5, 1, 0x80},  {2, 0, 1, 0x80}, {3, 1, 1, 0x80},
                            {4, 3, 1, 0x80}, {22, 3, 7, 0x80}, {23, 0, 0, 0}};
    std::vector<std::uint8_t> bytes;
    // Moves are named by their number in the position's move list, counted from 1. A new number
    // per row gives seven different first moves, so no entry overwrites another.
    std::uint8_t number = 1;
    for (const Value& v : values) {
        bytes.push_back(number++);
        bytes.push_back(v.value);
        bytes.push_back(0x80);
    }
    ASSERT_TRUE(LineBookImporter(LineBookImporter::kModeHbb).ImportBytes(bytes, Tree()));
    BookMoveList moves;
    auto start = booktest::StartPosition();
    ASSERT_TRUE(Tree().Lookup(*start, nullptr, nullptr, nullptr, &moves));
    ASSERT_EQ(moves.count, static_cast<int>(std::size(values)));
    for (int i = 0; i < moves.count; ++i) {
        const Value& v = values[i];
        EXPECT_EQ(moves.moveSymbols[i], v.mark) << "value " << int(v.value);
        EXPECT_EQ(moves.secondSymbols[i], v.weight) << "value " << int(v.value);
        // The move is made on a copy, because start has to stay the start position for the next
        // row. The copy belongs to the caller, hence the unique_ptr.
        std::unique_ptr<ChessPosition> child(start->CloneChess());
        child->MakeMove(moves.moves[i].from, moves.moves[i].to, moves.moves[i].promotion);
        QuarnItem learn;
        ASSERT_TRUE(Tree().Lookup(*child, nullptr, &learn)) << "value " << int(v.value);
        EXPECT_EQ(learn.userFlags, v.flag) << "value " << int(v.value);
    }
}

TEST_F(ForeignBookTest, LineBookModeOneStopsAtAMoveNumberPastTheList) {
    // Three pairs of move number and value. After the first move Black has 20 moves, so the number
    // 100 names none. Reading ends there, and the third pair, which would be a legal move, is not
    // entered.
    const std::vector<std::uint8_t> bytes = {1, 10, 100, 10, 1, 10};
    // Stopping early still counts as success, so the return value does not tell whether the whole
    // book was read.
    ASSERT_TRUE(LineBookImporter(LineBookImporter::kModeHbb).ImportBytes(bytes, Tree()));
    EXPECT_EQ(Tree().GetBookFlags() & 4, 4u);
    EXPECT_EQ(MoveCount(*booktest::StartPosition()), 1);
    EXPECT_EQ(Tree().GetPositionCount(), 2u) << "the start and the position after the first move";
}

} // namespace
