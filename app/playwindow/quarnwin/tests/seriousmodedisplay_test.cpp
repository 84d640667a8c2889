// The stake display: the layout's gaps, smallest boxes and captions by width, the colours of
// the numbers, the menu command reaching the link, and screenshots at a small and a large size.
#include "app/playwindow/quarnwin/seriousmodedisplay.h"

#include "app/playwindow/quarnwin/tests/panepicture.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"

#include <ostream>

namespace {

struct LayoutCase {
    const char* name;
    Size pane;
    int gap;  // right box x - left box x - box width
    Size box; // smallest box asserted when the pane is small
    bool captions;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.name;
}

class StakeLayout : public QuarnPaneTest, public testing::WithParamInterface<LayoutCase> {
protected:
    void TearDown() override {
        pane.reset();
        QuarnPaneTest::TearDown();
    }
    std::unique_ptr<SeriousModeDisplay> pane;
};

TEST_P(StakeLayout, GapsBoxesAndCaptions) {
    pane = std::make_unique<SeriousModeDisplay>(host.get(), 0);
    pane->SetPosSizePixel(Point(0, 0), GetParam().pane);
    pane->Show();
    pane->Resize();
    Pump();
    const Size box = pane->GetBoxSize();
    EXPECT_EQ(pane->GetRightBoxX() - pane->GetLeftBoxX() - box.Width(), GetParam().gap);
    EXPECT_EQ(box, GetParam().box);
    EXPECT_EQ(pane->ShowsCaptions(), GetParam().captions);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StakeLayout,
    testing::Values(LayoutCase{"Wide_Gap20_Boxes100x42", Size(400, 120), 20, Size(100, 42), true},
                    LayoutCase{"Narrow_GapTenth", Size(150, 120), 15, Size(52, 42), false},
                    LayoutCase{"Tiny_SmallestBoxes", Size(60, 20), 6, Size(40, 12), false},
                    LayoutCase{"Exactly70Apart_NoCaptions", Size(156, 120), 15, Size(55, 42),
                               false},
                    LayoutCase{"Medium_CaptionsAt72", Size(160, 120), 16, Size(56, 42), true}),
    [](const auto& info) { return std::string(info.param.name); });

class SeriousModeDisplayTest : public QuarnPaneTest {
protected:
    void SetUp() override {
        QuarnPaneTest::SetUp();
        pane = std::make_unique<SeriousModeDisplay>(host.get(), 0);
        pane->SetPosSizePixel(Point(0, 0), Size(300, 90));
        pane->Show();
        pane->Resize();
        Pump();
    }
    void TearDown() override {
        pane.reset();
        QuarnPaneTest::TearDown();
    }
    std::unique_ptr<SeriousModeDisplay> pane;
};

TEST_F(SeriousModeDisplayTest, NegativeLeftIsRedEverythingElseGreen) {
    pane->SetLeftValue(-12);
    EXPECT_EQ(Font(pane->GetLeftNumber().GetValueFont()).GetColor(), Color(ColorRed));
    EXPECT_STREQ(pane->GetLeftNumber().GetValueText().GetStr(), "$-12");
    pane->SetLeftValue(7);
    EXPECT_EQ(Font(pane->GetLeftNumber().GetValueFont()).GetColor(), Color(ColorGreen));
    pane->SetRightValue(-3);
    EXPECT_EQ(Font(pane->GetRightNumber().GetValueFont()).GetColor(), Color(ColorGreen));
    EXPECT_EQ(pane->GetRightNumber().GetValue(), -3);
}

TEST_F(SeriousModeDisplayTest, TheMenuCommandCallsTheLinkAndAnswersFalse) {
    LinkCounter counter;
    pane->commandLink = counter.MakeLink();
    EXPECT_FALSE(pane->ProcessMenuCommand(0));
    EXPECT_FALSE(pane->ProcessMenuCommand(1));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.last, pane.get());
}

TEST_F(SeriousModeDisplayTest, ScreenshotsSmallAndLarge) {
    pane->SetLeftValue(-25);
    pane->SetRightValue(40);
    pane->SetPosSizePixel(Point(0, 0), Size(120, 60));
    Pump();
    SaveScreenshot(*pane, "stakedisplay-small.png");
    const quarntest::DrawnBox small = quarntest::DrawnBoxOf(*pane);
    pane->SetPosSizePixel(Point(0, 0), Size(420, 140));
    Pump();
    SaveScreenshot(*pane, "stakedisplay-large.png");
    quarntest::ExpectDrawingFollowsTheSize(small, Size(120, 60), quarntest::DrawnBoxOf(*pane), true,
                                           true);
}

} // namespace
