// Analysis: from the play frame, File > Open of a PGN file shows its game; with Stockfish
// described as a UCI engine in the user's engine folder, Analysis > Kibitzer starts it in an
// engine pane below the notation, whose lines change while the engine thinks; Analysis >
// Kibitzer again closes the pane and ends the engine's process. A click on the pane's node box
// asks how it shows the nodes, and its context menu opens the font dialog. The notation's Book tab
// opens a book of Fischer's games and shows its opening tree, whose menu's Options... adds the
// replies to each move.
#include "desktop/tests/desktoptest.h"

#include "desktop/harness/commandrun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace desktoptest {
namespace {

// Loading an engine starts its process and waits for its handshake: on a loaded machine that
// takes far longer than a window needs to show.
constexpr auto kEngineLoadWait = 3 * kWait;
// The engine's program, as /proc names it.
constexpr const char* kEngineProgram = "stockfish";
// Where the notation pane's Book tab lies right of the side column's left edge (the third tab
// after "Notation" and "Score Sheet").
constexpr int kBookTabX = 147;
// The height of a notation tab on the screen.
constexpr int kTabHeight = 24;
// The items of the opening tree's menu, separators not counted.
constexpr std::size_t kTreeMenuItems = 10;

// The left edge of the game window's side column: where the notation's background, followed
// leftwards from the column's right part three quarters down the window (below the game's
// moves), ends.
int SideColumnLeft(const ScreenImage& image, const Rect& window) {
    const int y = window.y + window.height * 3 / 4;
    int x = window.Right() - 40;
    const Rgb background = image.At(x, y);
    const auto near = [&background](const Rgb& c) {
        return std::abs(c.red - background.red) <= 8 && std::abs(c.green - background.green) <= 8 &&
               std::abs(c.blue - background.blue) <= 8;
    };
    while (x > window.x && near(image.At(x - 1, y)))
        --x;
    return x;
}

// Whether the pixel has the grey face of a tab.
bool IsTabFace(const Rgb& pixel) {
    return pixel.red == pixel.green && pixel.green == pixel.blue && pixel.red >= 180 &&
           pixel.red <= 215;
}

// The height of the Book tab's label on the screen: down a line through the label, the first
// run of dark rows, a few rows tall, with the tabs' grey face just above and below it (past the
// letters' soft edge) (the panes above the tabs and the notation's white page below have none); -1
// without any.
int BookTabY(const ScreenImage& image, const Rect& window, int side) {
    const int x = side + kBookTabX;
    const Rect line{x, window.y + window.height / 8, 1, window.height / 2};
    for (const desktop::Span& run : image.DarkSpans(line, false, 1))
        if (run.length >= 3 && run.length <= kTabHeight && IsTabFace(image.At(x, run.start - 2)) &&
            IsTabFace(image.At(x, run.start + run.length + 1)))
            return run.Middle();
    return -1;
}

// A click of the right mouse button at the point.
void RightClick(int x, int y) {
    desktop::RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3"});
}

class AnalysisPath : public DesktopTest {
protected:
    // Places Stockfish's description in the user's engine folder, the game and the book in
    // the home folder.
    void SetUp() override {
        DesktopTest::SetUp();
        const std::filesystem::path data(ARDENIX_TEST_DATA);
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::filesystem::copy_file(data / "Stockfish.uci", engines / "Stockfish.uci");
        std::filesystem::copy_file(data / "fischer games.pgn",
                                   program.Home() / "fischer games.pgn");
        for (const char* extension : {".rtg", ".rtb", ".rto"})
            std::filesystem::copy_file(data / (std::string("fischer openings") + extension),
                                       program.Home() /
                                           (std::string("fischer openings") + extension));
    }

