// The program on a dark KDE desktop: with KDE's session variables and a kdeglobals of Breeze
// Dark in its own settings folder, Qt's KDE theme gives it the desktop's palette and font, and
// the play frame opened with a game, its notation list, Tools' options sheet (View > Options,
// Ctrl+Alt+O) and the database window's game list are dark with light texts, while the board
// keeps its own colours. The screenshots show each window.
#include "desktop/tests/desktoptest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// Breeze Dark as kdeglobals holds it: the window, view (lists and edits), button and selection
// colours, and the interface font.
constexpr const char* kBreezeDark = "[Colors:Window]\n"
                                    "BackgroundNormal=35,38,41\n"
                                    "ForegroundNormal=239,240,241\n"
                                    "[Colors:View]\n"
                                    "BackgroundNormal=27,30,32\n"
                                    "ForegroundNormal=239,240,241\n"
                                    "[Colors:Button]\n"
                                    "BackgroundNormal=49,54,59\n"
                                    "ForegroundNormal=239,240,241\n"
                                    "[Colors:Selection]\n"
                                    "BackgroundNormal=61,174,233\n"
                                    "ForegroundNormal=255,255,255\n"
                                    "[General]\n"
                                    "ColorScheme=BreezeDark\n"
                                    "font=DejaVu Sans,9,-1,5,50,0,0,0,0,0\n";

constexpr Rgb kButtonFace{49, 54, 59};
constexpr Rgb kListBase{27, 30, 32};
// The board of the play frame: its squares and the wood around them, the edition's own.
constexpr Rgb kBoardLight{238, 238, 238};
constexpr Rgb kBoardDark{205, 91, 78};
constexpr Rgb kBoardBorder{55, 22, 9};

int Brightness(const Rgb& pixel) {
    return (299 * pixel.red + 587 * pixel.green + 114 * pixel.blue) / 1000;
}

// The rows of the area holding light ink (text drawn light on a dark ground: a pixel brighter
// than 180), touching rows taken as one.
std::vector<desktop::Span> LightRows(const ScreenImage& image, const Rect& area) {
    std::vector<desktop::Span> rows;
    for (int y = area.y; y < area.Bottom(); ++y) {
        bool ink = false;
        for (int x = area.x; x < area.Right() && !ink; ++x)
            ink = Brightness(image.At(x, y)) > 180;
        if (!ink)
            continue;
        if (!rows.empty() && y == rows.back().start + rows.back().length)
            rows.back().length = y - rows.back().start + 1;
        else
            rows.push_back({y, 1});
    }
    return rows;
}

// How many pixels of the area are black ink (no channel above 12), which a dark ground never
// holds.
int BlackInk(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const Rgb pixel = image.At(x, y);
            count += std::max({pixel.red, pixel.green, pixel.blue}) <= 12 ? 1 : 0;
        }
    return count;
}

class DarkDesktopPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        std::filesystem::create_directories(program.ConfigFolder());
        std::ofstream(program.ConfigFolder() / "kdeglobals") << kBreezeDark;
        program.SetDesktopVariable("XDG_CURRENT_DESKTOP", "KDE");
        program.SetDesktopVariable("KDE_SESSION_VERSION", "5");
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "caro kann.pgn",
                                   program.Home() / "caro kann.pgn");
        CopyFischerGames(program.Home());
    }
    // Starts the program with the game and waits for its play frame, painted and settled.
    WindowId StartWithGame() {
        if (!program.Start({(program.Home() / "caro kann.pgn").string()}))
            return 0;
        const WindowId frame = desk.WaitForWindow("^Ada Quickmate - Bert Hasty", kStartWait);
        if (frame == 0)
            return 0;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const Rect area = desk.WindowRect(frame);
                return now.CountColour(area, kBoardDark) > 1000 &&
                       now.CountColour(area, kButtonFace) > 1000;
            },
            kStartWait);
        WaitForSettledWindow(frame);
        return frame;
    }
    // Gives the window the keyboard: a click on its status bar, which does nothing else.
    void Focus(WindowId window) {
        const Rect area = desk.WindowRect(window);
        desk.Click(area.x + area.width / 2, area.Bottom() - 6);
        desk.WaitForActive(window, kWait);
    }
};

