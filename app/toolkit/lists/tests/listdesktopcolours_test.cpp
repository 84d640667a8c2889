// Lists on a desktop that sets a dark palette (Breeze Dark, set as Qt's platform theme sets
// it): the rows stand on the desktop's list colour with their texts in its light text, the
// heads of the columns on its face, and a text colour chosen for the classic white rows (dark
// red counts) stays readable; without a desktop palette the rows stay white with black texts.
#include "app/toolkit/lists/listtitlewindow.h"
#include "app/toolkit/lists/tests/listtesthelpers.h"
#include "platform/window/tests/support/desktoppalette.h"

namespace {

constexpr std::uint32_t kTitledList = ListStyleRowCursor | ListStyleTitle;
constexpr plat::COLORREF kDarkRows = plat::RGB(27, 30, 32);
constexpr plat::COLORREF kDarkFace = plat::RGB(49, 54, 59);

int Brightness(plat::COLORREF pixel) {
    return (299 * plat::GetRValue(pixel) + 587 * plat::GetGValue(pixel) +
            114 * plat::GetBValue(pixel)) /
           1000;
}

// The brightest and the darkest pixel of the window's area.
std::pair<plat::COLORREF, plat::COLORREF> Extremes(const Window& window, const CRectangle& area) {
    plat::COLORREF brightest = 0;
    plat::COLORREF darkest = 0xFFFFFF;
    const plat::HDC dc = plat::GetDC(window.GetHWND());
    for (int y = area.Top(); y < area.Bottom(); ++y)
        for (int x = area.Left(); x < area.Right(); ++x) {
            const plat::COLORREF pixel = plat::GetPixel(dc, x, y);
            if (Brightness(pixel) > Brightness(brightest))
                brightest = pixel;
            if (Brightness(pixel) < Brightness(darkest))
                darkest = pixel;
        }
    plat::ReleaseDC(window.GetHWND(), dc);
    return {brightest, darkest};
}

// A title row with a text of its own in place of columns.
class HeadTitle : public ColumnListTitleWindow {
public:
    explicit HeadTitle(ListWindow& list) : ColumnListTitleWindow(list) {}
    void PaintColumns() override {}
    void LayoutColumns() override {}
};

// A list of numbered lines whose every second line is drawn in dark red.
class RedLineList : public NumberList {
public:
    RedLineList(Window* parent, int lines) : NumberList(parent, kTitledList, lines) {}
    int PaintLine(int line, const Point& origin, int firstColumn) override {
        if (line < 0 || line >= lines)
            return 0;
        Font font = GetPlainFont();
        if (line % 2 == 1)
            font.ChangeColor(Color(ColorDarkRed));
        LineWindow& body = *GetBody();
        body.ChangeFont(font);
        const SString text = SString("Line ") + SString(line);
        body.DrawTextA(Point(origin.X() + 2 - firstColumn, origin.Y()), text, 0, text.Len());
        return 0;
    }
};

class ListDesktopColours : public ListTest {
protected:
    void TearDown() override {
        ListTest::TearDown();
        desktoppalette::SetBuiltInPalette();
    }
    // A titled list of four lines showing eight rows, its head reading "Players".
    std::unique_ptr<RedLineList> MakeTitledList() {
        auto list = std::make_unique<RedLineList>(host.get(), 4);
        title = std::make_unique<HeadTitle>(*list);
        list->SetTitleWindow(title.get());
        title->SetTexts(SString("Players"), SString());
        list->SetPosSizePixel(Point(0, 0), Size(240, 9 * 20));
        list->Show();
        title->Show();
        Pump();
        list->GetBody()->Update();
        title->Update();
        return list;
    }
    // The area of the row's text (its first 60 pixels); the cursor inverts row 0.
    static CRectangle RowText(ListWindow& list, int row) {
        const int top = row * list.GetLineHeight();
        return CRectangle(0, top, 60, top + list.GetLineHeight() - 1);
    }
    // Rows below the last line.
    static CRectangle EmptyRows(ListWindow& list) {
        return CRectangle(0, 5 * list.GetLineHeight(), 200, 7 * list.GetLineHeight());
    }
    std::unique_ptr<HeadTitle> title;
};

TEST_F(ListDesktopColours, ClassicRowsAreWhiteWithBlackTexts) {
    auto list = MakeTitledList();
    EXPECT_EQ(Extremes(*list->GetBody(), EmptyRows(*list)).second, 0xFFFFFFu);
    const auto [rowLight, rowDark] = Extremes(*list->GetBody(), RowText(*list, 2));
    EXPECT_EQ(rowLight, 0xFFFFFFu);
    EXPECT_EQ(rowDark, 0u) << "black ink";
    EXPECT_EQ(Extremes(*title, CRectangle(150, 2, 200, 6)).first, plat::RGB(192, 192, 192))
        << "the heads' own grey";
    EXPECT_LT(Brightness(Extremes(*title, CRectangle(0, 0, 60, 12)).second), 64);
}

TEST_F(ListDesktopColours, DarkDesktopRowsTakeItsColoursAndTheirTextsStayReadable) {
    desktoppalette::SetDarkDesktopPalette();
    auto list = MakeTitledList();
    const auto [emptyLight, emptyDark] = Extremes(*list->GetBody(), EmptyRows(*list));
    EXPECT_EQ(emptyLight, kDarkRows);
    EXPECT_EQ(emptyDark, kDarkRows);
    const auto [rowLight, rowDark] = Extremes(*list->GetBody(), RowText(*list, 2));
    EXPECT_EQ(rowLight, plat::RGB(239, 240, 241)) << "the desktop's text";
    EXPECT_EQ(rowDark, kDarkRows) << "no ink darker than the rows";
    // The dark red line (128, 0, 0) draws halfway to white: (191, 127, 127).
    const auto [redLight, redDark] = Extremes(*list->GetBody(), RowText(*list, 3));
    EXPECT_EQ(redLight, plat::RGB(191, 127, 127));
    EXPECT_EQ(redDark, kDarkRows);
    const auto [headLight, headDark] = Extremes(*title, CRectangle(0, 0, 60, 12));
    EXPECT_EQ(Extremes(*title, CRectangle(150, 2, 200, 6)).first, kDarkFace) << "the face";
    EXPECT_GT(Brightness(headLight), 200) << "a light head text";
    SaveScreenshot(*list, "list-dark-desktop.png");
}

} // namespace
