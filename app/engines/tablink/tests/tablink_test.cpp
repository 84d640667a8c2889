/*
 * Loads real tables through the TB exports and checks what probing, endgame bytes, names and
 * damage reports answer. Boards are built from square names by BoardOf and handed to TBProbeCB,
 * whose low 16 bits are read back as a signed move count. The library keeps one state for the
 * whole process: TBSetPath chooses the folder, TBInit reads it and TBExit drops it, so that order
 * matters and a test that loads also unloads, itself or through its fixture. The damage tests
 * rewrite a table file, and so work on a private copy of the folder.
 */
#include "app/engines/tablink/tablink.h"

#include "app/engines/tablink/tablecheck.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A board of the program's form from pieces given as (code, square name).
struct Placed {
    std::uint8_t code;
    // File letter, then rank digit. BoardOf does not check them, so anything outside a1 to h8
    // would index wrongly.
    const char* square;
};

// Squares not listed stay 0, which is empty. The index is file * 8 + rank: e1 gives 4 * 8 + 0 = 32
// and h8 gives 7 * 8 + 7 = 63. If a square is listed twice, the later piece stays.
std::array<std::uint8_t, 64> BoardOf(std::initializer_list<Placed> pieces) {
    std::array<std::uint8_t, 64> board{};
    for (const Placed& piece : pieces)
        board[static_cast<std::size_t>((piece.square[0] - 'a') * 8 + (piece.square[1] - '1'))] =
            piece.code;
    return board;
}

// Upper case is White; k is the black king, 1 + 8 = 9. Black has no other man on these boards, so
// no further black code is needed.
constexpr std::uint8_t K = 1, Q = 2, N = 3, R = 5, P = 6, k = 9;

struct ProbeCase {
    const char* name;
    std::array<std::uint8_t, 64> board;
    int side;
    std::int32_t value;
};

class TablinkProbe : public ::testing::TestWithParam<ProbeCase> {
protected:
    // Runs once for the whole suite, since the cases only read the tables. The path has to be set
    // before TBInit, which is the call that reads the folder.
    static void SetUpTestSuite() {
        TBSetPath((std::string(ARDENIX_TEST_DATA) + "/gtb").c_str());
        TBInit();
    }
    // Tables left loaded would reach later tests of the same process, among them the one that
    // expects no answer before TBInit.
    static void TearDownTestSuite() { TBExit(); }
};

TEST_P(TablinkProbe, ValueForTheSideToMove) {
    // Left unwritten, this would read as -1 and not as 0, so the draw case passes only when the
    // probe stores its value.
    std::uint32_t result = 0xFFFFFFFFu;
    ASSERT_NE(TBProbeCB(GetParam().board.data(), GetParam().side, 0, &result), 0);
    // The cast brings the sign back: the low word 0xFFF3 becomes -13, where the masked word alone
    // would compare as 65523.
    EXPECT_EQ(static_cast<std::int16_t>(result & 0xFFFF), GetParam().value);
}

