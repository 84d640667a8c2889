// The print preview window: its pages drawn from the view at the window's height, one or two
// at a time, the page and zoom commands, printing from the preview, and pictures of one and two
// pages.
#include "app/printing/printpreviewwindow.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "app/pgn/filepgn.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

class PrintPreview : public HostWindowTest {
protected:
    PrintPreview() : HostWindowTest(Size(900, 640), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        printer = printing_test::FakePrinter(8.5, 11.0, printing_test::kHalfInch, 75);
        printer.outputPath = printing_test::UniquePdfPath("ardenix-preview");
        plat::SetPrinterSelection(printer);
        FilePgn file;
        file.OpenText(printing_test::ReadFileText(std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                                  "testdata/pgn" / "pgn-extract_test_fischer.pgn"));
        game = std::make_unique<RZGame>();
        ASSERT_EQ(file.ReadGame(2, *game), 0);
        cursor = std::make_unique<GameCursor>(game.get());
        settings.NumberOfColumns = 1;
        settings.NotaFontHeight = 40;
    }
    void TearDown() override {
        preview.reset();
        plat::SetPrinterSelection(plat::PrinterSelection{});
        for (const char* suffix : {"", ".txt", ".info"})
            std::filesystem::remove(printer.outputPath + suffix);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        HostWindowTest::TearDown();
    }
    PrintPreviewWindow& Open(std::uint32_t kind) {
        PrintRequest request;
        request.kind = kind;
        request.cursor = cursor.get();
        preview = std::make_unique<PrintPreviewWindow>(
            host.get(), std::make_unique<RZView>(nullptr, request, settings, records),
            [this] { ++closed; });
        preview->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        preview->Show();
        Pump();
        return *preview;
    }
    void Shot(const std::string& name) {
        preview->Invalidate();
        Pump();
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(plat::SaveWindowImage(preview->GetHWND(), (shots / (name + ".png")).string()));
    }
    // Whether the window shows ink (dark pixels) inside the page's rectangle, its black edge
    // left out: only the page's drawn content counts.
    bool HasInk(const CRectangle& page) {
        for (int y = page.Top() + 3; y < page.Bottom() - 3; y += 2)
            for (int x = page.Left() + 3; x < page.Right() - 3; x += 2) {
                const plat::COLORREF c = Pixel(*preview, x, y);
                if ((c & 0xFF) < 0x40 && ((c >> 8) & 0xFF) < 0x40 && ((c >> 16) & 0xFF) < 0x40)
                    return true;
            }
        return false;
    }
    // The bar's button with the text; null when the preview shows none.
    plat::HWND Button(const std::string& text) {
        const plat::HWND bar = plat::GetWindow(preview->GetHWND(), plat::GW_CHILD);
        for (plat::HWND child = plat::GetWindow(bar, plat::GW_CHILD); child;
             child = plat::GetWindow(child, plat::GW_HWNDNEXT))
            if (plat::GetWindowText(child) == text)
                return child;
        return nullptr;
    }
    bool Enabled(const std::string& text) { return plat::IsWindowEnabled(Button(text)); }
    void Click(const std::string& text) {
        ASSERT_NE(Button(text), nullptr) << text;
        plat::SendMessage(Button(text), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                          plat::MAKELPARAM(5, 5));
        plat::SendMessage(Button(text), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(5, 5));
        Pump();
    }
    ProgramMessageManager messages{0};
    ChessPrintParams settings;
    PrinterSetupParams records;
    plat::PrinterSelection printer;
    std::unique_ptr<RZGame> game;
    std::unique_ptr<GameCursor> cursor;
    std::unique_ptr<PrintPreviewWindow> preview;
    int closed = 0;
};

TEST_F(PrintPreview, PagesOneAndTwoAtATime) {
    PrintPreviewWindow& window = Open(PrintRequest::kGame);
    ASSERT_GE(window.PageCount(), 2);
    const CRectangle first = window.PageRect(0);
    EXPECT_FALSE(first.IsEmpty());
    EXPECT_TRUE(window.PageRect(1).IsEmpty());
    // The page keeps the sheet's proportions at the window's height below the bar.
    EXPECT_NEAR(double(first.GetWidth()) / first.GetHeight(), 8.5 / 11.0, 0.01);
    Shot("print_preview_one_page");
    Pump();
    EXPECT_TRUE(HasInk(first));
    window.ToggleTwoPages();
    EXPECT_TRUE(window.ShowsTwoPages());
    EXPECT_FALSE(window.PageRect(1).IsEmpty());
    Shot("print_preview_two_pages");
    EXPECT_TRUE(HasInk(window.PageRect(1)));
}

