// Tab windows: adding and removing tabs with their callbacks, selection and its wrapping,
// the strip hidden and shown, locked tabs, a theme change, failing callbacks, the close
// command, pictured in screenshots/tabwindow.png.
#include "app/panegrid/panes/tabwindow.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/rztabctrl.h"
#include "app/panegrid/panes/tests/panestesthelpers.h"
#include "platform/controls/tabcontrol.h"
#include "platform/system/uiservice.h"

#include <stdexcept>

namespace {

// Records which tab callbacks ran, in order ("shown 1", "hidden 0", "selected 2").
class TabCallbackLog : public LinkHdl {
public:
    // The three recorders answer 0 through Note, so a test judges them by the calls list and not
    // by a return value.
    long Shown(void*) { return Note("shown"); }
    long Hidden(void*) { return Note("hidden"); }
    long Selected(void*) { return Note("selected"); }
    // Keeps the link's argument instead of logging a word, so the close test can compare it with
    // the fixture's window. The cast holds only for a link that passes its TabWindow, as closeLink
    // does.
    long Closed(void* tabs) {
        closedBy = static_cast<TabWindow*>(tabs);
        return 0;
    }
    // Has a return type only to fit the link signature; control leaves by the exception.
    long Throw(void*) { throw std::runtime_error("callback failed"); }
    // Binds the three callbacks of the tab to names carrying the label.
    void Bind(TabWindow& tabs, int index, int label) {
        labels[index] = label;
        // The cast turns a member function of this class into one of the LinkHdl base, the form a
        // Link takes. The log must outlive every call made through these links.
        tabs.OnTabShown[index] = Link(this, static_cast<Link::Function>(&TabCallbackLog::Shown));
        tabs.OnTabHidden[index] = Link(this, static_cast<Link::Function>(&TabCallbackLog::Hidden));
        tabs.OnTabSelected[index] =
            Link(this, static_cast<Link::Function>(&TabCallbackLog::Selected));
    }
    std::vector<std::string> calls;
    std::array<int, TabWindow::kMaxTabs> labels{};
    TabWindow* closedBy = nullptr;

private:
    // Stores the bare word without a tab index, so the expected lists compare only which events
    // came and in what order.
    long Note(const char* what) {
        calls.push_back(what);
        return 0;
    }
};

// Fixture with three tabs, 0 Notation, 1 Engine and 2 Book, in a 360 x 240 tab window. The fixture
// owns the three windows; the tab window gets plain pointers to them.
class TabWindowTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        // The recording service goes in before the tab window is built. The former one is kept
        // because `ui` dies with the fixture and must not stay installed.
        previousUi = plat::SetUiService(&ui);
        tabs = std::make_unique<TabWindow>(host.get());
        tabs->SetPosSizePixel(Point(0, 0), Size(360, 240));
        tabs->Show();
        for (const char* caption : {"Notation", "Engine", "Book"}) {
            auto window = std::make_unique<Window>(host.get(), 0, WinKindChild);
            // Without a position the tab is appended, so the answers run 0, 1, 2 and match the
            // indexes in `windows`.
            const int index = tabs->AddTab(window.get(), SString(caption));
            EXPECT_EQ(index, tabs->GetTabCount() - 1);
            windows.push_back(std::move(window));
        }
    }
    // Undoes SetUp in reverse: the tab window goes while the windows it points to still exist, and
    // the base fixture is torn down last.
    void TearDown() override {
        tabs.reset();
        windows.clear();
        plat::SetUiService(previousUi);
        PaneTest::TearDown();
    }
    // Which of the three windows are visible, as "101".
    std::string Visible() {
        std::string shown;
        for (auto& window : windows)
            shown += window->IsVisible() ? '1' : '0';
        return shown;
    }

    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    std::unique_ptr<TabWindow> tabs;
    std::vector<std::unique_ptr<Window>> windows;
};

