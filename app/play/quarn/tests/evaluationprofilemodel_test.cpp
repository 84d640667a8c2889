// The evaluation profile's data and layout: the plies shown, the scales, the depths kept, the
// zoom, the clicks, and one redraw after a burst of reports.
#include "app/play/quarn/evaluationprofilemodel.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// Builds a score of kind 0, which the model stores as an entry; an entry that was dropped reads
// back as kind -1. Value and depth are narrowed to 16 bits, so arguments must stay within -32768
// to 32767.
EvalScore Score(int value, int depth) {
    EvalScore score;
    score.kind = 0;
    score.value = static_cast<std::int16_t>(value);
    score.depth = static_cast<std::int16_t>(depth);
    return score;
}

class EvaluationProfileModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<ClockTimer>();
        // The raw pointer has to be taken before the move, which leaves owned null. The model owns
        // the timer from then on, so this pointer is good only while model lives.
        timer = owned.get();
        model = std::make_unique<EvaluationProfileModel>(std::move(owned));
        // The hook reads the fixture's flag at each call, so a test can hide the pane after the
        // model is built.
        model->isVisible = [this] { return visible; };
        model->redraw = [this] { ++redraws; };
    }
    // Lays out a pane 406 wide and 100 high with a time of 0 for each ply. PlyAtX works on the
    // layout computed last, so click tests call this first even when they drop the result.
    const EvaluationProfileModel::Layout& Layout(int plies) {
        return model->ComputeLayout(plies, 406, 100, [](int) { return 0; });
    }

    ClockTimer* timer = nullptr;
    std::unique_ptr<EvaluationProfileModel> model;
    bool visible = true;
    int redraws = 0;
};

// Both ends are inclusive: 0 to 40 means 41 columns.
struct RangeCase {
    const char* name;
    int plies;
    int current;
    bool zoom;
    int first;
    int last;
};
// GoogleTest finds this overload through the namespace of the argument type and prints the name
// instead of the raw bytes when a case fails.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShownPlies : public EvaluationProfileModelTest,
                   public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ShownPlies, FollowTheLineAndTheZoom) {
    model->options.zoom = GetParam().zoom;
    model->SetCurrent(GetParam().current, 0);
    const auto& layout = Layout(GetParam().plies);
    EXPECT_EQ(layout.first, GetParam().first);
    EXPECT_EQ(layout.last, GetParam().last);
}

