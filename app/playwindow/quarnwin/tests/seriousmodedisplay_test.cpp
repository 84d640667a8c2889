// The stake display: the layout's gaps, smallest boxes and captions by width and by height (and
// the captions drawn only then), the colours of the numbers, the menu command reaching the link,
// and screenshots at a small and a large size.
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
    // The pane is shown at another size first: the case's layout is the one a shown pane
    // makes when the user resizes it.
    pane = std::make_unique<SeriousModeDisplay>(host.get(), 0);
    pane->SetPosSizePixel(Point(0, 0), Size(500, 200));
    pane->Show();
    pane->Resize();
    Pump();
    pane->SetPosSizePixel(Point(0, 0), GetParam().pane);
    Pump();
    const Size box = pane->GetBoxSize();
    EXPECT_EQ(pane->GetRightBoxX() - pane->GetLeftBoxX() - box.Width(), GetParam().gap);
    EXPECT_EQ(box, GetParam().box);
    EXPECT_EQ(pane->ShowsCaptions(), GetParam().captions);
    // The captions' row above the boxes holds dark text exactly when the captions show.
    PumpAndPaint();
    int dark = 0;
    for (int y = std::max(0, pane->GetCaptionY()); y < pane->GetBoxY(); ++y)
        for (int x = pane->GetLeftBoxX(); x < pane->GetRightBoxX() + box.Width(); ++x) {
            const plat::COLORREF pixel = Pixel(*pane, x, y);
            dark +=
                plat::GetRValue(pixel) + plat::GetGValue(pixel) + plat::GetBValue(pixel) < 3 * 96;
        }
    EXPECT_EQ(dark > 0, GetParam().captions) << dark << " dark pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StakeLayout,
    testing::Values(
        LayoutCase{"Wide_Gap20_Boxes100x42", Size(400, 120), 20, Size(100, 42), true},
        LayoutCase{"Narrow_GapTenth", Size(150, 120), 15, Size(52, 42), false},
        LayoutCase{"Tiny_SmallestBoxes", Size(60, 20), 6, Size(40, 12), false},
        LayoutCase{"Exactly70Apart_NoCaptions", Size(156, 120), 15, Size(55, 42), false},
        LayoutCase{"Medium_CaptionsAt72", Size(160, 120), 16, Size(56, 42), true},
        // Low panes: the captions' row starts above the pane (-1), at its top
        // edge (0) or one pixel below it (1); only the last shows them.
        LayoutCase{"Low_CaptionRowAbove_NoCaptions", Size(400, 18), 20, Size(100, 12), false},
        LayoutCase{"Low_CaptionRowAtTheTop_NoCaptions", Size(400, 20), 20, Size(100, 12), false},
        LayoutCase{"Low_CaptionRowOneBelow_Captions", Size(400, 22), 20, Size(100, 12), true}),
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
    // Both sides of zero, and zero itself, which is no loss.
    pane->SetLeftValue(-1);
    EXPECT_EQ(Font(pane->GetLeftNumber().GetValueFont()).GetColor(), Color(ColorRed));
    pane->SetLeftValue(0);
    EXPECT_EQ(Font(pane->GetLeftNumber().GetValueFont()).GetColor(), Color(ColorGreen));
    EXPECT_STREQ(pane->GetLeftNumber().GetValueText().GetStr(), "$0");
    pane->SetLeftValue(7);
    EXPECT_EQ(Font(pane->GetLeftNumber().GetValueFont()).GetColor(), Color(ColorGreen));
    pane->SetRightValue(-3);
    EXPECT_EQ(Font(pane->GetRightNumber().GetValueFont()).GetColor(), Color(ColorGreen));
    EXPECT_EQ(pane->GetRightNumber().GetValue(), -3);
}

TEST_F(SeriousModeDisplayTest, TheMenuCommandCallsTheLinkAndAnswersFalse) {
    LinkCounter counter;
    pane->commandLink = counter.MakeLink();
    EXPECT_FALSE(pane->ProcessMenuCommand(1));
    EXPECT_EQ(counter.calls, 0) << "another command";
    EXPECT_FALSE(pane->ProcessMenuCommand(0));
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
