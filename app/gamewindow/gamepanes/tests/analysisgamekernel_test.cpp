// The analysis pane's kernel: synchronising with the main game (the cursor only moves when the
// main position is held; a set-up main game replaces the pane's game), following the main
// game's moves (the same move steps on, another becomes a new move) and handing a move back
// (nothing at the line's end, on a null move or without display flag 0x40).
#include "app/gamewindow/gamepanes/analysisgamekernel.h"

#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>

namespace {

using GameDocument::AnalysisGameKernel;
using GameDocument::GameKernel;

// A recording link whose display flags a test sets.
class FlagsLink : public RecordingLink {
public:
    // The flags go out both through the reference and as the result, so a caller may read either
    // one and sees the same value.
    std::uint32_t GetDisplayFlags(std::uint32_t& out) override {
        out = flags;
        return flags;
    }
    // All bits are set by default, so flag 0x40 is on in each test that leaves this field alone; a
    // test that needs it off assigns the field before the call it checks.
    std::uint32_t flags = 0xFFFFFFFFu;
};

// Holds a main game and the pane's kernel side by side, each on its own link, so that a test can
// move one and look at both. The main kernel is a plain member and exists before SetUp runs; the
// pane's kernel is made in SetUp, because it takes the main kernel and its link.
class AnalysisGameKernelTest : public ::testing::Test {
protected:
    // The pane is made last, when the resource folder, the message manager and the UI service are
    // in place.
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        // The call hands back the service that was set before; it is kept so that TearDown can put
        // it back for later tests.
        previousUi = plat::SetUiService(&ui);
        pane = std::make_unique<AnalysisGameKernel>(main, &paneLink);
    }
    // The pane goes first, while the services are still set. The main kernel is a member and
    // outlives this method, so it is destroyed after the services have been taken down.
    void TearDown() override {
        pane.reset();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // Moves are played from wherever the kernel's cursor stands, and the cursor ends behind the
    // last one: three moves from the start leave it at ply 3.
    static void Play(GameDocument::MiniGameKernel& kernel,
                     std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    }
    // The coordinates of the pane's next move, empty at its line's end.
    std::string PaneNext() {
        // Squares are numbered file by file, eight to a file: e2 is 4 * 8 + 1 = 33, so 33 / 8 = 4
        // gives 'e' and 33 % 8 = 1 gives '2'. A promotion piece does not show in the result.
        const Move next = pane->GetNextMove();
        if (next.IsNull())
            return "";
        // The braces build the string from single characters; the char(...) conversions are needed
        // because a braced list does not accept a narrowing from int.
        return {char('a' + next.from / 8), char('1' + next.from % 8), char('a' + next.to / 8),
                char('1' + next.to % 8)};
    }

    // The variations at the ply of the pane's line (the cursor answers -1 for none).
    int Variations(int ply) { return std::max(0, pane->GetCursor().GetVariationCount(ply)); }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    // Must be declared before the main kernel, which takes its address: members are built in the
    // order of declaration and destroyed in reverse.
    RecordingLink mainLink;
    GameKernel main{new RZGame, true, &mainLink};
    FlagsLink paneLink;
    // Declared last, so that it goes before the main kernel and the link even if TearDown has not
    // released it.
    std::unique_ptr<AnalysisGameKernel> pane;
};

TEST_F(AnalysisGameKernelTest, ANewPaneHoldsAnEmptyAnalysisGameOnADetachedLink) {
    EXPECT_FALSE(paneLink.IsAttached());
    EXPECT_EQ(pane->GetCursor().GetLineLength(), 0);
    const GameHeader& header = pane->GetGameHeader();
    EXPECT_EQ(header.record.Kind(), HeaderRecord::KindGame);
    // The name is compared with the catalogue and then with the literal text, since two empty
    // strings would satisfy the first comparison alone.
    EXPECT_EQ(std::string(header.whitePlayer.GetLastName().GetStr()),
              std::string(GetMessageText(AnalysisGameKernel::kAnalysisPlayerMessage).GetStr()));
    EXPECT_EQ(std::string(header.whitePlayer.GetLastName().GetStr()), "Analysis");
}

// Activation changes three things together, the two links and the main kernel's pointer to the
// pane, and deactivation has to undo all three.
TEST_F(AnalysisGameKernelTest, ActivationHandsTheViewToThePaneAndBack) {
    pane->Activate();
    EXPECT_FALSE(mainLink.IsAttached());
    EXPECT_TRUE(paneLink.IsAttached());
    EXPECT_EQ(main.GetLinkedKernel(), pane.get());
    pane->Deactivate();
    EXPECT_TRUE(mainLink.IsAttached());
    EXPECT_FALSE(paneLink.IsAttached());
    EXPECT_EQ(main.GetLinkedKernel(), nullptr);
}

TEST_F(AnalysisGameKernelTest, SynchronizeOnlyMovesTheCursorWhenThePaneHoldsTheMainPosition) {
    Play(*pane, {"e2e4", "e7e5", "g1f3"});
    pane->GotoMove(1);
    pane->PlayMove(MoveOf("c7c5"), GameDocument::MiniGameKernel::kModeNewLine);
    // Back at the start, the pane can reach ply 2 only through the synchronisation; otherwise its
    // cursor would still stand in the c7c5 variation.
    pane->GotoStart();
    Play(main, {"e2e4", "e7e5"});

    pane->SyncWithMainGame();

    EXPECT_EQ(pane->GetCurrentPly(), 2);
    EXPECT_EQ(pane->GetCursor().GetDepth(), 0);
    EXPECT_EQ(pane->GetCursor().GetLineLength(), 3) << "the pane's line stays";
    // Ply 1 is the position after e2e4: e7e5 is the line's move there and c7c5 the one
    // alternative, so the count is 1.
    EXPECT_EQ(Variations(1), 1) << "the pane's variation stays";
}

// The games part at the first move, so the main position after e2e4 c7c5 is not in the pane. After
// the merge e2e4 leads the main line and d2d4 is the one variation at ply 0.
TEST_F(AnalysisGameKernelTest, SynchronizeMergesAMainPositionThePaneLacks) {
    Play(*pane, {"d2d4", "d7d5"});
    pane->GotoStart();
    Play(main, {"e2e4", "c7c5"});

    pane->SyncWithMainGame();

    EXPECT_EQ(pane->GetCurrentPly(), 2);
    EXPECT_EQ(pane->GetCursor().GetDepth(), 0) << "the main line's position is in the main line";
    pane->GotoStart();
    EXPECT_EQ(PaneNext(), "e2e4");
    EXPECT_EQ(Variations(0), 1) << "the pane's own line is kept";
}

TEST_F(AnalysisGameKernelTest, SynchronizeTakesOnlyTheMainLineThroughTheMainPosition) {
    Play(main, {"e2e4", "e7e5", "g1f3"});
    main.GotoMove(1);
    main.PlayMove(MoveOf("c7c5"), GameDocument::MiniGameKernel::kModeNewLine);
    // Going to the start first takes the cursor out of the c7c5 variation, so that the step to ply
    // 2 follows e7e5; the depth of 0 confirms it before the pane is synchronised.
    main.GotoStart();
    main.GotoMove(2);
    ASSERT_EQ(main.GetCursor().GetDepth(), 0);

    pane->SyncWithMainGame();

    EXPECT_EQ(pane->GetCurrentPly(), 2);
    // The main cursor stands at ply 2, yet g1f3 behind it comes along, which makes the length 3.
    EXPECT_EQ(pane->GetCursor().GetLineLength(), 3) << "the line goes on past the position";
    EXPECT_EQ(Variations(1), 0) << "the main game's other lines stay out";
}

TEST_F(AnalysisGameKernelTest, ASetUpMainGameReplacesThePanesGame) {
    Play(*pane, {"d2d4"});
    Play(main, {"e2e4", "e7e5", "g1f3"});
    // What is left of the main game no longer starts from the initial position; its first move is
    // g1f3, which the pane must show after taking it over.
    main.DeletePreviousMoves();
    ASSERT_FALSE(main.GetCursor().StartsFromInitialPosition());

    pane->SyncWithMainGame();

    EXPECT_FALSE(pane->GetCursor().StartsFromInitialPosition());
    pane->GotoStart();
    EXPECT_EQ(PaneNext(), "g1f3");
    // The moves are replaced but the pane's own header stays, so the player is still the analysis
    // name.
    EXPECT_EQ(std::string(pane->GetGameHeader().whitePlayer.GetLastName().GetStr()), "Analysis");
}

// A main move followed by the pane standing before it: the pane's next move there, the main
// move, and what the pane then holds.
struct FollowCase {
    // Also becomes the name of the generated test, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* paneNext;
    const char* mainMove;
    int lineLength;
    int variationsAtPly1;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const FollowCase& c) {
    return out << c.name;
}

class FollowMainMoveTest : public AnalysisGameKernelTest,
                           public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowMainMoveTest, ThePaneStepsAlongOrAddsTheMove) {
    const FollowCase& c = GetParam();
    Play(*pane, {"e2e4", c.paneNext});
    // Puts the pane one ply behind the main game, which has already made its move when
    // FollowMainMove is called.
    pane->GotoMove(1);
    Play(main, {"e2e4", c.mainMove});

    pane->FollowMainMove(MoveOf(c.mainMove));

    EXPECT_EQ(pane->GetCurrentPly(), 2);
    EXPECT_EQ(pane->GetCursor().GetDepth(), 0) << "the main line's move stands in the main line";
    EXPECT_EQ(pane->GetCursor().GetLineLength(), c.lineLength);
    EXPECT_EQ(Variations(1), c.variationsAtPly1);
}