TEST_F(TabWindowTest, TabsAreAddedUpToFiftyWithCaptionsOfAtMost99Characters) {
    EXPECT_EQ(tabs->AddTab(windows[1].get(), SString("Again")), 1) << "already a tab";
    EXPECT_EQ(tabs->GetTabCount(), 3);
    EXPECT_EQ(windows[0]->GetParent(), tabs.get());
    const std::string longCaption(120, 'x');
    EXPECT_EQ(tabs->AddTab(nullptr, SString(longCaption.c_str())), 3);
    EXPECT_EQ(std::string(tabs->GetTabText(3).GetStr()), std::string(99, 'x'));
    EXPECT_EQ(std::string(tabs->GetTabText(0).GetStr()), "Notation");
    // Four tabs exist here, so 4 is one past the end and -1 one before the start; both give an
    // empty text.
    EXPECT_EQ(tabs->GetTabText(4).Len(), 0u);
    EXPECT_EQ(tabs->GetTabText(-1).Len(), 0u);
    // Tabs without a window do not count as duplicates of each other. If they did, the count would
    // stay at 4 and this loop would not end.
    while (tabs->GetTabCount() < TabWindow::kMaxTabs)
        tabs->AddTab(nullptr, SString("More"));
    Window late(host.get(), 0, WinKindChild);
    EXPECT_EQ(tabs->AddTab(&late, SString("Late")), -1);
    EXPECT_EQ(tabs->GetTabCount(), TabWindow::kMaxTabs);
    EXPECT_EQ(late.GetParent(), tabs.get()) << "re-parented all the same";
    // A window without a tab also answers 0, the index of the first tab, so 0 alone does not prove
    // that the window has one.
    EXPECT_EQ(tabs->IndexOf(&late), 0);
    EXPECT_EQ(tabs->IndexOf(windows[2].get()), 2);
}

TEST_F(TabWindowTest, OnlyTheSelectedTabsWindowIsShownAndCallbacksMoveWithTheirTabs) {
    TabCallbackLog log;
    log.Bind(*tabs, 1, 1);
    tabs->SetCurSel(0);
    EXPECT_EQ(Visible(), "100");
    tabs->SetCurSel(1);
    EXPECT_EQ(Visible(), "010");
    // The selected callback is bound as well but not recorded: choosing a tab through SetCurSel
    // runs shown and hidden only.
    EXPECT_EQ(log.calls, std::vector<std::string>{"shown"});
    // A tab without window inserted before the engine tab: the engine's callbacks move along.
    EXPECT_EQ(tabs->AddTab(nullptr, SString("Empty"), 1), 3);
    EXPECT_EQ(tabs->GetTabWindow(2), windows[1].get());
    EXPECT_TRUE(tabs->OnTabShown[2].IsSet());
    EXPECT_FALSE(tabs->OnTabShown[1].IsSet());
    log.calls.clear();
    // The Engine tab is now 2, so this selection records "shown" and leaving it for Book records
    // "hidden".
    tabs->SetCurSel(2);
    tabs->SetCurSel(99); // lowered to the last tab
    EXPECT_EQ(tabs->GetCurSel(), 3);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(Visible(), "001");
    // A window set into the empty tab is placed below the strip and selected.
    Window late(tabs.get(), 0, WinKindChild);
    tabs->SetTabWindow(1, &late);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_EQ(tabs->GetSelectedWindow(), &late);
    EXPECT_EQ(late.GetPosPixel(), Point(0, TabWindow::kTabHeight));
    tabs->SetTabWindow(7, &late); // outside: ignored
    tabs->ClearCallbacks();
    EXPECT_FALSE(tabs->OnTabShown[2].IsSet());
}