// Plies turn into values by the header's scale: 27 plies to mate are 2 * 14 - 1, hence 14; 24
// plies to being mated are 2 * 12, hence -(12 + 1) = -13; mated at once is n = 0, hence -1.
INSTANTIATE_TEST_SUITE_P(
    Endgames, TablinkProbe,
    ::testing::Values(
        // Fifteen plies: mate on White's eighth move.
        ProbeCase{"QueenMatesInFifteenPlies", BoardOf({{K, "e1"}, {Q, "d1"}, {k, "e8"}}), 0, 8},
        ProbeCase{"RookMatesInTwentySevenPlies", BoardOf({{K, "e1"}, {R, "a1"}, {k, "e5"}}), 0, 14},
        // Twenty-four plies: mated in twelve moves.
        ProbeCase{"PawnEndingBlackIsMatedInTwentyFourPlies",
                  BoardOf({{K, "e6"}, {P, "e5"}, {k, "e8"}}), 1, -13},
        ProbeCase{"KnightDraws", BoardOf({{K, "e1"}, {N, "d1"}, {k, "e8"}}), 0, 0},
        ProbeCase{"MatedNow", BoardOf({{K, "f6"}, {Q, "g7"}, {k, "h8"}}), 1, -1},
        ProbeCase{"MateInOne", BoardOf({{K, "f6"}, {Q, "a7"}, {k, "h8"}}), 0, 1}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

// The first three checks need a process in which no tables are loaded, so they stand before TBInit
// and rely on earlier tests having called TBExit.
TEST(Tablink, NothingBeforeInitAndNoFourPieceTables) {
    std::uint32_t result = 0;
    const auto board = BoardOf({{K, "e1"}, {Q, "d1"}, {k, "e8"}});
    EXPECT_EQ(TBProbeCB(board.data(), 0, 0, &result), 0);
    EXPECT_EQ(TBMaxPiece(), 0);
    EXPECT_EQ(TBMemMB(), 0);
    TBSetPath((std::string(ARDENIX_TEST_DATA) + "/gtb").c_str());
    TBInit();
    EXPECT_EQ(TBMaxPiece(), 3);
    EXPECT_GT(TBMemMB(), 0);
    // Four men, while the largest loaded table has three: the probe must answer not found instead
    // of a value.
    const auto fourPieces = BoardOf({{K, "e1"}, {Q, "d1"}, {R, "a1"}, {k, "e8"}});
    EXPECT_EQ(TBProbeCB(fourPieces.data(), 0, 0, &result), 0);
    // Seven men, more than any endgame the library names.
    const auto tooMany =
        BoardOf({{K, "a1"}, {P, "a2"}, {P, "b2"}, {P, "c2"}, {P, "d2"}, {P, "e2"}, {k, "h8"}});
    EXPECT_EQ(TBProbeCB(tooMany.data(), 0, 0, &result), 0);
    // Each endgame name has a king on both sides, so a board without one matches no table.
    const auto noBlackKing = BoardOf({{K, "e1"}, {Q, "d1"}});
    EXPECT_EQ(TBProbeCB(noBlackKing.data(), 0, 0, &result), 0);
    TBExit();
}

// TBInit is not called here: the bytes are expected from the folder path alone.
TEST(Tablink, EndgameBytesFollowTheNamedOrder) {
    TBSetPath((std::string(ARDENIX_TEST_DATA) + "/gtb").c_str());
    std::array<std::uint8_t, kTablinkEndgameBytes> bytes{};
    // A non-zero mark, so that a call that clears the whole buffer would show.
    bytes[0] = 1;
    TBHasEndgames(bytes.data(), kTablinkEndgameBytes);
    EXPECT_EQ(bytes[0], 1) << "the caller's byte";
    const std::array<const char*, 5> threePieces{"kqk", "krk", "kbk", "knk", "kpk"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(bytes[static_cast<std::size_t>(i)], 1) << i;
        EXPECT_STREQ(TBEndgameName(i), threePieces[static_cast<std::size_t>(i - 1)]);
    }
    // Bytes 6, 21 and 36 are the first of their groups, so a group of the wrong length before them
    // would shift these names.
    EXPECT_STREQ(TBEndgameName(6), "kqqk");
    EXPECT_STREQ(TBEndgameName(21), "kqkq");
    EXPECT_STREQ(TBEndgameName(36), "kqqkq");
    for (int i = 6; i <= 110; ++i)
        EXPECT_EQ(bytes[static_cast<std::size_t>(i)], 0) << TBEndgameName(i);
    // Byte 0 belongs to the caller and has no name, which is why the loops over the names start at
    // 1.
    EXPECT_EQ(TBEndgameName(0), nullptr);
    EXPECT_EQ(TBEndgameName(500), nullptr);
}

// The names cover every endgame of three to five men once: 5 of three, 15 with both pieces on
// one side and 15 with one each, 75 of two against one and 35 of three against none, 145 in all.
TEST(Tablink, TheEndgameNamesAreEveryEndgameOfUpToFiveMenOnce) {
    // The set folds equal names together, so a set as large as the count means that no name comes
    // twice.
    std::set<std::string> names;
    int count = 0;
    // Stops at the first null, so a gap in the numbering would show as a count that is too low.
    for (int i = 1; TBEndgameName(i) != nullptr; ++i, ++count)
        names.insert(TBEndgameName(i));
    EXPECT_EQ(count, 145);
    EXPECT_EQ(names.size(), 145u);
    EXPECT_STREQ(TBEndgameName(111), "kqqqk");
    EXPECT_STREQ(TBEndgameName(145), "kpppk");
    for (const char* name : {"kqqqk", "kqrnk", "krbpk", "knnpk", "kbbbk"})
        EXPECT_TRUE(names.count(name)) << name;
}

// A board with a man of no known kind, or of a code beyond the colour bit, is not probed.
TEST(Tablink, ABoardWithAnUnknownManIsNotProbed) {
    TBSetPath((std::string(ARDENIX_TEST_DATA) + "/gtb").c_str());
    TBInit();
    std::uint32_t result = 0;
    const auto sound = BoardOf({{K, "e1"}, {Q, "d1"}, {k, "e8"}});
    // The same board without the extra man is found, so the refusals below come from that man
    // alone.
    EXPECT_NE(TBProbeCB(sound.data(), 0, 0, &result), 0);
    // 7 lies past the pawn's 6, 15 is 7 with the black bit, and 18 is a queen's 2 with a bit above
    // the colour bit, which would pass for a queen if the high bits were just masked off.
    for (const std::uint8_t unknown : {std::uint8_t{7}, std::uint8_t{15}, std::uint8_t{16 + 2}}) {
        auto board = sound;
        board[63] = unknown; // h8, after the other men: Gaviota would read the list up to it
        EXPECT_EQ(TBProbeCB(board.data(), 0, 0, &result), 0) << int(unknown);
    }
    TBExit();
}

// Every endgame the library names has a numbering of its positions, the base of the check of
// its table file; the 3-piece ones match the tables shipped.
TEST(TableCheck, EveryNamedEndgameHasItsPositionCount) {
    for (int i = 1; TBEndgameName(i) != nullptr; ++i)
        EXPECT_GT(tablink::PositionsPerSide(TBEndgameName(i)), 0u) << TBEndgameName(i);
    // For one side to move: 462 * 64 = 29568 positions for knk and 24 * 64 * 64 = 98304 for kpk.
    EXPECT_EQ(tablink::PositionsPerSide("knk"), 462u * 64);
    EXPECT_EQ(tablink::PositionsPerSide("kpk"), 24u * 64 * 64);
    // 0 means "no such endgame": among these are names with too few men, a letter that is no
    // piece, six men, and a name that does not begin with a king.
    for (const char* notEndgame : {"", "k", "kk", "kqkqkq", "kxk", "kqqqkq", "qkk"})
        EXPECT_EQ(tablink::PositionsPerSide(notEndgame), 0u) << notEndgame;
}

// The shipped tables copied into a folder of their own, where a test may damage one.
class DamagedTable : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. A leftover folder is removed
    // first because a copy without options fails on files that already exist.
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("ardenix_gtb_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::copy(std::string(ARDENIX_TEST_DATA) + "/gtb", folder);
    }
    // Also called in the middle of a test, and after a TBExit of the test's own, so both steps
    // must bear being repeated. The tables are dropped before their files go.
    void TearDown() override {
        TBExit();
        std::filesystem::remove_all(folder);
    }
    // Changes the bytes of the knight table.
    void Damage(const std::function<void(std::vector<char>&)>& change) const {
        // The file is read whole, changed in memory and written back with truncation, so a change
        // may also shorten or empty it. The unnamed output stream closes at the end of its
        // statement, so the bytes are written out before the caller goes on to TBInit.
        const std::filesystem::path file = folder / "knk.gtb.cp4";
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        in.close();
        change(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder;
};

// Writes the lowest byte first: 548 is 0x224 and is stored as 24 02 00 00. The four bytes from
// `at` must lie inside the vector.
void SetWord(std::vector<char>& bytes, std::size_t at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(word >> (8 * i));
}

// A damaged table is named once, counted as missing and never probed; the sound tables beside
// it still answer.
TEST_F(DamagedTable, IsLeftOutOfProbingAndNamed) {
    const struct {
        const char* name;
        std::function<void(std::vector<char>&)> change;
    } cases[] = {
        {"IndexEndByteSetHigh", [](std::vector<char>& b) { b[33] = static_cast<char>(0xFF); }},
        {"CutInsideTheIndex", [](std::vector<char>& b) { b.resize(50); }},
        {"CutInsideTheLastBlock", [](std::vector<char>& b) { b.resize(b.size() - 10); }},
        {"BlockOffsetPastTheEnd", [](std::vector<char>& b) { SetWord(b, 44, 0x7FFFFFF0u); }},
        {"BlocksOutOfOrder", [](std::vector<char>& b) { SetWord(b, 48, 100); }},
        {"EmptyBlock", [](std::vector<char>& b) { SetWord(b, 48, 548); }},
        {"OtherBlockSize", [](std::vector<char>& b) { SetWord(b, 8, 65536); }},
        {"Empty", [](std::vector<char>& b) { b.clear(); }},
    };
    const auto knight = BoardOf({{K, "e1"}, {N, "d1"}, {k, "e8"}});
    const auto queen = BoardOf({{K, "e1"}, {Q, "d1"}, {k, "e8"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture object serves all cases, so the folder is rebuilt by hand; otherwise the
        // damage of one case would still be there in the next.
        TearDown();
        SetUp();
        Damage(c.change);
        TBSetPath(folder.c_str());
        TBInit();
        // The exact text also shows that the sound tables beside it are not reported.
        EXPECT_STREQ(TBDamagedTables(), "knk.gtb.cp4\n");
        std::uint32_t result = 0;
        EXPECT_EQ(TBProbeCB(knight.data(), 0, 0, &result), 0);
        ASSERT_NE(TBProbeCB(queen.data(), 0, 0, &result), 0);
        EXPECT_EQ(static_cast<std::int16_t>(result & 0xFFFF), 8);
        std::array<std::uint8_t, kTablinkEndgameBytes> bytes{};
        TBHasEndgames(bytes.data(), kTablinkEndgameBytes);
        // The 3-piece bytes run q, r, b, n, p from 1, so the knight is byte 4 and the queen byte
        // 1.
        EXPECT_EQ(bytes[4], 0) << "knk";
        EXPECT_EQ(bytes[1], 1) << "kqk";
        TBExit();
    }
}

// The counterpart of the damage cases: an unchanged copy is read without complaint, so their
// reports come from the changes and not from the copying.
TEST_F(DamagedTable, SoundTablesAreAllRead) {
    TBSetPath(folder.c_str());
    TBInit();
    EXPECT_STREQ(TBDamagedTables(), "");
    std::uint32_t result = 0;
    const auto knight = BoardOf({{K, "e1"}, {N, "d1"}, {k, "e8"}});
    EXPECT_NE(TBProbeCB(knight.data(), 0, 0, &result), 0);
}

} // namespace
