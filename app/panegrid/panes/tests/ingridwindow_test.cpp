// The pane base: which parts a pane shows at which size and where they go, the title switch,
// closing through the enclosing grid, the context menu's close command and the hooks the grid
// calls.
#include "app/panegrid/panes/ingridwindow.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/panegrid/panes/tests/panestesthelpers.h"
#include "app/panegrid/panes/titlewindow.h"
#include "framework/draw/bitmap.h"
#include "framework/window/commandids.h"
#include "framework/window/rebar.h"
#include "framework/window/toolbar.h"
#include "platform/window/gdi.h"

namespace {

// A bitmap of one colour for a tool button.
Bitmap PaneButtonImage(plat::COLORREF color) {
    const plat::HBITMAP handle = plat::CreateScreenBitmap(16, 16);
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HGDIOBJ previous = plat::SelectObject(dc, handle);
    const plat::HBRUSH brush = plat::CreateSolidBrush(color);
    plat::FillRect(dc, plat::RECT{0, 0, 16, 16}, brush);
    // FillRect takes the brush as an argument and it is never selected into the device context, so
    // it can be deleted at once.
    plat::DeleteObject(brush);
    // The bitmap has to be out of the device context before that context is deleted and the handle
    // is used further.
    plat::SelectObject(dc, previous);
    plat::DeleteDC(dc);
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

// A tool bar of three buttons on the pane.
ToolBar* MakePaneToolBar(Window* pane) {
    auto* bar = new ToolBar(pane, 0);
    CommandIds ids;
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red, 0x00FF00 green and 0xFF0000
    // blue.
    ids.Add(201, SString("Back"), PaneButtonImage(0x0000FF), SString());
    ids.Add(202, SString("Forward"), PaneButtonImage(0x00FF00), SString());
    ids.Add(203, SString("Stop"), PaneButtonImage(0xFF0000), SString());
    bar->AddCommandIds(ids);
    return bar;
}

// The host window, the layout settings and the event bus come from the base fixture, so they exist
// before a pane made in a test body and outlive it.
class InGridWindowTest : public PaneTest {
protected:
    // A pane with a title, all three tool-row parts and a bottom part.
    std::unique_ptr<RecordingPane> MakeFullPane(const char* text = "Notation") {
        auto pane = std::make_unique<RecordingPane>(host.get(), SString(text));
        pane->SetToolBar(MakePaneToolBar(pane.get()));
        pane->SetLeftPart(new Window(pane.get(), 0, WinKindChild));
        pane->SetRightPart(new Window(pane.get(), 0, WinKindChild));
        pane->SetBottomPart(new Window(pane.get(), 0, WinKindChild));
        // RecordingPane hands these two values to the base through its size hooks. Both start at
        // 0, so a layout that ran before these lines would give the left and bottom parts no room;
        // the layout tests resize the pane afterwards.
        pane->leftWidth = 30;
        pane->bottomHeight = 40;
        pane->Show();
        return pane;
    }
};

TEST_F(InGridWindowTest, PartsAppearOnlyAboveTheirHeights) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool title;
        bool toolRow; // left part, tool band
        bool right;
        bool bottom;
    };
    // The limits are exclusive, and each is tried at its own value and one pixel above: more than
    // 60 for the tool row, more than 80 for the title, more than 180 for the bottom part. The
    // right part follows the tool row's height limit but also needs width: at 40 pixels it
    // vanishes while the left part and the band stay.
    const Case cases[] = {
        {"80 high: no title", 300, 80, false, true, true, false},
        {"81 high: title", 300, 81, true, true, true, false},
        {"60 high: no tool row", 300, 60, false, false, false, false},
        {"61 high: tool row", 300, 61, false, true, true, false},
        {"180 high: no bottom part", 300, 180, true, true, true, false},
        {"181 high: bottom part", 300, 181, true, true, true, true},
        {"narrower than the tool bar: no right part", 40, 200, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pane for each case keeps the visibility left by one size from leaking into the
        // next.
        auto pane = MakeFullPane();
        pane->ChangeOutputSizePixel(Size(c.width, c.height));
        pane->Resize();
        // Both windows exist at every size in the table; a pane that is too low hides them and
        // does not delete them.
        ASSERT_NE(pane->GetTitleWindow(), nullptr);
        ASSERT_NE(pane->GetToolBand(), nullptr);
        EXPECT_EQ(pane->GetTitleWindow()->IsVisible(), c.title);
        EXPECT_EQ(pane->GetLeftPart()->IsVisible(), c.toolRow);
        EXPECT_EQ(pane->GetToolBand()->IsVisible(), c.toolRow);
        EXPECT_EQ(pane->GetRightPart()->IsVisible(), c.right);
        EXPECT_EQ(pane->GetBottomPart()->IsVisible(), c.bottom);
        EXPECT_GT(pane->arranged, 0);
    }
}

TEST_F(InGridWindowTest, PartsArePlacedAroundTheClientArea) {
    auto pane = MakeFullPane();
    pane->ChangeOutputSizePixel(Size(300, 250));
    pane->Resize();
    // Tool row top: 250 - 24 - (40 + 2).
    EXPECT_EQ(pane->GetToolRowTop(), 184);
    EXPECT_EQ(pane->GetTitleWindow()->GetPosPixel(), Point(0, 0));
    EXPECT_EQ(pane->GetTitleWindow()->GetOutputSizePixel(), Size(300, 26));
    EXPECT_EQ(pane->GetLeftPart()->GetPosPixel(), Point(0, 184));
    EXPECT_EQ(pane->GetLeftPart()->GetOutputSizePixel(), Size(30, 24));
    // The right part keeps its width of 80 at the right edge, 300 - 80 = 220, and leaves two
    // pixels free above and below in the row: 184 + 2 = 186 and 24 - 4 = 20.
    EXPECT_EQ(pane->GetRightPart()->GetPosPixel(), Point(220, 186));
    EXPECT_EQ(pane->GetRightPart()->GetOutputSizePixel(), Size(80, 20));
    // The band starts after the left part but keeps the width up to the right part.
    EXPECT_EQ(pane->GetToolBandPosition(), Point(30, 184));
    EXPECT_EQ(pane->GetToolRowSize(), Size(220, 24));
    // The bottom part sits on the lower edge, 250 - 40 = 210. The tool row ends at 184 + 24 = 208,
    // which leaves the gap of 2.
    EXPECT_EQ(pane->GetBottomPart()->GetPosPixel(), Point(0, 210));
    EXPECT_EQ(pane->GetBottomPart()->GetOutputSizePixel(), Size(300, 40));
    EXPECT_EQ(pane->GetClientOrigin(), Point(0, 26));
    // This gives a height of 158, and 26 + 158 = 184 is again the top of the tool row, so client
    // area and row meet without a gap.
    EXPECT_EQ(pane->GetClientSize(), Size(300, 250 - 26 - 24 - 40 - 2));
    // The left part's 30 and the right part's 80 are not added on top of the bar's width.
    EXPECT_EQ(pane->GetToolRowMinWidth(), pane->GetToolBar()->GetMaxSize().Width() + 10);
}

// A pane whose frame sits one pixel closer to its edge.
class NarrowFramePane : public RecordingPane {
public:
    using RecordingPane::RecordingPane;
    // The base answers 6, so a different value shows that the inset origin asks this hook.
    int GetFrameMargin() override { return 5; }
};

TEST_F(InGridWindowTest, TheInsetOriginLiesInsideTheClientAreaByTheFrameMargin) {
    auto pane = MakeFullPane();
    // The margin counts on both axes, the title height only downwards, which gives (6, 32).
    EXPECT_EQ(pane->GetInsetOrigin(), Point(6, 26 + 6));
    NarrowFramePane narrow(host.get(), SString("Opponent"));
    EXPECT_EQ(narrow.GetInsetOrigin(), Point(5, narrow.GetTitleHeight() + 5));
}

TEST_F(InGridWindowTest, TheToolRowCountsOnlyOnceTheBandExists) {
    RecordingPane pane(host.get(), SString());
    pane.SetToolBar(MakePaneToolBar(&pane));
    // Setting the tool bar does not make the band. Until the first layout makes it, the row takes
    // no height and the client area is the whole pane.
    EXPECT_EQ(pane.GetToolRowHeight(), 0);
    EXPECT_EQ(pane.GetClientSize(), pane.GetOutputSizePixel());
    pane.ChangeOutputSizePixel(Size(200, 100)); // lays the pane out
    EXPECT_NE(pane.GetToolBand(), nullptr);
    // The empty text gives no title, so only the tool row is taken off: 100 - 24 = 76.
    EXPECT_EQ(pane.GetClientSize(), Size(200, 76));
    // Removing the bar takes the band with it, and the client area is full again without another
    // resize.
    pane.RemoveToolBar();
    EXPECT_EQ(pane.GetToolBar(), nullptr);
    EXPECT_EQ(pane.GetToolBand(), nullptr);
    EXPECT_EQ(pane.GetClientSize(), Size(200, 100));
    // Without a tool bar the minimum width is the right part's.
    EXPECT_EQ(pane.GetToolRowMinWidth(), 80);
}

TEST_F(InGridWindowTest, TitlesFollowTheSwitchTheTextAndThePane) {
    // The switch is already read when a pane is made: this one starts without a title but keeps
    // its text, which the title made further down shows.
    app.Layout().paneTitles = false;
    RecordingPane untitled(host.get(), SString("Clock"));
    EXPECT_EQ(untitled.GetTitleWindow(), nullptr);
    EXPECT_EQ(std::string(untitled.GetText().GetStr()), "Clock");

    app.Layout().paneTitles = true;
    RecordingPane empty(host.get(), SString());
    EXPECT_EQ(empty.GetTitleWindow(), nullptr);
    empty.SetTitleShown(true);
    EXPECT_EQ(empty.GetTitleWindow(), nullptr) << "no title without a text";

    RecordingPane suppressed(host.get(), SString("Board"));
    // During the base's constructor an override in RecordingPane cannot be reached yet, so the
    // flag is set afterwards and the title switched off and on to make the base decide again.
    suppressed.suppressTitle = true;
    suppressed.SetTitleShown(false);
    suppressed.SetTitleShown(true);
    EXPECT_EQ(suppressed.GetTitleWindow(), nullptr);

    // A design change of the pane-title switch brings titles back and removes them again.
    AppEvent other(17, 0x4);
    AppEvent titles(17, InGridWindow::kPaneTitlesChanged);
    BroadcastAppEvent(other);
    EXPECT_EQ(untitled.GetTitleWindow(), nullptr) << "other design changes are ignored";
    // The setting has been true for some time, yet the untitled pane had no title: existing panes
    // follow the switch only when this event arrives.
    BroadcastAppEvent(titles);
    ASSERT_NE(untitled.GetTitleWindow(), nullptr);
    EXPECT_EQ(std::string(untitled.GetTitleWindow()->GetTitleText().GetStr()), "Clock");

    // A title holding a window of its own stays when titles are switched off.
    RecordingPane holding(host.get(), SString("Engine"));
    ASSERT_NE(holding.GetTitleWindow(), nullptr);
    holding.GetTitleWindow()->SetRightWindow(new Window(holding.GetTitleWindow(), 0, WinKindChild));
    // The setting has to change before the broadcast, because the same event adds or removes
    // titles according to the value it finds.
    app.Layout().paneTitles = false;
    BroadcastAppEvent(titles);
    EXPECT_EQ(untitled.GetTitleWindow(), nullptr);
    EXPECT_NE(holding.GetTitleWindow(), nullptr);
}

TEST_F(InGridWindowTest, TextIsTheDisplayNameWhenSet) {
    RecordingPane pane(host.get(), SString("Notation"));
    EXPECT_EQ(std::string(pane.GetText().GetStr()), "Notation");
    pane.SetDisplayName(SString("Game notation"));
    EXPECT_EQ(std::string(pane.GetText().GetStr()), "Game notation");
    pane.SetTitle(SString("Moves"));
    // The display name wins over a title set later, while the title window still takes the new
    // title.
    EXPECT_EQ(std::string(pane.GetText().GetStr()), "Game notation");
    EXPECT_EQ(std::string(pane.GetTitleWindow()->GetTitleText().GetStr()), "Moves");
}

TEST_F(InGridWindowTest, MakeVisibleAndHiddenCallTheirHooksOnChangeOnly) {
    RecordingPane pane(host.get(), SString());
    pane.MakeVisible();
    // The repeated call changes nothing, so the hook count has to stay at 1; hiding is tried the
    // same way.
    pane.MakeVisible();
    EXPECT_TRUE(pane.IsVisible());
    EXPECT_EQ(pane.madeVisible, 1);
    pane.MakeHidden();
    pane.MakeHidden();
    EXPECT_FALSE(pane.IsVisible());
    EXPECT_EQ(pane.madeHidden, 1);
    // RecordingPane overrides none of the functions asked here, so these are the base's own
    // answers, given while the pane is hidden.
    EXPECT_TRUE(pane.CanClose());
    EXPECT_TRUE(pane.IsClosable());
    EXPECT_FALSE(pane.OwnsFocus());
    EXPECT_EQ(pane.GetMargin(), 6);
}

TEST_F(InGridWindowTest, ClosingGoesToTheOutermostGridWithOtherPanes) {
    // outer grid > outer pane > inner grid > inner pane
    struct Case {
        const char* name;
        int outerPanes;
        bool closesOuter;
    };
    for (const Case& c : {Case{"outer grid with two panes", 2, true},
                          Case{"outer grid with only this pane", 1, false}}) {
        SCOPED_TRACE(c.name);
        // Parents are declared before their children: locals are destroyed in reverse order, so
        // each window goes before the one it sits in.
        RecordingGrid outer(host.get());
        RecordingPane outerPane(&outer, SString());
        RecordingPane sibling(&outer, SString());
        outer.panes.push_back(&outerPane);
        // The sibling is a child window of the outer grid in both cases but counts as a pane only
        // once it is in the grid's list.
        if (c.outerPanes > 1)
            outer.panes.push_back(&sibling);
        RecordingGrid inner(&outerPane);
        RecordingPane innerPane(&inner, SString());
        RecordingPane innerSibling(&inner, SString());
        inner.panes = {&innerPane, &innerSibling};
        Window content(&innerPane, 0, WinKindChild);

        EXPECT_EQ(InGridWindow::FindEnclosingGrid(&content), &inner);
        // The same window belongs to a different pane depending on the grid that is asked: the
        // inner pane for the inner grid, the outer pane for the outer one.
        EXPECT_EQ(InGridWindow::FindPaneOfWindow(&inner, &content), &innerPane);
        EXPECT_EQ(InGridWindow::FindPaneOfWindow(&outer, &content), &outerPane);
        // With two outer panes the request climbs past the inner grid and closes the outer pane
        // with all it holds. With one, the outer grid is passed over and the inner grid closes the
        // inner pane. Close returns true either way, and only one grid is asked.
        EXPECT_TRUE(innerPane.Close());
        if (c.closesOuter) {
            EXPECT_EQ(outer.closed, std::vector<Window*>{&outerPane});
            EXPECT_TRUE(inner.closed.empty());
        } else {
            EXPECT_EQ(inner.closed, std::vector<Window*>{&innerPane});
            EXPECT_TRUE(outer.closed.empty());
        }
    }
}

TEST_F(InGridWindowTest, TheCloseCommandClosesOnlyInAGrid) {
    RecordingPane loose(host.get(), SString());
    EXPECT_FALSE(loose.Close());
    EXPECT_EQ(InGridWindow::FindEnclosingGrid(&loose), nullptr);
    // A null grid is allowed and yields no pane.
    EXPECT_EQ(InGridWindow::FindPaneOfWindow(nullptr, &loose), nullptr);

    RecordingGrid grid(host.get());
    RecordingPane pane(&grid, SString());
    // This grid holds a single pane and is still asked to close it, since there is no other grid
    // to turn to.
    grid.panes.push_back(&pane);
    EXPECT_FALSE(pane.ProcessMenuCommand(2));
    EXPECT_TRUE(grid.closed.empty());
    EXPECT_TRUE(pane.ProcessCommandMsg(InGridWindow::kCloseCommand));
    EXPECT_EQ(grid.closed, std::vector<Window*>{&pane});
}

} // namespace