    // From the portal through the play frame's File > Open to the game's window; 0 when a
    // step failed (its screenshot taken).
    WindowId OpenGameFromFileMenu() {
        portal = StartToPortal();
        if (portal == 0)
            return 0;
        const WindowId frame = OpenPlayFrame(portal);
        if (frame == 0 || !desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0)
            return 0;
        desk.Type((program.Home() / "fischer games.pgn").string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        return desk.WaitForWindow("^Fischer - Kampars", kWait) == frame ? frame : 0;
    }

    // Starts the program with the game file: the game's frame; 0 when it does not come. The windows
    // shown then (the frame, and the portal behind it) are the known ones a later dialog is told
    // apart from.
    WindowId OpenGameFromCommandLine() {
        if (!program.Start({(program.Home() / "fischer games.pgn").string()}))
            return 0;
        const WindowId frame = desk.WaitForWindow("^Fischer - Kampars", kStartWait);
        if (frame == 0 || !desk.WaitForActive(frame, kWait))
            return 0;
        WaitForSettledWindow(frame);
        shownWindows = desk.FindWindowsOfProcess(program.Pid());
        return frame;
    }

    // The items of the context menu that opened, as a screen reader reads them, once the tree
    // holds the tree menu's items; fewer after the wait.
    std::vector<Accessible> ContextMenuItems() {
        std::vector<Accessible> items;
        WaitUntil([&] {
            items.clear();
            const Accessible popup = Tree().Find("popup menu", ".*");
            for (const Accessible& item :
                 popup ? Tree().Children(popup) : std::vector<Accessible>{})
                if (item.role == "menu item")
                    items.push_back(item);
            return items.size() >= kTreeMenuItems;
        });
        return items;
    }

    // A fresh home's Book tab shows the book the program ships; Close Book of the tree's context
    // menu (a right click below its ten rows; the item second from the end) closes it.
    void CloseTheShippedBook(WindowId frame, const Rect& window, int side, int tabY) {
        const Rect rows{side, tabY + 12, window.Right() - side, window.height / 8};
        bool shown = false;
        const ScreenImage listed = desk.WaitForScreen(
            [&](const ScreenImage& now) { return now.DarkSpans(rows, false, 2).size() >= 3; },
            kWait, &shown);
        ASSERT_TRUE(shown) << "no shipped book; " << desk.Shot("no-shipped-book", listed);
        WaitForSettledWindow(frame);
        // Below the shipped book's rows, where the menu has room beneath the click.
        RightClick(rows.x + rows.width / 3, rows.Bottom() + window.height / 6);
        const std::vector<Accessible> items = ContextMenuItems();
        ASSERT_EQ(items.size(), kTreeMenuItems) << "no tree menu;\n"
                                                << Tree().Describe() << desk.Shot("no-menu");
        ASSERT_TRUE(Tree().Do(items[items.size() - 2], "press"));
    }

    // In the game frame (given on the command line, laid out as game frames are), the notation's
    // Book tab opens the book of Fischer's games and shows its tree; rows is the band of the tree's
    // rows.
    void OpenTreeOfTheBook(WindowId frame, Rect& rows) {
        WaitForSettledWindow(frame);
        const Rect window = desk.WindowRect(frame);
        const ScreenImage game = desk.Screen();
        const int side = SideColumnLeft(game, window);
        const int tabY = BookTabY(game, window, side);
        ASSERT_GE(tabY, 0) << "no tab labels right of " << side << "; "
                           << desk.Shot("no-tabs", game);
        desk.Click(side + kBookTabX, tabY);
        CloseTheShippedBook(frame, window, side, tabY);
        if (HasFatalFailure())
            return;
        // The tab shows the book pane with its open button alone, centred, below the tabs.
        const Rect below{side, tabY + 15, window.Right() - side,
                         window.Bottom() - 30 - (tabY + 15)};
        std::vector<desktop::Span> label;
        const ScreenImage tab = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                label = now.DarkSpans(below, false, 4);
                return label.size() == 1;
            },
            kWait);
        ASSERT_EQ(label.size(), 1u) << "no open button alone; " << desk.Shot("no-book-tab", tab);
        desk.Shot("book-tab", tab);
        desk.Click(side + (window.Right() - side) / 2, label.front().Middle());
        const WindowId chooser = WaitForOtherWindow(shownWindows);
        ASSERT_NE(chooser, 0u) << "the open button showed no file chooser; "
                               << desk.Shot("no-chooser");
        // Keys typed before the chooser has painted its name field are lost.
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(chooser));
            },
            kWait);
        desk.Type((program.Home() / "fischer openings.rtg").string());
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait))
            << "the window \"" << desk.WindowTitle(chooser) << "\" "
            << desk.WindowRect(chooser).width << "x" << desk.WindowRect(chooser).height
            << " stays; " << desk.Shot("chooser-stays");
        // The tree's rows: move, games and percentage written in dark ink on the pane's light
        // background, where the button stood alone.
        rows = Rect{side, tabY + 12, window.Right() - side, window.height / 8};
        bool tree = false;
        const ScreenImage shown = desk.WaitForScreen(
            [&](const ScreenImage& now) { return now.DarkSpans(rows, false, 2).size() >= 3; },
            kWait, &tree);
        EXPECT_TRUE(tree) << "no tree rows; " << desk.Shot("no-tree", shown);
        desk.Shot("opening-tree", shown);
    }

    // The program's windows once its game frame stands alone (the portal and the frame).
    std::vector<WindowId> shownWindows;

    // Waits until the engine's process runs (true) or is gone (false); whether it came to be.
    bool WaitForEngineProcess(bool running, std::chrono::milliseconds timeout) {
        bool reached = false;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                return RunningChildren(program.Pid(), kEngineProgram).empty() != running;
            },
            timeout, &reached);
        return reached;
    }

    WindowId portal = 0;
};

