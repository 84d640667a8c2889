/*
 * Drives a kernel through its public calls and checks the ply, the moves around the cursor, the
 * game number and the undo store; with a recording link it also checks which view updates arrive
 * and in what order. The kernel is handed the address of its link, so each test declares the link
 * first and the link outlives the kernel. The recorded calls pile up, so a test that compares the
 * whole list after setup moves clears it before the step it checks.
 */
#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/rzgame.h"
#include "app/core/data/boardmarks.h"
#include "app/core/events/appevent.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/scriptedentryquestions.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

using Kernel = GameDocument::MiniGameKernel;

namespace {

// The result of a move is not checked here, so a wrong or illegal text shows up only in a later
// check of the ply.
void PlayAll(Kernel& kernel, std::initializer_list<const char*> moves) {
    for (const char* move : moves)
        kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
}

TEST(MiniGameKernelTest, BaseLinkPlaysAWholeGameWithoutAView) {
    GameKernelWinLink link;
    Kernel kernel(new RZGame, true, &link);
    PlayAll(kernel, {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"});
    EXPECT_EQ(kernel.GetCurrentPly(), 5);
    EXPECT_TRUE(kernel.IsBlackToMove());
    EXPECT_TRUE(kernel.IsModified());

    kernel.PlayMove(MoveOf("e1e3"), GameCursor::kModeAsk); // illegal: ignored
    EXPECT_EQ(kernel.GetCurrentPly(), 5);

    kernel.Back();
    kernel.Back();
    // Two steps back from ply 5 leave e2e4, e7e5, g1f3 played: the next move is b8c6 and the one
    // before the last is e7e5.
    EXPECT_EQ(kernel.GetCurrentPly(), 3);
    EXPECT_EQ(kernel.GetNextMove().to, MoveOf("b8c6").to);
    EXPECT_EQ(kernel.GetMoveBeforeLast().to, MoveOf("e7e5").to);
    kernel.Forward();
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("b8c6").to);
    kernel.GotoStart();
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    // At the start there is no last move; the kernel answers with a move marked as null, so
    // callers have to test the mark and not the squares.
    EXPECT_EQ(kernel.GetLastMove().special, MoveFlag::kNullMove);
    EXPECT_FALSE(kernel.CanBack());
    kernel.GotoEnd();
    EXPECT_EQ(kernel.GetCurrentPly(), 5);
    EXPECT_FALSE(kernel.CanForward());
    ASSERT_NE(kernel.GetLegalMoves(), nullptr);
    EXPECT_GT(kernel.GetLegalMoves()->GetCount(), 0);

    // A number other than 0 is set first, or a header that NewGame left alone could pass the check
    // for 0 below.
    kernel.GetGameHeader().gameNumber = 12;
    kernel.NewGame();
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 0);
    EXPECT_EQ(kernel.GetGameHeader().gameNumber, 0);
    EXPECT_FALSE(kernel.IsModified());
    // The initial position has 16 pawn moves and 4 knight moves, so 20 shows that the list belongs
    // to the new game.
    EXPECT_EQ(kernel.GetLegalMoves()->GetCount(), 20);
}

TEST(MiniGameKernelTest, BaseLinkAnswersNeutrally) {
    GameKernelWinLink link;
    // The flags come back both as the result and through the reference; starting from 0 proves
    // that the reference is written.
    std::uint32_t flags = 0;
    EXPECT_EQ(link.GetDisplayFlags(flags), 0xFFFFFFFFu);
    EXPECT_EQ(flags, 0xFFFFFFFFu);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(link.GetBoardRect(), (LinkRect{0, 0, 200, 200}));
    EXPECT_TRUE(link.IsStandaloneLayout());
    EXPECT_EQ(link.GetEngineManager(), nullptr);
    EXPECT_EQ(link.GetNotationPanes(), nullptr);
    Kernel kernel(new RZGame, true, &link);
    EXPECT_EQ(kernel.GetDisplayFlags(), 0xFFFFFFFFu);
}

TEST(MiniGameKernelTest, NestedUpdatesRefreshOnceAfterTheLastEnd) {
    RecordingLink link;
    Kernel kernel(new RZGame, true, &link);
    // The lock is a count: two begins need two ends. After the first end it is still 1 and the
    // view has heard nothing; at 0 a single set of four calls covers all that was asked for
    // meanwhile.
    kernel.BeginUpdate();
    kernel.BeginUpdate();
    kernel.GotoStart();
    kernel.Refresh(true, true);
    kernel.EndUpdate();
    EXPECT_TRUE(kernel.IsUpdateLocked());
    EXPECT_TRUE(link.calls.empty());
    kernel.EndUpdate();
    EXPECT_FALSE(kernel.IsUpdateLocked());
    EXPECT_EQ(link.calls, (std::vector<std::string>{"notation relayout", "book", "refresh running",
                                                    "position"}));
    kernel.EndUpdate(); // unbalanced: no refresh, the count stays at zero
    EXPECT_EQ(link.calls.size(), 4u);
}

TEST(MiniGameKernelTest, DetachedLinkStopsNotationBookAndPositionUpdates) {
    RecordingLink link;
    Kernel kernel(new RZGame, true, &link);
    link.SetAttached(false);
    // MoveExecuted still reaches a detached link, while the notation, book and position calls for
    // the move and the step back are dropped.
    PlayAll(kernel, {"d2d4"});
    kernel.Back();
    EXPECT_EQ(link.calls, (std::vector<std::string>{"executed"}));

    // Attaching again lays out the notation by itself, which makes up for the dropped updates. The
    // counts of 1 below cover this step and the forward step together.
    link.SetAttached(true);
    EXPECT_EQ(link.calls.back(), "notation relayout");
    kernel.Forward();
    EXPECT_EQ(link.Count("book"), 1);
    EXPECT_EQ(link.Count("position"), 1);
}

TEST(MiniGameKernelTest, NewGameTellsTheViewInOrder) {
    RecordingLink link;
    Kernel kernel(new RZGame, true, &link);
    PlayAll(kernel, {"e2e4"});
    link.calls.clear();
    kernel.NewGame();
    // The outputs are reset and refreshed before the game is reported as loaded. The four calls
    // after that are those of a full refresh, and the new game is announced last, when notation
    // and board are up to date.
    EXPECT_EQ(link.calls,
              (std::vector<std::string>{"reset outputs", "reset running", "refresh outputs",
                                        "refresh running", "loaded", "notation relayout", "book",
                                        "refresh running", "position", "new game"}));
}

TEST(MiniGameKernelTest, TheEnginesSideGoesToTheView) {
    RecordingLink link;
    Kernel kernel(new RZGame, true, &link);
    link.calls.clear();
    kernel.NotifyEngineSide(true);
    kernel.NotifyEngineSide(false);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"engine black", "engine white"}));
}

