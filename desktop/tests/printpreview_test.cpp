// Print preview: with a PGN file's game open in the play frame, File > Print > Print Notation...
// shows the game's pages in a preview over the frame, its button bar at the top, painted at once;
// the bar's Print button asks for the printer and writes the pages to the PDF file chosen there,
// whose page holds the game's moves; the preview then gives the frame its game window back.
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

// Opens the File menu, points at its Print entry and clicks the submenu's item at the index;
// false when a menu did not open.
bool RunPrintItem(const Desktop& desk, WindowId frame, const MenuLayout& menus, int item) {
    const int file = menus.TitleIndex("File");
    const int print = menus.ItemIndex(file, "Print");
    const Rect menu = desk.OpenMenu(frame, file, kWait);
    if (menu.Empty() || print < 0)
        return false;
    const ScreenImage open = desk.Screen();
    const std::vector<Rect> rows = desk.MenuItems(menu, open);
    if (print >= static_cast<int>(rows.size()))
        return false;
    const Rect& row = rows[static_cast<std::size_t>(print)];
    desk.MoveMouse(row.x + row.width / 3, row.y + row.height / 2);
    // The submenu opens beside the menu.
    const Rect beside{menu.Right(), menu.y, open.Width() - menu.Right(), menu.height};
    Rect submenu;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            submenu = now.DifferenceFrom(open, beside);
            return Desktop::IsPainted(now, submenu) &&
                   static_cast<int>(desk.MenuItems(submenu, now).size()) > item;
        },
        kWait);
    const std::vector<Rect> items = desk.MenuItems(submenu, desk.Screen());
    if (item >= static_cast<int>(items.size()))
        return false;
    const Rect& chosen = items[static_cast<std::size_t>(item)];
    desk.Click(chosen.x + chosen.width / 3, chosen.y + chosen.height / 2);
    return true;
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
    ASSERT_TRUE(RunPrintItem(desk, frame, PlayMenus(), 0)) << desk.Shot("no-print-menu");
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

} // namespace
} // namespace desktoptest