// Where the pages stand in the window of 900 x 640 pixels, on the sheet of 8.5 x 11 inches at
// 75 dots per inch (638 x 825 printer pixels): at 100 per cent one page fits the height below
// the bar (586 pixels), two pages the width (432 pixels each with three margins of 12), and each
// zoom step scales that height; the pages stand centred, at least a margin from the left edge.
TEST_F(PrintPreview, PagesStandAtTheirPlacesForEachZoom) {
    settings.NotaFontHeight = 80; // a game of more than two pages
    struct Place {
        bool twoPages;
        int zoomSteps;
        CRectangle first;
        CRectangle second;
    };
    const Place places[] = {
        {false, 0, CRectangle(Point(223, 42), Size(453, 586)), CRectangle()},
        {false, 1, CRectangle(Point(110, 42), Size(679, 879)), CRectangle()},
        {true, 0, CRectangle(Point(13, 42), Size(431, 558)),
         CRectangle(Point(456, 42), Size(431, 558))},
        {true, 1, CRectangle(Point(12, 42), Size(647, 837)),
         CRectangle(Point(671, 42), Size(647, 837))},
    };
    PrintPreviewWindow& window = Open(PrintRequest::kGame);
    ASSERT_EQ(window.View().PaperSize(), Size(638, 825));
    for (const Place& place : places) {
        SCOPED_TRACE(testing::Message()
                     << "two pages " << place.twoPages << ", zoom steps " << place.zoomSteps);
        if (window.ShowsTwoPages() != place.twoPages)
            window.ToggleTwoPages();
        window.ZoomOut();
        for (int step = 0; step < place.zoomSteps; ++step)
            window.ZoomIn();
        EXPECT_EQ(window.PageRect(0), place.first);
        EXPECT_EQ(window.PageRect(1), place.second);
    }
    // Two pages at 100 per cent: right of the second page the window shows only its grey
    // background, never a part of the page after them.
    window.ZoomOut();
    ASSERT_TRUE(window.ShowsTwoPages());
    ASSERT_GE(window.PageCount(), 3);
    window.Invalidate();
    Pump();
    for (int x = 888; x < 900; ++x)
        for (int y = 50; y < 600; y += 50)
            ASSERT_EQ(Pixel(window, x, y) & 0xFFFFFF, 0x808080u) << x << ", " << y;
}

// A page reduced for the preview keeps its one-pixel lines in sight on every side: a player's
// square, outlined, four to six times smaller (each way) than the printer drew it.
TEST(PrintPreviewPicture, ReducedPagesKeepThinLines) {
    for (const int factor : {4, 5, 6}) {
        SCOPED_TRACE(factor);
        constexpr int kPage = 600;
        PixelGrid page(kPage, kPage, PixelGrid::kWhite);
        // The outline of the square from 101 to 300, its lines one pixel wide.
        for (int k = 101; k <= 300; ++k) {
            page.Set(k, 101, PixelGrid::kBlack), page.Set(k, 300, PixelGrid::kBlack);
            page.Set(101, k, PixelGrid::kBlack), page.Set(300, k, PixelGrid::kBlack);
        }
        const int size = kPage / factor;
        const PixelGrid reduced =
            PixelGrid::FromBitmap(PrintPreviewWindow::Reduced(page.ToBitmap(), Size(size, size)));
        ASSERT_EQ(reduced.Width(), size);
        ASSERT_EQ(reduced.Height(), size);
        // Each side: the darkest pixel across the line's place, in the middle of the side.
        const int first = 101 / factor, last = 300 / factor, middle = 200 / factor;
        const auto darkest = [&](bool acrossRows, int at) {
            int dark = 255;
            for (int k = at - 1; k <= at + 1; ++k) {
                const std::uint32_t pixel =
                    acrossRows ? reduced.At(middle, k) : reduced.At(k, middle);
                dark = std::min(dark, int(pixel & 0xFF));
            }
            return dark;
        };
        EXPECT_LT(darkest(true, first), 240) << "top";
        EXPECT_LT(darkest(true, last), 240) << "bottom";
        EXPECT_LT(darkest(false, first), 240) << "left";
        EXPECT_LT(darkest(false, last), 240) << "right";
        // The inside stays white.
        EXPECT_EQ(reduced.At(middle, middle) & 0xFFFFFF, PixelGrid::kWhite);
    }
}

TEST_F(PrintPreview, NextPreviousAndZoom) {
    PrintPreviewWindow& window = Open(PrintRequest::kGame);
    const int pages = window.PageCount();
    window.PreviousPage();
    EXPECT_EQ(window.CurrentPage(), 1);
    for (int i = 0; i < pages + 2; ++i)
        window.NextPage();
    EXPECT_EQ(window.CurrentPage(), pages);
    const int height = window.PageRect(0).GetHeight();
    window.ZoomIn();
    EXPECT_EQ(window.ZoomPercent(), 150);
    EXPECT_GT(window.PageRect(0).GetHeight(), height);
    for (int i = 0; i < 5; ++i)
        window.ZoomOut();
    EXPECT_EQ(window.ZoomPercent(), 100);
}