// Each place in oldIndexes holds the zero-based index that game had before the rewrite, while
// number and expected count from 1. Game 3 had index 2; in {4, 2, 0} that stands at place 1, so
// the game becomes number 2.
struct RenumberCase {
    const char* name;
    std::int32_t number;
    std::vector<std::int32_t> oldIndexes;
    std::int32_t expected;
    const char* rewritten = "/data/Own.rzh"; // the database whose rewrite ended
};

class RenumberTest : public testing::TestWithParam<RenumberCase> {};

TEST_P(RenumberTest, GameAndSnapshotsTakeTheNewNumber) {
    const RenumberCase& c = GetParam();
    GameKernelWinLink link;
    Kernel kernel(new RZGame, true, &link);
    // The event is matched by path: the number changes only if the rewritten database is the one
    // the game belongs to.
    kernel.SetDatabasePath(DirEntry(SString("/data/Own.rzh")));
    kernel.GetGameHeader().gameNumber = c.number;
    // The snapshot is taken before the event and so holds the old number, which the kernel has to
    // change as well.
    kernel.GetUndoStore().Push(kernel.GetCursor(), 0);

    std::vector<std::int32_t> table = c.oldIndexes;
    DirEntryEvent event(DirEntry(SString(c.rewritten)), Kernel::kEventGamesRenumbered,
                        static_cast<int>(table.size()), 0);
    // The event carries a bare pointer into the vector, with its size as the count, so the vector
    // must live until the event is handled.
    event.payload = table.empty() ? nullptr : table.data();
    EXPECT_TRUE(kernel.HandleAppEvent(event));
    EXPECT_EQ(kernel.GetGameHeader().gameNumber, c.expected);

    std::int32_t value = 0;
    // PopInto puts the stored header back into the cursor, so the next check reads the snapshot's
    // number; left unchanged, it would bring the old number back on undo.
    ASSERT_TRUE(kernel.GetUndoStore().PopInto(kernel.GetCursor(), value));
    EXPECT_EQ(kernel.GetGameHeader().gameNumber, c.expected);
}

