// The play kernel: results from either side's view, the end of the game by rule with its texts,
// adjudication on the rules and the suggested result, the program's resignation and draws.
#include "app/chess/ecoclassifier.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/gameheader.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace playtest {
namespace {

using ardenix_testing::operator<<;

using GameDocument::PlayGameKernel;

// Results in these tables are numbers: 2 means White won, 1 a draw, 0 Black won and 3 no result.
// The colours given to the kernel are 0 for White and 1 for Black.
struct ResultCase {
    std::string name;
    int programColour; // 16: not known
    int before;        // a result set first; 3 for none
    int code;
    int expected;
};

class ResultTest : public PlayKernelTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultTest, SetsTheResultOnceAndWritesItIntoTheHeader) {
    const ResultCase& c = GetParam();
    // The value 16 is never passed on; skipping the call leaves the new kernel without a program
    // colour.
    if (c.programColour != PlayGameKernel::kColourUnknown)
        kernel->SetProgramColour(c.programColour);
    // Puts a known value in the header first, so that a case expecting 2 or 3 passes only if
    // SetGameResult really wrote there.
    kernel->GetGameHeader().SetResult(0);
    if (c.before != PlayGameKernel::kNoResult)
        kernel->SetGameResult(c.before);
    // If a result already stands, this call must not replace it: with before 2 and code 1, both
    // the kernel and the header end at 2.
    kernel->SetGameResult(c.code);
    EXPECT_EQ(kernel->GetResult(), c.expected);
    EXPECT_EQ(kernel->GetGameHeader().GetResult(), c.expected)
        << "the header is written even when the result stays";
    EXPECT_EQ(kernel->GetGameResult(), c.expected) << "as the electronic board reads it";
}

// Codes from 256 on are seen from the program's side and need its colour. Code 256 gives 2 when
// the program has White, but 3 when the colour is unknown, because the win can't be given to a
// side. Codes 0 and 1 name the result directly and need no colour.
INSTANTIATE_TEST_SUITE_P(Codes, ResultTest,
                         ::testing::Values(ResultCase{"ProgramWonColourUnknown", 16, 3, 256, 3},
                                           ResultCase{"ProgramWonAsWhite", 0, 3, 256, 2},
                                           ResultCase{"ProgramWonAsBlack", 1, 3, 258, 0},
                                           ResultCase{"ProgramLostAsWhite", 0, 3, 257, 0},
                                           ResultCase{"ProgramLostAsBlack", 1, 3, 259, 2},
                                           ResultCase{"DrawStaysAfterWhiteWon", 16, 2, 1, 2},
                                           ResultCase{"BlackWonDirectly", 16, 3, 0, 0},
                                           ResultCase{"UnknownCodeLeavesNoResult", 0, 3, 300, 3}),
                         [](const auto& info) { return info.param.name; });

// A link that records how the notation is asked to refresh.
class NotationLink : public GameKernelWinLink {
public:
    // Counts the requests that ask for a new layout; a plain refresh adds nothing.
    void RefreshNotation(bool relayout) override { relayouts += relayout ? 1 : 0; }
    int relayouts = 0;
};

// A result set without a move after it (a resignation) reaches the notation's header.
TEST_F(PlayKernelTest, ASetResultLaysTheNotationOutAgain) {
    // Declared before the kernel that holds its address, so it is destroyed after it.
    NotationLink notation;
    PlayGameKernel played(new RZGame, true, &notation, ticks);
    played.PlayMove(MoveOf("e2e4"), GameCursor::kModeOverwrite);
    // Playing the move may itself ask for a layout, so the count is taken after it and just the
    // increase is checked.
    const int before = notation.relayouts;
    played.SetGameResult(PlayGameKernel::kWhiteWon);
    EXPECT_GT(notation.relayouts, before);
}