TEST_F(DarkDesktopPath, TheFrameItsDialogsAndListsAreDarkWithLightTextsAndTheBoardKeepsItsColours) {
    const WindowId frame = StartWithGame();
    ASSERT_NE(frame, 0u) << program.StartReport() << "; " << desk.Shot("no-play-frame");
    const Rect area = desk.WindowRect(frame);
    ScreenImage image = desk.Screen();
    desk.Shot("play-frame", image);

    // The board keeps its squares and wood; the board's part of the frame holds no face.
    const Rect board{area.x, area.y + 40, area.width * 6 / 10, area.height - 80};
    EXPECT_GT(image.CountColour(board, kBoardLight), 20000);
    EXPECT_GT(image.CountColour(board, kBoardDark), 20000);
    EXPECT_GT(image.CountColour(board, kBoardBorder), 2000);
    // The side column (clock, opponent and notation panes) stands on the desktop's face.
    const Rect column{area.x + area.width * 65 / 100, area.y + 40, area.width * 35 / 100,
                      area.height - 80};
    EXPECT_EQ(image.MostCommonColour({column.x, column.y, column.width, column.height / 3}),
              kButtonFace);
    // The notation list: its rows on the desktop's list colour, the game's header and moves in
    // light text, and no black ink.
    const Rect notation{column.x + 4, column.y + column.height / 2, column.width - 30,
                        column.height / 2 - 10};
    EXPECT_EQ(image.MostCommonColour(notation), kListBase) << desk.Shot("no-dark-list", image);
    const Rect listTop{column.x + 4, area.y + area.height * 42 / 100, column.width - 30,
                       area.height / 10};
    EXPECT_GE(LightRows(image, listTop).size(), 2u)
        << "the header and the moves in light text; " << desk.Shot("no-light-notation", image);
    EXPECT_EQ(BlackInk(image, listTop), 0) << desk.Shot("black-notation", image);

    // The options sheet: the desktop's face with light labels, no black text.
    Focus(frame);
    desk.Key("ctrl+alt+o");
    const WindowId sheet = WaitForOtherTitled({frame}, "Options");
    ASSERT_NE(sheet, 0u) << "Ctrl+Alt+O showed no options; " << desk.Shot("no-options");
    const Rect sheetArea = desk.WindowRect(sheet);
    // The page between the tabs and the buttons: its group titles and the labels of its boxes,
    // eleven rows of them on the first page.
    const Rect page{sheetArea.x + 8, sheetArea.y + 50, sheetArea.width - 16,
                    sheetArea.height - 100};
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Desktop::IsPainted(now, sheetArea) &&
                   now.MostCommonColour(sheetArea) == kButtonFace &&
                   LightRows(now, page).size() >= 8;
        },
        kWait);
    desk.Shot("options", image);
    EXPECT_EQ(image.MostCommonColour(sheetArea), kButtonFace);
    EXPECT_GE(LightRows(image, page).size(), 8u)
        << "the labels in light text; " << desk.Shot("dark-labels", image);
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay");

    // The database window's game list: dark rows with the games in light text.
    Focus(frame);
    desk.Key("ctrl+o");
    const WindowId chooser = WaitForOtherTitled({frame}, "Select Database");
    ASSERT_NE(chooser, 0u) << "Ctrl+O showed no chooser; " << desk.Shot("no-chooser");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(chooser)); },
        kWait);
    desk.Shot("database-chooser");
    desk.Type((program.Home() / "Fischer games.rzh").string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled("Fischer games");
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    const Rect window = desk.WindowRect(list);
    // Below the tab strip, the heads and the first game's row, which the cursor inverts.
    const Rect rows{window.x + 4, window.y + 110, window.width / 3, window.height * 3 / 4};
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return LightRows(now, rows).size() >= 30; }, kWait);
    desk.Shot("database-window", image);
    EXPECT_GE(LightRows(image, rows).size(), 30u) << "the other 33 games' rows in light text";
    EXPECT_EQ(image.MostCommonColour(rows), kListBase);
    EXPECT_EQ(BlackInk(image, rows), 0) << desk.Shot("black-rows", image);
}

} // namespace
} // namespace desktoptest
