// Game window: from the play frame, File > Open of a PGN file (its name holding a blank) shows
// the file's first game in the frame's game window, titled with its players; the Right key
// replays it move by move on the board, and Edit > Copy Position puts the board's position on
// the clipboard as the game reaches it.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using GameWindowPath = DesktopTest;

// The position after 1. e4 c6 2. Nc3, the first game's third move.
constexpr const char* kFenAfterThreePlies =
    "rnbqkbnr/pp1ppppp/2p5/8/4P3/2N5/PPPP1PPP/R1BQKBNR b KQkq - 0 2";

TEST_F(GameWindowPath, FileOpenShowsTheFirstGameAndTheKeysReplayIt) {
    const std::filesystem::path file = program.Home() / "fischer games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                               file);
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    // File (Alt+F) > Open (O) by the mnemonics, once the menu is painted under its title.
    const int fileMenu = PlayMenus().TitleIndex("File");
    const std::vector<Rect> titles = desk.MenuBarTitles(frame, desk.Screen());
    ASSERT_GT(static_cast<int>(titles.size()), fileMenu) << desk.Shot("menu-bar");
    desk.Key(std::string("alt+") + MenuLayout::Mnemonic(PlayMenus().Titles()[fileMenu].label));
    const Rect title = titles[static_cast<std::size_t>(fileMenu)];
    bool opened = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Desktop::IsPainted(now, Rect{title.x, title.Bottom() + 4, title.width, 40});
        },
        kWait, &opened);
    ASSERT_TRUE(opened) << "no File menu; " << desk.Shot("no-file-menu");
    desk.Key(std::string(1, MenuLayout::Mnemonic("&Open...")));
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << "File > Open showed no file chooser; " << desk.Shot("no-chooser");
    desk.Shot("chooser");
    desk.Type(file.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    // The frame takes the game's players as its title.
    const WindowId shown = desk.WaitForWindow("^Fischer - Kampars", kWait);
    ASSERT_EQ(shown, frame) << desk.WindowTitle(frame) << "; " << desk.Shot("not-shown");
    const Rect window = desk.WindowRect(frame);
    const ScreenImage start = desk.Screen();
    EXPECT_TRUE(Desktop::IsPainted(start, window)) << desk.Shot("blank", start);
    desk.Shot("game-start", start);

    // Three moves forward: the board changes, and the copied position is the game's.
    for (int i = 0; i < 3; ++i)
        desk.Key("Right");
    bool moved = false;
    const ScreenImage replayed = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(start, window).Empty(); }, kWait,
        &moved);
    EXPECT_TRUE(moved) << "the board did not change; " << desk.Shot("not-moved", replayed);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Edit", "Copy Position", kWait))
        << desk.Shot("no-copy-item");
    std::string copied;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            copied = desk.Clipboard();
            return copied.find(kFenAfterThreePlies) != std::string::npos;
        },
        kWait);
    EXPECT_NE(copied.find(kFenAfterThreePlies), std::string::npos)
        << "clipboard: " << copied << "; " << desk.Shot("wrong-position");
    desk.Shot("after-three-plies");
}

} // namespace
} // namespace desktoptest
