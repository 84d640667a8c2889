// The evaluation profile pane: what it stores (a deeper evaluation is kept, plies beyond the
// profile are refused), the plies of the game's line, the context menu's switches of the bars,
// the time lines and the depth lines as the chart shows them, the zoom around the current ply, the
// ply a click goes to, the columns each bar takes, and screenshots at a small and a large size.
#include "app/playwindow/quarnwin/evaluationprofile.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/playwindow/quarnwin/tests/panepicture.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"
#include "app/toolkit/widgets/rzpopupmenu.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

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
        pane = std::make_unique<EvaluationProfile>(host.get(), [this] { return &cursor; });
        pane->SetPosSizePixel(Point(0, 0), Size(400, 140));
        pane->Show();
    }
    void TearDown() override {
        pane.reset();
        QuarnPaneTest::TearDown();
    }
    RZGame game;
    GameCursor cursor{&game};
    std::unique_ptr<EvaluationProfile> pane;
};

TEST_F(EvaluationProfileTest, KeepsTheDeeperEvaluationAndRefusesPliesBeyondIt) {
    EXPECT_TRUE(pane->RecordEvaluation(3, Score(40, 12)));
    EXPECT_FALSE(pane->RecordEvaluation(3, Score(-80, 8)));
    EXPECT_EQ(pane->GetEvaluations().GetEntry(3).value, 40);
    EXPECT_TRUE(pane->RecordEvaluation(3, Score(-20, 14)));
    EXPECT_EQ(pane->GetEvaluations().GetEntry(3).value, -20);
    EXPECT_FALSE(pane->RecordEvaluation(-1, Score(10, 20)));
    EXPECT_FALSE(pane->RecordEvaluation(EvaluationArr::kSize, Score(10, 20)));
    pane->Clear();
    EXPECT_EQ(pane->GetEvaluations().GetEntry(3).kind, -1);
}

TEST_F(EvaluationProfileTest, ThePliesAreTheGamesLine) {
    EXPECT_EQ(pane->GetPlies(), 0);
    for (const char* move : {"e2e4", "e7e5", "g1f3"})
        cursor.AddMove(MoveOf(move), GameCursor::kModeOverwrite);
    EXPECT_EQ(pane->GetPlies(), 3);
    EvaluationProfile without(host.get(), [] { return nullptr; });
    EXPECT_EQ(without.GetPlies(), 0);
}

// The pixels of the pane's client that differ from its top left corner's colour (the
// background), sampled every other pixel.
int InkPixels(EvaluationProfile& pane) {
    const Point origin = pane.GetClientOrigin();
    const Size client = pane.GetClientSize();
    const plat::COLORREF background = HostWindowTest::Pixel(pane, origin.X() + 1, origin.Y() + 1);
    int ink = 0;
    for (int y = origin.Y() + 1; y < origin.Y() + client.Height() - 1; y += 2)
        for (int x = origin.X() + 1; x < origin.X() + client.Width() - 1; x += 2)
            ink += HostWindowTest::Pixel(pane, x, y) != background;
    return ink;
}

bool Checked(const RZPopupMenu& menu, unsigned long command) {
    return (menu.GetMenuState(plat::UINT(command), plat::MF_BYCOMMAND) & plat::MF_CHECKED) != 0;
}