// Zoom shows 30 plies on either side of the current one: 100 gives 70 to 130. Near the start the
// window slides instead of shrinking, so ply 10 gives 0 to 60, not -20 to 40. A line shorter than
// the window is shown whole, and an empty one still gets 0 to 1, so the range never has zero
// width.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShownPlies,
    ::testing::Values(RangeCase{"ThreePlies", 3, 3, false, 0, 40},
                      RangeCase{"FiftyPlies", 50, 0, false, 0, 60},
                      RangeCase{"SixHundredPlies", 600, 0, false, 0, 600},
                      RangeCase{"MorePliesStopAtSixHundred", 700, 0, false, 0, 600},
                      RangeCase{"ZoomAtHundredOfTwoHundred", 200, 100, true, 70, 130},
                      RangeCase{"ZoomAtTheStart", 200, 10, true, 0, 60},
                      RangeCase{"ZoomNearTheEndOfAShortLine", 20, 18, true, 0, 20},
                      RangeCase{"ZoomOnAGameWithoutMoves", 0, 0, true, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    const char* name;
    int largest;
    int scale;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class EvaluationScale : public EvaluationProfileModelTest,
                        public ::testing::WithParamInterface<ScaleCase> {};

// The largest evaluation is entered as a negative score beside a small +20, so the scale must
// follow the magnitude; a signed maximum would see only 20.
TEST_P(EvaluationScale, FollowsTheLargestShownEvaluation) {
    model->SetEntry(1, Score(20, 8), false);
    model->SetEntry(2, Score(-GetParam().largest, 8), false);
    EXPECT_EQ(Layout(3).scale, GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Pawns, EvaluationScale,
                         ::testing::Values(ScaleCase{"AlmostHalfAPawn", 49, 200},
                                           ScaleCase{"ThreeAndAHalfPawns", 350, 800},
                                           ScaleCase{"TwentyPawns", 2000, 1600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EvaluationProfileModelTest, ScalesKeepTheirValuesWithoutEntriesAndDepthFollowsTheDeepest) {
    EXPECT_EQ(Layout(3).scale, 200);
    model->SetEntry(0, Score(350, 12), false);
    model->SetEntry(1, Score(0, 9), false);
    const auto& layout = Layout(3);
    EXPECT_EQ(layout.scale, 800);
    EXPECT_EQ(layout.depthScale, 12);
    // With the entries gone the scale stays at 800 and does not fall back to the 200 of a new
    // model.
    model->Clear();
    EXPECT_EQ(Layout(3).scale, 800) << "kept";
}

TEST_F(EvaluationProfileModelTest, PlySixHundredIsRefusedAndADeeperEntryIsKept) {
    // Entries cover plies 0 to 599, so 600 is the first one refused.
    EXPECT_FALSE(model->SetEntry(600, Score(10, 10), true));
    EXPECT_TRUE(model->SetEntry(599, Score(10, 10), true));
    ASSERT_TRUE(model->SetEntry(5, Score(40, 12), true));
    // With true as third argument a shallower score loses: depth 9 against 12 leaves the 40 in
    // place. Equal depth replaces it, as the next write at 12 shows.
    EXPECT_FALSE(model->SetEntry(5, Score(-40, 9), true));
    EXPECT_EQ(model->GetEntries().GetEntry(5).value, 40);
    EXPECT_TRUE(model->SetEntry(5, Score(-40, 12), true));
    model->Truncate(3);
    EXPECT_EQ(model->GetEntries().GetEntry(5).kind, -1);
}

TEST_F(EvaluationProfileModelTest, TheLayoutNumbers) {
    model->SetEntry(1, Score(100, 8), false);
    const auto& layout =
        model->ComputeLayout(3, 406, 100, [](int ply) { return ply == 2 ? 120 : 0; });
    EXPECT_EQ(layout.middle, 50);
    EXPECT_EQ(layout.height, 96);
    EXPECT_EQ(layout.gaugeWidth, 6);
    EXPECT_EQ(layout.plotWidth, 382);
    EXPECT_EQ(layout.barWidth, 10); // floor(382 / 41 + 1.5)
    EXPECT_EQ(layout.timeScale, 150);
    // The half added for rounding is cut off again at ply 0: floor(0 + 6.5) = 6, just right of the
    // gauge. Columns lie about 9.3 apart, so bars 10 wide leave no gap.
    EXPECT_EQ(model->ColumnX(0), 6);
    EXPECT_EQ(model->ColumnX(40), 379); // floor(40 x 382 / 41 + 6.5)
}

struct ClickCase {
    const char* name;
    int x;
    int ply;
};
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class Clicks : public EvaluationProfileModelTest,
               public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, GoToThePlyUnderThePointer) {
    Layout(3);
    EXPECT_EQ(model->PlyAtX(GetParam().x), GetParam().ply);
}

// Inverting the column formula explains the middle case: (197 - 6.5) x 41 / 382 is about 20.4, so
// ply 20. Points left of the plot give 0, while points far to the right give 41, one past the last
// column, so callers must expect a ply beyond the shown range.
INSTANTIATE_TEST_SUITE_P(Points, Clicks,
                         ::testing::Values(ClickCase{"LeftMargin", 6, 0},
                                           ClickCase{"LeftOfTheMargin", 0, 0},
                                           ClickCase{"Middle", 197, 20},
                                           ClickCase{"RightEdge", 388, 40},
                                           ClickCase{"RightOfThePlot", 400, 41}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EvaluationProfileModelTest, ClickNavigationOffGoesNowhere) {
    Layout(3);
    model->options.clickNavigation = false;
    // The point 100 lies inside the plot, so only the option can cause the negative answer.
    EXPECT_LT(model->PlyAtX(100), 0);
}

TEST_F(EvaluationProfileModelTest, ABurstOfReportsRedrawsOnce) {
    for (int ply = 0; ply < 30; ++ply)
        model->RecordEvaluation(ply, Score(ply * 10, 10));
    ASSERT_TRUE(timer->IsActive());
    EXPECT_EQ(timer->GetTimeout(), EvaluationProfileModel::kRedrawMs);
    EXPECT_EQ(redraws, 0);
    // The first firing does the one redraw for all 30 reports; the second must add nothing, so a
    // burst leaves no repeating redraw behind.
    timer->Fire();
    timer->Fire();
    EXPECT_EQ(redraws, 1);
}

TEST_F(EvaluationProfileModelTest, ShallowReportsAndAHiddenPaneStartNoRedraw) {
    model->RecordEvaluation(3, Score(10, 6));
    EXPECT_FALSE(timer->IsActive());
    // Depth 12 is deep enough for a redraw, since depth 10 starts the timer in the burst test.
    // Only the hidden pane can hold this second report back.
    visible = false;
    model->RecordEvaluation(4, Score(10, 12));
    EXPECT_FALSE(timer->IsActive());
}

} // namespace