TEST_F(PlayKernelTest, TheFirstColourNamesThePlayersAndLaterOnesChangeNothing) {
    // Set before the colour, because the first SetProgramColour call is what writes the names into
    // the header.
    kernel->settings.userPlayerName = "Carla";
    kernel->SetProgramColour(1);
    // Would swap the two names if it took effect, so the checks below also prove that it is
    // ignored.
    kernel->SetProgramColour(0);
    EXPECT_EQ(kernel->GetProgramColour(), 1);
    const GameHeader& header = kernel->GetGameHeader();
    EXPECT_EQ(std::string(header.whitePlayer.GetDisplayName().GetStr()), "Carla");
    EXPECT_EQ(std::string(header.blackPlayer.GetDisplayName().GetStr()),
              Message(PlayGameKernel::kOpponentNameMessage));
    EXPECT_TRUE(kernel->IsUserToMove()) << "White to move, the program plays Black";
    EXPECT_FALSE(kernel->IsEngineToMove());
}

struct EndCodeCase {
    std::string name;
    int code;
    // Decides who won at mate, since the side to move is the one mated: code 1 gives 2 with Black
    // to move and 0 with White to move.
    bool blackToMove;
    int result;
    std::string text; // a message number as "#75", else the text itself
};

class EndCodeTest : public PlayKernelTest, public ::testing::WithParamInterface<EndCodeCase> {};

TEST_P(EndCodeTest, GivesTheResultAndTheAnnouncement) {
    const EndCodeCase& c = GetParam();
    EXPECT_EQ(GameDocument::PlayResultRules::ResultOfEndCode(c.code, c.blackToMove), c.result);
    // "#75" becomes the catalogue text of message 75. Other texts, such as "1-0" or the empty one
    // of code 10, are compared as they stand.
    const std::string expected =
        c.text.size() > 1 && c.text[0] == '#' ? Message(std::stoi(c.text.substr(1))) : c.text;
    EXPECT_EQ(std::string(GameDocument::PlayResultRules::EndCodeText(c.code).GetStr()), expected);
    // Both sides of the comparison above may come from the same catalogue, so a placeholder on
    // both would match; this check makes that case fail.
    if (!expected.empty())
        EXPECT_NE(expected, "NOTEXT");
}

INSTANTIATE_TEST_SUITE_P(Codes, EndCodeTest,
                         ::testing::Values(EndCodeCase{"MateWithBlackToMove", 1, true, 2, "#75"},
                                           EndCodeCase{"MateWithWhiteToMove", 1, false, 0, "#75"},
                                           EndCodeCase{"Stalemate", 2, true, 1, "#76"},
                                           EndCodeCase{"InsufficientMaterial", 3, false, 1, "#77"},
                                           EndCodeCase{"Repetition", 4, false, 1, "#79"},
                                           EndCodeCase{"FiftyMoves", 5, false, 1, "#78"},
                                           EndCodeCase{"PlyLimit", 6, false, 1,
                                                       "Draw: 290-Moves-Rule"},
                                           EndCodeCase{"OtherDraw", 7, false, 1, "#13"},
                                           EndCodeCase{"WhiteWinsByVariant", 8, false, 2, "1-0"},
                                           EndCodeCase{"BlackWinsByVariant", 9, true, 0, "0-1"},
                                           EndCodeCase{"NoDecision", 10, false, 3, ""}),
                         [](const auto& info) { return info.param.name; });

// Adds the moves at the kernel's cursor without the kernel's move hooks (no check after each).
void AddMoves(GameCursor& cursor, const std::string& moves) {
    // Reading by whitespace makes a trailing space harmless, and an empty text adds no move.
    std::istringstream stream(moves);
    for (std::string text; stream >> text;) {
        const Move move = MoveOf(text);
        // A failed ASSERT leaves just this helper, not the calling test, which runs on with the
        // moves added so far.
        ASSERT_EQ(cursor.AddMove(move.from, move.to, move.promotion, GameCursor::kModeOverwrite), 0)
            << text;
    }
}