// The bar's buttons take their steps; next and previous page are greyed at the last and the
// first page, for one page at a time and for two.
TEST_F(PrintPreview, TheBarTurnsThePagesUpToTheFirstAndTheLast) {
    settings.NotaFontHeight = 80; // a game of more than two pages
    PrintPreviewWindow& window = Open(PrintRequest::kGame);
    const int pages = window.PageCount();
    ASSERT_GE(pages, 3);
    EXPECT_TRUE(Enabled("Print..."));
    EXPECT_FALSE(Enabled("Prev Page"));
    EXPECT_TRUE(Enabled("Next Page"));
    Click("Next Page");
    ASSERT_EQ(window.CurrentPage(), 2) << "a wrong button would print and go on asking";
    EXPECT_TRUE(Enabled("Prev Page"));
    Click("Prev Page");
    EXPECT_EQ(window.CurrentPage(), 1);
    EXPECT_FALSE(Enabled("Prev Page"));
    while (window.CurrentPage() < pages - 1)
        Click("Next Page");
    EXPECT_TRUE(Enabled("Next Page")) << "one page before the last";
    Click("Next Page");
    EXPECT_EQ(window.CurrentPage(), pages);
    EXPECT_FALSE(Enabled("Next Page")) << "at the last page";
    // Two pages: from the first, next shows the third and fourth; the last step goes as far as
    // the last page.
    Click("Two Pages");
    EXPECT_TRUE(window.ShowsTwoPages());
    EXPECT_EQ(Button("Two Pages"), nullptr);
    while (window.CurrentPage() > 1)
        Click("Prev Page");
    EXPECT_FALSE(Enabled("Prev Page"));
    Click("Next Page");
    EXPECT_EQ(window.CurrentPage(), 3);
    window.PreviousPage();
    while (window.CurrentPage() + 2 < pages)
        window.NextPage();
    EXPECT_TRUE(Enabled("Next Page")) << "the last pages two steps ahead";
    const int before = window.CurrentPage();
    Click("Next Page");
    EXPECT_EQ(window.CurrentPage(), before + 2);
    EXPECT_FALSE(Enabled("Next Page"));
    Click("One Page");
    EXPECT_FALSE(window.ShowsTwoPages());
    EXPECT_NE(Button("Two Pages"), nullptr);
}

// Zoom in and out up to their last steps, and close, from the bar.
TEST_F(PrintPreview, TheBarZoomsAndCloses) {
    PrintPreviewWindow& window = Open(PrintRequest::kGame);
    EXPECT_FALSE(Enabled("Zoom Out"));
    for (const int percent : {150, 200, 300}) {
        ASSERT_TRUE(Enabled("Zoom In")) << percent;
        Click("Zoom In");
        ASSERT_EQ(window.ZoomPercent(), percent) << "a wrong button would print and go on asking";
        EXPECT_TRUE(Enabled("Zoom Out"));
    }
    EXPECT_FALSE(Enabled("Zoom In"));
    Click("Zoom Out");
    EXPECT_EQ(window.ZoomPercent(), 200);
    EXPECT_TRUE(Enabled("Zoom In"));
    EXPECT_EQ(closed, 0);
    Click("Close");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window.ZoomPercent(), 200);
    EXPECT_EQ(window.CurrentPage(), 1);
}

TEST_F(PrintPreview, UnknownKindShowsNoPages) {
    PrintPreviewWindow& window = Open(42);
    EXPECT_EQ(window.PageCount(), 0);
    EXPECT_TRUE(window.PageRect(0).IsEmpty());
    EXPECT_FALSE(window.Print());
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(Enabled("Print..."));
}

// Printing from the preview writes the preview's pages into the PDF and closes the preview.
TEST_F(PrintPreview, PrintWritesThePagesAndCloses) {
    PrintPreviewWindow& window = Open(PrintRequest::kScoreSheet);
    const int pages = window.PageCount();
    ASSERT_TRUE(window.Print());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), pages);
}

// Printing into a file that exists asks first; No prints nothing, and the preview stays, as
// printing did not happen.
TEST_F(PrintPreview, NoToReplacingTheFileKeepsTheFileAndThePreview) {
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    std::ofstream(printer.outputPath) << "kept";
    ui.ScriptAnswers({plat::IDNO});
    PrintPreviewWindow& window = Open(PrintRequest::kGame);
    EXPECT_FALSE(window.Print());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(printing_test::ReadFileText(printer.outputPath), "kept");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, printer.outputPath + " already exists. Replace it?");
    plat::SetUiService(previous);
}

} // namespace
