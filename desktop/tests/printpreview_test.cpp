// Print preview: with a PGN file's game open in the play frame, File > Print > Print Notation...
// shows the game's pages in a preview over the frame, its button bar at the top, painted at once;
// the bar's Print button asks for the printer and writes the pages to the PDF file chosen there,
// whose page holds the game's moves; the preview then gives the frame its game window back.
// File > Print > Print Diagram... prints the board the game window shows: the printed diagram,
// read square by square, holds the men the board shows, on the same squares, dark squares
// hatched.
#include "app/printing/tests/boardsquares.h"
#include "desktop/tests/desktoptest.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace desktoptest {
namespace {

using PrintPreviewPath = DesktopTest;

// The preview's grey around the pages and the white of a sheet.
constexpr Rgb kPreviewGrey{128, 128, 128};
constexpr Rgb kSheetWhite{255, 255, 255};
// The preview's button bar: its height and the Print button's middle, from the client corner.
constexpr int kBarHeight = 30;
constexpr int kPrintButtonX = 49;
constexpr int kPrintButtonY = 15;
// The printer dialog's size and the middle of its output file field, in its layout's units.
constexpr int kDialogWidth = 250;
constexpr int kDialogHeight = 196;
constexpr int kFileFieldX = 97;
constexpr int kFileFieldY = 146;
// Longer than a window needs: printing lays out and writes every page.
constexpr auto kPrintWait = 3 * kWait;

// What a command prints to its standard output; empty when it could not run.
std::string Output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return {};
    std::string text;
    std::array<char, 4096> buffer{};
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), read);
    return text;
}

// The black player's square beside his name: the first block of 4 x 4 ink in the area, to the
// right and down as far as the ink goes; empty when there is none.
Rect BlackPlayerSquare(const ScreenImage& image, const Rect& area) {
    const auto ink = [&](int x, int y) {
        const Rgb c = image.At(x, y);
        return c.red < 80 && c.green < 80 && c.blue < 80;
    };
    for (int y = area.y; y + 4 < area.Bottom(); ++y)
        for (int x = area.x; x + 4 < area.Right(); ++x) {
            bool block = true;
            for (int k = 0; k < 16 && block; ++k)
                block = ink(x + k % 4, y + k / 4);
            if (!block)
                continue;
            int right = x, bottom = y;
            while (ink(right + 1, y + 1))
                ++right;
            while (ink(x + 1, bottom + 1))
                ++bottom;
            return Rect{x, y, right - x + 1, bottom - y + 1};
        }
    return {};
}

// How many rows above the square's top row hold ink of a drawn line (grey or darker) at the
// column or beside it, past the square's own soft edge and the gap above it, up to the next
// clear row: a side of the square above.
int LineAbove(const ScreenImage& image, int x, int row) {
    const auto drawn = [&](int y) {
        for (int column = x - 1; column <= x + 1; ++column) {
            const Rgb c = image.At(column, y);
            if (c.red < 215 && c.green < 215 && c.blue < 215)
                return true;
        }
        return false;
    };
    int y = row - 1;
    while (y > row - 40 && drawn(y))
        --y;
    while (y > row - 40 && !drawn(y))
        --y;
    int length = 0;
    while (y > 0 && drawn(y))
        --y, ++length;
    return length;
}

