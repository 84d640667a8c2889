// The product play window during the database window's engine-assistance analysis: entering,
// the window takes the analyses' arrangement and its notation's tabs go; leaving brings the
// arrangement and the tabs back. The analysis reaches the switch through what the play frames
// install.
#include "app/playwindow/quarnframe/playquarncheatingmode.h"

#include "app/gamewindow/gamewin/databasecheatinganalysis.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"
#include "app/shell/quarnwinmgr.h"
#include "framework/window/tests/pumpandpaint.h"

#include <vector>

namespace {

class CheatingModeTest : public QuarnFrameTest {
protected:
    // The fixture's quarnFrame owns the frame, so the returned reference is good only until
    // quarnFrame is replaced or reset. The window is sized and built before it is shown, and the
    // pump lets pending layout and painting finish before a test reads panes.
    PlayQuarnGameWin& MakeWindow() {
        quarnFrame = std::make_unique<TestQuarnFrame>();
        quarnFrame->ShowIn(host.get());
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        ardenix_testing::PumpAndPaint();
        return window;
    }
    // Lists the visible slots from 0 to 39 in ascending order, so two lists are equal exactly when
    // the same panes are shown: slots 0 and 3 visible give {0, 3}.
    static std::vector<int> ShownPanes(PlayQuarnGameWin& window) {
        std::vector<int> shown;
        for (int slot = 0; slot < 40; ++slot)
            if (window.IsPaneVisible(slot))
                shown.push_back(slot);
        return shown;
    }
};

TEST_F(CheatingModeTest, TheAnalysisModeTakesItsArrangementAndComesBack) {
    PlayQuarnGameWin& window = MakeWindow();
    TabWindow* tabs = window.GetNotationPane()->GetTabWindow();
    // Without a strip at the start, its absence in the mode would prove nothing.
    ASSERT_TRUE(tabs->IsTabStripShown());
    const std::vector<int> before = ShownPanes(window);

    SwitchPlayCheatingMode(window, true);
    ardenix_testing::PumpAndPaint();
    EXPECT_FALSE(tabs->IsTabStripShown());
    // Asks only that the set of panes differs, not which panes the mode shows.
    EXPECT_NE(ShownPanes(window), before);

    SwitchPlayCheatingMode(window, false);
    ardenix_testing::PumpAndPaint();
    EXPECT_TRUE(tabs->IsTabStripShown());
    EXPECT_EQ(ShownPanes(window), before);
}

// Reaches the switch through DatabaseCheatingAnalysis rather than by a direct call, so it fails if
// the installation does not connect the two.
TEST_F(CheatingModeTest, ThePlayFramesInstallTheSwitch) {
    PlayQuarnGameWin& window = MakeWindow();
    // Kept because the frame kind outlives this test; it is put back at the end.
    const PlayFrameKind previous = GetPlayFrameKind();
    InstallPlayQuarnFrames();
    DatabaseCheatingAnalysis analysis;
    TabWindow* tabs = window.GetNotationPane()->GetTabWindow();
    analysis.EnterPlayWindow(&window);
    ardenix_testing::PumpAndPaint();
    EXPECT_FALSE(tabs->IsTabStripShown());
    EXPECT_EQ(window.GetDisplayFlags(), 0u);
    analysis.LeavePlayWindow(&window);
    ardenix_testing::PumpAndPaint();
    EXPECT_TRUE(tabs->IsTabStripShown());
    // All 32 display bits are set again after the mode had them at zero.
    EXPECT_EQ(window.GetDisplayFlags(), 0xFFFFFFFFu);
    // The switch is static, so it is cleared for later tests. The checks above are EXPECTs, which
    // do not return on failure, so this cleanup still runs.
    DatabaseCheatingAnalysis::SetPlayWindowModeSwitch(nullptr);
    SetPlayFrameKind(previous);
}

} // namespace