TEST_F(AnalysisPath, TheKibitzerShowsStockfishThinkingAndEndsItsProcessWhenToggledOff) {
    const WindowId frame = OpenGameFromFileMenu();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    const ScreenImage before = desk.Screen();
    desk.Shot("game", before);
    const int side = SideColumnLeft(before, window);
    // The side column below the clocks, where the engine pane opens.
    const Rect column{side, window.y + window.height / 8, window.Right() - side,
                      window.height * 7 / 8 - 30};

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Kibitzer", kWait))
        << desk.Shot("no-analysis-menu");
    ASSERT_TRUE(WaitForEngineProcess(true, kEngineLoadWait))
        << "no engine started; " << desk.Shot("no-engine-process");
    // The pane opens in the column; once it stands, while the engine thinks its lines, depth
    // and scores change it: the band of the column that keeps changing is the pane's, from
    // its name row down to its lines.
    bool opened = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, column).Empty(); },
        kEngineLoadWait, &opened);
    ASSERT_TRUE(opened) << "no engine pane; " << desk.Shot("no-pane");
    PassLayout(desk, column);
    // The left part of the pane's rows: the score row (its score and depth) and the lines
    // change there, the name above them does not.
    const int paneWidth = window.Right() - side;
    const Rect left{side, column.y, paneWidth * 2 / 5, column.height};
    const Rect band = ThinkingBand(desk, left, kEngineLoadWait);
    const ScreenImage later = desk.Screen();
    const std::vector<desktop::Span> rows =
        later.DarkSpans(Rect{side, band.y, left.width, band.height}, false, 2);
    ASSERT_GE(rows.size(), 3u) << "no engine pane that thinks; " << desk.Shot("no-pane", later);
    desk.Shot("thinking", later);
    const int scoreRow = rows[0].Middle();
    // The name row lies a header row above the score row, as far as the first line below it.
    const int nameRow = scoreRow - (rows[1].Middle() - scoreRow);

    // The node box (right of the depth on the score row) asks whether it shows the node count
    // or the speed; Return keeps the choice.
    desk.Click(side + paneWidth * 47 / 100, scoreRow);
    const WindowId nodeChoice = desk.WaitForWindow("^Node Display$", kWait);
    ASSERT_NE(nodeChoice, 0u) << "the node box asked nothing; " << desk.Shot("no-node-choice");
    WaitForSettledWindow(nodeChoice);
    desk.Shot("node-display");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(nodeChoice, kWait)) << desk.Shot("node-choice-stays");
    // End (right of the name) stops the search, and the pane stands still.
    desk.Click(side + paneWidth * 60 / 100, nameRow);
    WaitForSettledWindow(frame);
    desk.Shot("stopped");
    // The pane's context menu (a right click on its lines) offers the font: third from the
    // end, before the engine options and closing the pane.
    const ScreenImage closed = desk.Screen();
    RightClick(side + paneWidth / 2, rows.back().Middle());
    std::vector<Rect> items;
    const ScreenImage menu = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect opened = now.DifferenceFrom(closed, Rect{0, 0, now.Width(), now.Height()});
            items = opened.Empty() ? std::vector<Rect>{} : desk.MenuItems(opened, now);
            return items.size() >= 4;
        },
        kWait);
    ASSERT_GE(items.size(), 4u) << "no context menu; " << desk.Shot("no-context-menu", menu);
    desk.Shot("context-menu", menu);
    const Rect& font = items[items.size() - 3];
    desk.Click(font.x + font.width / 3, font.y + font.height / 2);
    const WindowId fontDialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(fontDialog, 0u) << "Font showed no dialog; " << desk.Shot("no-font-dialog");
    WaitForSettledWindow(fontDialog);
    desk.Shot("font-dialog");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(fontDialog, kWait)) << desk.Shot("font-dialog-stays");

    // The same command again closes the pane and ends the engine.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Kibitzer", kWait))
        << desk.Shot("no-analysis-menu-again");
    EXPECT_TRUE(WaitForEngineProcess(false, kEngineLoadWait))
        << "the engine still runs; " << desk.Shot("engine-stays");
    desk.Shot("closed");
}

