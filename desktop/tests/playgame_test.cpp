// Play a game: Play on the portal opens the play frame with its board, clock and notation; the
// user drags the white pawn from e2 to e4 with the mouse, the move is made, and the program's
// engine (stockfish, installed as the user's UCI engine) answers with a black move and the user's
// clock runs on; Game > Pause Clocks reaches the play frame's command. Game > Threatened Squares
// colours what the queen attacks after 2.Qh5. A blitz level of one minute chosen in Game > Level >
// Blitz changes what the clocks show, and the engine answers at it.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace desktoptest {
namespace {

// The colour of a square whose piece is attacked and defended.
constexpr Rgb kAttackedAndDefended{118, 247, 118};

class PlayGamePath : public PlayWindowTest {
protected:
    // The clock pane starts beyond this share of the frame's width (percent).
    static constexpr int kLeftOfClocks = 60;
    // The rows of the tool bar's button images below the top of the frame (the bar's edges
    // lie outside them), and the lightest channel of their ink (their grey background is
    // lighter).
    static constexpr int kIconTop = 6;
    static constexpr int kIconHeight = 12;
    static constexpr int kIconInk = 180;
    // The Game menu shows more item rows than this.
    static constexpr int kLeastGameItems = 10;
    // The row of "Long Game..." in Game > New.
    static constexpr int kLongGameItem = 1;
    // How long the clocks are watched for a tick before the first move.
    static constexpr std::chrono::milliseconds kClockStandsWait{2500};
    // Opens the Game menu and answers its area with the screen it shows in open (empty when
    // it did not open). The menu is found among the changes left of the clock pane, whose
    // running digits would otherwise count as a change of the screen.
    Rect OpenGameMenu(WindowId frame, ScreenImage& open) {
        const ScreenImage closed = desk.SettledScreen(kWait);
        const std::vector<Rect> titles = desk.MenuBarTitles(frame, closed);
        const int title = PlayMenus().TitleIndex("Game");
        if (title < 0 || title >= static_cast<int>(titles.size()))
            return {};
        const Rect& at = titles[static_cast<std::size_t>(title)];
        const Rect window = desk.WindowRect(frame);
        const Rect below{window.x, at.Bottom() + 2, window.width * kLeftOfClocks / 100,
                         window.Bottom() - at.Bottom() - 2};
        desk.Click(at.x + at.width / 2, at.y + at.height / 2);
        Rect menu;
        bool opened = false;
        open = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                menu = now.DifferenceFrom(closed, below);
                return !menu.Empty() && Desktop::IsPainted(now, menu) &&
                       static_cast<int>(desk.MenuItems(menu, now).size()) > kLeastGameItems;
            },
            kWait, &opened);
        return opened ? menu : Rect{};
    }
    // Drags the piece from one square to the other until the board shows it there; the screen
    // it answered on, and moved tells whether the piece arrived.
    ScreenImage DragPiece(const Rect& board, const char* from, const char* to, bool& moved) {
        return DragUntilMoved(board, from, to, moved);
    }
    // Clicks the row of the open menu; false when it has no such row.
    bool ClickRow(const Rect& menu, const ScreenImage& open, int row) {
        const std::vector<Rect> rows = desk.MenuItems(menu, open);
        if (menu.Empty() || row < 0 || row >= static_cast<int>(rows.size()))
            return false;
        const Rect& chosen = rows[static_cast<std::size_t>(row)];
        desk.Click(chosen.x + chosen.width / 3, chosen.y + chosen.height / 2);
        return true;
    }
    // Opens the Game menu and clicks its item; false when a step found nothing.
    bool ClickGameItem(WindowId frame, const std::string& item) {
        ScreenImage open;
        const Rect menu = OpenGameMenu(frame, open);
        return ClickRow(menu, open, PlayMenus().ItemIndex(PlayMenus().TitleIndex("Game"), item));
    }
    // Opens Game > Level and clicks the item of its submenu; false when a step found nothing.
    bool ClickLevelItem(WindowId frame, int item) { return ClickSubmenuItem(frame, "Level", item); }
    // Opens the Game menu's submenu and clicks its item; false when a step found nothing.
    bool ClickSubmenuItem(WindowId frame, const std::string& submenuTitle, int item) {
        ScreenImage open;
        const Rect menu = OpenGameMenu(frame, open);
        if (!ClickRow(menu, open,
                      PlayMenus().ItemIndex(PlayMenus().TitleIndex("Game"), submenuTitle)))
            return false;
        // The submenu opens beside the menu, left of the clocks.
        const Rect window = desk.WindowRect(frame);
        const Rect beside{menu.Right(), menu.y,
                          window.x + window.width * kLeftOfClocks / 100 - menu.Right(),
                          menu.height};
        Rect submenu;
        bool opened = false;
        const ScreenImage shown = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                submenu = now.DifferenceFrom(open, beside);
                return !submenu.Empty() && Desktop::IsPainted(now, submenu) &&
                       static_cast<int>(desk.MenuItems(submenu, now).size()) > item;
            },
            kWait, &opened);
        return opened && ClickRow(submenu, shown, item);
    }
    // Chooses a blitz level of one minute in Game > Level > Blitz, so that the engine answers
    // at once; false when a step found nothing.
    bool ChooseOneMinuteLevel(WindowId portal, WindowId frame) {
        if (!ClickLevelItem(frame, 0))
            return false;
        const WindowId dialog = WaitForOtherWindow({portal, frame});
        if (dialog == 0)
            return false;
        desk.Type("1");
        desk.Key("Return");
        return desk.WaitForWindowGone(dialog, kWait);
    }
    // What the Game menu showed of its Pause Clocks item: the row of the resource's place on
    // the screen (empty when the menu did not open), the screen with the menu open, and whether
    // the tree showed the item and says it is ticked.
    struct PauseClocksItem {
        Rect row;
        ScreenImage shown;
        bool found = false;
        bool ticked = false;
    };
    // Opens the Game menu and reads its Pause Clocks item; the menu is closed again and gone
    // from the screen when it answers.
    PauseClocksItem ReadPauseClocks(WindowId frame) {
        const int item = PlayMenus().ItemIndex(PlayMenus().TitleIndex("Game"), "Pause Clocks");
        const std::vector<WindowId> closedWindows = desk.FindWindowsOfProcess(program.Pid());
        PauseClocksItem read;
        const Rect menu = OpenGameMenu(frame, read.shown);
        const std::vector<Rect> rows =
            menu.Empty() ? std::vector<Rect>{} : desk.MenuItems(menu, read.shown);
        if (item >= 0 && item < static_cast<int>(rows.size()))
            read.row = rows[static_cast<std::size_t>(item)];
        std::vector<Accessible> items;
        for (const Accessible& entry :
             menu.Empty() ? std::vector<Accessible>{} : PopupMenuItems(menu))
            if (entry.role == "menu item")
                items.push_back(entry);
        read.found = item >= 0 && item < static_cast<int>(items.size());
        read.ticked = read.found && items[static_cast<std::size_t>(item)].Has("checked");
        desk.Key("Escape");
        desk.Key("Escape");
        if (!menu.Empty())
            WaitForMenuGone(closedWindows, menu, read.shown);
        return read;
    }

    // Waits until the popup menu that opened over the windows known before is unmapped and its
    // area no longer shows the menu as it was open: a title clicked while the menu is still
    // closing would close it instead of opening it.
    void WaitForMenuGone(const std::vector<WindowId>& closedWindows, const Rect& menu,
                         const ScreenImage& open) {
        const auto onlyKnownWindows = [&] {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                if (std::find(closedWindows.begin(), closedWindows.end(), window) ==
                    closedWindows.end())
                    return false;
            return true;
        };
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return !now.DifferenceFrom(open, menu).Empty() && onlyKnownWindows();
            },
            kWait);
    }
};