TEST_F(TabWindowTest, NextAndPreviousWrapAround) {
    struct Case {
        int from;
        bool next;
        int to;
    };
    // With three tabs, the first two cases cross an end (2 to 0, 0 to 2) and the last two are
    // plain steps.
    for (const Case& c :
         {Case{2, true, 0}, Case{0, false, 2}, Case{0, true, 1}, Case{2, false, 1}}) {
        tabs->SetCurSel(c.from);
        c.next ? tabs->NextTab() : tabs->PrevTab();
        EXPECT_EQ(tabs->GetCurSel(), c.to) << c.from << (c.next ? " next" : " previous");
    }
    // With no tabs there is nothing to wrap to, so the selection stays -1 and does not become 0.
    TabWindow empty(host.get());
    empty.NextTab();
    empty.PrevTab();
    empty.SetCurSel(0);
    EXPECT_EQ(empty.GetCurSel(), -1);
    EXPECT_EQ(empty.GetSelectedWindow(), nullptr);
}

TEST_F(TabWindowTest, RemovingTheSelectedTabSelectsTheFirst) {
    tabs->AddTab(nullptr, SString("Clock"));
    tabs->SetCurSel(2);
    // Book moves from index 2 to 1 when Notation goes, which is why the window is compared and not
    // the index.
    tabs->RemoveTab(windows[0].get());
    EXPECT_EQ(tabs->GetTabCount(), 3);
    EXPECT_EQ(tabs->GetSelectedWindow(), windows[2].get()) << "another tab keeps the selection";
    // Engine, Book and Clock are left; without Book the selection falls to Engine at 0, whose
    // window must become visible.
    tabs->RemoveTab(windows[2].get());
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_EQ(tabs->GetSelectedWindow(), windows[1].get());
    EXPECT_TRUE(windows[1]->IsVisible());
    // Neither call removes anything: 5 lies past the end, and null does not match the Clock tab
    // although that tab has no window.
    tabs->RemoveTabAt(5);
    tabs->RemoveTab(nullptr);
    EXPECT_EQ(tabs->GetTabCount(), 2);
    EXPECT_EQ(std::string(tabs->GetTabText(0).GetStr()), "Engine");
}

TEST_F(TabWindowTest, AHiddenStripLetsTheWindowsFillTheTabWindow) {
    EXPECT_EQ(windows[0]->GetPosPixel(), Point(0, TabWindow::kTabHeight));
    EXPECT_EQ(windows[0]->GetOutputSizePixel(), Size(360, 240 - TabWindow::kTabHeight));
    tabs->HideTabStrip();
    EXPECT_FALSE(tabs->IsTabStripShown());
    EXPECT_EQ(windows[0]->GetPosPixel(), Point(0, 0));
    EXPECT_EQ(windows[0]->GetOutputSizePixel(), Size(360, 240));
    // A request to show the strip is refused while the tabs are locked, so the test asks again
    // after unlocking.
    tabs->LockTabs();
    tabs->ShowTabStrip();
    EXPECT_FALSE(tabs->IsTabStripShown()) << "not while the tabs are locked";
    tabs->UnlockTabs();
    tabs->ShowTabStrip();
    EXPECT_TRUE(tabs->IsTabStripShown());
    // The selection is not changed in this test, so checking windows 0 and 2 proves that a window
    // is laid out even when its tab is not selected.
    EXPECT_EQ(windows[2]->GetPosPixel(), Point(0, TabWindow::kTabHeight));
}

TEST_F(TabWindowTest, ATabClickWhileInputIsBlockedOnlyBeeps) {
    tabs->SetCurSel(0);
    RZTabCtrl* strip = tabs->GetTabControl();
    // Sends a button press to the strip at the middle of the tab: edges 60 and 120 give x = 90. A
    // failed ASSERT_TRUE leaves only this lambda, so the test itself would run on.
    auto click = [&](int index) {
        plat::RECT rect{};
        ASSERT_TRUE(strip->GetItemRect(index, &rect));
        plat::SendMessage(strip->GetSafeHwnd(), plat::WM_LBUTTONDOWN, 0,
                          plat::MAKELPARAM(unsigned(rect.left + rect.right) / 2,
                                           unsigned(rect.top + rect.bottom) / 2));
    };
    feedback.SetDisplayFlag(false);
    click(2);
    EXPECT_EQ(Visible(), "100");
    feedback.SetDisplayFlag(true);
    click(1);
    EXPECT_EQ(Visible(), "010");
    // The lock blocks clicks by itself: the display flag is on again here, and the window of tab 1
    // still stays.
    tabs->LockTabs();
    click(2);
    EXPECT_EQ(Visible(), "010");
}

