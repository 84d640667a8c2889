// The opponent pane: a new record's texts replace the old ones while a picture of 9 pixels
// (wide or high) leaves the old picture, an empty name and second line show the status text,
// the pane binds its callback into the reporting window's link when first painted, a texture
// reaches its texts, and a screenshot (screenshots/opponentpane.png).
#include "app/gamewindow/gamepanes/opponentinfowin.h"

#include "app/gamewindow/gamepanes/tests/gamepanestesthelpers.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "framework/draw/texture.h"
#include "framework/window/fixedtext.h"
#include "platform/window/gdi.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// A picture of the size in one colour.
Bitmap Picture(int width, int height, plat::COLORREF colour) {
    // Drawing needs the bitmap selected into a device context. The previous object is selected
    // back before the context is deleted, which releases the bitmap from it.
    const plat::HBITMAP handle = plat::CreateScreenBitmap(width, height);
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HGDIOBJ previous = plat::SelectObject(dc, handle);
    const plat::HBRUSH brush = plat::CreateSolidBrush(colour);
    plat::FillRect(dc, plat::RECT{0, 0, width, height}, brush);
    plat::DeleteObject(brush);
    plat::SelectObject(dc, previous);
    plat::DeleteDC(dc);
    // The Bitmap is built while the handle still exists; the handle is deleted only afterwards.
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

// The third line and the status are the same in each record, so the tests vary just the name, the
// second line and the picture.
OpponentRecord Record(const char* name, const char* second, const Bitmap& picture) {
    OpponentRecord record;
    record.name = SString(name);
    record.secondLine = SString(second);
    record.thirdLine = SString("Rating 2105");
    record.status = SString("Waiting for the opponent");
    record.picture = picture;
    return record;
}

// The cast removes the const of the parameter for the GetText call; the control's text is only
// read.
std::string Text(const FixedText& text) {
    return const_cast<FixedText&>(text).GetText().GetStr();
}

// Another listener of the opponent reports.
class OtherListener : public LinkHdl {
public:
    // Not called by the tests: it just gives a link a target that differs from the pane's.
    long OnReport(void*) { return 0; }
};

class OpponentInfoWinTest : public GamePaneTest {
protected:
    OpponentInfoWinTest() : GamePaneTest(Size(360, 120)) {}
    void SetUp() override {
        GamePaneTest::SetUp();
        pane = CreateOpponentPane(host.get(), &report);
        pane->SetPosSizePixel(Point(0, 0), Size(360, 120));
        pane->Show();
        Pump();
    }
    void TearDown() override {
        pane.reset();
        GamePaneTest::TearDown();
    }
    // Takes the record by value, so its address stays valid during the call and the caller's
    // record is left alone.
    void Report(OpponentRecord record) { report.Call(&record); }

    // Declared before the pane and so destroyed after it: the pane was given this link's address
    // and clears the link when it goes.
    Link report;
    std::unique_ptr<OpponentInfoWin> pane;
};

TEST_F(OpponentInfoWinTest, TheFirstPaintBindsTheReportLink) {
    // Invalidate asks for a paint and Pump lets it run, so the link is bound before Report calls
    // it.
    pane->Invalidate();
    Pump();
    Report(Record("Lindqvist, Maja", "Sweden", Picture(40, 40, plat::RGB(200, 0, 0))));
    EXPECT_EQ(Text(pane->GetLine(0)), "Lindqvist, Maja");
    EXPECT_EQ(Text(pane->GetLine(1)), "Sweden");
    EXPECT_EQ(Text(pane->GetLine(2)), "Rating 2105");
}

// A bound pane that goes clears the report link it took; a pane never painted leaves the link
// to whoever set it.
TEST_F(OpponentInfoWinTest, APaneThatGoesClearsOnlyTheLinkItBound) {
    pane->Invalidate();
    Pump();
    ASSERT_TRUE(report.IsSet());
    pane.reset();
    EXPECT_FALSE(report.IsSet());

    OtherListener listener;
    const Link other(&listener, static_cast<Link::Function>(&OtherListener::OnReport));
    report = other;
    // Neither shown nor pumped before the reset, so this pane has no paint in which it could bind
    // the link.
    std::unique_ptr<OpponentInfoWin> unpainted = CreateOpponentPane(host.get(), &report);
    unpainted.reset();
    EXPECT_EQ(report, other) << "the other link stays";
}

struct PictureCase {
    const char* name;
    int width;
    int height;
    // True when the earlier picture has to stay.
    bool kept;
};

std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << c.name;
}