TEST_F(EvaluationProfileTest, TheContextMenuSwitchesTheBarsAndTheLinesTheChartShows) {
    const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"};
    const int values[] = {60, 50, 90, -70, 120, -100};
    for (int ply = 0; ply < 6; ++ply) {
        cursor.AddMove(MoveOf(moves[ply]), GameCursor::kModeOverwrite);
        pane->RecordEvaluation(ply, Score(values[ply], 8 + 2 * ply));
    }
    std::unique_ptr<RZPopupMenu> menu = pane->CreateContextMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 6);
    EXPECT_EQ(menu->GetMenuItemID(0), int(EvaluationProfile::kBarsCommand));
    EXPECT_EQ(menu->GetMenuItemID(1), int(EvaluationProfile::kTimeLinesCommand));
    EXPECT_EQ(menu->GetMenuItemID(2), int(EvaluationProfile::kDepthLinesCommand));
    EXPECT_EQ(menu->GetMenuItemID(3), int(EvaluationProfile::kZoomCommand));
    EXPECT_EQ(menu->GetMenuItemID(5), int(InGridWindow::kCloseCommand));
    EXPECT_TRUE(Checked(*menu, EvaluationProfile::kTimeLinesCommand));
    EXPECT_TRUE(Checked(*menu, EvaluationProfile::kBarsCommand));
    EXPECT_TRUE(Checked(*menu, EvaluationProfile::kDepthLinesCommand));
    EXPECT_FALSE(Checked(*menu, EvaluationProfile::kZoomCommand));
    EXPECT_EQ(menu->GetMenuString(0, plat::MF_BYPOSITION), "Evaluation Bars");
    PumpAndPaint();
    const int all = InkPixels(*pane);
    SaveScreenshot(*pane, "evaluationprofile-depth-lines.png");

    EXPECT_TRUE(pane->ProcessMenuCommand(EvaluationProfile::kBarsCommand));
    EXPECT_FALSE(pane->GetOptions().bars);
    EXPECT_FALSE(Checked(*pane->CreateContextMenu(), EvaluationProfile::kBarsCommand));
    PumpAndPaint();
    const int linesOnly = InkPixels(*pane);
    EXPECT_LT(linesOnly, all) << "the bars are gone";

    EXPECT_TRUE(pane->ProcessMenuCommand(EvaluationProfile::kDepthLinesCommand));
    EXPECT_FALSE(pane->GetOptions().depthLines);
    PumpAndPaint();
    const int axisOnly = InkPixels(*pane);
    EXPECT_LT(axisOnly, linesOnly) << "the depth lines are gone";
    EXPECT_GT(axisOnly, 0) << "the axis stays";

    // With the clock's times the time lines show, and go with their switch.
    pane->moveTime = [](int ply) { return 300 + 400 * (ply % 3); };
    pane->Invalidate();
    PumpAndPaint();
    const int withTimes = InkPixels(*pane);
    EXPECT_GT(withTimes, axisOnly) << "the time lines show";
    EXPECT_TRUE(pane->ProcessMenuCommand(EvaluationProfile::kTimeLinesCommand));
    EXPECT_FALSE(pane->GetOptions().timeLines);
    PumpAndPaint();
    EXPECT_EQ(InkPixels(*pane), axisOnly) << "the time lines are gone";

    EXPECT_TRUE(pane->ProcessMenuCommand(EvaluationProfile::kBarsCommand));
    EXPECT_TRUE(pane->GetOptions().bars);
    EXPECT_FALSE(pane->ProcessMenuCommand(99));
}

TEST_F(EvaluationProfileTest, AClickTakesTheGameToThePlyOfTheNearestBar) {
    EXPECT_EQ(pane->PlyAtX(100), -1) << "no plies";
    for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6"})
        cursor.AddMove(MoveOf(move), GameCursor::kModeOverwrite);
    const int left = pane->GetClientOrigin().X();
    const double step = pane->GetClientSize().Width() / 5.0;
    struct Case {
        double at; // in steps from the client's left edge
        int ply;
    };
    for (const Case& c : {Case{0, 0}, Case{0.4, 0}, Case{1, 1}, Case{2.4, 2}, Case{4, 4},
                          Case{4.9, 4}, Case{-2, 0}})
        EXPECT_EQ(pane->PlyAtX(left + static_cast<int>(c.at * step)), c.ply) << c.at;

    std::vector<int> visited;
    pane->gotoPly = [&](int ply) { visited.push_back(ply); };
    const int y = pane->GetClientOrigin().Y() + 20;
    // The fourth bar, then the left edge: the start.
    for (const int x : {left + static_cast<int>(3 * step), left}) {
        plat::SendMessage(pane->GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                          plat::MAKELPARAM(x, y));
        plat::SendMessage(pane->GetHWND(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x, y));
    }
    EXPECT_EQ(visited, (std::vector<int>{3, 0}));
}

