// The engine-text pane: the trimming of the list (the 202nd line leaves 102), texts dropped
// while hidden, the engine's clearing emptying the list, the last line kept in view, long lines,
// control characters and floods bounded, the pane's limits, the close link, the list's font from
// the layout and the font command keeping the chosen one, and screenshots.
#include "app/playwindow/quarnwin/enginetextwindow.h"
#include "app/toolkit/lists/linewindow.h"

#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/playwindow/quarnwin/tests/panepicture.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"

#include <string>

namespace {

class EngineTextWindowTest : public QuarnPaneTest {
protected:
    void SetUp() override {
        QuarnPaneTest::SetUp();
        pane = std::make_unique<EngineTextWindow>(host.get());
        pane->SetPosSizePixel(Point(0, 0), Size(400, 200));
        pane->Show();
        pane->Resize();
        Pump();
    }
    void TearDown() override {
        pane.reset();
        QuarnPaneTest::TearDown();
    }
    // A text as the engine hands it to the pane, its listener.
    void Send(const std::string& text) {
        ChessEngine64::EngineTextListener& listener = *pane;
        listener.EngineText(SString(text.c_str()));
    }
    void SendLines(int count) {
        for (int i = 1; i <= count; ++i)
            Send("info string line " + std::to_string(i));
    }
    std::string Line(int index) { return pane->GetList().GetString(index).GetStr(); }
    int Count() { return pane->GetList().GetLineCount(); }

    std::unique_ptr<EngineTextWindow> pane;
};

TEST_F(EngineTextWindowTest, The201stLineTrimsNothingAndThe202ndDropsTheOldest100) {
    SendLines(201);
    EXPECT_EQ(Count(), 201);
    Send("info string line 202");
    EXPECT_EQ(Count(), 102);
    EXPECT_EQ(Line(0), "info string line 101");
    EXPECT_EQ(Line(101), "info string line 202");
}

TEST_F(EngineTextWindowTest, TheLastLineStaysInView) {
    SendLines(60);
    Pump();
    const int rows = pane->GetList().GetVisibleRows();
    ASSERT_GT(rows, 0);
    EXPECT_EQ(pane->GetList().GetTopLine(), std::max(0, 60 - rows));
}

TEST_F(EngineTextWindowTest, HiddenPaneDropsTextsAndAClearingEmptiesTheList) {
    SendLines(3);
    pane->Hide();
    SendLines(5);
    pane->Show();
    EXPECT_EQ(Count(), 3);
    pane->EngineTextCleared();
    EXPECT_EQ(Count(), 0);
}

TEST_F(EngineTextWindowTest, HugeLinesControlCharactersAndFloodsStayBounded) {
    Send(std::string(1000000, 'x'));
    EXPECT_EQ(Line(0).size(), static_cast<std::size_t>(EngineTextWindow::kMaxLineLength));
    Send(std::string("depth\t12\r\nscore\x01\x7f"
                     "cp 31"));
    EXPECT_EQ(Line(1), "depth 12  score  cp 31");
    for (int i = 0; i < 5000; ++i)
        Send("info string flood " + std::to_string(i));
    // 5002 lines in all: each trim at 201 leaves 101, so the flood ends at 102.
    EXPECT_EQ(Count(), 102);
    EXPECT_EQ(Line(Count() - 1), "info string flood 4999");
    EXPECT_EQ(Line(0), "info string flood 4898");
}

TEST_F(EngineTextWindowTest, PaneLimitsAndTheCloseLink) {
    GridLayoutRecipe recipe;
    EngineTextWindow::FillPaneConstraints(recipe);
    EXPECT_DOUBLE_EQ(recipe.minAspect, 0.1);
    EXPECT_DOUBLE_EQ(recipe.maxAspect, 10.0);
    EXPECT_EQ(recipe.minSize, Size(100, 60));
    EXPECT_EQ(recipe.maxSize, Size(2000, 2000));

    LinkCounter counter;
    EXPECT_TRUE(pane->GetList().ProcessCommandMsg(EngineTextListWindow::kCloseCommand));
    pane->SetCloseLink(counter.MakeLink());
    EXPECT_TRUE(pane->GetList().ProcessCommandMsg(EngineTextListWindow::kCloseCommand));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.last, pane.get());
}

// The name and height of a font, as one text for comparing.
std::string FaceAndHeight(Font font) {
    return std::string(font.GetName().GetStr()) + " " + std::to_string(font.GetHeight());
}

TEST_F(EngineTextWindowTest, TheListTakesTheLayoutsEngineTextFontAndArial14WithoutLayout) {
    layout.engineTextFont = Font(SString("DejaVu Sans"), 17);
    EXPECT_EQ(FaceAndHeight(EngineTextWindow(host.get()).GetList().GetPlainFont()),
              "DejaVu Sans 17");
    BindLayoutSettings(nullptr);
    EXPECT_EQ(FaceAndHeight(EngineTextWindow(host.get()).GetList().GetPlainFont()), "Arial 14");
    BindLayoutSettings(&layout);
}

TEST_F(EngineTextWindowTest, TheFontCommandKeepsTheChosenFontAndCancelKeepsTheOldOne) {
    layout.engineTextFont = Font(SString("DejaVu Sans"), 15);
    EngineTextWindow window(host.get());
    EngineTextListWindow& list = window.GetList();
    ModalDialogDriver driver;
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_TRUE(list.ProcessCommandMsg(EngineTextListWindow::kFontCommand));
    EXPECT_EQ(FaceAndHeight(layout.engineTextFont), "DejaVu Sans 15") << "cancelled";
    EXPECT_EQ(FaceAndHeight(list.GetPlainFont()), "DejaVu Sans 15") << "cancelled";
    // The dialog offers 14, the size nearest to 15; OK takes it for the layout and the list.
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    EXPECT_TRUE(list.ProcessCommandMsg(EngineTextListWindow::kFontCommand));
    EXPECT_EQ(FaceAndHeight(layout.engineTextFont), "DejaVu Sans 14");
    EXPECT_EQ(FaceAndHeight(list.GetPlainFont()), "DejaVu Sans 14");
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST_F(EngineTextWindowTest, ScreenshotsSmallAndLarge) {
    pane->SetPosSizePixel(Point(0, 0), Size(200, 80));
    SendLines(12);
    Pump();
    SaveScreenshot(*pane, "enginetextpane-small.png");
    // The lines in the pane's list, drawn and lengthened with the pane.
    const Window& lines = *pane->GetList().GetBody();
    const Size smallList = lines.GetOutputSizePixel();
    const quarntest::DrawnBox small = quarntest::DrawnBoxOf(lines);
    pane->SetPosSizePixel(Point(0, 0), Size(620, 400));
    SendLines(40);
    Pump();
    SaveScreenshot(*pane, "enginetextpane-large.png");
    quarntest::ExpectDrawingFollowsTheSize(small, smallList, quarntest::DrawnBoxOf(lines), false,
                                           true);
}

} // namespace
