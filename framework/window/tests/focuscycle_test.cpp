#include "framework/window/focuscycle.h"

#include "common/testing/hangwatch.h"
#include "framework/window/button.h"
#include "framework/window/tests/controlfixture.h"

#include <memory>
#include <vector>

namespace {

// A frame's host with, in window order: button "One", a hidden button, a pane holding button
// "Two", a button without a name and button "Three". Only the three named buttons that show
// take the keyboard; the pane's button comes after the pane, before the later siblings.
class FocusCycleTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        one = Named("One", host.get());
        hidden = Named("Hidden", host.get());
        hidden->Hide();
        pane = std::make_unique<Window>(host.get(), 0, WinKindChild);
        pane->Show();
        two = Named("Two", pane.get());
        unnamed = std::make_unique<PushButton>(host.get(), 0);
        unnamed->Show();
        three = Named("Three", host.get());
        Pump();
    }
    void TearDown() override {
        three.reset();
        unnamed.reset();
        two.reset();
        pane.reset();
        hidden.reset();
        one.reset();
        ControlTest::TearDown();
    }
    static std::unique_ptr<PushButton> Named(const char* name, Window* parent) {
        auto button = std::make_unique<PushButton>(parent, 0);
        button->SetText(SString(name));
        button->Show();
        return button;
    }
    std::vector<plat::HWND> Cycle() const {
        return {one->GetHWND(), two->GetHWND(), three->GetHWND()};
    }
    std::unique_ptr<PushButton> one, hidden, two, unnamed, three;
    std::unique_ptr<Window> pane;
};

TEST_F(FocusCycleTest, FindsTheShownNamedControlsInWindowOrder) {
    EXPECT_EQ(FocusableWindowsOf(host->GetHWND()), Cycle());
    EXPECT_TRUE(FocusableWindowsOf(nullptr).empty());
    EXPECT_TRUE(FocusableWindowsOf(one->GetHWND()).empty()) << "a button holds no controls";
}

// Forwards and backwards from each control, round both ends.
TEST_F(FocusCycleTest, TabGoesToTheNextControlRoundTheEnds) {
    struct Case {
        int from;
        bool backwards;
        int to;
    };
    const std::vector<plat::HWND> cycle = Cycle();
    for (const Case& c : {Case{0, false, 1}, Case{1, false, 2}, Case{2, false, 0}, Case{0, true, 2},
                          Case{1, true, 0}, Case{2, true, 1}}) {
        plat::SetFocus(cycle[c.from]);
        EXPECT_TRUE(MoveFocusInFrame(host->GetHWND(), c.backwards));
        EXPECT_EQ(plat::GetFocus(), cycle[c.to])
            << "from " << c.from << (c.backwards ? " backwards" : " forwards");
    }
}

// With the focus outside the controls, Tab goes to the first and Shift+Tab to the last.
TEST_F(FocusCycleTest, FromElsewhereTabStartsAtAnEnd) {
    plat::SetFocus(host->GetHWND());
    EXPECT_TRUE(MoveFocusInFrame(host->GetHWND(), false));
    EXPECT_EQ(plat::GetFocus(), one->GetHWND());
    plat::SetFocus(host->GetHWND());
    EXPECT_TRUE(MoveFocusInFrame(host->GetHWND(), true));
    EXPECT_EQ(plat::GetFocus(), three->GetHWND());
}

// A window inside a control (as a combo box's field) counts as that control.
TEST_F(FocusCycleTest, AWindowInsideAControlCountsAsTheControl) {
    Window inner(two.get(), 0, WinKindChild);
    inner.Show();
    plat::SetFocus(inner.GetHWND());
    ASSERT_EQ(plat::GetFocus(), inner.GetHWND());
    EXPECT_TRUE(MoveFocusInFrame(host->GetHWND(), false));
    EXPECT_EQ(plat::GetFocus(), three->GetHWND());
    plat::SetFocus(inner.GetHWND());
    EXPECT_TRUE(MoveFocusInFrame(host->GetHWND(), true));
    EXPECT_EQ(plat::GetFocus(), one->GetHWND());
}

// A frame with a single control keeps the focus on it; one without controls has none to give.
TEST_F(FocusCycleTest, OneControlOrNoneHasNowhereToGo) {
    two->Hide();
    three->Hide();
    plat::SetFocus(one->GetHWND());
    EXPECT_FALSE(MoveFocusInFrame(host->GetHWND(), false));
    EXPECT_FALSE(MoveFocusInFrame(host->GetHWND(), true));
    EXPECT_EQ(plat::GetFocus(), one->GetHWND());
    plat::SetFocus(host->GetHWND());
    EXPECT_TRUE(MoveFocusInFrame(host->GetHWND(), false)) << "from elsewhere to the only one";
    EXPECT_EQ(plat::GetFocus(), one->GetHWND());
    one->Hide();
    plat::SetFocus(host->GetHWND());
    EXPECT_FALSE(MoveFocusInFrame(host->GetHWND(), false));
    EXPECT_EQ(plat::GetFocus(), host->GetHWND());
}

} // namespace
