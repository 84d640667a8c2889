#include "desktop/tests/playwindowtest.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace desktoptest {
namespace {

// The ink of the gripper buttons (the pane menu's triangle and the close cross), the width
// of one button, and the band at the window's right edge where the top gripper's stand.
constexpr Rgb kGripperInk{64, 64, 64};
constexpr int kGripperButtonWidth = 23;
constexpr int kGripperBand = 60;
constexpr int kGripperSearchHeight = 120;

} // namespace

Rect BoardRect(const ScreenImage& image, const Rect& frame) {
    return image.FindColour(frame, kPlayDarkSquare, kSquareTolerance);
}

std::pair<int, int> SquareCentre(const Rect& board, const std::string& square) {
    const int file = square[0] - 'a';
    const int rank = square[1] - '1';
    return {board.x + board.width * (2 * file + 1) / 16,
            board.y + board.height * (2 * (7 - rank) + 1) / 16};
}

Rect SquareArea(const Rect& board, const std::string& square) {
    const auto [x, y] = SquareCentre(board, square);
    const int half = board.width / 16 - 4;
    return {x - half, y - half, 2 * half, 2 * half};
}

bool IsEmptySquare(const ScreenImage& image, const Rect& board, const std::string& square) {
    const Rect area = SquareArea(board, square);
    const bool light = (square[0] - 'a' + square[1] - '1') % 2 == 1;
    const Rgb colour = light ? kPlayLightSquare : kPlayDarkSquare;
    return image.CountColour(area, colour, kSquareTolerance) == area.width * area.height;
}

bool HoldsBlackPiece(const ScreenImage& image, const Rect& board, const std::string& square) {
    const Rect area = SquareArea(board, square);
    return image.CountColour(area, kBlackPieceInk, kBlackPieceTolerance) >
           area.width * area.height / 20;
}

bool ABlackPieceLeftItsStart(const ScreenImage& image, const Rect& board) {
    for (const char rank : {'7', '8'})
        for (char file = 'a'; file <= 'h'; ++file)
            if (!HoldsBlackPiece(image, board, std::string{file, rank}))
                return true;
    return false;
}

std::string BlackSquares(const ScreenImage& image, const Rect& board) {
    std::string map;
    for (int square = 0; square < 64; ++square) {
        const Rect area = SquareArea(
            board, {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8)});
        map += image.CountColour(area, kBlackPieceInk, kBlackPieceTolerance) >
                       area.width * area.height / 6
                   ? 'b'
                   : '.';
    }
    return map;
}

bool PlayWindowTest::InstallStockfish() {
    if (!std::filesystem::exists(kStockfish))
        return false;
    // The user's UCI engines live in the data folder of the program's maker.
    const std::filesystem::path engines =
        program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
    std::filesystem::create_directories(engines);
    std::ofstream(engines / "Stockfish.uci")
        << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\nFilename=" << kStockfish
        << "\n";
    // A club player's profile: a beginner's first games would start at the friend level.
    std::filesystem::create_directories(program.MainSettings().parent_path());
    RZConfig settings(DirEntry(SString(program.MainSettings().c_str())));
    settings.ContinueGroup(SString("QuarnGeneral"));
    settings.WriteInt(SString("UserType"), kClubPlayer);
    settings.Flush();
    return true;
}

bool PlayWindowTest::ClickPaneMenuEntry(WindowId frame, int entry) {
    const Rect window = desk.WindowRect(frame);
    const ScreenImage closed = desk.SettledScreen(kWait);
    const Rect band{window.Right() - kGripperBand, window.y, kGripperBand, kGripperSearchHeight};
    const Rect ink = closed.FindColour(band, kGripperInk, 4);
    if (ink.Empty())
        return false;
    // The menu button stands left of the close button at the gripper's right end.
    desk.Click(window.Right() - kGripperButtonWidth - kGripperButtonWidth / 2, ink.y + 2);
    Rect menu;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            menu = now.DifferenceFrom(closed, window);
            return Desktop::IsPainted(now, menu) &&
                   static_cast<int>(desk.MenuItems(menu, now).size()) > entry;
        },
        kWait);
    // The pointer leaves the menu, so that no row stands highlighted, and the settled picture
    // (the menu may still be painting its last rows) tells its rows.
    desk.MoveMouse(menu.x - 60, menu.y + menu.height / 2);
    const ScreenImage open = desk.SettledScreen(kWait);
    menu = open.DifferenceFrom(closed, window);
    const std::vector<Rect> items = desk.MenuItems(menu, open);
    if (items.size() < 3)
        return false;
    // The rows stand at one pitch; the rows' texts may touch, so the entry's row is found by
    // the pitch from the second row (the first may carry a taller check mark).
    int pitch = menu.height;
    for (std::size_t i = 1; i < items.size(); ++i)
        pitch = std::min(pitch, items[i].y - items[i - 1].y);
    const int firstCentre = items[1].y + items[1].height / 2 - pitch;
    desk.Click(menu.x + menu.width / 2, firstCentre + entry * pitch);
    return true;
}

ScreenImage PlayWindowTest::DragUntilMoved(const Rect& board, const std::string& from,
                                           const std::string& to, bool& moved) {
    const auto arrived = [&](const ScreenImage& now) {
        return IsEmptySquare(now, board, from) && !IsEmptySquare(now, board, to);
    };
    const auto start = SquareCentre(board, from);
    const auto target = SquareCentre(board, to);
    return RepeatUntilShown(
        [&] { desk.Drag(start.first, start.second, target.first, target.second); }, arrived,
        kDragAgain, moved);
}

bool PlayWindowGameTest::OpenPlayWindow() {
    portal = StartToPortal();
    if (portal == 0)
        return false;
    frame = OpenPlayFrame(portal);
    if (frame == 0)
        return false;
    window = desk.WindowRect(frame);
    bool shown = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait, &shown);
    board = BoardRect(image, window);
    return shown;
}

bool PlayWindowGameTest::ChooseOneMinuteLevel() {
    return ChooseBlitzLevel("1");
}

bool PlayWindowGameTest::ChooseBlitzLevel(const std::string& minutes) {
    const int title = PlayMenus().TitleIndex("Game");
    const Rect menu = desk.OpenMenu(frame, title, kWait);
    if (menu.Empty())
        return false;
    const ScreenImage open = desk.Screen();
    const std::vector<Rect> rows = desk.MenuItems(menu, open);
    const int level = PlayMenus().ItemIndex(title, "Level");
    if (level < 0 || level >= static_cast<int>(rows.size()))
        return false;
    ScreenImage shown;
    const Rect submenu = OpenSubMenu(menu, open, rows[std::size_t(level)], shown);
    if (submenu.Empty())
        return false;
    const Rect blitz = desk.MenuItems(submenu, shown).front();
    desk.Click(blitz.x + blitz.width / 3, blitz.y + blitz.height / 2);
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    if (dialog == 0)
        return false;
    desk.Type(minutes);
    desk.Key("Return");
    return desk.WaitForWindowGone(dialog, kWait);
}

} // namespace desktoptest
