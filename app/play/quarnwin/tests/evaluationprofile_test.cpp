// The evaluation profile pane: what it stores (a deeper evaluation is kept, plies beyond the
// profile are refused), the plies of the game's line, and screenshots at a small and a large
// size.
#include "app/play/quarnwin/evaluationprofile.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/play/quarnwin/tests/quarnwintesthelpers.h"

namespace {

// Kind 0 makes the score count as a value, unlike the -1 an empty entry carries. The casts narrow
// to 16 bits, which the small numbers used here fit.
EvalScore Score(int value, int depth) {
    EvalScore score;
    score.kind = 0;
    score.value = static_cast<std::int16_t>(value);
    score.depth = static_cast<std::int16_t>(depth);
    return score;
}

class EvaluationProfileTest : public QuarnPaneTest {
protected:
    void SetUp() override {
        QuarnPaneTest::SetUp();
        // The source hands out the fixture's own cursor, so moves a test adds to it show up in the
        // pane's plies without further wiring.
        pane = std::make_unique<EvaluationProfile>(host.get(), [this] { return &cursor; });
        pane->SetPosSizePixel(Point(0, 0), Size(400, 140));
        pane->Show();
    }
    void TearDown() override {
        // The pane is a child of the host window and is therefore destroyed before the base class
        // tears down.
        pane.reset();
        QuarnPaneTest::TearDown();
    }
    RZGame game;
    // Declared after the game, whose address it takes, so it is also destroyed first.
    GameCursor cursor{&game};
    std::unique_ptr<EvaluationProfile> pane;
};

TEST_F(EvaluationProfileTest, KeepsTheDeeperEvaluationAndRefusesPliesBeyondIt) {
    EXPECT_TRUE(pane->RecordEvaluation(3, Score(40, 12)));
    // Depth 8 is below the stored 12: the call is refused and the value 40 remains.
    EXPECT_FALSE(pane->RecordEvaluation(3, Score(-80, 8)));
    EXPECT_EQ(pane->GetEvaluations().GetEntry(3).value, 40);
    // Depth 14 beats 12, so the score is replaced although its value is lower; depth decides, not
    // value.
    EXPECT_TRUE(pane->RecordEvaluation(3, Score(-20, 14)));
    EXPECT_EQ(pane->GetEvaluations().GetEntry(3).value, -20);
    EXPECT_FALSE(pane->RecordEvaluation(-1, Score(10, 20)));
    // The size is one past the last valid ply, the nearest refused one at the upper end.
    EXPECT_FALSE(pane->RecordEvaluation(EvaluationArr::kSize, Score(10, 20)));
    pane->Clear();
    EXPECT_EQ(pane->GetEvaluations().GetEntry(3).kind, -1);
}

TEST_F(EvaluationProfileTest, ThePliesAreTheGamesLine) {
    EXPECT_EQ(pane->GetPlies(), 0);
    for (const char* move : {"e2e4", "e7e5", "g1f3"})
        cursor.AddMove(MoveOf(move), GameCursor::kModeOverwrite);
    EXPECT_EQ(pane->GetPlies(), 3);
    // A source that answers null must give zero plies, not a crash.
    EvaluationProfile without(host.get(), [] { return nullptr; });
    EXPECT_EQ(without.GetPlies(), 0);
}

TEST_F(EvaluationProfileTest, ScreenshotsSmallAndLarge) {
    const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4",
                           "g8f6", "e1g1", "f8e7", "f1e1", "b7b5", "a4b3", "d7d6"};
    // One value per move above, by index. Both signs occur, so bars appear on either side of the
    // axis, and 260 stands far out from the rest.
    const int values[] = {30, 25, 40, 35, 60, 20, -10, -40, -30, -90, -60, 10, 80, 260};
    for (int ply = 0; ply < 14; ++ply) {
        cursor.AddMove(MoveOf(moves[ply]), GameCursor::kModeOverwrite);
        pane->RecordEvaluation(ply, Score(values[ply], 10));
    }
    pane->SetPosSizePixel(Point(0, 0), Size(160, 60));
    PumpFor(50);
    SaveScreenshot(*pane, "evaluationprofile-small.png");
    pane->SetPosSizePixel(Point(0, 0), Size(600, 160));
    PumpFor(50);
    SaveScreenshot(*pane, "evaluationprofile-large.png");
}

} // namespace
