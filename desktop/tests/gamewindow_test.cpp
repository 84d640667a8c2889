// Game window: from the play frame, File > Open of a PGN file (its name holding a blank) shows
// the file's first game in the frame's game window, titled with its players; the Right key
// replays it move by move on the board, and Edit > Copy Position puts the board's position on
// the clipboard as the game reaches it.
#include "desktop/tests/desktoptest.h"

#include <algorithm>
#include <vector>

namespace desktoptest {
namespace {

// Whether two lists of text rows stand at the same places.
bool SameRows(const std::vector<desktop::Span>& a, const std::vector<desktop::Span>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const desktop::Span& x, const desktop::Span& y) {
                          return x.start == y.start && x.length == y.length;
                      });
}

// The height of the rows of text in the area whose ink spreads over more than three fifths of
// its width: the lines of moves of a notation, not titles, tabs or buttons.
int WideRowsHeight(const ScreenImage& image, const Rect& area) {
    int height = 0;
    for (const desktop::Span& row : image.DarkSpans(area, false, 1)) {
        const std::vector<desktop::Span> ink =
            image.DarkSpans(Rect{area.x, row.start, area.width, row.length}, true, 8);
        if (!ink.empty() &&
            ink.back().start + ink.back().length - ink.front().start > area.width * 3 / 5)
            height += row.length;
    }
    return height;
}

// Runs a menu item by the mnemonics of its menu and its label, once the menu is painted under
// its title; false when the menu did not open.
bool RunByMnemonics(const Desktop& desk, WindowId frame, const MenuLayout& menus,
                    const std::string& title, const std::string& itemLabel) {
    const int index = menus.TitleIndex(title);
    const std::vector<Rect> titles = desk.MenuBarTitles(frame, desk.Screen());
    if (index < 0 || index >= static_cast<int>(titles.size()))
        return false;
    desk.Key(std::string("alt+") + MenuLayout::Mnemonic(menus.Titles()[index].label));
    const Rect at = titles[static_cast<std::size_t>(index)];
    bool opened = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Desktop::IsPainted(now, Rect{at.x, at.Bottom() + 4, at.width, 40});
        },
        kWait, &opened);
    if (opened)
        desk.Key(std::string(1, MenuLayout::Mnemonic(itemLabel)));
    return opened;
}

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
    // File (Alt+F) > Open (O).
    ASSERT_TRUE(RunByMnemonics(desk, frame, PlayMenus(), "File", "&Open..."))
        << "no File menu; " << desk.Shot("no-file-menu");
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

using GameWindowEnginePath = DesktopTest;

// Loading an engine starts its process and waits for its handshake: on a loaded machine that
// takes far longer than a window needs to show.
constexpr auto kGameWindowEngineWait = 3 * kWait;

// With Stockfish described as a UCI engine in the user's engine folder, Analysis > Kibitzer
// opens an engine pane below the notation: the lower part of the side column shows it instead of
// the notation's background, and the notation keeps the rows it showed.
TEST_F(GameWindowEnginePath, AnalysisKibitzerOpensAnEnginePane) {
    const std::filesystem::path engines =
        program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
    std::filesystem::create_directories(engines);
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "Stockfish.uci",
                               engines / "Stockfish.uci");
    const std::filesystem::path file = program.Home() / "fischer games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                               file);
    ASSERT_TRUE(program.Start({file.string()}));
    // The game frame.
    const WindowId frame = desk.WaitForWindow("^Fischer - Kampars", kWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    // The side column below the menu bar and above the status bar: the pane opens in it and
    // the panes above it give up their room, so the rows of text there change.
    const Rect side{window.x + window.width * 2 / 3, window.y + window.height / 10,
                    window.width / 3, window.height * 4 / 5};
    const ScreenImage before = desk.Screen();
    desk.Shot("before-kibitzer", before);
    ASSERT_TRUE(RunByMnemonics(desk, frame, PlayMenus(), "Analysis", "&Kibitzer"))
        << desk.Shot("no-analysis-menu");
    bool opened = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            // The pane's name and lines stand where the notation's rows stood before.
            return !SameRows(now.DarkSpans(side, false, 2), before.DarkSpans(side, false, 2));
        },
        kGameWindowEngineWait, &opened);
    ASSERT_TRUE(opened) << "no engine pane; " << desk.Shot("no-pane", after);
    desk.Shot("engine-pane", after);
    // The notation gives the pane room but keeps its rows of moves (it used to shrink to a
    // single line of them). Counted below the clocks, which are drawn smaller once the pane
    // takes its room.
    const Rect notation{side.x, window.y + window.height / 4, side.width, window.height * 7 / 10};
    const int movesBefore = WideRowsHeight(before, notation);
    ASSERT_GE(movesBefore, 50) << "the notation's moves were not found";
    EXPECT_GE(WideRowsHeight(after, notation), movesBefore * 3 / 4)
        << desk.Shot("notation-shrunk", after);
}

} // namespace
} // namespace desktoptest