// The text must end in a space, or the last move of one copy runs into the first move of the next.
std::string Repeat(const std::string& moves, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += moves;
    return text;
}

TEST_F(PlayKernelTest, TheUsersMateEndsTheGameWithTheResultAndTheAnnouncement) {
    ASSERT_TRUE(UserPlays("f2f3 e7e5 g2g4 d8h4"));
    EXPECT_EQ(kernel->GetResult(), PlayGameKernel::kBlackWon);
    EXPECT_EQ(kernel->GetGameHeader().GetResult(), PlayGameKernel::kBlackWon);
    // Comparing the whole list also proves that the mate is announced exactly once.
    EXPECT_EQ(Shown(), std::vector<std::string>{Message(PlayGameKernel::kMateAnnouncedMessage)});
    EXPECT_TRUE(kernel->IsClockStopped());
}

TEST_F(PlayKernelTest, AMateInAVariationIsAnnouncedWithoutAResult) {
    AddMoves(kernel->GetCursor(), "f2f3 e7e5 g2g4 a7a6");
    // Steps back over a7a6, so that the mate is added as a second answer to g2g4 beside the main
    // line.
    kernel->GetCursor().Back(false);
    const Move mate = MoveOf("d8h4");
    ASSERT_EQ(kernel->GetCursor().AddMove(mate.from, mate.to, 0, GameCursor::kModeAsk), 0);
    // Without this the test could pass or fail for the wrong reason, as a mate on the main line
    // does set the result.
    ASSERT_GT(kernel->GetCursor().GetDepth(), 0) << "the mate stands in a variation";
    EXPECT_TRUE(kernel->CheckGameEnd(true));
    EXPECT_EQ(kernel->GetResult(), PlayGameKernel::kNoResult);
    EXPECT_EQ(Shown(), std::vector<std::string>{Message(PlayGameKernel::kMateAnnouncedMessage)});
}

TEST_F(PlayKernelTest, ThePlyLimitDrawsAtPly580AndNotBefore) {
    // 144 rounds of 4 plies make 576, and the three pawn moves bring the game to ply 579. AddMoves
    // checks nothing on the way, so the repeated knight moves don't end the game early. The pawn
    // moves then create a new position and restart the fifty-move count, which leaves the ply
    // limit as the one rule under test.
    AddMoves(kernel->GetCursor(), Repeat("g1f3 g8f6 f3g1 f6g8 ", 144) + "f2f3 e7e5 g2g4");
    EXPECT_FALSE(kernel->CheckGameEnd(true)) << "ply 579 goes on";
    // Ply 580 is also mate, which shows that the limit is judged before the mate.
    AddMoves(kernel->GetCursor(), "d8h4");
    EXPECT_TRUE(kernel->CheckGameEnd(true));
    EXPECT_EQ(kernel->GetResult(), PlayGameKernel::kDraw) << "even at mate";
    EXPECT_EQ(Shown(), std::vector<std::string>{"Draw: 290-Moves-Rule"});
}

TEST_F(PlayKernelTest, GiveawayWithoutMovesIsWonByTheSideToMove) {
    // White's pawn on a2 is blocked by the pawn on a3, so White has no move, and in giveaway that
    // wins.
    const auto start = chesstest::PositionFromFen(Variant::kGiveaway, "8/8/8/8/8/p7/P7/8 w - - 0 1",
                                                  kFenPieceLetters, chesstest::ChessRights);
    kernel->GetCursor().SetStartPosition(*start);
    EXPECT_TRUE(kernel->CheckGameEnd(true));
    EXPECT_EQ(kernel->GetResult(), PlayGameKernel::kWhiteWon);
    EXPECT_EQ(Shown(), std::vector<std::string>{"1-0"});
}