TEST_F(PlayGamePath, ADraggedPawnMovesTheEngineAnswersAndPauseClocksToggles) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";

    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &boardShown);
    ASSERT_TRUE(boardShown) << "no board in the play frame; " << desk.Shot("no-board", image);
    const Rect board = BoardRect(image, window);
    EXPECT_NEAR(board.width, board.height, 8) << desk.Shot("board-not-square", image);
    ASSERT_FALSE(IsEmptySquare(image, board, "e2"))
        << "no pawn on e2; " << desk.Shot("no-pawn", image);
    desk.Shot("board", image);

    bool moved = false;
    image = DragPiece(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << "the pawn did not go from e2 to e4; " << desk.Shot("not-moved", image);
    desk.Shot("user-moved", image);
    ASSERT_FALSE(ABlackPieceLeftItsStart(image, board))
        << "Black's pieces are not all seen at the start; " << desk.Shot("black-unseen", image);

    // The engine's answer moves a black piece off its start square (a dialog over the board
    // would change the picture without a move).
    bool answered = false;
    const ScreenImage answer = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "the engine did not answer; " << desk.Shot("no-answer", answer);
    desk.Shot("engine-answered", answer);

    // After the engine's answer the user's clock runs: the clocks, right of the board, show
    // another time a few seconds later.
    const Rect clocks{board.Right() + 20, window.y, window.Right() - board.Right() - 20,
                      window.height / 4};
    const ScreenImage clocksBefore = desk.Screen();
    bool running = false;
    const ScreenImage clocksLater = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(clocksBefore, clocks).Empty(); },
        kWait, &running);
    EXPECT_TRUE(running) << "the user's clock stands after the engine's answer; "
                         << desk.Shot("clock-stands", clocksLater);

    // Game > Pause Clocks reaches the play frame's command: it stops a running clock and
    // resumes a stopped one, and its check mark (shown while the clock stands) changes.
    const PauseClocksItem before = ReadPauseClocks(frame);
    ASSERT_TRUE(before.found && !before.row.Empty())
        << Tree().Describe() << desk.Shot("no-game-menu", before.shown);
    ASSERT_TRUE(ClickGameItem(frame, "Pause Clocks")) << desk.Shot("no-pause-clocks");
    const PauseClocksItem after = ReadPauseClocks(frame);
    ASSERT_TRUE(after.found && !after.row.Empty())
        << Tree().Describe() << desk.Shot("no-game-menu-again", after.shown);
    EXPECT_EQ(after.row.y, before.row.y) << desk.Shot("menu-moved", after.shown);
    EXPECT_NE(after.ticked, before.ticked) << "the check mark of Pause Clocks did not change; "
                                           << desk.Shot("mark-unchanged", after.shown);
    desk.Shot("clock-toggled", after.shown);
}

