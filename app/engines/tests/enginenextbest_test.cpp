/*
 * Runs RequestNextBest over a table of situations and checks both the step it answers and the root
 * move list it edits in place. A row gives the engine's capability bits, the legal moves, the best
 * move found and the root moves before the call, then the step and the root moves expected after
 * it. One parameterised test body serves the whole table, so a new situation needs a new row and
 * no new code.
 */
#include "app/engines/enginenextbest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ChessEngine64;

namespace {

EngineMove Mv(std::uint8_t from, std::uint8_t to) {
    EngineMove move;
    move.from = from;
    move.to = to;
    return move;
}

// Squares are numbered file by file, eight to a file: 33 is 4 * 8 + 1, which is e2, and 35 is 4 *
// 8 + 3, which is e4.
const EngineMove kE4 = Mv(33, 35);
const EngineMove kD4 = Mv(25, 27);
const EngineMove kNf3 = Mv(48, 45);

// Takes the vector by value, so the moves of a const table row are copied and the row itself stays
// intact.
EngineMoveList Moves(std::vector<EngineMove> moves) {
    EngineMoveList list;
    list.moves = std::move(moves);
    return list;
}

} // namespace

struct NextBestCase {
    const char* name;
    // Where several bits are set, 0x100 goes before 0x80 and 0x80 before 4: the first row sets all
    // three and expects an exclusion, LimitLeavesTheOthers sets 0x80 | 4 and expects a limited
    // list.
    std::int64_t capabilities;
    std::vector<EngineMove> legal;
    EngineMove best;
    // In mode 1 the list holds the moves left out of the search, in mode 2 the moves it is limited
    // to; the rows with mode 0 have an empty list.
    std::int32_t listMode;
    std::vector<EngineMove> list;
    // RestartSearch goes with a changed mode or list. With None and ExcludeBestMove the root moves
    // must come back as they went in.
    NextBestStep step;
    std::int32_t newMode;
    std::vector<EngineMove> newList;
};

class EngineNextBest : public ::testing::TestWithParam<NextBestCase> {};

TEST_P(EngineNextBest, ChangesTheRootMovesByTheEnginesCapability) {
    const NextBestCase& c = GetParam();
    EngineDescription description;
    description.words[2] = c.capabilities;
    EngSearchMoveList rootMoves;
    rootMoves.mode = c.listMode;
    rootMoves.moves = Moves(c.list);
    // The call changes rootMoves, so the checks of mode and list have to come after it.
    EXPECT_EQ(RequestNextBest(description, Moves(c.legal), c.best, rootMoves), c.step);
    EXPECT_EQ(rootMoves.mode, c.newMode);
    EXPECT_EQ(rootMoves.moves.moves, c.newList);
}

// ExcludingEveryMoveStartsOver: e4 is already out and d4 would be the last legal move to go, so
// the list is emptied instead and the mode stays 1. LimitAfterAnExclusionStartsFromTheLegalMoves:
// the old list {e4} held exclusions, so it is dropped, and the three legal moves less d4 leave e4
// and Nf3. The row's name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineNextBest,
    ::testing::Values(
        NextBestCase{"ExcludeAddsTheBestMove",
                     0x100 | 0x80 | 4,
                     {kE4, kD4, kNf3},
                     kE4,
                     0,
                     {},
                     NextBestStep::RestartSearch,
                     1,
                     {kE4}},
        NextBestCase{"ExcludeTwiceChangesNothing",
                     0x100,
                     {kE4, kD4, kNf3},
                     kE4,
                     1,
                     {kE4},
                     NextBestStep::None,
                     1,
                     {kE4}},
        NextBestCase{"ExcludingEveryMoveStartsOver",
                     0x100,
                     {kE4, kD4},
                     kD4,
                     1,
                     {kE4},
                     NextBestStep::RestartSearch,
                     1,
                     {}},
        NextBestCase{"LimitLeavesTheOthers",
                     0x80 | 4,
                     {kE4, kD4, kNf3},
                     kD4,
                     0,
                     {},
                     NextBestStep::RestartSearch,
                     2,
                     {kE4, kNf3}},
        NextBestCase{"LimitNarrowsTheList",
                     0x80,
                     {kE4, kD4, kNf3},
                     kE4,
                     2,
                     {kE4, kNf3},
                     NextBestStep::RestartSearch,
                     2,
                     {kNf3}},
        NextBestCase{"LimitNeverEmptiesTheList",
                     0x80,
                     {kE4, kD4, kNf3},
                     kNf3,
                     2,
                     {kNf3},
                     NextBestStep::None,
                     2,
                     {kNf3}},
        NextBestCase{"LimitWithoutTheMoveChangesNothing",
                     0x80,
                     {kE4, kD4, kNf3},
                     kD4,
                     2,
                     {kE4, kNf3},
                     NextBestStep::None,
                     2,
                     {kE4, kNf3}},
        NextBestCase{"LimitAfterAnExclusionStartsFromTheLegalMoves",
                     0x80,
                     {kE4, kD4, kNf3},
                     kD4,
                     1,
                     {kE4},
                     NextBestStep::RestartSearch,
                     2,
                     {kE4, kNf3}},
        NextBestCase{"LimitWithAnEmptyListStartsFromTheLegalMoves",
                     0x80,
                     {kE4, kD4, kNf3},
                     kE4,
                     2,
                     {},
                     NextBestStep::RestartSearch,
                     2,
                     {kD4, kNf3}},
        NextBestCase{"EngineLeavesItsBestMoveOut",
                     4,
                     {kE4, kD4},
                     kE4,
                     0,
                     {},
                     NextBestStep::ExcludeBestMove,
                     0,
                     {}},
        NextBestCase{
            "NoCapabilityDoesNothing", 0, {kE4, kD4}, kE4, 0, {}, NextBestStep::None, 0, {}},
        NextBestCase{"OnlyMoveDoesNothing", 0x100, {kE4}, kE4, 0, {}, NextBestStep::None, 0, {}},
        NextBestCase{"EmptyBestMoveDoesNothing",
                     0x100,
                     {kE4, kD4},
                     EngineMove{},
                     0,
                     {},
                     NextBestStep::None,
                     0,
                     {}},
        NextBestCase{"IllegalBestMoveIsNotExcluded",
                     0x100,
                     {kE4, kD4},
                     kNf3,
                     0,
                     {},
                     NextBestStep::None,
                     0,
                     {}},
        NextBestCase{"IllegalBestMoveDoesNothing",
                     0x80,
                     {kE4, kD4},
                     kNf3,
                     0,
                     {},
                     NextBestStep::None,
                     0,
                     {}}),
    [](const ::testing::TestParamInfo<NextBestCase>& info) { return info.param.name; });
