// The product play kernel without window and without engine: friend mode's strength and
// colours, adjudication, resignation before a move, real games, guarded take-backs, the
// expected move, the book presets, the interfaces' hold on levels, the engine switched back on by
// a new game and the board turned to the user's colour.
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/chess/gameheader.h"
#include "app/chess/localizednotation.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/engines/booksettings.h"
#include "app/engines/enginewrapper.h"
#include "app/play/quarn/analysisinterface.h"
#include "app/play/quarn/ccoachdia.h"
#include "app/play/quarn/chatterrules.h"
#include "app/play/quarn/evaluationprofilemodel.h"
#include "app/play/quarn/tests/quarntesthelpers.h"
#include "app/play/quarn/tests/scriptedlevelquestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quarntest {
namespace {

// The score is in half points, two for a win, so three games all won give 6 and three games all
// lost give 0. The strength column is signed: positive after winning scores, negative after losing
// ones, and 0 when no game has been counted yet.
struct StrengthCase {
    const char* name;
    int games;
    int score;
    int strength;
};
void PrintTo(const StrengthCase& c, std::ostream* os) {
    *os << c.name;
}

class FriendStrength : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(FriendStrength, FollowsTheUsersScoreDampedForTheFirstGames) {
    EXPECT_EQ(friend_record::Strength(GetParam().games, GetParam().score), GetParam().strength);
}

// The fifth game carries the full value, 580 for all won and -700 for all lost. Earlier games get
// a fraction of it: after three games a third, 580 / 3 = 193 and -700 / 3 = -233, and after one
// game a fifth, 116 and -140. A change to the damping or to either extreme has to keep these
// quotients, with the remainder dropped.
INSTANTIATE_TEST_SUITE_P(Scores, FriendStrength,
                         ::testing::Values(StrengthCase{"NoGames", 0, 0, 0},
                                           StrengthCase{"ThreeGamesAllWon", 3, 6, 193},
                                           StrengthCase{"ThreeGamesAllLost", 3, 0, -233},
                                           StrengthCase{"OneGameLost", 1, 0, -140},
                                           StrengthCase{"OneGameWon", 1, 2, 116},
                                           StrengthCase{"FifthGameAllWon", 5, 10, 580},
                                           StrengthCase{"FifthGameAllLost", 5, 0, -700}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second argument is 1 for a user playing White and 0 for Black; the third is the result, 2
// for a White win, 1 for a draw and 0 for a Black win. The calls share one settings object, so the
// expected scores accumulate: 2 + 2 + 1 + 0 + 0 = 5 half points from five games. The two losses
// add to the games but leave the score alone.
TEST(FriendRecord, CountsTheUsersHalfPointsByColourAndResult) {
    QuarnPlaySettings settings;
    friend_record::Count(settings, 1, 2); // user White, White won
    EXPECT_EQ(settings.friendScore, 2);
    friend_record::Count(settings, 0, 0); // user Black, Black won
    EXPECT_EQ(settings.friendScore, 4);
    friend_record::Count(settings, 1, 1); // a draw
    EXPECT_EQ(settings.friendScore, 5);
    friend_record::Count(settings, 0, 2); // user Black lost
    EXPECT_EQ(settings.friendScore, 5);
    friend_record::Count(settings, 1, 0); // user White lost
    EXPECT_EQ(settings.friendGames, 5);
    EXPECT_EQ(settings.friendScore, 5);
}

class QuarnKernel : public QuarnKernelTest {};

TEST_F(QuarnKernel, FriendModeGivesTheUserWhiteAfterAnEvenNumberOfGames) {
    // The scripted answer stands in for the friend dialog and accepts the proposed value
    // unchanged; a false return would count as a cancel and make SetLevelFriend fail.
    quarntest::ScriptLevelQuestions(*kernel).askFriend = [](std::int32_t, std::int32_t,
                                                            std::int32_t&) { return true; };
    for (int games : {0, 1, 2, 7}) {
        // Setting the score equal to the number of games means one half point a game, an even
        // record of 50 percent, so that just the parity of the games varies between the rounds: 0
        // and 2 give White, 1 and 7 give Black.
        kernel->GetPlaySettingsValues().friendGames = games;
        kernel->GetPlaySettingsValues().friendScore = games;
        ASSERT_TRUE(kernel->SetLevelFriend(true));
        EXPECT_TRUE(kernel->IsFriendMode());
        EXPECT_EQ(kernel->GetUserColour(), games % 2 == 0 ? PlayQuarnGameKernel::kUserWhite
                                                          : PlayQuarnGameKernel::kUserBlack)
            << games;
    }
}

// The dialog and the level hold the value with opposite signs. Three games with 6 half points are
// 100 percent and a strength of 193; the dialog is offered -193, and the accepted value lands in
// the personality as 193 again. Dropping one of the two negations would turn a stronger opponent
// into a weaker one.
TEST_F(QuarnKernel, TheFriendDialogSeesTheGamesThePercentageAndTheProposedValue) {
    kernel->GetPlaySettingsValues().friendGames = 3;
    kernel->GetPlaySettingsValues().friendScore = 6;
    std::int32_t seenGames = 0, seenPercent = 0, seenValue = 0;
    quarntest::ScriptLevelQuestions(*kernel).askFriend =
        [&](std::int32_t games, std::int32_t percent, std::int32_t& value) {
            seenGames = games;
            seenPercent = percent;
            seenValue = value;
            return true;
        };
    ASSERT_TRUE(kernel->SetLevelFriend(false));
    EXPECT_EQ(seenGames, 3);
    EXPECT_EQ(seenPercent, 100);
    EXPECT_EQ(seenValue, -193);
    EXPECT_EQ(kernel->GetQuarnLevel().personality.level, 193);
    quarntest::ScriptLevelQuestions(*kernel).askFriend = [](std::int32_t, std::int32_t,
                                                            std::int32_t&) { return false; };
    // A level other than friend mode is set first, so that the cancelled dialog has something to
    // preserve: the fixed plies must still be there after SetLevelFriend returns false.
    kernel->GetQuarnLevel().SetPlies(4);
    EXPECT_FALSE(kernel->SetLevelFriend(false)) << "cancelled";
    EXPECT_TRUE(kernel->GetQuarnLevel().IsFixedPlies());
}

// The evaluation is in centipawns from White's side and the result uses the header's coding, 2 for
// White, 1 for a draw, 0 for Black. The margin is inclusive: 80 and -80 are still drawn, while 81
// and -81 already decide the game.
struct AdjudicationCase {
    const char* name;
    int evaluation;
    int result;
};
void PrintTo(const AdjudicationCase& c, std::ostream* os) {
    *os << c.name;
}

class Adjudication : public QuarnKernelTest,
                     public ::testing::WithParamInterface<AdjudicationCase> {};

TEST_P(Adjudication, TheRecordedEvaluationDecidesWithADrawWithinEightyCentipawns) {
    // A move has to be in the game first, because the evaluation is stored in the annotations of
    // the move just played; the last check of this test looks for it there, at index 0.
    ASSERT_TRUE(UserPlays("e2e4"));
    EvalScore score;
    score.kind = 0;
    score.value = static_cast<std::int16_t>(GetParam().evaluation);
    score.depth = 10;
    kernel->RecordEvaluation(score);
    EXPECT_EQ(kernel->ProposeAdjudicationResult(), GetParam().result);
    EXPECT_TRUE(kernel->GetCursor().GetMove(0).GetAnnotations()->HasEngineEval());
}

INSTANTIATE_TEST_SUITE_P(Margins, Adjudication,
                         ::testing::Values(AdjudicationCase{"EightyIsADraw", 80, 1},
                                           AdjudicationCase{"MinusEightyIsADraw", -80, 1},
                                           AdjudicationCase{"EightyOneWinsForWhite", 81, 2},
                                           AdjudicationCase{"MinusEightyOneWinsForBlack", -81, 0},
                                           AdjudicationCase{"ZeroIsADraw", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a move there is no game to lose, so the result stays unset and the talking opponent gets
// a different line. Once moves are played the same call scores a loss for the user. The draw
// acceptance that follows must not replace the 0 by a 1, since the first result set for a game is
// kept.
TEST_F(QuarnKernel, ResigningBeforeAMoveLeavesTheResultAndSaysTheNoGameLine) {
    kernel->UserResigns();
    EXPECT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kNoResult);
    EXPECT_EQ(kernel->GetMoveCommentRules()->GetCalls().back(), "CommentNoGame 0");
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    kernel->UserResigns();
    EXPECT_EQ(kernel->GetResult(), 0) << "the user played White and resigned";
    EXPECT_EQ(kernel->GetGameHeader().GetResult(), 0);
    kernel->EngineAcceptsDraw();
    EXPECT_EQ(kernel->GetResult(), 0) << "a set result stays";
}

// The engine's judge, following the scores of the engine's moves, offers a draw on dead
// level scores and resigns on lost ones: both reach the kernel, which leaves the draw to the
// user and ends the game on the resignation.
TEST_F(QuarnKernel, TheJudgesDrawOfferAndResignationReachTheKernel) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    ChessEngine64::EngineWrapper wrapper;
    // The callbacks are installed on this wrapper's judge, which is why the test takes the judge
    // by reference: the offers and resignations it decides below travel through these listeners to
    // the kernel.
    kernel->InstallEngineCallbacks(wrapper);
    ChessEngine64::EngineJudge& judge = wrapper.judge;
    EXPECT_EQ(judge.doublingOfferListener, nullptr) << "doublings only in rated games";
    judge.NewGame();
    std::int16_t ply = 2;
    // The engine plays Black here, so the ply advances by two from one of its moves to the next.
    // Level scores of 0 are fed until the judge disarms its draw offer, which is the sign that it
    // has made one; the bound of 40 ends the loop if it does not. AfterMoveDecided returns false
    // throughout, since an offer does not finish the game.
    for (; ply < 40 && judge.drawOfferArmed; ply += 2)
        EXPECT_FALSE(judge.AfterMoveDecided(ply, 0, true, false, 0)) << "the user answers later";
    EXPECT_FALSE(judge.drawOfferArmed) << "the judge offered a draw";
    EXPECT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kNoResult);
    bool resigned = false;
    // The ply carries on from the first loop, so the judge sees one continuous game whose scores
    // collapse from 0 to -2000. It may need several lost scores in a row before it resigns, hence
    // a loop up to ply 80 instead of a single call.
    for (ply += 2; ply < 80 && !resigned; ply += 2)
        resigned = judge.AfterMoveDecided(ply, -2000, true, false, 0);
    EXPECT_TRUE(resigned);
    EXPECT_EQ(kernel->GetResult(), 2) << "the user played White and won";
}

// The colour is open in a new game and is settled by whoever moves first. A user who opens is
// White; if the engine opens, the user is Black. NewGame has to reopen the colour in between, or
// the second half would still report White.
TEST_F(QuarnKernel, TheFirstMoveDecidesTheColour) {
    ASSERT_TRUE(UserPlays("e2e4"));
    EXPECT_EQ(kernel->GetUserColour(), PlayQuarnGameKernel::kUserWhite);
    kernel->NewGame();
    EXPECT_TRUE(kernel->IsColourOpen());
    ASSERT_TRUE(EnginePlays("d2d4"));
    EXPECT_EQ(kernel->GetUserColour(), PlayQuarnGameKernel::kUserBlack);
}

struct RealGameCase {
    const char* name;
    int pairs; // user and engine move pairs
    bool real;
};
void PrintTo(const RealGameCase& c, std::ostream* os) {
    *os << c.name;
}

class RealGame : public QuarnKernelTest, public ::testing::WithParamInterface<RealGameCase> {};

TEST_P(RealGame, NeedsMoreThanFourPliesAndEnoughEngineMoves) {
    // The knights go out and come back, so the starting position returns after two pairs and the
    // same four moves can be repeated for a game of any length. The index i % 2 picks the pair.
    const char* moves[][2] = {{"g1f3", "g8f6"}, {"f3g1", "f6g8"}};
    for (int i = 0; i < GetParam().pairs; ++i) {
        ASSERT_TRUE(UserPlays(moves[i % 2][0]));
        ASSERT_TRUE(EnginePlays(moves[i % 2][1]));
    }
    EXPECT_EQ(kernel->IsRealGame(), GetParam().real);
}

// Both conditions are needed. Two pairs are four plies, which is not more than four; three pairs
// are six plies and pass that limit, but three engine moves are too few. Six pairs satisfy both.
INSTANTIATE_TEST_SUITE_P(Lengths, RealGame,
                         ::testing::Values(RealGameCase{"FourPlies", 2, false},
                                           RealGameCase{"SixPliesThreeEngineMoves", 3, false},
                                           RealGameCase{"TwelvePlies", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A finished real game teaches the engine's book at the new game; without an engine there is no
// book to teach, and the new game starts all the same.
TEST_F(QuarnKernel, ANewGameAfterAFinishedRealGameWithoutAnEngineStartsPlainly) {
    const char* moves[][2] = {{"e2e4", "e7e5"}, {"g1f3", "b8c6"}, {"f1c4", "f8c5"},
                              {"d2d3", "d7d6"}, {"c2c3", "g8f6"}, {"b1d2", "a7a6"}};
    for (const auto& pair : moves) {
        ASSERT_TRUE(UserPlays(pair[0]));
        ASSERT_TRUE(EnginePlays(pair[1]));
    }
    // The resignation gives the game a result, and the assertions after it establish what the new
    // game meets: a finished, real and modified game with a settled colour. Without them the test
    // could pass on a game that had nothing to teach in the first place.
    kernel->UserResigns();
    ASSERT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kBlackWon);
    ASSERT_TRUE(kernel->IsRealGame());
    ASSERT_FALSE(kernel->IsColourOpen());
    ASSERT_TRUE(kernel->IsModified());
    kernel->NewGame();
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
    EXPECT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kNoResult);
    EXPECT_EQ(kernel->LearnFromCurrentGame(), 0);
}

// Times are in hundredths of a second. The reply must take less than 100 and the user's turn must
// have run for less than 500; the pair 99 and 499 is the last that is still allowed, and reaching
// either limit refuses the take-back.
struct TakeBackCase {
    const char* name;
    int replyHundredths;
    int turnHundredths;
    bool takenBack;
};
void PrintTo(const TakeBackCase& c, std::ostream* os) {
    *os << c.name;
}

class GuardedTakeBack : public QuarnKernelTest,
                        public ::testing::WithParamInterface<TakeBackCase> {};

TEST_P(GuardedTakeBack, IsRefusedLateInTheTurnOrAfterASlowReply) {
    // The order of clock calls imitates a real turn. The user's 3 seconds run first, then the
    // clock is started again for the engine, so that its reply is measured from that second start
    // and does not include the user's thinking time. The last advance is the time the user has
    // already spent on the new turn.
    kernel->StartClock(false);
    ticks.Advance(300);
    ASSERT_TRUE(UserPlays("e2e4"));
    kernel->StartClock(false); // the engine's search starts its clock
    ticks.Advance(GetParam().replyHundredths);
    ASSERT_TRUE(EnginePlays("e7e5"));
    ticks.Advance(GetParam().turnHundredths);
    EXPECT_EQ(kernel->TakeBack(true), GetParam().takenBack);
    // A granted take-back removes the engine's reply together with the user's move, so the game
    // goes from ply 2 back to 0 and the user is to move again. A refused one leaves both moves
    // standing.
    EXPECT_EQ(kernel->GetCurrentPly(), GetParam().takenBack ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Times, GuardedTakeBack,
                         ::testing::Values(TakeBackCase{"QuickReplyEarly", 50, 100, true},
                                           TakeBackCase{"FiveSecondsIntoTheTurn", 50, 500, false},
                                           TakeBackCase{"ReplyOfOneSecond", 100, 100, false},
                                           TakeBackCase{"ReplyJustUnderOneSecond", 99, 499, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LaterReplyCase {
    const char* name;
    int firstReplyHundredths;
    int secondReplyHundredths;
    bool takenBack;
};
void PrintTo(const LaterReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class GuardedTakeBackOfALaterReply : public QuarnKernelTest,
                                     public ::testing::WithParamInterface<LaterReplyCase> {};

// The reply's own time decides, whatever the engine's reply before it took.
TEST_P(GuardedTakeBackOfALaterReply, CountsOnlyTheTimeOfTheLastReply) {
    const char* moves[][2] = {{"e2e4", "e7e5"}, {"g1f3", "b8c6"}};
    const int replies[] = {GetParam().firstReplyHundredths, GetParam().secondReplyHundredths};
    // Each round restarts the clock before the user's move and before the reply, as in a real
    // game. With replies of 300 and then 50 the take-back is granted, which fails if the times are
    // added up or the first one is remembered; 50 and then 150 must be refused.
    for (int i = 0; i < 2; ++i) {
        kernel->StartClock(false);
        ticks.Advance(200);
        ASSERT_TRUE(UserPlays(moves[i][0]));
        kernel->StartClock(false);
        ticks.Advance(replies[i]);
        ASSERT_TRUE(EnginePlays(moves[i][1]));
    }
    ticks.Advance(100);
    EXPECT_EQ(kernel->TakeBack(true), GetParam().takenBack);
    // Just the last pair of moves is removed, so a granted take-back ends at ply 2, not at the
    // start of the game.
    EXPECT_EQ(kernel->GetCurrentPly(), GetParam().takenBack ? 2 : 4);
}

INSTANTIATE_TEST_SUITE_P(
    Times, GuardedTakeBackOfALaterReply,
    ::testing::Values(LaterReplyCase{"SlowReplyAfterASlowerOne", 300, 150, false},
                      LaterReplyCase{"SlowReplyAfterAQuickOne", 50, 150, false},
                      LaterReplyCase{"QuickReplyAfterASlowOne", 300, 50, true},
                      LaterReplyCase{"QuickReplyAfterAQuickOne", 50, 60, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnKernel, AGuardedTakeBackAtTheStartDoesNothing) {
    EXPECT_FALSE(kernel->TakeBack(true));
}

TEST_F(QuarnKernel, AnUnexpectedUserMoveGetsTheExpectedMoveInBrackets) {
    // The piece letters are shared by the whole program. English letters are chosen so that the
    // knight move reads Nf3 in the comparison below, and figurines are set again at the end so
    // that later tests do not inherit the letters.
    GetInterfaceLetters().SetEnglish();
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    kernel->OnExpectedMove(playtest::MoveOf("g1f3"));
    ASSERT_TRUE(UserPlays("d2d4"));
    // Moves are indexed from 0, so index 2 is the user's d2d4. The expected move is written to the
    // move that was played in its place, not to the engine's move before it.
    MoveAnnoBlock* block = kernel->GetCursor().GetMove(2).GetAnnotations();
    EXPECT_EQ(std::string(block->GetText(PlayQuarnGameKernel::kGameTextLanguage).GetStr()),
              "(Nf3)");
    GetInterfaceLetters().SetFigurines();
}

TEST_F(QuarnKernel, TheExpectedMoveItselfWritesNothing) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    kernel->OnExpectedMove(playtest::MoveOf("g1f3"));
    ASSERT_TRUE(UserPlays("g1f3"));
    MoveAnnoBlock* block = kernel->GetCursor().GetMove(2).GetAnnotations();
    // Either outcome is accepted here: the move may have no annotation block at all, or one
    // without text.
    EXPECT_FALSE(block != nullptr && block->HasText());
}

TEST_F(QuarnKernel, BookPresetsFollowTheLevel) {
    ChessEngine64::ApplicationBookSettings record;
    // The book settings are reached through a bound pointer to this local record, so each level
    // change below can be read back from it. The binding is taken off again at the end of the
    // test, before the record goes out of scope.
    ChessEngine64::BindApplicationBookSettings(&record);
    quarntest::ScriptLevelQuestions(*kernel).askFriend = [](std::int32_t, std::int32_t,
                                                            std::int32_t&) { return true; };
    ASSERT_TRUE(kernel->SetLevelFriend(false));
    EXPECT_EQ(record.bookType, 1);
    EXPECT_EQ(record.play, (ChessEngine64::BookPlaySettings{70, 0, 0, 50, 20}));
    // Changing the plies alone does not touch the book; the preset arrives with ApplyLevel. The
    // three levels in this test expect three different sets of values, and the optimal level also
    // moves the book type from 1 back to 0.
    kernel->GetQuarnLevel().SetPlies(6);
    kernel->ApplyLevel(true, true);
    EXPECT_EQ(record.play, (ChessEngine64::BookPlaySettings{100, 50, 300, 2, 30}));
    kernel->SetLevelOptimalWithPreset();
    EXPECT_EQ(record.bookType, 0);
    EXPECT_EQ(record.play, (ChessEngine64::BookPlaySettings{300, 100, 500, 5, 50}));
    ChessEngine64::BindApplicationBookSettings(nullptr);
}

// GetQuarnLevel is the level being edited and GetLevel the one the kernel plays by; ApplyLevel
// carries the first to the second, if the current interface allows it. The refusal does not
// discard the edit: after the switch to the play interface the second ApplyLevel delivers the same
// 3 plies without setting them again.
TEST_F(QuarnKernel, TheMatchInterfaceRefusesLevels) {
    kernel->SwitchToEngineMatchInterface();
    kernel->GetQuarnLevel().SetPlies(3);
    kernel->ApplyLevel(true, true);
    EXPECT_FALSE(kernel->GetLevel().IsFixedPlies()) << "the level did not reach the kernel";
    kernel->SwitchToPlayInterface();
    kernel->ApplyLevel(true, true);
    EXPECT_TRUE(kernel->GetLevel().IsFixedPlies());
}

TEST_F(QuarnKernel, MatchSettingsReachTheLevelWhateverInterfaceLeads) {
    kernel->SwitchToEngineMatchInterface();
    // The interface is remembered before the settings are applied, because ApplyMatchSettings must
    // get the level through without leaving another interface current afterwards. ApplyLevel would
    // be refused at this point.
    PlayInterface* match = kernel->GetPlayInterfaces().GetCurrent();
    kernel->GetQuarnLevel().SetPlies(3);
    kernel->ApplyMatchSettings(false, false);
    EXPECT_TRUE(kernel->GetLevel().IsFixedPlies());
    EXPECT_EQ(kernel->GetPlayInterfaces().GetCurrent(), match) << "the match keeps its interface";
}

TEST_F(QuarnKernel, TheEnginePlaysTheTimeControlTheLevelDialogSet) {
    // At a fixed depth the window's blitz dialog sets 5 minutes and 3 s a move.
    kernel->GetQuarnLevel().SetPlies(6);
    kernel->ApplyLevel(false, false);
    // The times are in hundredths of a second: 30000 is 300 seconds, or 5 minutes, and 300 is the
    // 3 seconds a move. The scripted dialog copies the first two periods and leaves the third as
    // it was passed in.
    const TimeControl blitz[3] = {{30000, 300, TimeControl::kRestOfGame, TimeControl::Blitz},
                                  {0, 0, 0, TimeControl::TimeOdds},
                                  {0, 0, 0, TimeControl::Unset}};
    ASSERT_TRUE(kernel->AskBlitzLevel([&blitz](TimeControl* periods) {
        std::copy(blitz, blitz + 2, periods);
        return true;
    }));
    EXPECT_TRUE(kernel->GetQuarnLevel().IsBlitz()) << "the engine plays the blitz level";
    EXPECT_EQ(kernel->GetQuarnLevel().ActivePeriods[0], blitz[0]);
    // A serious game keeps it, and so does any later level change that mirrors the level.
    kernel->PrepareSeriousGame();
    EXPECT_TRUE(kernel->GetLevel().IsBlitz());
    EXPECT_EQ(kernel->GetLevel().ActivePeriods[0], blitz[0]);
}

// Engine off is expressed as an infinite level together with the analysis interface, and it also
// settles the colour. Both the level and the interface have to be undone when the engine comes
// back, or the kernel would go on analysing instead of playing.
TEST_F(QuarnKernel, SwitchingTheEngineOffMakesTheAnalysisInterfaceCurrent) {
    kernel->SetEngineOff(true);
    EXPECT_TRUE(kernel->GetQuarnLevel().IsInfinite());
    EXPECT_TRUE(kernel->GetPlayInterfaces().GetCurrent()->IsAnalysis());
    EXPECT_FALSE(kernel->IsColourOpen());
    kernel->SetEngineOff(false);
    EXPECT_FALSE(kernel->GetQuarnLevel().IsInfinite());
    EXPECT_FALSE(kernel->GetPlayInterfaces().GetCurrent()->IsAnalysis());
}

TEST_F(QuarnKernel, AnOddsPositionStartsANewGameFromTheChosenPosition) {
    // The scripted dialog edits the position it is handed and returns the number of the choice.
    // The kernel remembers that number in the personality: the first call sees -1, no earlier
    // choice, and the second sees the 3 returned here. A return of -1 cancels, and
    // SetPositionHandicap then reports false.
    quarntest::ScriptLevelQuestions(*kernel).askOdds = [](ChessPosition& position, int lastChoice,
                                                          bool& blackAtBottom) {
        EXPECT_EQ(lastChoice, -1);
        position.board[chesstest::Square("b1")] = 0; // knight odds
        blackAtBottom = false;
        return 3;
    };
    ASSERT_TRUE(kernel->SetPositionHandicap());
    EXPECT_EQ(kernel->GetQuarnLevel().personality.lastOddsChoice, 3);
    EXPECT_EQ(kernel->CurrentPosition().GetBoard()[chesstest::Square("b1")], 0);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
    quarntest::ScriptLevelQuestions(*kernel).askOdds = [](ChessPosition&, int lastChoice, bool&) {
        EXPECT_EQ(lastChoice, 3);
        return -1;
    };
    EXPECT_FALSE(kernel->SetPositionHandicap());
}

// A link without window with an evaluation profile.
class ProfileLink : public WindowlessQuarnLink {
public:
    EvalHistoryDisplay* GetEvaluationProfile() override { return &profile; }
    EvaluationProfileModel profile{std::make_unique<ClockTimer>()};
};

// A link without window whose notation the test detaches.
class DetachingLink : public WindowlessQuarnLink {
public:
    bool DetachNotation() override { return detached; }
    bool detached = false;
};

TEST_F(QuarnKernel, ANewGameSwitchesTheEngineBackOnUnlessTheNotationIsDetached) {
    for (const bool detached : {false, true}) {
        // The link is declared before the kernel that holds its address, so it is destroyed after
        // it. Both are created anew in each round, which keeps the infinite level of one round out
        // of the next.
        DetachingLink window;
        window.detached = detached;
        PlayQuarnGameKernel played(new RZGame, true, &window, ticks);
        played.SetEngineOff(true);
        ASSERT_TRUE(played.GetQuarnLevel().IsInfinite());
        played.NewGame();
        // With the notation attached the new game ends the infinite level; with it detached the
        // level stays infinite. The expected value is therefore the flag itself.
        EXPECT_EQ(played.GetQuarnLevel().IsInfinite(), detached) << "detached " << detached;
    }
}

// A link without window whose board window records its orientation.
class TurningBoardLink : public WindowlessQuarnLink {
public:
    QuarnBoardView* GetBoardView() override { return &board; }
    RecordingBoardView board;
};

// Whether the user's move finds the board turned to the user's colour: the user of either
// colour, with the setting on and off; the board starts the other way round.
struct TurnBoardCase {
    const char* name;
    bool userBlack;
    bool turnBoard;
    bool flippedAfter;
};
void PrintTo(const TurnBoardCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnBoard : public QuarnKernelTest, public ::testing::WithParamInterface<TurnBoardCase> {};

TEST_P(TurnBoard, TheUsersColourComesToTheBottomOnlyWithTheSetting) {
    const TurnBoardCase& c = GetParam();
    TurningBoardLink turning;
    // The fixture's kernel is replaced by one that talks to the turning board, so that the
    // fixture's helpers UserPlays and EnginePlays act on it.
    kernel = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &turning, ticks);
    kernel->GetPlaySettingsValues().turnBoard = c.turnBoard;
    // The setting was changed directly in the values, so the kernel is told to take it over before
    // the first move.
    kernel->RefreshSettings();
    // The board starts with the wrong colour at the bottom: flipped for a user with White, not
    // flipped for one with Black. A kernel that does nothing thus fails the two cases with the
    // setting on.
    turning.board.flipped = !c.userBlack;
    if (c.userBlack) {
        ASSERT_TRUE(EnginePlays("e2e4"));
        ASSERT_TRUE(UserPlays("e7e5"));
    } else {
        ASSERT_TRUE(UserPlays("e2e4"));
    }
    EXPECT_EQ(turning.board.flipped, c.flippedAfter);
    // The link is local to this test while the kernel belongs to the fixture and would outlive it.
    // The kernel is therefore destroyed here, while the link it points to still exists.
    kernel.reset();
}

INSTANTIATE_TEST_SUITE_P(Colours, TurnBoard,
                         ::testing::Values(TurnBoardCase{"WhiteTurned", false, true, false},
                                           TurnBoardCase{"BlackTurned", true, true, true},
                                           TurnBoardCase{"WhiteLeft", false, false, true},
                                           TurnBoardCase{"BlackLeft", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnKernel, RecordedEvaluationsReachTheProfileAndANewGameClearsIt) {
    ProfileLink profiled;
    PlayQuarnGameKernel played(new RZGame, true, &profiled, ticks);
    played.PlayMove(playtest::MoveOf("e2e4"), GameCursor::kModeOverwrite);
    EvalScore score;
    score.kind = 0;
    score.value = 35;
    score.depth = 9;
    played.RecordEvaluation(score);
    // The first move's evaluation goes to entry 0 of the profile. After the new game the same
    // entry has kind -1, the mark of an empty one, so no bar of the old game remains.
    EXPECT_EQ(profiled.profile.GetEntries().GetEntry(0).value, 35);
    EXPECT_FALSE(profiled.profile.GetPerspective()) << "the user plays White";
    played.NewGame();
    EXPECT_EQ(profiled.profile.GetEntries().GetEntry(0).kind, -1);
}

TEST_F(QuarnKernel, AReadOnlyBookLearnsNothingAndSaysSo) {
    const std::string path = dir.Path("Learning.rtg");
    { PositionTree created(SString(path.c_str())); }
    ChessEngine64::EngineWrapper wrapper;
    {
        RtgBook writable(SString(path.c_str()));
        wrapper.book = &writable;
        EXPECT_TRUE(kernel->IsBookLearnable(wrapper));
        // The wrapper holds a plain pointer to the book, so it is cleared before the book goes out
        // of scope. Leaving the block also closes the writable book, before the permissions change
        // and the book is opened again.
        wrapper.book = nullptr;
    }
    // A book consists of several files that share a stem, so write permission is taken from all
    // files named Learning, whatever their extension. This has to happen before the next book is
    // opened, which then finds them read-only.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
        if (entry.path().stem() == "Learning")
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
    RtgBook readOnly(SString(path.c_str()));
    wrapper.book = &readOnly;
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    EXPECT_FALSE(kernel->IsBookLearnable(wrapper));
    EXPECT_EQ(kernel->LearnFromGame(wrapper, 0), 0);
    // Exactly one message is expected although the book was queried as well: IsBookLearnable
    // answers without a word, and LearnFromGame is the call that tells the user.
    EXPECT_EQ(Shown(),
              std::vector<std::string>{Message(PlayQuarnGameKernel::kBookReadOnlyLearnMessage)});
    wrapper.book = nullptr;
}

// The main engine's book decides whether a finished game may teach the book: a tree book
// opened for learning can, a read-only one, another kind of book or no engine cannot.
TEST_F(QuarnKernel, OnlyTheMainEnginesWritableTreeBookCanLearn) {
    const std::string path = dir.Path("Main.rtg");
    { PositionTree created(SString(path.c_str())); }
    WindowlessQuarnLink engines;
    PlayQuarnGameKernel played(new RZGame, true, &engines, ticks);
    // The checks climb one condition at a time: a manager without a main engine, a kernel without
    // a manager, a main engine without a book, then a writable book. Each false answer thus has a
    // single cause, named in its message.
    EXPECT_FALSE(played.CanBookLearn()) << "no main engine";
    EXPECT_FALSE(kernel->CanBookLearn()) << "no engine manager";
    ChessEngine64::EngineWrapper* main = engines.GetEngineManager()->CreateEngineWrapper();
    engines.GetEngineManager()->SetMainEngine(main);
    EXPECT_FALSE(played.CanBookLearn()) << "no book";
    {
        RtgBook writable(SString(path.c_str()));
        main->book = &writable;
        EXPECT_TRUE(played.CanBookLearn());
        // The wrapper lives on in the engine manager after this block, so its pointer to the local
        // book is cleared here and again at the end of the test.
        main->book = nullptr;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
        if (entry.path().stem() == "Main")
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
    RtgBook readOnly(SString(path.c_str()));
    main->book = &readOnly;
    EXPECT_FALSE(played.CanBookLearn()) << "read-only";
    main->book = nullptr;
}

TEST_F(QuarnKernel, ALoadedGameTakesItsResultQuietlyAndLeavesTheColourOpen) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3"));
    // The game is copied before the new game empties the kernel, and the result is set in the
    // copy's header. Loading it back must take the result from there.
    RZGame stored = kernel->GetGame();
    stored.header.SetResult(2);
    kernel->NewGame();
    // The number of lines said so far is the baseline, because the moves and the new game above
    // may have made the opponent talk already. An equal count after SetGame shows that the loading
    // added none.
    const std::size_t said = kernel->GetMoveCommentRules()->GetCalls().size();
    kernel->SetGame(stored);
    EXPECT_FALSE(kernel->IsLoading());
    EXPECT_EQ(kernel->GetResult(), 2);
    // The loaded game contains moves, yet nobody has played them in this session, so they do not
    // settle the colour as a first move on the board would.
    EXPECT_EQ(kernel->GetUserColour(), PlayQuarnGameKernel::kColourOpen);
    EXPECT_TRUE(kernel->GetCoach().IsArmed());
    EXPECT_EQ(kernel->GetMoveCommentRules()->GetCalls().size(), said)
        << "the talking opponent stays silent while the game loads";
}

TEST_F(QuarnKernel, SuspendedBoardLinksPauseThePlaySettingsUntilResumed) {
    kernel->GetPlaySettingsValues().talk = true;
    kernel->GetPlaySettingsValues().moveSound = true;
    // Leaving switches talk and the coach off in the live settings, so the user's own values have
    // to be kept elsewhere meanwhile. ReturnToPlay must bring back what was set before, here talk
    // and the move sound both on.
    kernel->LeaveForOperation();
    EXPECT_FALSE(kernel->GetPlaySettingsValues().talk);
    EXPECT_FALSE(kernel->GetCoach().coachOn);
    EXPECT_EQ(kernel->GetMoveCommentRules()->GetCalls().back(), "CommentSessionStart");
    kernel->ReturnToPlay();
    EXPECT_TRUE(kernel->GetPlaySettingsValues().talk);
    EXPECT_TRUE(kernel->GetPlaySettingsValues().moveSound);
}

} // namespace
} // namespace quarntest