TEST_F(PrintPreviewPath, PrintNotationPreviewsTheGameAndPrintsItToAPdfFile) {
    const std::filesystem::path file = program.Home() / "fischer games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                               file);
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "&Open...", kWait))
        << desk.Shot("no-file-menu");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << "File > Open showed no file chooser; " << desk.Shot("no-chooser");
    desk.Type(file.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    ASSERT_EQ(desk.WaitForWindow("^Fischer - Kampars", kWait), frame) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    const ScreenImage game = desk.Screen();
    desk.Shot("game", game);

    // File > Print > Print Notation...: the preview covers the frame with its bar and a page.
    ASSERT_TRUE(PressSubMenuItem(frame, "File", "Print", "Print Notation..."))
        << desk.Shot("no-print-menu");
    const Rect bar{window.x, window.y, window.width, kBarHeight};
    const Rect below{window.x, window.y + kBarHeight, window.width, window.height - kBarHeight};
    bool shown = false;
    const ScreenImage preview = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Desktop::IsPainted(now, bar) &&
                   now.CountColour(below, kPreviewGrey) > below.width * below.height / 10 &&
                   !now.FindColour(below, kSheetWhite).Empty();
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no preview with its bar and a page; "
                       << desk.Shot("no-preview", preview);
    // The sheet shows the game's text: rows of dark ink in its left column.
    const Rect sheet = preview.FindColour(below, kSheetWhite);
    const Rect column{sheet.x + 4, sheet.y + 4, sheet.width / 4, sheet.height - 8};
    EXPECT_GT(preview.DarkSpans(column, false, 1).size(), 10u)
        << "an empty sheet; " << desk.Shot("empty-sheet", preview);
    // The players' squares before their names, Black's filled, White's above it outlined: both
    // its sides show on the reduced page, as on paper.
    const Rect black = BlackPlayerSquare(preview, column);
    ASSERT_GE(black.height, 4) << "no black player's square; " << desk.Shot("no-square", preview);
    EXPECT_GE(LineAbove(preview, black.x, black.y), black.height / 2)
        << "White's square has no left side; " << desk.Shot("white-square", preview);
    EXPECT_GE(LineAbove(preview, black.Right() - 1, black.y), black.height / 2)
        << "White's square has no right side; " << desk.Shot("white-square", preview);
    desk.Shot("preview", preview);

    // Print...: the printer dialog takes the PDF file in its output field.
    desk.Click(window.x + kPrintButtonX, window.y + kPrintButtonY);
    const WindowId printer = WaitForOtherWindow({portal, frame});
    ASSERT_NE(printer, 0u) << "Print showed no printer dialog; " << desk.Shot("no-printer");
    const Rect dialog = desk.WindowRect(printer);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, dialog); },
                       kWait);
    const std::filesystem::path pdf = program.Home() / "printed game.pdf";
    desk.Click(dialog.x + dialog.width * kFileFieldX / kDialogWidth,
               dialog.y + dialog.height * kFileFieldY / kDialogHeight);
    desk.Key("End");
    desk.Key("shift+Home");
    desk.Type(pdf.string());
    desk.Shot("printer");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(printer, kWait)) << desk.Shot("printer-stays");

    // The PDF's page holds the game's players and its moves in order; pdftoppm renders it.
    std::string text;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            text = Output("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
            return text.find("Kampars") != std::string::npos;
        },
        kPrintWait);
    EXPECT_NE(text.find("Fischer"), std::string::npos) << text;
    // The tournament's line: its name, the year once beside it.
    EXPECT_NE(text.find("Milwaukee Northwestern"), std::string::npos) << text;
    EXPECT_EQ(text.find("1957"), text.rfind("1957")) << text;
    const std::size_t first = text.find("1.e4");
    const std::size_t later = text.find("23.dxe5");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(later, std::string::npos) << text;
    EXPECT_LT(first, later) << text;
    const std::filesystem::path page = std::filesystem::path(ARDENIX_SCREENSHOTS) / "desktop" /
                                       "PrintPreviewPath.printed-game-page";
    Output("pdftoppm -r 75 -png -singlefile '" + pdf.string() + "' '" + page.string() + "'");
    EXPECT_TRUE(std::filesystem::exists(page.string() + ".png")) << "pdftoppm rendered no page";

    // Printing ended the preview: the frame shows its menu bar and the game's board again (the
    // left half of the window, below the bars, as before the preview).
    const Rect board{window.x, window.y + window.height / 10, window.width / 2,
                     window.height * 8 / 10};
    bool back = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return desk.MenuBarTitles(frame, now).size() == PlayMenus().Titles().size() &&
                   now.CountColour(below, kPreviewGrey) < below.width * below.height / 100 &&
                   now.DifferenceFrom(game, board).Empty();
        },
        kWait, &back);
    EXPECT_TRUE(back) << "the game window did not come back"
                      << (program.Running() ? "; " : " (the program has ended); ")
                      << desk.Shot("no-game", after);
    desk.Shot("game-again", after);
}

// The game window's dark squares (the board design the program starts with).
constexpr Rgb kShownDarkSquare{205, 91, 78};
// The resolution the printed page is read at.
constexpr int kPageDpi = 150;

// Prints the preview's page to the PDF file through the bar's Print button and the printer
// dialog; false when a window did not show or go.
// The printer dialog is the window the function finds.
bool PrintPreviewToPdf(const Desktop& desk, const Rect& window, const std::filesystem::path& pdf,
                       const std::function<WindowId()>& printerDialog) {
    desk.Click(window.x + kPrintButtonX, window.y + kPrintButtonY);
    const WindowId printer = printerDialog();
    if (printer == 0)
        return false;
    const Rect dialog = desk.WindowRect(printer);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, dialog); },
                       kWait);
    desk.Click(dialog.x + dialog.width * kFileFieldX / kDialogWidth,
               dialog.y + dialog.height * kFileFieldY / kDialogHeight);
    desk.Key("End");
    desk.Key("shift+Home");
    desk.Type(pdf.string());
    desk.Key("Return");
    return desk.WaitForWindowGone(printer, kWait);
}