// Alt+F2 starts the kibitzer and, while it thinks, closes it again: the engine ends and the
// message shown while it is unloaded goes with it, without a key pressed.
TEST_F(AnalysisPath, AltF2ClosesTheThinkingKibitzerWithItsMessage) {
    const WindowId frame = OpenGameFromFileMenu();
    ASSERT_NE(frame, 0u) << desk.Shot("toggle-no-game");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    const ScreenImage before = desk.Screen();
    const int side = SideColumnLeft(before, window);
    const Rect column{side, window.y + window.height / 8, window.Right() - side,
                      window.height * 7 / 8 - 30};
    const std::vector<WindowId> windows = desk.FindWindowsOfProcess(program.Pid());

    desk.Key("alt+F2");
    ASSERT_TRUE(WaitForEngineProcess(true, kEngineLoadWait))
        << "no engine started; " << desk.Shot("toggle-no-engine");
    const Rect band = ThinkingBand(desk, column, kEngineLoadWait);
    ASSERT_FALSE(band.Empty()) << "the pane does not think; " << desk.Shot("toggle-no-thinking");
    desk.Shot("toggle-thinking");
    // The key goes to the frame once the engine's loading page has handed the keyboard back.
    ASSERT_TRUE(desk.WaitForActive(frame, kWait)) << desk.Shot("toggle-frame-inactive");

    const auto pressed = std::chrono::steady_clock::now();
    desk.Key("alt+F2");
    EXPECT_TRUE(WaitForEngineProcess(false, kEngineLoadWait))
        << "the engine still runs; " << desk.Shot("toggle-engine-stays");
    const bool alone = WaitUntil(
        [&] { return desk.FindWindowsOfProcess(program.Pid()).size() <= windows.size(); });
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - pressed);
    std::cout << "closing the kibitzer took " << took.count() << " ms\n";
    EXPECT_TRUE(alone) << "a message stays over the frame; " << desk.Shot("toggle-message-stays");
    WaitForSettledWindow(frame);
    desk.Shot("toggle-closed");
}

TEST_F(AnalysisPath, TheBookTabShowsTheOpeningTreeOfABook) {
    const WindowId frame = OpenGameFromCommandLine();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    Rect rows;
    OpenTreeOfTheBook(frame, rows);
}

// The tree's context menu (a right click below its rows) offers the options; the box of the
// replies to each move, set with its mnemonic, and OK give each move of the tree a second line
// with the replies.
TEST_F(AnalysisPath, TheTreeOptionsShowTheRepliesToEachMove) {
    const WindowId frame = OpenGameFromCommandLine();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    Rect rows;
    OpenTreeOfTheBook(frame, rows);
    if (HasFatalFailure())
        return;
    const Rect window = desk.WindowRect(frame);
    const ScreenImage before = desk.Screen();
    // The lowest ink of the tree's rows: each move's row grows by a line with the replies.
    const auto inkBottom = [&rows](const ScreenImage& image) {
        const std::vector<desktop::Span> lines = image.DarkSpans(rows, false, 2);
        return lines.empty() ? 0 : lines.back().start + lines.back().length;
    };
    const int bottomBefore = inkBottom(before);
    RightClick(rows.x + rows.width / 3, rows.Bottom() + window.height / 4);
    const std::vector<Accessible> items = ContextMenuItems();
    ASSERT_EQ(items.size(), kTreeMenuItems) << "no tree menu;\n"
                                            << Tree().Describe() << desk.Shot("no-tree-menu");
    desk.Shot("tree-menu");
    // Options... stands fourth from the end, before Font..., Close Book and Close.
    ASSERT_TRUE(Tree().Do(items[items.size() - 4], "press"));
    const WindowId dialog = desk.WaitForWindow("^fischer openings", kWait);
    ASSERT_NE(dialog, 0u) << "Options... showed no dialog; " << desk.Shot("no-options");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("options-not-active");
    WaitForSettledWindow(dialog);
    // The box Alt+R ticks, as the tree says.
    const Accessible boxes = TreeWindow(Tree(), dialog);
    ASSERT_TRUE(boxes) << "the options are not in the tree;\n" << Tree().Describe();
    const std::size_t tickedBefore = TickedBoxes(Tree(), boxes).size();
    desk.Key("alt+r");
    EXPECT_TRUE(WaitUntil([&] { return TickedBoxes(Tree(), boxes).size() > tickedBefore; }))
        << "Alt+R set no box;\n"
        << Tree().Describe(boxes) << desk.Shot("not-ticked");
    desk.Shot("replies-ticked");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("options-stay");
    // Each tree move gains the line of its replies.
    bool replies = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return inkBottom(now) > bottomBefore + kTabHeight / 3; },
        kWait, &replies);
    EXPECT_TRUE(replies) << "no replies in the tree; " << desk.Shot("no-replies", after);
    desk.Shot("tree-with-replies", after);
}

} // namespace
} // namespace desktoptest
