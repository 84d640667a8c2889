/*
 * Checks when positions are put to the endgame tablebases, how the answers become scores, and when
 * the library behind them is started and ended. Some tests read the repository's small tables
 * through Tablink; the others hand the access a table of replacement calls that count themselves
 * and give fixed answers. Those counters are static and shared between tests, so a test that
 * relies on them resets them first. Where the end of the library is counted, the access lives in
 * an inner block, so that its destructor has run before the check.
 */
#include "app/engines/tablebaseaccess.h"

#include "app/chess/position.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/engines/searchreplyrecord.h"
#include "app/engines/tablink/tablink.h"

#include "app/core/feedback/feedbackmanager.h"
#include "platform/system/lazylibrary.h"
#include "platform/system/tests/loadedlibraries.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace ChessEngine64;
using chesstest::SetupFromFen;

namespace {

// Taken while the test program starts, before any test has used the tablebases.
const bool kTablinkLoadedAtStart = systemtest::IsLibraryLoaded("libTablink");

std::string TablebaseFolder() {
    return std::string(ARDENIX_SOURCE_DIR) + "/app/engines/tablink/tests/data/gtb";
}

// The 3-piece tablebases of the repository through Tablink.
class TablebaseAccessTest : public ::testing::Test {
protected:
    // Making the access does not open the library yet; the first probe does.
    TablebaseAccess access{true, SString(TablebaseFolder().c_str())};
};

// The value is in moves, signed for the side to move; the kind is 2 for a decided position and 1
// for a draw.
struct RootCase {
    const char* name;
    const char* fen;
    std::int16_t value;
    std::int16_t kind;
};

class TablebaseRootTest : public TablebaseAccessTest,
                          public ::testing::WithParamInterface<RootCase> {};

// The single probe and the root probe reach the same value by separate calls, so both are checked
// against one expectation.
TEST_P(TablebaseRootTest, PositionValueForTheSideToMove) {
    const auto position = SetupFromFen(GetParam().fen);
    TablebaseValue value;
    ASSERT_TRUE(access.Probe(*position, value));
    EXPECT_EQ(value.value, GetParam().value);
    EXPECT_EQ(value.decisive, GetParam().value != 0);
    SearchReplyRecord record;
    ASSERT_TRUE(access.ProbeRoot(*position, record));
    EXPECT_EQ(record.mainScore, GetParam().value);
    EXPECT_EQ(record.mainType, GetParam().kind);
    EXPECT_EQ(record.flags, 20u);
}

INSTANTIATE_TEST_SUITE_P(
    Endgames, TablebaseRootTest,
    // Tablink counts moves: 15 plies are White's 8th move, 27 plies its 14th; mated in 24
    // plies is mated in 12 moves, -(12 + 1).
    ::testing::Values(RootCase{"QueenMatesInFifteenPlies", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", 8, 2},
                      RootCase{"RookMatesInTwentySevenPlies", "8/8/8/4k3/8/8/8/R3K3 w - - 0 1", 14,
                               2},
                      RootCase{"PawnBlackToMoveIsMatedInTwentyFourPlies",
                               "4k3/8/4K3/4P3/8/8/8/8 b - - 0 1", -13, 2},
                      RootCase{"KnightDraws", "4k3/8/8/8/8/8/8/3NK3 w - - 0 1", 0, 1}),
    [](const ::testing::TestParamInfo<RootCase>& info) { return info.param.name; });

// Tablink is linked through stand-ins: a run that never uses the tablebases does not load it,
// and the first use finds it beside the program's other libraries.
TEST_F(TablebaseAccessTest, TablinkOpensOnTheFirstUse) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the stand-ins are x86-64 code; elsewhere Tablink is linked as it is";
#endif
    // The flag from program start is tested, not the present state: another test of the same run
    // may have opened the library by now.
    EXPECT_FALSE(kTablinkLoadedAtStart);
    const auto position = SetupFromFen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
    TablebaseValue value;
    ASSERT_TRUE(access.Probe(*position, value));
    EXPECT_EQ(value.value, 8);
    EXPECT_TRUE(systemtest::IsLibraryLoaded("libTablink"));
    EXPECT_TRUE(plat::IsLazyLibraryOpen("libTablink.so"));
}

// A move's score counts the move itself. The position is won in 15 plies, value 8; after the best
// move Black is mated in 14 plies, 7 moves, which is -(7 + 1) = -8 for Black and 8 again for
// White. That is why the fastest winning move must equal the root's main score.
TEST_F(TablebaseAccessTest, EveryMoveIsScoredFromTheMoversSide) {
    const auto position = SetupFromFen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
    SearchReplyRecord record;
    ASSERT_TRUE(access.ProbeRoot(*position, record));
    EXPECT_GT(record.listCount, 20);
    // Starts at the largest 16-bit value, so any winning score replaces it; if no move won, the
    // comparison below would fail.
    int fastest = 32767;
    int draws = 0;
    for (int i = 0; i < record.listCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (record.listScores[at] > 0)
            fastest = std::min<int>(fastest, record.listScores[at]);
        if (record.listScores[at] == 0) {
            ++draws;
            EXPECT_EQ(record.listTypes[at], 1) << "a draw";
        } else {
            EXPECT_EQ(record.listTypes[at], 2);
        }
    }
    EXPECT_EQ(fastest, record.mainScore) << "the fastest mate keeps the position's value";
    EXPECT_GT(draws, 0) << "moves that leave the queen en prise draw";
    // One probe for the root and one for each listed move, with none repeated.
    EXPECT_EQ(access.ProbeCount(), 1u + static_cast<std::uint64_t>(record.listCount));
}

struct RefusedCase {
    const char* name;
    const char* fen;
};

class TablebaseRefusedTest : public TablebaseAccessTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TablebaseRefusedTest, LeftToTheEngine) {
    const auto position = SetupFromFen(GetParam().fen);
    SearchReplyRecord record;
    // 77 is a marker that no refusal may overwrite, so the caller can go on using its record for
    // the engine's own reply.
    record.mainScore = 77;
    EXPECT_FALSE(access.ProbeRoot(*position, record));
    EXPECT_EQ(record.mainScore, 77) << "the record is not touched";
}