struct RulesCase {
    std::string name;
    int variant;
    std::string fen;
    // The result proposed to the kernel; the position can overrule it, as in the mate case, where
    // 0 is proposed and 2 comes out.
    int suggestion;
    int expected;
};

class SetResultByRulesTest : public PlayKernelTest,
                             public ::testing::WithParamInterface<RulesCase> {};

TEST_P(SetResultByRulesTest, DecidesByMovesAndMaterial) {
    const RulesCase& c = GetParam();
    const auto start =
        chesstest::PositionFromFen(c.variant, c.fen, kFenPieceLetters, chesstest::ChessRights);
    kernel->GetCursor().SetStartPosition(*start);
    kernel->SetResultByRules(c.suggestion);
    EXPECT_EQ(kernel->GetResult(), c.expected);
}

// A proposed win stands if the winner has enough material: a queen keeps the 2, a lone knight
// turns it into 1. The value 7 is no result, so the win goes to the side not to move, here White.
// In the giveaway case Black is blocked and wins although 2 was proposed.
INSTANTIATE_TEST_SUITE_P(
    Positions, SetResultByRulesTest,
    ::testing::Values(RulesCase{"WhiteWithAQueenWins", 0, "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", 2, 2},
                      RulesCase{"WhiteWithAKnightCannotWin", 0, "4k3/8/8/8/8/8/8/3NK3 w - - 0 1", 2,
                                1},
                      RulesCase{"OtherSuggestionGoesToTheSideNotToMove", 0,
                                "4k3/8/8/8/8/8/8/3QK3 b - - 0 1", 7, 2},
                      RulesCase{"MatedSideLoses", 0, "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", 0, 2},
                      RulesCase{"StalemateIsDrawn", 0, "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0, 1},
                      RulesCase{"GiveawayBlockedSideWins", 1, "8/8/8/8/8/p7/P7/8 b - - 0 1", 2, 0}),
    [](const auto& info) { return info.param.name; });

struct SuggestCase {
    std::string name;
    std::string fen;
    std::string moves;
    int expected;
};

class SuggestResultTest : public PlayKernelTest,
                          public ::testing::WithParamInterface<SuggestCase> {};

TEST_P(SuggestResultTest, JudgesTheLastPositionOfTheMainLine) {
    const SuggestCase& c = GetParam();
    const auto start = chesstest::PositionFromFen(Variant::kClassical, c.fen, kFenPieceLetters,
                                                  chesstest::ChessRights);
    kernel->GetCursor().SetStartPosition(*start);
    AddMoves(kernel->GetCursor(), c.moves);
    // Moves the cursor away from the end, so a judgement of the cursor's own position would fail.
    // After e1d2 the knight is gone and the answer is 1, while the start position has Black a
    // knight up.
    kernel->GetCursor().GotoStart();
    EXPECT_EQ(kernel->SuggestResult(), c.expected);
}

// The suggestion weighs material and does not ask whether it can force mate: the lone white knight
// gives 2 here but a draw under SetResultByRules. The two cases with a black knight differ in the
// side to move and both give 0, so the view must not flip with the turn.
INSTANTIATE_TEST_SUITE_P(
    Positions, SuggestResultTest,
    ::testing::Values(
        SuggestCase{"EqualIsADraw", "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1", "", 1},
        SuggestCase{"WhiteAKnightUp", "4k3/8/8/8/8/8/8/3NK3 w - - 0 1", "", 2},
        SuggestCase{"BlackAKnightUpWithWhiteToMove", "3nk3/8/8/8/8/8/8/4K3 w - - 0 1", "", 0},
        SuggestCase{"BlackAKnightUpWithBlackToMove", "3nk3/8/8/8/8/8/8/4K3 b - - 0 1", "", 0},
        SuggestCase{"CaptureInTheLineCounts", "4k3/8/8/8/8/8/3n4/4K3 w - - 0 1", "e1d2", 1},
        SuggestCase{"MateInTheLine", "7k/8/5K2/8/8/8/8/6Q1 w - - 0 1", "g1g7", 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayKernelTest, TheProgramsTextsNameItAndSetTheResult) {
    kernel->SetProgramColour(0);
    const std::string name = Message(PlayGameKernel::kOpponentNameMessage);
    kernel->ProgramDeclinesDraw();
    // The answers are used up in order by the two offers: No leaves the game open, Yes makes it a
    // draw.
    ui.ScriptAnswers({plat::IDNO, plat::IDYES});
    EXPECT_FALSE(kernel->ProgramOffersDraw());
    EXPECT_EQ(kernel->GetResult(), PlayGameKernel::kNoResult);
    EXPECT_TRUE(kernel->ProgramOffersDraw());
    EXPECT_EQ(kernel->GetResult(), PlayGameKernel::kDraw);
    EXPECT_FALSE(kernel->ProgramOffersDraw()) << "nothing is asked after the end";
    // One refusal and two offers; the third offer comes after the draw and must not open a box.
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, name + " " + Message(PlayGameKernel::kProgramDeclinesDrawMessage));
    EXPECT_EQ(ui.boxes[1].text, name + " " + Message(PlayGameKernel::kProgramOffersDrawMessage));

    // Needed because a result, once set, stays and later colours are ignored; without it the
    // resignation below could not give White the win.
    kernel->ResetResultAndColour();
    kernel->SetProgramColour(1);
    kernel->ProgramResigns();
    EXPECT_EQ(kernel->GetResult(), PlayGameKernel::kWhiteWon) << "the program played Black";
    EXPECT_EQ(ui.boxes.back().text, name + " " + Message(PlayGameKernel::kProgramResignsMessage));
}

} // namespace
} // namespace playtest