TEST_F(EvaluationProfileTest, TheZoomShowsThirtyPliesOnEitherSideOfTheCurrentOne) {
    // 200 plies: the knights go out and back fifty times.
    for (int round = 0; round < 50; ++round)
        for (const char* move : {"g1f3", "g8f6", "f3g1", "f6g8"})
            cursor.AddMove(MoveOf(move), GameCursor::kModeOverwrite);
    ASSERT_EQ(pane->GetPlies(), 200);
    for (int ply = 0; ply < 200; ++ply)
        pane->RecordEvaluation(ply, Score((ply % 40 - 20) * 10, 8 + ply % 7));
    struct Case {
        int current;
        int first;
        int last;
    };
    EXPECT_TRUE(pane->ProcessMenuCommand(EvaluationProfile::kZoomCommand));
    EXPECT_TRUE(Checked(*pane->CreateContextMenu(), EvaluationProfile::kZoomCommand));
    for (const Case& c : {Case{100, 70, 130}, Case{10, 0, 40}, Case{195, 165, 200}}) {
        cursor.GotoPly(c.current);
        EXPECT_EQ(pane->GetShown().first, c.first) << c.current;
        EXPECT_EQ(pane->GetShown().last, c.last) << c.current;
    }
    cursor.GotoPly(100);
    EXPECT_EQ(pane->PlyAtX(pane->GetClientOrigin().X()), 70) << "the left margin";
    pane->moveTime = [](int ply) { return 200 + 150 * (ply % 5); };
    PumpAndPaint();
    SaveScreenshot(*pane, "evaluationprofile-zoom.png");
    EXPECT_TRUE(pane->ProcessMenuCommand(EvaluationProfile::kZoomCommand));
    EXPECT_EQ(pane->GetShown().first, 0);
    EXPECT_EQ(pane->GetShown().last, 200);
}

TEST_F(EvaluationProfileTest, ScreenshotsSmallAndLarge) {
    const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4",
                           "g8f6", "e1g1", "f8e7", "f1e1", "b7b5", "a4b3", "d7d6"};
    const int values[] = {30, 25, 40, 35, 60, 20, -10, -40, -30, -90, -60, 10, 80, 260};
    for (int ply = 0; ply < 14; ++ply) {
        cursor.AddMove(MoveOf(moves[ply]), GameCursor::kModeOverwrite);
        pane->RecordEvaluation(ply, Score(values[ply], 10));
    }
    pane->SetPosSizePixel(Point(0, 0), Size(160, 60));
    PumpAndPaint();
    SaveScreenshot(*pane, "evaluationprofile-small.png");
    const quarntest::DrawnBox small = quarntest::DrawnBoxOf(*pane);
    pane->SetPosSizePixel(Point(0, 0), Size(600, 160));
    PumpAndPaint();
    SaveScreenshot(*pane, "evaluationprofile-large.png");
    quarntest::ExpectDrawingFollowsTheSize(small, Size(160, 60), quarntest::DrawnBoxOf(*pane), true,
                                           true);
}

