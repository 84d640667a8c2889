// The evaluation profile pane on a host window: the chart of a played game with its bars, depth
// and time lines and gauge (screenshots/evaluationprofile.png), a click going to the clicked
// ply, and the pane commands.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/play/playgamekernel.h"
#include "app/play/quarn/window/evaluationprofile.h"
#include "framework/window/inputevent.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

// Kind 0 makes the entry one the chart draws; it skips kind -1.
EvalScore Score(int value, int depth) {
    EvalScore score;
    score.kind = 0;
    score.value = static_cast<std::int16_t>(value);
    score.depth = static_cast<std::int16_t>(depth);
    return score;
}

class EvaluationProfileTest : public HostWindowTest {
protected:
    EvaluationProfileTest() : HostWindowTest(Size(520, 150), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        // The message manager is set before the pane is made, because the pane's constructor
        // fetches its title text.
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        kernel = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &link, ticks);
        pane = std::make_unique<EvaluationProfile>(host.get(), *kernel);
        pane->SetPosSizePixel(Point(0, 0), Size(520, 150));
        pane->Show();
        Pump();
    }
    void TearDown() override {
        // The pane refers to the kernel, so it goes first; the previous UI service returns only
        // after both are gone.
        pane.reset();
        kernel.reset();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        HostWindowTest::TearDown();
    }
    // A game of the moves with the clock running: each move takes the given hundredths.
    void PlayTimed(const char* const* moves, int count) {
        kernel->StartClock(false);
        for (int i = 0; i < count; ++i) {
            // The times cycle through 100, 250, 400, 550 and 700 hundredths, so the time lines
            // rise and fall instead of running flat.
            ticks.Advance(100 + 150 * (i % 5));
            const std::string text = moves[i];
            // The target square starts at the third character: "e2e4" goes from e2 to e4.
            kernel->PlayMove(Move(chesstest::Square(text), chesstest::Square(text.substr(2)), 0),
                             GameCursor::kModeOverwrite);
            // The clock is started again so that the next advance counts for the next ply.
            kernel->StartClock(false);
        }
    }
    // The distinct colours of the pane's client area.
    std::set<plat::COLORREF> Colours() {
        std::set<plat::COLORREF> colours;
        // Only every second pixel in each direction is read, which is quicker but can miss a line
        // one pixel wide.
        for (int y = 0; y < 140; y += 2)
            for (int x = 0; x < 510; x += 2)
                colours.insert(Pixel(*pane, x, y));
        return colours;
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    // The kernel is given the link and the tick source, so both are declared before it and outlive
    // it.
    GameKernelWinLink link;
    ManualClockTickSource ticks;
    std::unique_ptr<GameDocument::PlayGameKernel> kernel;
    std::unique_ptr<EvaluationProfile> pane;
};

// Sixteen plies, eight by each side, matching the count the tests pass to PlayTimed.
const char* const kMoves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6",
                              "e1g1", "f8e7", "f1e1", "b7b5", "a4b3", "d7d6", "c2c3", "e8g8"};

TEST_F(EvaluationProfileTest, ScreenshotOfAGameWithBarsLinesAndTheGauge) {
    PlayTimed(kMoves, 16);
    EvaluationProfileModel& model = pane->GetModel();
    // Both signs occur, so bars are drawn above and below the axis. The depths set with them run
    // from 8 to 14 and start again at 8 on ply 7.
    const int values[] = {30, 25, 40, -20, 35, 60, 45, 80, 120, -90, 150, 180, -60, 210, 250, 400};
    for (int ply = 0; ply < 16; ++ply)
        model.SetEntry(ply, Score(values[ply], 8 + ply % 7), true);
    // Puts the marker on ply 12 in the colour of side 0.
    model.SetCurrent(12, 0);
    // Draws at once instead of waiting for the model's timer; pumping the messages afterwards lets
    // the window paint the result.
    pane->Redraw();
    pane->Invalidate();
    Pump();
    EXPECT_GE(Colours().size(), 5u) << "bars, lines, gauge and text in several colours";
    SaveScreenshot(*pane, "evaluationprofile.png");
}

TEST_F(EvaluationProfileTest, AClickGoesToThePlyUnderThePointer) {
    PlayTimed(kMoves, 16);
    // PlyAtX depends on the layout, so the chart is drawn before a position is searched for.
    pane->Redraw();
    const EvaluationProfileModel& model = pane->GetModel();
    int x = 0;
    // Stops at the first x whose column belongs to ply 6 or later; positions that hit no column
    // give a negative ply and are passed over.
    while (model.PlyAtX(x) < 6)
        ++x;
    // The inset origin is added here because MouseButtonDown subtracts it again.
    MouseEvent click(pane.get(), Point(pane->GetInsetOrigin().X() + x, model.GetLayout().middle));
    pane->MouseButtonDown(click);
    EXPECT_EQ(kernel->GetCurrentPly(), 6);
}

TEST_F(EvaluationProfileTest, PaneCommandsToggleTheOptionsAndCloseCallsTheLink) {
    EvaluationProfileModel& model = pane->GetModel();
    pane->ExecutePaneCommand(EvaluationProfile::kBars);
    pane->ExecutePaneCommand(EvaluationProfile::kZoom);
    // Bars start switched on and zoom switched off, so one toggle each reverses them, while the
    // time lines stay as they were.
    EXPECT_FALSE(model.options.bars);
    EXPECT_TRUE(model.options.zoom);
    EXPECT_TRUE(model.options.timeLines);
    // Keeps the argument of the call, to show that the link receives the pane itself.
    struct Closer : LinkHdl {
        long OnClose(void* pane) {
            closed = pane;
            return 0;
        }
        void* closed = nullptr;
    } closer;
    // The link takes a member function of the base LinkHdl, so the derived class's function needs
    // the cast.
    pane->closeLink = Link(&closer, static_cast<Link::Function>(&Closer::OnClose));
    pane->ExecutePaneCommand(EvaluationProfile::kClose);
    EXPECT_EQ(closer.closed, pane.get());
}

} // namespace
