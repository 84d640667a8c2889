// The chat pane: the font size for the pane's size (the three sizes of a short remark), the
// font face from the frame settings, the close command reaching the play window's link, and
// screenshots at a small and a large size.
#include "app/playwindow/quarnwin/chatterwindow.h"

#include "app/playwindow/quarnwin/tests/panepicture.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"
#include "app/toolkit/widgets/centeredtext.h"

#include <ostream>

namespace {

// One row of the size table. The name also becomes the suffix of the generated test's name, so it
// has to be unique and may hold just letters, digits and underscores, which is all that GoogleTest
// accepts there.
struct FontCase {
    const char* name;
    Size client;
    int expected;
};

// GoogleTest prints a parameter through this operator when a case fails. Without it the report
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FontCase& c) {
    return out << c.name;
}

class ChatterFontSize : public testing::TestWithParam<FontCase> {};

TEST_P(ChatterFontSize, FollowsTheClientSize) {
    // A short remark leaves room for a large font: the fitting height never decides here.
    EXPECT_EQ(ChatterWindow::FontHeightFor(GetParam().client, 100), GetParam().expected);
}

// The two narrow rows come out at a sixteenth of the width: 320 / 16 = 20 and 160 / 16 = 10. The
// last result lies below the 16 that the low pane is raised to, so the limit from the width beats
// the lower limit.
INSTANTIATE_TEST_SUITE_P(Sizes, ChatterFontSize,
                         testing::Values(FontCase{"Low_RaisedTo16", Size(1000, 160), 16},
                                         FontCase{"High_LimitedTo25", Size(1000, 400), 25},
                                         FontCase{"Narrow_WidthGives20", Size(320, 400), 20},
                                         FontCase{"Tiny_WidthWins", Size(160, 400), 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same pane gives 25 for a short remark. Here the fitting height 12 wins although it is below
// 16, so raising a small font must not push a long text out of its pane.
TEST(ChatterFontSizeFit, ALongTextKeepsTheFittingHeight) {
    EXPECT_EQ(ChatterWindow::FontHeightFor(Size(1000, 400), 12), 12);
}

class ChatterWindowTest : public QuarnPaneTest {
protected:
    // Replaces the pane of an earlier call, so a test can build several in turn. The size is set
    // before the pane is shown, and Resize is called directly so that the layout does not depend
    // on an event arriving.
    void Make(const Size& size) {
        pane = std::make_unique<ChatterWindow>(host.get());
        pane->SetPosSizePixel(Point(0, 0), size);
        pane->Show();
        pane->Resize();
        Pump();
    }
    // The pane was built on the host window, so it has to go before the base class takes its own
    // state down.
    void TearDown() override {
        pane.reset();
        QuarnPaneTest::TearDown();
    }
    std::unique_ptr<ChatterWindow> pane;
};

TEST_F(ChatterWindowTest, TheRemarkReachesTheTextAndTheFontIsItalic) {
    Make(Size(400, 160));
    pane->SetText(SString("A fine move, but I saw it coming."));
    Pump();
    EXPECT_STREQ(pane->GetTextWindow().GetText().GetStr(), "A fine move, but I saw it coming.");
    Font font = pane->GetTextWindow().GetTextFont();
    EXPECT_TRUE(font.IsItalic());
    // The height follows from how the remark fits the pane, so a range is checked and not one
    // number.
    EXPECT_GE(font.GetHeight(), 8);
    EXPECT_LE(font.GetHeight(), ChatterWindow::kMaxFontHeight);
}

TEST_F(ChatterWindowTest, TheFaceIsTheFrameSettingsSerifFaceAndTimesNewRomanWithoutOne) {
    struct Case {
        const char* name;
        bool bound;
        const char* face;
        const char* shown;
    };
    for (const Case& c : {Case{"settingsFace", true, "DejaVu Serif", "DejaVu Serif"},
                          Case{"emptyFace", true, "", "Times New Roman"},
                          Case{"noSettings", false, "DejaVu Serif", "Times New Roman"}}) {
        // Face and binding are set before Make, so that a new pane meets them from the start. The
        // third row keeps a usable face in the unbound record: the result then shows that the
        // binding decides, not the string.
        frame.timesFace = SString(c.face);
        BindFrameSettings(c.bound ? &frame : nullptr);
        Make(Size(400, 160));
        pane->SetText(SString("Check!"));
        Font font = pane->GetTextWindow().GetTextFont();
        EXPECT_STREQ(font.GetName().GetStr(), c.shown) << c.name;
    }
    // The last row leaves no settings bound, so the fixture's record is put back before the test
    // ends.
    BindFrameSettings(&frame);
}

TEST_F(ChatterWindowTest, TheCloseCommandCallsTheLinkWithThePane) {
    Make(Size(300, 100));
    LinkCounter counter;
    // The command counts as handled even without a link. Of the three calls in this test one
    // reaches the counter: this one has no link, and command 7 is not the pane's and returns
    // false.
    EXPECT_TRUE(pane->ProcessMenuCommand(InGridWindow::kCloseCommand)); // no link: nothing
    pane->closeLink = counter.MakeLink();
    EXPECT_TRUE(pane->ProcessMenuCommand(InGridWindow::kCloseCommand));
    EXPECT_FALSE(pane->ProcessMenuCommand(7));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.last, pane.get());
}

TEST_F(ChatterWindowTest, ScreenshotsSmallAndLarge) {
    Make(Size(220, 70));
    pane->SetText(SString("Good luck!"));
    Pump();
    SaveScreenshot(*pane, "chatpane-small.png");
    // The text inside the frame, in its own window, drawn and widened with the pane.
    const Size smallText = pane->GetTextWindow().GetOutputSizePixel();
    // Both measurements are taken before the pane grows, because the same pane is resized for the
    // second picture.
    const quarntest::DrawnBox small = quarntest::DrawnBoxOf(pane->GetTextWindow());
    pane->SetPosSizePixel(Point(0, 0), Size(620, 300));
    pane->SetText(SString("Your knight on f5 is a thorn in my side. Let us see how you go on."));
    Pump();
    SaveScreenshot(*pane, "chatpane-large.png");
    quarntest::ExpectDrawingFollowsTheSize(
        small, smallText, quarntest::DrawnBoxOf(pane->GetTextWindow()), true, false);
}

} // namespace