namespace {

TEST_F(InGridWindowTest, ScreenshotOfAPaneWithTitleAndToolRow) {
    auto pane = MakeFullPane("Engine analysis");
    pane->bottomHeight = 0;
    // The test deletes the part itself, so the pane's pointer must be cleared before the next
    // layout, which would otherwise reach a deleted window.
    delete pane->GetBottomPart();
    pane->SetBottomPart(nullptr);
    // The colour parts are 16-bit values with the usual 8-bit level in the upper byte: 255 becomes
    // 65280 and is read back below as 0xFF.
    pane->ChangeBackgroundTexture(Texture(Color(255u << 8, 255u << 8, 255u << 8)));
    pane->GetRightPart()->ChangeBackgroundTexture(Texture(Color(200u << 8, 220u << 8, 255u << 8)));
    pane->SetPosSizePixel(Point(0, 0), Size(320, 200));
    pane->Resize();
    // The pane has to be repainted and the messages pumped before its pixels are read.
    pane->Invalidate();
    Pump();
    const int top = pane->GetToolRowTop();
    // Without a bottom part neither its height nor the gap of 2 is taken off, so the row starts at
    // 176.
    EXPECT_EQ(top, 200 - 24);
    EXPECT_TRUE(pane->GetTitleWindow()->IsVisible());
    EXPECT_EQ(pane->GetTitleWindow()->GetOutputSizePixel(), Size(320, 26));
    // The sunken line above the right part: shadow, then light.
    EXPECT_EQ(Pixel(*pane, 280, top), plat::GetSysColor(plat::COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(*pane, 280, top + 1), plat::GetSysColor(plat::COLOR_BTNHIGHLIGHT));
    // The client area between title and tool row keeps the pane's background.
    EXPECT_EQ(Pixel(*pane, 160, 100), plat::COLORREF(0xFFFFFFu));
    SaveScreenshot(*pane, "pane.png");
}

} // namespace