// Each case fails for a different reason. The first has only three pieces but a castling right,
// the second has four pieces where the folder holds three-piece tables, and in the third Black has
// no legal move, so there is nothing to list.
INSTANTIATE_TEST_SUITE_P(
    Positions, TablebaseRefusedTest,
    ::testing::Values(RefusedCase{"CastlingRightsLeft", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"},
                      RefusedCase{"FourPiecesNotHeld", "4k3/8/8/8/8/8/8/R2QK3 w - - 0 1"},
                      RefusedCase{"Stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// A library that records its calls and answers a fixed value for every position.
struct CountingLibrary {
    static inline int inits = 0;
    static inline int exits = 0;
    static inline int newGames = 0;
    static inline int endgameQueries = 0;
    // -1 means no probe has been made, which keeps it apart from 0, the value passed when there is
    // no en passant square.
    static inline int lastEnPassant = -1;
    // The byte reported for each table: 1 for held, 0 for missing. otherByte names one index that
    // gets the opposite value, and -1 matches none.
    static inline std::uint8_t endgameByte = 1;
    static inline int otherByte = -1; // the one endgame byte that holds the other value
    static TablebaseAccess::Library Make() {
        TablebaseAccess::Library calls;
        calls.init = [] { ++inits; };
        calls.exit = [] { ++exits; };
        calls.newGame = [] { ++newGames; };
        calls.hasEndgames = [](std::uint8_t* buffer, int size) {
            ++endgameQueries;
            // Filling starts at index 1; byte 0 is left as the caller passed it.
            for (int i = 1; i < size; ++i)
                buffer[i] = static_cast<std::uint8_t>(i == otherByte ? !endgameByte : endgameByte);
        };
        calls.memoryMB = [] { return 12; };
        calls.maxPiece = [] { return 5; };
        // Answers each position with result 0, a draw, and returns 1 for found.
        calls.probe = [](const std::uint8_t*, int, int enPassant, std::uint32_t* result) {
            lastEnPassant = enPassant;
            *result = 0;
            return 1;
        };
        return calls;
    }
    static void Reset() {
        inits = exits = newGames = endgameQueries = 0, lastEnPassant = -1, endgameByte = 1,
        otherByte = -1;
    }
};

TEST(TablebaseAccessSetting, OffNeverCallsTheLibrary) {
    CountingLibrary::Reset();
    {
        TablebaseAccess access(false, SString(), CountingLibrary::Make());
        EXPECT_EQ(access.GetMemoryMB(), 0);
        EXPECT_FALSE(access.HasSomeSmallEndgames());
        EXPECT_FALSE(access.HasSomeLargeEndgames());
        // With tablebases off the answers are fixed: "some" is false and "all" is true. "All"
        // therefore does not imply "some", and a caller must not derive one from the other.
        EXPECT_TRUE(access.HasAllSmallEndgames());
        EXPECT_TRUE(access.HasAllLargeEndgames());
        const auto position = SetupFromFen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
        EXPECT_FALSE(access.CanProbe(*position));
        access.NewGame();
    }
    EXPECT_EQ(CountingLibrary::inits, 0);
    EXPECT_EQ(CountingLibrary::exits, 0);
    EXPECT_EQ(CountingLibrary::newGames, 0);
}

TEST(TablebaseAccessSetting, OnStartsOnceAndEndsOnce) {
    CountingLibrary::Reset();
    {
        TablebaseAccess access(true, SString(), CountingLibrary::Make());
        // The first use, which starts the library; the calls after it must not start it again.
        EXPECT_EQ(access.GetMemoryMB(), 12);
        EXPECT_TRUE(access.HasAllSmallEndgames());
        // The tables vanish after a first query, and the next answer already follows: the endgame
        // bytes are asked for again on each call, not kept from the first.
        CountingLibrary::endgameByte = 0;
        EXPECT_FALSE(access.HasSomeLargeEndgames());
        access.NewGame();
        // Shut down twice here and once more by the destructor at the end of the block, yet the
        // library's exit may be called only once.
        access.Shutdown();
        access.Shutdown();
    }
    EXPECT_EQ(CountingLibrary::inits, 1);
    EXPECT_EQ(CountingLibrary::exits, 1);
    EXPECT_EQ(CountingLibrary::newGames, 1);
}

// One pattern of held tables, built from the common byte and the single differing index, with the
// four answers expected for it.
struct EndgameGroupCase {
    const char* name;
    std::uint8_t endgameByte;
    int otherByte;
    bool someSmall, allSmall, someLarge, allLarge;
};

class TablebaseEndgameGroups : public ::testing::TestWithParam<EndgameGroupCase> {};

// The 4-piece endgames (bytes 6-35) and the 5-piece ones of two pieces against one (36-110):
// some or all of each group held, with the one table that differs at each end of each group
// and just outside them.
TEST_P(TablebaseEndgameGroups, SomeAndAllFollowTheTablesHeld) {
    const EndgameGroupCase& c = GetParam();
    CountingLibrary::Reset();
    CountingLibrary::endgameByte = c.endgameByte;
    CountingLibrary::otherByte = c.otherByte;
    TablebaseAccess access(true, SString(), CountingLibrary::Make());
    EXPECT_EQ(access.HasSomeSmallEndgames(), c.someSmall);
    EXPECT_EQ(access.HasAllSmallEndgames(), c.allSmall);
    EXPECT_EQ(access.HasSomeLargeEndgames(), c.someLarge);
    EXPECT_EQ(access.HasAllLargeEndgames(), c.allLarge);
}

// With all bytes 1 but byte 6, bytes 7 to 35 still make "some small" true while "all small" turns
// false, and the large group is unaffected. Bytes 5 and 111 lie just outside the groups, so
// changing them changes no answer. With the library running and no table held, "all" is false,
// unlike the answer with tablebases off.
INSTANTIATE_TEST_SUITE_P(
    Tables, TablebaseEndgameGroups,
    ::testing::Values(EndgameGroupCase{"Every", 1, -1, true, true, true, true},
                      EndgameGroupCase{"None", 0, -1, false, false, false, false},
                      EndgameGroupCase{"AllButAThreePiece", 1, 5, true, true, true, true},
                      EndgameGroupCase{"AllButTheFirstFourPiece", 1, 6, true, false, true, true},
                      EndgameGroupCase{"AllButTheLastFourPiece", 1, 35, true, false, true, true},
                      EndgameGroupCase{"AllButTheFirstFivePiece", 1, 36, true, true, true, false},
                      EndgameGroupCase{"AllButTheLastFivePiece", 1, 110, true, true, true, false},
                      EndgameGroupCase{"AllButOnePastTheGroups", 1, 111, true, true, true, true},
                      EndgameGroupCase{"OnlyAThreePiece", 0, 5, false, false, false, false},
                      EndgameGroupCase{"OnlyTheFirstFourPiece", 0, 6, true, false, false, false},
                      EndgameGroupCase{"OnlyTheLastFourPiece", 0, 35, true, false, false, false},
                      EndgameGroupCase{"OnlyTheFirstFivePiece", 0, 36, false, false, true, false},
                      EndgameGroupCase{"OnlyTheLastFivePiece", 0, 110, false, false, true, false},
                      EndgameGroupCase{"OnlyOnePastTheGroups", 0, 111, false, false, false, false}),
    [](const ::testing::TestParamInfo<EndgameGroupCase>& info) { return info.param.name; });

// Once shut down, the access starts the library no more, nor hands it a new game, though it
// was never started before.
TEST(TablebaseAccessSetting, AfterTheShutdownNothingStartsTheLibrary) {
    CountingLibrary::Reset();
    {
        TablebaseAccess access(true, SString(), CountingLibrary::Make());
        // Shutting down before any use must still close the way to a later start. As nothing was
        // started, exit is not called either.
        access.Shutdown();
        access.HasSomeSmallEndgames();
        EXPECT_EQ(access.GetMemoryMB(), 0);
        EXPECT_FALSE(access.CanProbe(*SetupFromFen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1")));
        access.NewGame();
    }
    EXPECT_EQ(CountingLibrary::inits, 0);
    EXPECT_EQ(CountingLibrary::newGames, 0);
    EXPECT_EQ(CountingLibrary::exits, 0);
}

// A library already ended is asked nothing more: the endgame groups then answer as without
// tablebases (some: none; all: every one).
TEST(TablebaseAccessSetting, AnEndedLibraryIsNotAskedForItsEndgames) {
    CountingLibrary::Reset();
    TablebaseAccess access(true, SString(), CountingLibrary::Make());
    EXPECT_TRUE(access.HasSomeSmallEndgames());
    EXPECT_EQ(CountingLibrary::endgameQueries, 1);
    access.Shutdown();
    EXPECT_EQ(CountingLibrary::exits, 1);
    // If the library were asked once more, it would now report every table missing and "all" would
    // turn false. The true answers below, with the query count still at 1, show that it was not.
    CountingLibrary::endgameByte = 0;
    EXPECT_FALSE(access.HasSomeSmallEndgames());
    EXPECT_FALSE(access.HasSomeLargeEndgames());
    EXPECT_TRUE(access.HasAllSmallEndgames());
    EXPECT_TRUE(access.HasAllLargeEndgames());
    EXPECT_EQ(CountingLibrary::endgameQueries, 1);
}

// Made, the access leaves the library alone: it starts on the first use, once however many
// threads ask at the same time, and an access never used is never started nor ended.
TEST(TablebaseAccessSetting, StartsOnFirstUseOnly) {
    CountingLibrary::Reset();
    { TablebaseAccess unused(true, SString(), CountingLibrary::Make()); }
    EXPECT_EQ(CountingLibrary::inits, 0);
    EXPECT_EQ(CountingLibrary::exits, 0);
    {
        TablebaseAccess access(true, SString(), CountingLibrary::Make());
        // Checked again before the threads start, so that the one start counted later can only
        // come from their probes.
        EXPECT_EQ(CountingLibrary::inits, 0);
        // Four threads race for the first probe; each must get its answer, though only one of them
        // may run the start.
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&access] {
                TablebaseValue value;
                EXPECT_TRUE(access.Probe(*SetupFromFen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1"), value));
            });
        for (std::thread& thread : threads)
            thread.join();
        // Counted after all threads are joined and before the block ends.
        EXPECT_EQ(CountingLibrary::inits, 1);
    }
    EXPECT_EQ(CountingLibrary::exits, 1);
}

// A damaged table file is named to the user once, when the library starts, and its endgame is
// then missing.
TEST(TablebaseAccessSetting, ADamagedTableIsNamedOnceAndMissing) {
    namespace fs = std::filesystem;
    // The process number in the name keeps test programs running at the same time out of each
    // other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("ardenix_tables_" + std::to_string(::getpid()));
    // Files left in the folder would make the copy below throw, as it does not overwrite by
    // default.
    fs::remove_all(folder);
    fs::copy(TablebaseFolder(), folder);
    {
        // Opened for reading and writing together, which keeps the contents; writing alone would
        // empty the file. One byte is then replaced and the length stays the same.
        std::fstream file(folder / "knk.gtb.cp4", std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(33);
        file.put(static_cast<char>(0xFF));
    }
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        FeedBackManager feedback;
        TablebaseAccess access(true, SString(folder.c_str()));
        TablebaseValue value;
        // The position needs the damaged king-and-knight table, so the probe finds nothing, while
        // the queen table next to it still answers. Two probes with one message box show that the
        // damage is reported at the start and not per probe.
        EXPECT_FALSE(access.Probe(*SetupFromFen("8/8/8/8/8/8/8/3NK2k w - - 0 1"), value));
        EXPECT_TRUE(access.Probe(*SetupFromFen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1"), value));
    }
    // The earlier service is put back before the first ASSERT, which may leave the test at once
    // and would otherwise keep the global service pointing at a destroyed object.
    plat::SetUiService(previous);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("knk.gtb.cp4"), std::string::npos) << ui.boxes[0].text;
    fs::remove_all(folder);
}

TEST(TablebaseAccessRecord, MoreMovesThanTheRecordHoldsAreLeftToTheEngine) {
    CountingLibrary::Reset();
    TablebaseAccess access(true, SString(), CountingLibrary::Make());
    // 218 legal moves: a library that answered every position would overrun the list.
    const auto position = SetupFromFen("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    SearchReplyRecord record;
    EXPECT_FALSE(access.ProbeRoot(*position, record));
    // The count stands at the list's capacity although the result is false, so a caller has to go
    // by the return value and not by the count.
    EXPECT_EQ(record.listCount, SearchReplyRecord::kMaxListEntries);
}

TEST(TablebaseAccessRecord, DrawnRootWithOneLosingMove) {
    TablebaseAccess::Library calls = CountingLibrary::Make();
    // Every position is a draw except the one with White's king on b1, which Black wins.
    calls.probe = [](const std::uint8_t* board, int, int, std::uint32_t* result) {
        *result = board[8] == 1 ? 3u : 0u;
        return 1;
    };
    TablebaseAccess access(true, SString(), calls);
    const auto position = SetupFromFen("7k/8/8/8/8/8/8/K7 w - - 0 1");
    SearchReplyRecord record;
    ASSERT_TRUE(access.ProbeRoot(*position, record));
    // White can choose a drawing move, so the one losing move does not lower the root's value.
    EXPECT_EQ(record.mainScore, 0);
    EXPECT_EQ(record.mainType, 1);
    EXPECT_EQ(record.flags, 20u);
    // From a1 the king reaches a2, b1 and b2, squares 1, 8 and 9. Only b1, 1 * 8 + 0 = 8, is the
    // lost one; its score is negative because it is given from White's side, who made the move.
    ASSERT_EQ(record.listCount, 3);
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool losing = record.listMoves[at].to == 8;
        EXPECT_EQ(record.listScores[at], losing ? -3 : 0);
        EXPECT_EQ(record.listTypes[at], losing ? 2 : 1);
    }
}

// The square is the one the capturing pawn lands on, numbered file * 8 + rank: e6 is 4 * 8 + 5 =
// 37 and e3 is 4 * 8 + 2 = 34. 0 stands for none and cannot be confused with a real one, since a1
// is never an en passant square.
struct TablebaseEnPassantCase {
    const char* name;
    const char* fen;
    int square;
};

class TablebaseEnPassantTest : public ::testing::TestWithParam<TablebaseEnPassantCase> {};

TEST_P(TablebaseEnPassantTest, SquareBehindThePawn) {
    CountingLibrary::Reset();
    TablebaseAccess access(true, SString(), CountingLibrary::Make());
    TablebaseValue value;
    ASSERT_TRUE(access.Probe(*SetupFromFen(GetParam().fen), value));
    EXPECT_EQ(CountingLibrary::lastEnPassant, GetParam().square);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TablebaseEnPassantTest,
    ::testing::Values(
        TablebaseEnPassantCase{"WhiteToMoveTakesOnE6", "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", 37},
        TablebaseEnPassantCase{"BlackToMoveTakesOnE3", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", 34},
        TablebaseEnPassantCase{"NoEnPassant", "4k3/8/8/8/3pP3/8/8/4K3 b - - 0 1", 0}),
    [](const ::testing::TestParamInfo<TablebaseEnPassantCase>& info) { return info.param.name; });

struct VariantCase {
    const char* name;
    int variant;
    bool probed;
};

class TablebaseVariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(TablebaseVariantTest, OnlyClassicalChessAndChess960) {
    CountingLibrary::Reset();
    TablebaseAccess access(true, SString(), CountingLibrary::Make());
    // CreatePosition hands over ownership, so the pointer frees the position at the end of the
    // test.
    std::unique_ptr<Position> position(CreatePosition(GetParam().variant));
    ASSERT_NE(position, nullptr);
    const auto kqk = SetupFromFen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
    // The accessor gives a const pointer, but the position itself was not made const, so writing
    // through the cast is allowed.
    ChessPosition* chess = const_cast<ChessPosition*>(position->AsChessPosition());
    ASSERT_NE(chess, nullptr);
    // Every variant gets the same queen ending, so that the variant alone decides the answer. The
    // castling rights are cleared as well, because a position that still has them is refused
    // whatever its variant.
    chess->board = kqk->AsChessPosition()->board;
    chess->castlingRights = 0;
    EXPECT_EQ(access.CanProbe(*position), GetParam().probed);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, TablebaseVariantTest,
    ::testing::Values(VariantCase{"Classical", 0, true}, VariantCase{"Giveaway", 1, false},
                      VariantCase{"Chess960", 2, true}, VariantCase{"Variant3", 3, false},
                      VariantCase{"Variant4", 4, false}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return info.param.name; });

} // namespace