// In the second case c7c5 enters the main line and e7e5 becomes the variation at ply 1, so the
// line is still 2 moves long and the count goes from 0 to 1.
INSTANTIATE_TEST_SUITE_P(Moves, FollowMainMoveTest,
                         ::testing::Values(FollowCase{"SameMoveStepsForward", "e7e5", "e7e5", 2, 0},
                                           FollowCase{"OtherMoveIsNew", "e7e5", "c7c5", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A promotion followed from the main game: the same piece steps on, another piece is a move of
// its own even on the same squares.
TEST_F(AnalysisGameKernelTest, APromotionToAnotherPieceIsANewMove) {
    const Move queen(1 * 8 + 6, 0 * 8 + 7, Piece::kQueen);   // b7a8=Q
    const Move knight(1 * 8 + 6, 0 * 8 + 7, Piece::kKnight); // b7a8=N
    // SetUp runs once for the whole test, so each round makes a new pane and clears the main game
    // itself.
    for (const bool same : {true, false}) {
        pane = std::make_unique<AnalysisGameKernel>(main, &paneLink);
        main.NewGame();
        // After these eight plies a white pawn stands on b7 with a black rook on a8, so the
        // capture with promotion is ply 9.
        const auto opening = {"e2e4", "d7d5", "e4d5", "c7c6", "d5c6", "g8f6", "c6b7", "b8d7"};
        Play(*pane, opening);
        // The pane holds the knight promotion in both rounds; only the main game's piece differs.
        // The knight lets the pane step on, the queen leaves one variation at ply 8.
        pane->PlayMove(knight, GameCursor::kModeOverwrite);
        ASSERT_EQ(pane->GetCursor().GetLineLength(), 9);
        pane->GotoMove(8);
        Play(main, opening);
        ASSERT_EQ(main.GetCursor().AddMove(same ? knight : queen, GameCursor::kModeOverwrite), 0);
        ASSERT_EQ(main.GetCursor().GetPly(), 9);

        pane->FollowMainMove(same ? knight : queen);

        EXPECT_EQ(pane->GetCurrentPly(), 9) << same;
        EXPECT_EQ(Variations(8), same ? 0 : 1) << same;
    }
}

// The followed move e2e4 lies behind the pane's cursor at ply 3, and the cursor must not be pulled
// back to it.
TEST_F(AnalysisGameKernelTest, APaneAheadOfTheMainGameStaysWhereItWas) {
    Play(*pane, {"e2e4", "e7e5", "g1f3"});
    Play(main, {"e2e4"});
    pane->FollowMainMove(MoveOf("e2e4"));
    EXPECT_EQ(pane->GetCurrentPly(), 3);
}

TEST_F(AnalysisGameKernelTest, PlayIntoMainGamePlaysThePanesNextMoveThere) {
    Play(*pane, {"e2e4", "e7e5"});
    pane->GotoStart();
    Play(main, {"e2e4"});

    // The move is looked up at the main game's position, not at the pane's cursor: the cursor
    // stands before e2e4, but the main game already has that move and receives e7e5.
    EXPECT_TRUE(pane->PlayIntoMainGame());

    EXPECT_EQ(main.GetCurrentPly(), 2);
    EXPECT_EQ(pane->GetCurrentPly(), 0) << "the pane's cursor returns";
}

// Cases in which nothing goes into the main game.
struct NoPlayCase {
    const char* name;
    bool nullMove;
    bool atLineEnd;
    std::uint32_t flags;
};

std::ostream& operator<<(std::ostream& out, const NoPlayCase& c) {
    return out << c.name;
}

class PlayIntoMainGameRefusedTest : public AnalysisGameKernelTest,
                                    public ::testing::WithParamInterface<NoPlayCase> {};

TEST_P(PlayIntoMainGameRefusedTest, NothingIsPlayed) {
    const NoPlayCase& c = GetParam();
    paneLink.flags = c.flags;
    Play(*pane, {"e2e4"});
    // Each filling leaves one reason to refuse: a null move comes next, nothing comes next, or
    // e7e5 is ready and only the missing flag stands in the way.
    if (c.nullMove)
        pane->PlayNullMoveThenList({MoveOf("g8f6")}, SString(), GameCursor::kModeOverwrite);
    else if (!c.atLineEnd)
        Play(*pane, {"e7e5"});
    Play(main, {"e2e4"});
    // The pane stands on the main game's position, so a refusal cannot come from a position it
    // lacks.
    pane->GotoMove(1);
    const int lineBefore = pane->GetCursor().GetLineLength();

    EXPECT_FALSE(pane->PlayIntoMainGame());

    EXPECT_EQ(main.GetCurrentPly(), 1);
    EXPECT_EQ(main.GetCursor().GetLineLength(), 1);
    EXPECT_EQ(pane->GetCurrentPly(), 1);
    EXPECT_EQ(pane->GetCursor().GetLineLength(), lineBefore);
    // These refusals are silent, unlike the one for a main position that the pane does not hold.
    EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Refusals, PlayIntoMainGameRefusedTest,
                         ::testing::Values(NoPlayCase{"AtTheLinesEnd", false, true, 0xFFFFFFFFu},
                                           NoPlayCase{"OnANullMove", true, false, 0xFFFFFFFFu},
                                           NoPlayCase{"WithoutFlag0x40", false, false,
                                                      ~std::uint32_t{0x40}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalysisGameKernelTest, PlayIntoMainGameReportsAMainPositionThePaneLacks) {
    Play(*pane, {"d2d4", "d7d5"});
    Play(main, {"e2e4"});
    EXPECT_FALSE(pane->PlayIntoMainGame());
    // Ends the test if there is no box, since the next line reads the first element.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("not in the analysis"), std::string::npos);
    EXPECT_EQ(main.GetCurrentPly(), 1);
    EXPECT_EQ(pane->GetCurrentPly(), 2);
}

} // namespace