// With Game > Threatened Squares on, the user's 2.Qh5 after 1.e4 and the engine's answer
// attacks the pawn on h7, which its rook defends (the queen does so after every usual answer),
// and the board colours that square as attacked and defended.
TEST_F(PlayGamePath, ThreatenedSquaresColourWhatTheQueenAttacks) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("no-board", image);
    const Rect board = BoardRect(image, window);
    ASSERT_TRUE(ChooseOneMinuteLevel(portal, frame)) << desk.Shot("no-level");
    ASSERT_TRUE(ClickGameItem(frame, "Threatened Squares")) << desk.Shot("no-threatened-squares");
    EXPECT_EQ(desk.SettledScreen(kWait).CountColour(board, kAttackedAndDefended, kSquareTolerance),
              0)
        << "a square is coloured in the start position; " << desk.Shot("start-coloured");

    bool moved = false;
    image = DragPiece(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << "the pawn did not go from e2 to e4; " << desk.Shot("not-moved", image);
    bool answered = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "the engine did not answer 1.e4; " << desk.Shot("no-answer", image);
    // The engine's answer is drawn before the queen goes.
    WaitForSettledWindow(frame);
    image = DragPiece(board, "d1", "h5", moved);
    ASSERT_TRUE(moved) << "the queen did not go to h5; " << desk.Shot("queen-not-moved", image);
    bool coloured = false;
    const ScreenImage marked = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.CountColour(SquareArea(board, "h7"), kAttackedAndDefended,
                                   kSquareTolerance) > 0;
        },
        kEngineAnswerWait, &coloured);
    EXPECT_TRUE(coloured) << "h7 is not coloured after 2.Qh5; " << desk.Shot("no-marks", marked);
    desk.Shot("threatened-squares", marked);
}

// Game > Level > Blitz opens the blitz dialog with its minutes chosen; one minute confirmed
// gives the clocks 1:02 (the increment of 2 seconds included) instead of 4:02, and the engine
// answers the user's move on its one-minute clock.
TEST_F(PlayGamePath, AOneMinuteBlitzLevelChangesTheClocksAndTheEngineAnswersAtIt) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    desk.WaitForScreen([&](const ScreenImage& now) { return BoardRect(now, window).width > 200; },
                       kWait, &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("no-board");
    const ScreenImage before = desk.SettledScreen(kWait);
    const Rect board = BoardRect(before, window);
    // The clocks stand right of the board, in the top quarter of the frame.
    const Rect clocks{board.Right() + 20, window.y, window.Right() - board.Right() - 20,
                      window.height / 4};
    ASSERT_TRUE(ClickLevelItem(frame, 0)) << desk.Shot("no-blitz-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Level > Blitz showed no dialog; " << desk.Shot("no-dialog");
    desk.Type("1");
    desk.Shot("blitz-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    bool changed = false;
    const ScreenImage levelSet = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, clocks).Empty(); }, kWait,
        &changed);
    EXPECT_TRUE(changed) << "the clocks show the same times; "
                         << desk.Shot("clocks-same", levelSet);
    desk.Shot("blitz-level", levelSet);

    bool moved = false;
    const ScreenImage played = DragPiece(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << "the pawn did not go from e2 to e4; " << desk.Shot("not-moved", played);
    bool answered = false;
    const ScreenImage answer = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return IsEmptySquare(now, board, "e2") && ABlackPieceLeftItsStart(now, board);
        },
        kEngineAnswerWait, &answered);
    EXPECT_TRUE(answered) << "the engine did not answer at the blitz level; "
                          << desk.Shot("no-answer", answer);
    desk.Shot("engine-answered", answer);
}