// A game whose index is not in the table gets -1, a game numbered 0 stays 0, and without a table
// nothing changes. The names become part of the test names and must differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenumberTest,
    testing::Values(RenumberCase{"Found", 3, {4, 2, 0}, 2}, RenumberCase{"Missing", 3, {4, 0}, -1},
                    RenumberCase{"Unnumbered", 0, {0, 1}, 0}, RenumberCase{"NoTable", 5, {}, 5},
                    RenumberCase{"OtherDatabase", 3, {4, 2, 0}, 3, "/data/Other.rzh"}),
    [](const testing::TestParamInfo<RenumberCase>& info) { return info.param.name; });

TEST(MiniGameKernelTest, OtherEventsAreNotHandled) {
    GameKernelWinLink link;
    Kernel kernel(new RZGame, true, &link);
    AppEvent design(Kernel::kEventDesignChanged, 0, 0x80);
    AppEvent other(3);
    EXPECT_TRUE(kernel.HandleAppEvent(design));
    EXPECT_FALSE(kernel.HandleAppEvent(other));
}

TEST(MiniGameKernelTest, ThePlyLimitRefusesTheMove) {
    GameKernelWinLink link;
    Kernel kernel(new RZGame, true, &link);
    // Four knight moves lead back to the starting placement, so the cycle stays legal for as many
    // plies as the limit needs.
    const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int ply = 0; ply < GameCursor::kMaxPlies; ++ply)
        kernel.PlayMove(MoveOf(shuffle[ply % 4]), GameCursor::kModeAsk);
    ASSERT_EQ(kernel.GetCurrentPly(), GameCursor::kMaxPlies);
    kernel.PlayMove(MoveOf("g1f3"), GameCursor::kModeAsk);
    EXPECT_EQ(kernel.GetCurrentPly(), GameCursor::kMaxPlies);
}

TEST(MiniGameKernelTest, NotationFlagsGoNowhereWithoutNotationPanes) {
    GameKernelWinLink link;
    Kernel kernel(new RZGame, true, &link);
    int handed = 0;
    // The service takes the panes by reference, so the kernel has to find that the link has none
    // before it calls; the counter would show a call.
    kerneltest::ScriptServices(kernel).setPaneDisplayFlags = [&](NotationPaneSet&, std::uint32_t) {
        ++handed;
    };
    kernel.SetNotationDisplayFlags(0x40);
    EXPECT_EQ(handed, 0);
}

// A move played as a new main line inside 1.e4 e5 2.Nf3 (after 1...e5) becomes the main line,
// and the notation is laid out again once it is.
TEST(MiniGameKernelTest, ANewMainLineIsShownAfterItWasPromoted) {
    RecordingLink link;
    Kernel kernel(new RZGame, true, &link);
    PlayAll(kernel, {"e2e4", "e7e5", "g1f3"});
    // Ply 2 is the place after e7e5, where the main line already goes on with g1f3, so f1c4 has to
    // branch.
    kernel.GotoMove(2);
    link.calls.clear();
    kernel.PlayMove(MoveOf("f1c4"), Kernel::kModeNewMainLine);
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 0);
    EXPECT_EQ(kernel.GetGame().body.mainLine.nodes[2].to, MoveOf("f1c4").to);
    // The search for the layout starts at the executed move, so an earlier one does not count. If
    // no move was recorded, both searches end at the end of the list and the check fails.
    const auto executed = std::find(link.calls.begin(), link.calls.end(), "executed");
    EXPECT_NE(std::find(executed, link.calls.end(), "notation relayout"), link.calls.end());
    EXPECT_EQ(link.Count("notation relayout"), 1);
}

} // namespace