// The depth lines take the chart's height from the deepest evaluation of the shown plies: it
// lies on the second row from the top, the shallowest on its row below; an evaluation after the
// last shown ply does not scale them, and the points are joined column by column.
TEST_F(EvaluationProfileTest, TheDepthLinesSpanTheChartFromTheDeepestShownEvaluation) {
    const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"};
    const int depths[] = {8, 10, 12, 20, 16, 14};
    for (int ply = 0; ply < 6; ++ply) {
        cursor.AddMove(MoveOf(moves[ply]), GameCursor::kModeOverwrite);
        pane->RecordEvaluation(ply, Score(20, depths[ply]));
    }
    pane->RecordEvaluation(6, Score(20, 40)); // the position after the last move
    ASSERT_TRUE(pane->ProcessMenuCommand(EvaluationProfile::kBarsCommand));
    PumpAndPaint();
    const Point origin = pane->GetClientOrigin();
    const Size client = pane->GetClientSize();
    const int height = client.Height();
    const plat::COLORREF background = HostWindowTest::Pixel(*pane, origin.X(), origin.Y());
    const plat::COLORREF axis = HostWindowTest::Pixel(*pane, origin.X(), origin.Y() + height / 2);
    int top = height;
    int bottom = -1;
    std::vector<bool> inked(static_cast<std::size_t>(client.Width()), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < client.Width(); ++x)
            if (const plat::COLORREF pixel =
                    HostWindowTest::Pixel(*pane, origin.X() + x, origin.Y() + y);
                pixel != background && pixel != axis) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                inked[static_cast<std::size_t>(x)] = true;
            }
    EXPECT_EQ(top, 1) << "depth 20 of 20";
    EXPECT_EQ(bottom, height - 1 - 8 * (height - 2) / 20) << "depth 8 of 20";
    const double step = static_cast<double>(client.Width()) / 7;
    for (int x = static_cast<int>(step + 0.5); x < static_cast<int>(6 * step + 0.5); ++x)
        EXPECT_TRUE(inked[static_cast<std::size_t>(x)]) << "column " << x;
}

// A game without moves shows the axis only, whatever its start position's evaluation, and a
// click on it finds no ply.
TEST_F(EvaluationProfileTest, AGameWithoutMovesShowsTheAxisOnly) {
    PumpAndPaint();
    const int axisOnly = InkPixels(*pane);
    pane->RecordEvaluation(0, Score(150, 12));
    pane->Invalidate();
    PumpAndPaint();
    EXPECT_EQ(InkPixels(*pane), axisOnly);
    EXPECT_EQ(pane->PlyAtX(pane->GetClientOrigin().X() + 10), -1);
}

} // namespace

namespace {

// Each bar stands in its ply's column one pixel narrower than the column, centred on the
// column's right edge: on a chart of seven columns of 60 pixels the bars of plies 0 to 5 span
// 59 pixels around x = 60, 120, ... 360 and a blank column parts each from the next. Bars above
// the axis and below it alike.
TEST_F(EvaluationProfileTest, EachBarLeavesABlankColumnBeforeTheNext) {
    pane->SetPosSizePixel(Point(0, 0), Size(420, 140));
    ASSERT_TRUE(pane->ProcessMenuCommand(EvaluationProfile::kDepthLinesCommand));
    const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"};
    for (const char* move : moves)
        cursor.AddMove(MoveOf(move), GameCursor::kModeOverwrite);
    const Point origin = pane->GetClientOrigin();
    const Size client = pane->GetClientSize();
    ASSERT_EQ(client.Width(), 420);
    const int middle = client.Height() / 2;
    std::vector<std::pair<int, int>> expected;
    for (int ply = 0; ply < 6; ++ply)
        expected.emplace_back(60 * (ply + 1) - 29, 60 * (ply + 1) + 29);
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        pane->Clear();
        for (int ply = 0; ply < 6; ++ply)
            pane->RecordEvaluation(ply, Score(sign * 50, 10));
        pane->Invalidate();
        PumpAndPaint();
        // The runs of bar pixels along a row just off the axis, on the bars' side.
        const int y = origin.Y() + middle - sign * 2;
        const plat::COLORREF background = HostWindowTest::Pixel(*pane, origin.X(), origin.Y());
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < client.Width(); ++x) {
            if (HostWindowTest::Pixel(*pane, origin.X() + x, y) == background)
                continue;
            if (!runs.empty() && runs.back().second == x - 1)
                runs.back().second = x;
            else
                runs.emplace_back(x, x);
        }
        EXPECT_EQ(runs, expected);
    }
}

} // namespace
