// Tab panes: the tab window fills the client area and its close command closes the same pane
// the pane's own close would; pictured in screenshots/tabingridwindow.png.
#include "app/panegrid/panes/tabingridwindow.h"

#include "app/panegrid/panes/tabwindow.h"
#include "app/panegrid/panes/tests/panestesthelpers.h"

#include <memory>

namespace {

using TabInGridWindowTest = PaneTest;

TEST_F(TabInGridWindowTest, TheStripsCloseCommandClosesThePane) {
    RecordingGrid grid(host.get());
    grid.SetPosSizePixel(Point(0, 0), Size(400, 300));
    auto* pane = new TabInGridWindow(&grid, SString("Chat"));
    grid.panes.push_back(pane);
    pane->SetPosSizePixel(Point(0, 0), Size(400, 300));
    pane->GetTabWindow()->ProcessMenuCommand(TabWindow::kCloseCommand);
    ASSERT_EQ(grid.closed.size(), 1u);
    EXPECT_EQ(grid.closed[0], pane);
    EXPECT_TRUE(pane->Close());
    EXPECT_EQ(grid.closed.back(), grid.closed.front()) << "the same pane as its own close";
    delete pane;
}

TEST_F(TabInGridWindowTest, Screenshot) {
    TabInGridWindow pane(host.get(), SString("Invitations"));
    // A tab window leaves its pages to whoever made them.
    const auto first = std::make_unique<Window>(pane.GetTabWindow(), 0, WinKindChild);
    const auto second = std::make_unique<Window>(pane.GetTabWindow(), 0, WinKindChild);
    pane.GetTabWindow()->AddTab(first.get(), SString("Invitations"));
    pane.GetTabWindow()->AddTab(second.get(), SString("Chat"));
    pane.SetPosSizePixel(Point(0, 0), Size(400, 300));
    pane.Show();
    Pump();
    EXPECT_EQ(pane.GetTabWindow()->GetPosPixel(), pane.GetClientOrigin());
    EXPECT_EQ(pane.GetTabWindow()->GetOutputSizePixel(), pane.GetClientSize());
    pane.Invalidate();
    Pump();
    SaveScreenshot(pane, "tabingridwindow.png");
}

} // namespace
