// The evaluation watch: idle until two positions one ply apart, the blunder threshold with its
// 40 % rule, alarms that only a pane of several lines shows; and the list of the engine's
// distinct lines, emptied when the engine returns to a first move.
#include "app/panes/engine/evaluationwatch.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/panes/engine/enginelinelist.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/engine/evaluationsignal.h"
#include "app/panes/engine/tests/enginepanetesthelpers.h"

namespace {

// Counts the calls of an alarm link. The link keeps a pointer to this object, so the object must
// still exist whenever the link is called.
class Alarms : public LinkHdl {
public:
    long On(void*) {
        ++count;
        return 0;
    }
    // The cast turns the pointer to a member of Alarms into the pointer to a LinkHdl member that
    // Link stores; it is valid because Alarms derives from LinkHdl.
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&Alarms::On)); }
    int count = 0;
};

// Gives each test a pane of several lines and a cursor to step through a game. A test tells the
// watch of a position with NewPosition, judges a score there, adds a move and repeats both, so
// that the second score is measured against the first.
class EvaluationWatchTest : public EnginePaneTest {
protected:
    void SetUp() override {
        EnginePaneTest::SetUp();
        // The set is built on the link that the base SetUp makes, so it comes after that call, and
        // TearDown drops it before the link goes.
        set = std::make_unique<EnginePaneSet>(link.get());
        // Replaces the engine manager's wait with nothing, so the tests do not spend time in it.
        set->GetEngineManager().pause = [](std::uint32_t) {};
        pane = set->CreateNextPane();
        pane->SetMultiLine(true);
    }
    void TearDown() override {
        set.reset();
        EnginePaneTest::TearDown();
    }
    RZGame game;
    // Takes the address of game, so game must stay declared before it: members are built in the
    // order of declaration.
    GameCursor cursor{&game};
    std::unique_ptr<EnginePaneSet> set;
    EngineOutputWindow* pane = nullptr;
};

// Before the first NewPosition there is nothing to compare, and a single position has no
// predecessor one ply earlier. The last check asks just for an answer other than idle, since the
// score stays at -500 and there is no jump to judge.
TEST_F(EvaluationWatchTest, StaysIdleUntilTwoPositionsOnePlyApart) {
    EvaluationWatch& watch = pane->GetWatch();
    EXPECT_EQ(watch.Judge(Centipawns(0)), EvaluationWatch::kIdle);
    EXPECT_EQ(watch.Judge(Centipawns(-500)), EvaluationWatch::kIdle);
    watch.NewPosition(cursor);
    EXPECT_EQ(watch.Judge(Centipawns(-500)), EvaluationWatch::kIdle) << "ply 0 after 600";
    cursor.AddMove(Move(Sq("e2"), Sq("e4"), 0), 0);
    watch.NewPosition(cursor);
    EXPECT_NE(watch.Judge(Centipawns(-500)), EvaluationWatch::kIdle);
}

// Both scores are centipawns from White's side; code is the answer expected for the second one.
struct JumpCase {
    const char* name;
    std::int16_t before;
    std::int16_t after;
    int code;
};