// Before the first move the clocks stand; Game > New > Long Game... asks for the tournament
// level, and the new game's clocks show its times.
TEST_F(PlayGamePath, ALongGameChosenFromTheMenuStartsWithTheTournamentLevelsClocks) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    desk.WaitForScreen([&](const ScreenImage& now) { return BoardRect(now, window).width > 200; },
                       kWait, &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("no-board");
    const ScreenImage before = desk.SettledScreen(kWait);
    const Rect board = BoardRect(before, window);
    const Rect clocks{board.Right() + 20, window.y, window.Right() - board.Right() - 20,
                      window.height / 4};
    bool ticked = false;
    const ScreenImage waited = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, clocks).Empty(); },
        kClockStandsWait, &ticked);
    EXPECT_FALSE(ticked) << "a clock runs before the first move; "
                         << desk.Shot("clock-runs", waited);
    desk.Shot("blitz-clocks", before);

    ASSERT_TRUE(ClickSubmenuItem(frame, "New", kLongGameItem)) << desk.Shot("no-long-game-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Long Game... showed no dialog; " << desk.Shot("no-dialog");
    desk.Shot("tournament-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    bool changed = false;
    const ScreenImage longGame = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, clocks).Empty(); }, kWait,
        &changed);
    EXPECT_TRUE(changed) << "the new game's clocks show the old times; "
                         << desk.Shot("clocks-same", longGame);
    EXPECT_FALSE(IsEmptySquare(longGame, board, "e2"))
        << "the new game does not start from the start position; "
        << desk.Shot("not-new", longGame);
    desk.Shot("long-game", longGame);
}

// Game > Calculation Training hides the menu bar and shows the training's tool bar alone
// (its screenshot shows the eight buttons over the board); its last button finishes it.
TEST_F(PlayGamePath, CalculationTrainingShowsItsToolBarAlone) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(ClickGameItem(frame, "Calculation Training")) << desk.Shot("no-training-item");
    bool hidden = false;
    const ScreenImage training = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return desk.MenuBarTitles(frame, now).size() != PlayMenus().Titles().size();
        },
        kWait, &hidden);
    ASSERT_TRUE(hidden) << "the menu bar stays; " << desk.Shot("menu-bar-stays", training);
    // The training's board shows the game's position.
    const Rect window = desk.WindowRect(frame);
    bool trainingBoard = false;
    const ScreenImage withBoard = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &trainingBoard);
    EXPECT_TRUE(trainingBoard) << "no board in the training; "
                               << desk.Shot("no-training-board", withBoard);
    desk.Shot("calculation-bar", withBoard);
    // The last of the bar's eight buttons, the chequered flag, finishes the training.
    const Rect bar{window.x, window.y + kIconTop, window.width / 4, kIconHeight};
    const std::vector<desktop::Span> buttons = training.DarkSpans(bar, true, 3, kIconInk);
    ASSERT_GE(buttons.size(), 8u) << desk.Shot("no-buttons", training);
    desk.Click(buttons.back().Middle(), bar.y + bar.height / 2);
    bool back = false;
    const ScreenImage ended = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return desk.MenuBarTitles(frame, now).size() == PlayMenus().Titles().size();
        },
        kWait, &back);
    ASSERT_TRUE(back) << "the training did not end; " << desk.Shot("still-training", ended);
    // The layout from before comes back with the board.
    bool boardBack = false;
    const ScreenImage restored = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &boardBack);
    EXPECT_TRUE(boardBack) << desk.Shot("no-board-after-training", restored);
    desk.Shot("training-finished", restored);
}

} // namespace
} // namespace desktoptest