TEST_F(TabWindowTest, AThemeChangeKeepsTheCaptionsButNotTheSelection) {
    // The last tab is chosen so that a fall back to another index shows. The test requires only
    // that the selection is no longer 2, not where it lands.
    tabs->SetCurSel(2);
    EXPECT_FALSE(tabs->ProcessThemeChanged());
    EXPECT_EQ(tabs->GetTabCount(), 3);
    EXPECT_EQ(std::string(tabs->GetTabText(1).GetStr()), "Engine");
    EXPECT_EQ(std::string(tabs->GetTabText(2).GetStr()), "Book");
    EXPECT_NE(tabs->GetCurSel(), 2);
}

TEST_F(TabWindowTest, AFailingCallbackIsReportedAndTheSelectionGoesOn) {
    TabCallbackLog log;
    tabs->SetCurSel(0);
    // Leaving tab 0 throws and reaching tab 1 records, so one SetCurSel shows that the exception
    // stops neither the switch of windows nor the other tab's callback.
    tabs->OnTabHidden[0] = Link(&log, static_cast<Link::Function>(&TabCallbackLog::Throw));
    tabs->OnTabShown[1] = Link(&log, static_cast<Link::Function>(&TabCallbackLog::Shown));
    // The answers must be queued before the selection that raises the error boxes.
    ui.ScriptAnswers({plat::IDOK, plat::IDNO});
    tabs->SetCurSel(1);
    EXPECT_EQ(Visible(), "010");
    EXPECT_EQ(log.calls, std::vector<std::string>{"shown"});
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.front().text, "Runtime Error in 10400, 1");
    plat::MSG quit;
    // Takes a WM_QUIT, if one was posted, off the thread's queue so that a later message loop does
    // not end on it. PeekMessage does not wait when there is none.
    plat::PeekMessage(&quit, nullptr, plat::WM_QUIT, plat::WM_QUIT, plat::PM_REMOVE);
}

TEST_F(TabWindowTest, TheCloseCommandCallsTheCloseLink) {
    TabCallbackLog log;
    tabs->closeLink = Link(&log, static_cast<Link::Function>(&TabCallbackLog::Closed));
    // Both commands answer false, so the link's effect is the only sign that one of them was
    // handled.
    EXPECT_FALSE(tabs->ProcessMenuCommand(2));
    EXPECT_EQ(log.closedBy, nullptr);
    EXPECT_FALSE(tabs->ProcessMenuCommand(TabWindow::kCloseCommand));
    EXPECT_EQ(log.closedBy, tabs.get());
}

TEST_F(TabWindowTest, Screenshot) {
    tabs->SetPosSizePixel(Point(0, 0), Size(360, 120));
    // Color takes 16-bit channels, hence the shift: 255 becomes 65280.
    windows[1]->ChangeBackgroundTexture(Texture(Color(255u << 8, 240u << 8, 200u << 8)));
    tabs->SetCurSel(1);
    windows[1]->Invalidate();
    Pump();
    // COLORREF keeps blue in the high byte and red in the low one: 200, 240, 255 read as C8, F0,
    // FF. Pump comes first so that the painting is done.
    EXPECT_EQ(Pixel(*windows[1], 10, 10), plat::COLORREF(0xC8F0FFu));
    // The strip spans the top; the selected tab's window fills the rest.
    plat::RECT first{};
    ASSERT_TRUE(tabs->GetTabControl()->GetItemRect(0, &first));
    EXPECT_GE(first.top, 0);
    EXPECT_LE(first.bottom, TabWindow::kTabHeight);
    EXPECT_EQ(windows[1]->GetOutputSizePixel(), Size(360, 120 - TabWindow::kTabHeight));
    SaveScreenshot(*tabs, "tabwindow.png");
}

} // namespace