void PrintTo(const JumpCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class EvaluationJumpTest : public EvaluationWatchTest,
                           public testing::WithParamInterface<JumpCase> {};

// White has just moved: a fall of the score judges White's move.
TEST_P(EvaluationJumpTest, JudgesTheJumpAgainstTheThresholdAndTheOldScore) {
    EvaluationWatch& watch = pane->GetWatch();
    watch.NewPosition(cursor);
    // The answer here is idle, but the score is kept as the old one for the next position.
    watch.Judge(Centipawns(GetParam().before));
    cursor.AddMove(Move(Sq("e2"), Sq("e4"), 0), 0);
    // Has to follow AddMove, because the watch takes the new ply from the cursor.
    watch.NewPosition(cursor);
    EXPECT_EQ(watch.Judge(Centipawns(GetParam().after)), GetParam().code);
}

// The threshold is 80 and half of it, 40, is the limit for a warning; each must be exceeded. An
// alarm also needs a fall of more than 40 % of the old score. From 300 to 180 the fall of 120
// passes 80 but is exactly 40 % of 300, so it stays a warning. From 200 to 100 the fall of 100
// passes both 80 and 40 % of 200, which is also 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationJumpTest,
    testing::Values(JumpCase{"ExactlyTheThreshold", 0, -80, EvaluationWatch::kWarning},
                    JumpCase{"OneMore", 0, -81, EvaluationWatch::kAlarm},
                    JumpCase{"NotFortyPercentOfTheOldScore", 300, 180, EvaluationWatch::kWarning},
                    JumpCase{"FortyPercentOfTheOldScore", 200, 100, EvaluationWatch::kAlarm},
                    JumpCase{"HalfTheThreshold", 0, -40, EvaluationWatch::kFine},
                    JumpCase{"MoreThanHalf", 0, -41, EvaluationWatch::kWarning},
                    JumpCase{"ARise", 0, 200, EvaluationWatch::kFine}),
    [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

// The mirror: after Black's move a rise of the score (for White) judges Black's move.
class EvaluationJumpAfterBlackTest : public EvaluationWatchTest,
                                     public testing::WithParamInterface<JumpCase> {};

TEST_P(EvaluationJumpAfterBlackTest, JudgesBlacksMoveByTheRise) {
    EvaluationWatch& watch = pane->GetWatch();
    // White's move is made before the watch sees any position, so the first score belongs to a
    // position with Black to move and the second one follows Black's reply.
    cursor.AddMove(Move(Sq("e2"), Sq("e4"), 0), 0);
    watch.NewPosition(cursor);
    watch.Judge(Centipawns(GetParam().before));
    cursor.AddMove(Move(Sq("e7"), Sq("e5"), 0), 0);
    watch.NewPosition(cursor);
    EXPECT_EQ(watch.Judge(Centipawns(GetParam().after)), GetParam().code);
}

// The cases above with their signs turned: from -300 to -180 is a rise of 120, exactly 40 % of 300
// and so a warning. The old score therefore counts by its size, not its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationJumpAfterBlackTest,
    testing::Values(JumpCase{"ExactlyTheThreshold", 0, 80, EvaluationWatch::kWarning},
                    JumpCase{"OneMore", 0, 81, EvaluationWatch::kAlarm},
                    JumpCase{"NotFortyPercentOfTheOldScore", -300, -180, EvaluationWatch::kWarning},
                    JumpCase{"FortyPercentOfTheOldScore", -200, -100, EvaluationWatch::kAlarm},
                    JumpCase{"HalfTheThreshold", 0, 40, EvaluationWatch::kFine},
                    JumpCase{"MoreThanHalf", 0, 41, EvaluationWatch::kWarning},
                    JumpCase{"AFall", 0, -200, EvaluationWatch::kFine}),
    [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

// No score to judge (or none before), or a suspended watch, judges nothing: the signal is idle.
TEST_F(EvaluationWatchTest, NoScoreOrASuspendedWatchJudgesNothing) {
    EvaluationWatch& watch = pane->GetWatch();
    watch.NewPosition(cursor);
    watch.Judge(Centipawns(0));
    cursor.AddMove(Move(Sq("e2"), Sq("e4"), 0), 0);
    watch.NewPosition(cursor);
    // Yellow is set first so that the idle signal checked below must come from Judge and not from
    // the start state.
    pane->GetSignal().ShowYellow();
    // A default EvalScore means no score, which is different from a score of 0 centipawns.
    EXPECT_EQ(watch.Judge(EvalScore()), EvaluationWatch::kIdle) << "no score";
    EXPECT_EQ(pane->GetSignal().GetShown(), EvaluationSignal::kIdle);

    watch.NewPosition(cursor); // the same ply again: no score before
    cursor.AddMove(Move(Sq("e7"), Sq("e5"), 0), 0);
    watch.NewPosition(cursor);
    // The two positions are one ply apart, but the earlier one was given no valid score, so even
    // 300 has nothing to be measured against.
    EXPECT_EQ(watch.Judge(Centipawns(300)), EvaluationWatch::kIdle) << "no score before";

    watch.suspended = true;
    pane->GetSignal().ShowYellow();
    EXPECT_EQ(watch.Judge(Centipawns(-300)), EvaluationWatch::kIdle) << "suspended";
    EXPECT_EQ(pane->GetSignal().GetShown(), EvaluationSignal::kIdle);
}

TEST_F(EvaluationWatchTest, ASingleLinePaneKeepsItsSignalButTheAlarmIsTold) {
    // Undoes the fixture's setting of several lines, the condition for showing an alarm on the
    // signal.
    pane->SetMultiLine(false);
    EvaluationWatch& watch = pane->GetWatch();
    Alarms alarms;
    watch.NewPosition(cursor);
    watch.Judge(Centipawns(0));
    cursor.AddMove(Move(Sq("e2"), Sq("e4"), 0), 0);
    watch.NewPosition(cursor);
    watch.alarmLink = alarms.MakeLink();
    // A colour that Judge would replace if it touched the signal; finding it again below shows
    // that the pane was left alone.
    pane->GetSignal().ShowYellow();
    EXPECT_EQ(watch.Judge(Centipawns(-300)), EvaluationWatch::kAlarm);
    EXPECT_EQ(alarms.count, 1);
    // The jump is the new score minus the old one, here -300 - 0, and keeps its sign.
    EXPECT_EQ(watch.GetLastJump(), -300);
    EXPECT_EQ(pane->GetSignal().GetShown(), EvaluationSignal::kYellow);
}

// Takes a move as four characters, from square then target: "e2e4" is read as "e2" and, two
// characters on, "e4".
EvaluatedVariation LineFrom(const char* move) {
    EvaluatedVariation line;
    line.moves.emplace_back(Sq(move), Sq(move + 2), 0);
    return line;
}

TEST_F(EvaluationWatchTest, TheLineListEmptiesWhenTheEngineReturnsToAFirstMove) {
    EngineLineList list;
    const ChessEngine64::SearchStatistics stats;
    list.Add(*cursor.position, LineFrom("e2e4"), stats);
    list.Add(*cursor.position, LineFrom("d2d4"), stats);
    // A line without moves has no first move to file it under and is ignored, so the count stays
    // at 2.
    list.Add(*cursor.position, EvaluatedVariation(), stats);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetLine(1)->moves.front().from, Sq("d2"));
    EXPECT_EQ(list.GetLine(2), nullptr);
    list.Add(*cursor.position, LineFrom("e2e4"), stats);
    // The repeated line is not kept as the start of a new round: the count is 0, not 1.
    EXPECT_EQ(list.GetCount(), 0);
}

// Lines to the same square with other promoted pieces are lines of their own; once the engine
// has given a line for every legal move the list starts over; indexes outside it answer none.
TEST_F(EvaluationWatchTest, TheLineListKeepsPromotionsApartAndEndsAfterEveryMove) {
    const ChessEngine64::SearchStatistics stats;
    // Builds the same pawn move each time, so that two lines differ in nothing but the promotion
    // value.
    const auto promotion = [](int piece) {
        EvaluatedVariation line;
        line.moves.emplace_back(Sq("a7"), Sq("a8"), 0);
        line.moves.front().promotion = static_cast<std::uint8_t>(piece);
        return line;
    };
    // White has seven legal moves here, four promotions and three king moves, so two lines do not
    // complete the list.
    const searchtest::FenPosition pawn("7k/P7/8/8/8/8/8/K7 w - - 0 1");
    EngineLineList list;
    list.Add(pawn.Get(), promotion(1), stats);
    list.Add(pawn.Get(), promotion(4), stats);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_NE(list.GetStats(1), nullptr);
    EXPECT_EQ(list.GetStats(2), nullptr);
    EXPECT_EQ(list.GetStats(-1), nullptr);
    EXPECT_EQ(list.GetLine(-1), nullptr);

    // The king's only move is to take the rook.
    const searchtest::FenPosition onlyMove("k7/8/8/8/8/8/1r6/K7 w - - 0 1");
    // The two pawn lines are still in the list. One legal move means that this line already
    // completes the round, and the whole list is emptied, the older lines included.
    list.Add(onlyMove.Get(), LineFrom("a1b2"), stats);
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