namespace playtest {
namespace {

// A kernel whose board animates until a given time; its waits move the hand-driven clock.
class AnimatingKernel : public PlayGameKernel {
public:
    // Base class and member share one tick source, so a wait that moves the clock is also seen by
    // the kernel's own time checks.
    AnimatingKernel(GameKernelWinLink* link, ManualClockTickSource& ticks)
        : PlayGameKernel(new RZGame, true, link, ticks), clockTicks(ticks) {}
    // In hundredths of a second on the shared clock; the animation counts as finished once this
    // time is reached.
    std::int64_t animatingUntil = 0;
    int waits = 0;

protected:
    bool IsBoardAnimating() const override { return clockTicks.NowHundredths() < animatingUntil; }
    // Takes the place of a real wait. Time stands still unless it is advanced here, so without
    // that step a waiting loop would never see the animation end. Milliseconds become hundredths,
    // so 50 ms moves the clock by 5.
    void WaitPumping(int milliseconds) override {
        ++waits;
        clockTicks.Advance(milliseconds / 10);
    }

private:
    ManualClockTickSource& clockTicks;
};

TEST_F(PlayKernelTest, TheDrawTextWaitsForTheAnimationAtMostTenSeconds) {
    AnimatingKernel animating(&link, ticks);
    animating.animatingUntil = 300;
    EXPECT_TRUE(animating.WaitForBoardAnimation());
    // The wait ends as soon as the animation does, with no extra step beyond 300.
    EXPECT_EQ(ticks.NowHundredths(), 300);

    // Far beyond the guard of 1000 hundredths, so the guard and not the animation must end the
    // wait.
    animating.animatingUntil = 1000000;
    // The clock already stands at 300 from the first half, so the elapsed time is measured rather
    // than the absolute one.
    const std::int64_t before = ticks.NowHundredths();
    animating.ProgramDeclinesDraw();
    EXPECT_EQ(ticks.NowHundredths() - before, PlayGameKernel::kAnimationGuard)
        << "an animation that never ends is given up after ten seconds";
    EXPECT_EQ(ui.boxes.size(), 1u) << "the text comes anyway";
}

} // namespace
} // namespace playtest