class OpponentPictureTest : public OpponentInfoWinTest,
                            public ::testing::WithParamInterface<PictureCase> {};

TEST_P(OpponentPictureTest, ASmallPictureKeepsTheOldOneButNotTheOldTexts) {
    const PictureCase& c = GetParam();
    const Bitmap first = Picture(40, 40, plat::RGB(200, 0, 0));
    OpponentRecord shown = Record("Lindqvist, Maja", "Sweden", first);
    // Calls the handler directly, so the case does not depend on a paint having bound the link.
    pane->OnOpponentInfo(&shown);
    OpponentRecord next = Record("Okafor, Ben", "Nigeria", Picture(c.width, c.height, 0));
    // Kept for the comparison, because the pane gets a non-const pointer to the record.
    const Bitmap offered = next.picture;
    pane->OnOpponentInfo(&next);
    // The two checks mirror each other: for 9 x 40 the picture must equal the first and differ
    // from the offered one, for 10 x 10 the other way round.
    EXPECT_EQ(pane->GetRecord().picture == first, c.kept);
    EXPECT_EQ(pane->GetRecord().picture == offered, !c.kept);
    EXPECT_EQ(Text(pane->GetLine(0)), "Okafor, Ben");
    EXPECT_EQ(Text(pane->GetLine(1)), "Nigeria");
}

// 9 and 10 lie on the two sides of the limit, and one short side is enough to refuse a picture.
INSTANTIATE_TEST_SUITE_P(Sizes, OpponentPictureTest,
                         ::testing::Values(PictureCase{"NineWide", 9, 40, true},
                                           PictureCase{"NineHigh", 40, 9, true},
                                           PictureCase{"TenBySide", 10, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpponentInfoWinTest, UntilARecordBringsAPictureThePaneShowsItsDefaultOne) {
    // The default picture, drawn in the pane's frame before any record came.
    const Size shown = pane->GetRecord().picture.GetSizePixel();
    EXPECT_EQ(shown.Width(), OpponentInfoWin::kPictureSide);
    EXPECT_EQ(shown.Height(), OpponentInfoWin::kPictureSide);
    const Bitmap standard = pane->GetRecord().picture;
    // A record without a usable picture keeps it; one with a picture replaces it.
    Report(Record("Opponent", "", Bitmap()));
    EXPECT_EQ(pane->GetRecord().picture, standard);
    const Bitmap own = Picture(60, 60, plat::RGB(40, 90, 160));
    Report(Record("Lindqvist, Maja", "Sweden", own));
    EXPECT_EQ(pane->GetRecord().picture, own);
}

TEST_F(OpponentInfoWinTest, AnEmptyNameShowsTheStatusText) {
    OpponentRecord named = Record("Lindqvist, Maja", "Sweden", Bitmap());
    pane->OnOpponentInfo(&named);
    EXPECT_EQ(Text(pane->GetLine(3)), "");
    OpponentRecord onlyName = Record("", "Sweden", Bitmap());
    pane->OnOpponentInfo(&onlyName);
    EXPECT_EQ(Text(pane->GetLine(3)), "") << "a second line is enough";
    OpponentRecord empty = Record("", "", Bitmap());
    pane->OnOpponentInfo(&empty);
    EXPECT_EQ(std::string(pane->GetStatusText().GetStr()), "Waiting for the opponent");
    EXPECT_EQ(Text(pane->GetLine(3)), "Waiting for the opponent");
}

TEST_F(OpponentInfoWinTest, TheTextureGivesTheBackgroundColour) {
    pane->ChangeBackgroundTexture(Texture(RgbColor(200, 220, 240)));
    EXPECT_EQ(pane->GetBackgroundColour(), RgbColor(200, 220, 240));
}

TEST_F(OpponentInfoWinTest, Screenshot) {
    pane->ChangeBackgroundTexture(Texture(RgbColor(230, 230, 210)));
    OpponentRecord record =
        Record("Lindqvist, Maja", "Sweden", Picture(60, 60, plat::RGB(40, 90, 160)));
    pane->OnOpponentInfo(&record);
    // Lets the repaint with the new record run before the picture is taken.
    Pump();
    SaveScreenshot(*pane, "opponentpane.png");
}

} // namespace