// The first page of the PDF as a picture at the resolution; empty when it cannot be read.
ScreenImage PdfPage(const std::filesystem::path& pdf, int dpi) {
    return ScreenImage::FromPpm(Output("pdftoppm -r " + std::to_string(dpi) +
                                       " -f 1 -l 1 -singlefile '" + pdf.string() +
                                       "' 2>/dev/null"));
}

// The game window's board: from the first dark square to the last, the frame's left half.
Rect ShownBoard(const ScreenImage& screen, const Rect& window) {
    const Rect half{window.x, window.y, window.width * 2 / 3, window.height};
    return screen.FindColour(half, kShownDarkSquare, 6);
}

TEST_F(PrintPreviewPath, PrintDiagramPrintsTheBoardTheGameWindowShows) {
    const std::filesystem::path file = program.Home() / "fischer games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                               file);
    ASSERT_TRUE(program.Start({file.string()}));
    const WindowId frame = desk.WaitForWindow("^Fischer - Kampars", kStartWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    WaitForSettledWindow(frame);
    // Twenty moves on (10...Nf6): men of both colours on squares of both colours.
    for (int ply = 0; ply < 20; ++ply)
        desk.Key("Right");
    constexpr std::string_view kAfterTwentyPlies =
        "r2qkb1r/pp3ppp/2p1pn2/8/3PQ3/3B3P/PPP2PP1/R1B2RK1 w ";
    const std::string fen = CopiedPlayPosition(
        frame, [&](const std::string& text) { return text.starts_with(kAfterTwentyPlies); }, kWait);
    ASSERT_TRUE(fen.starts_with(kAfterTwentyPlies)) << fen << "; " << desk.Shot("not-at-move-11");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    const ScreenImage game = desk.Screen();
    desk.Shot("game", game);
    const Rect shown = ShownBoard(game, window);
    ASSERT_GT(shown.width, 200) << desk.Shot("no-board", game);

    ASSERT_TRUE(PressSubMenuItem(frame, "File", "Print", "Print Diagram..."))
        << desk.Shot("no-print-menu");
    const Rect bar{window.x, window.y, window.width, kBarHeight};
    const Rect below{window.x, window.y + kBarHeight, window.width, window.height - kBarHeight};
    bool previewed = false;
    const ScreenImage preview = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Desktop::IsPainted(now, bar) &&
                   now.CountColour(below, kPreviewGrey) > below.width * below.height / 10 &&
                   !now.FindColour(below, kSheetWhite).Empty();
        },
        kWait, &previewed);
    ASSERT_TRUE(previewed) << "no preview of the diagram; " << desk.Shot("no-preview", preview);
    desk.Shot("preview", preview);
    const std::filesystem::path pdf = program.Home() / "printed diagram.pdf";
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(PrintPreviewToPdf(desk, window, pdf, [&] { return WaitForOtherWindow(known); }))
        << desk.Shot("no-printer");
    ScreenImage page;
    ASSERT_TRUE(WaitUntil(
        [&] {
            page = PdfPage(pdf, kPageDpi);
            return !page.Empty();
        },
        kPrintWait))
        << "no printed page in " << pdf;
    desk.Shot("printed-page", page);
    using namespace board_squares;
    const auto pixel = [](const ScreenImage& image) {
        return [&image](int x, int y) {
            const Rgb rgb = image.At(x, y);
            return std::uint32_t(rgb.red) << 16 | std::uint32_t(rgb.green) << 8 |
                   std::uint32_t(rgb.blue);
        };
    };
    const Frame printed = FindPrintedBoard(pixel(page), page.Width(), page.Height());
    ASSERT_GT(printed.size, 8 * 20) << "no framed board on the page; " << desk.Shot("page", page);

    // Square by square, a8 to h1: the man the FEN names, as the window shows it and as the
    // page prints it, of the same outline; the page's dark squares are the board's.
    const Board onScreen = ReadShownBoard(pixel(game), shown.x, shown.y, shown.width / 8);
    const Board onPage = ReadPrintedBoard(pixel(page), printed.left, printed.top, printed.size / 8);
    const std::vector<std::string> faults = Differences(onScreen, onPage, LettersOfFen(fen));
    EXPECT_TRUE(faults.empty()) << Joined(faults) << desk.Shot("printed-board", page);
}

} // namespace
} // namespace desktoptest
