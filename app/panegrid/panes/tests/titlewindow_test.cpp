// Title windows: the text area centred in the title, the windows of the two slots, the colours
// taken from the pane's texture, the right click handed to the pane; pictured in
// screenshots/titlewindow.png.
#include "app/panegrid/panes/titlewindow.h"

#include "app/panegrid/panes/tests/panestesthelpers.h"
#include "app/toolkit/widgets/centeredtext.h"

namespace {

// Counts right clicks handed on by the title.
class TitleClicks : public LinkHdl {
public:
    long OnRightClick(void* event) {
        points.push_back(static_cast<MouseEvent*>(event)->GetPosPixel());
        return 0;
    }
    std::vector<Point> points;
};

class TitleWindowTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        app.Layout().gradients = false;
        title = std::make_unique<TitleWindow>(host.get(), SString("Engine analysis"));
        title->SetPosSizePixel(Point(0, 0), Size(400, 26));
        title->Show();
    }
    void TearDown() override {
        title.reset();
        PaneTest::TearDown();
    }
    std::unique_ptr<TitleWindow> title;
};

TEST_F(TitleWindowTest, TheTextAreaIsCentredAndTheSlotsSitAtTheEnds) {
    EXPECT_EQ(title->GetTextSize(), Size(160, 20));
    EXPECT_EQ(title->GetTextPosition(), Point(120, 3));
    title->SetExtraTextWidth(41);
    EXPECT_EQ(title->GetTextSize(), Size(201, 20));
    EXPECT_EQ(title->GetTextPosition(), Point(99, 3)) << "integer halves";
    auto* left = new Window(title.get(), 0, WinKindChild);
    auto* right = new Window(title.get(), 0, WinKindChild);
    title->SetLeftWindow(left);
    title->SetRightWindow(right);
    title->Resize();
    EXPECT_EQ(left->GetPosPixel(), Point(2, 2));
    EXPECT_EQ(left->GetOutputSizePixel(), Size(120, 22));
    EXPECT_EQ(right->GetPosPixel(), Point(400 - 122, 2));
    EXPECT_TRUE(right->IsVisible());
    // The text window sits inside the frame.
    EXPECT_EQ(title->GetTextWindow()->GetPosPixel(), Point(100, 4));
    EXPECT_EQ(title->GetTextWindow()->GetOutputSizePixel(), Size(199, 18));
}

TEST_F(TitleWindowTest, TheTextAndARightClickReachTheirPlaces) {
    EXPECT_EQ(std::string(title->GetTextWindow()->GetText().GetStr()), "Engine analysis");
    title->SetTitleText(SString("Book"));
    EXPECT_EQ(std::string(title->GetTitleText().GetStr()), "Book");
    EXPECT_EQ(std::string(title->GetTextWindow()->GetText().GetStr()), "Book");
    TitleClicks clicks;
    plat::SendMessage(title->GetHWND(), plat::WM_RBUTTONDOWN, 0, plat::MAKELPARAM(5, 6));
    EXPECT_TRUE(clicks.points.empty()) << "no link bound: nothing";
    title->rightClickLink = Link(&clicks, static_cast<Link::Function>(&TitleClicks::OnRightClick));
    plat::SendMessage(title->GetHWND(), plat::WM_RBUTTONDOWN, 0, plat::MAKELPARAM(5, 6));
    plat::SendMessage(title->GetHWND(), plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(5, 6));
    EXPECT_EQ(clicks.points, std::vector<Point>{Point(5, 6)});
}

TEST_F(TitleWindowTest, Screenshot) {
    auto* right = new Window(title.get(), 0, WinKindChild);
    title->SetRightWindow(right);
    title->ChangeBackgroundTexture(Texture(Color(160u << 8, 180u << 8, 200u << 8)));
    title->Resize();
    title->Invalidate();
    Pump();
    title->GetTextWindow()->Update();
    right->Update();
    // The text area is the lighter colour (red 15, green 18, blue 16 per cent up), the slot
    // the texture's own.
    Color lighter(160u << 8, 180u << 8, 200u << 8);
    lighter.Lighten(15, 18, 16);
    EXPECT_EQ(Pixel(*title->GetTextWindow(), 1, 1),
              plat::COLORREF(static_cast<unsigned long>(lighter)));
    EXPECT_EQ(Pixel(*right, 1, 1), plat::COLORREF(0xC8B4A0u));
    EXPECT_FALSE(title->GetTextWindow()->GetLines().empty());
    SaveScreenshot(*title, "titlewindow.png");
}

} // namespace
