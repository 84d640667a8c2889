// The play window across a restart: the user shows the chat pane below the board, chooses a
// blitz level of one minute in Game > Level > Blitz and plays 1.e4 against stockfish; after
// File > Quit and a new start, Play on the portal shows the same game (the notation reads both
// moves and the board shows them), the same level (the blitz dialog proposes one minute) and
// the same panes (the chat pane below the board, which keeps its smaller size); the window's
// title names the same players, with no result, before and after.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace playrestart {

class PlayRestartPath : public PlayWindowGameTest {
protected:
    // The notation's first two moves ("1.e4 1...Nf6").
    static std::string FirstMoves(const std::string& notation) {
        const std::size_t first = notation.find(' ');
        const std::size_t second =
            first == std::string::npos ? first : notation.find(' ', first + 1);
        return notation.substr(0, second);
    }
    // The black pieces' half of the board (ranks 5 to 8, where Black's first move lands) as
    // BlackSquares maps it: the white pieces' outlines below it count as ink at times.
    std::string BlackHalf(const ScreenImage& image) const {
        const std::string map = BlackSquares(image, board);
        std::string half;
        for (std::size_t file = 0; file < 8; ++file)
            half += map.substr(file * 8 + 4, 4);
        return half;
    }
    // The notation's text as the accessibility tree reads it once it begins with the start;
    // empty when it never does.
    std::string NotationStartingWith(const std::string& start) {
        const Accessible notation = Tree().WaitFor("text", "Notation", kWait);
        if (!notation)
            return {};
        std::string text;
        Tree().WaitUntil(
            notation,
            [&](const AccessibleInfo& info) {
                text = info.text;
                return text.rfind(start, 0) == 0;
            },
            kEngineAnswerWait);
        return text.rfind(start, 0) == 0 ? text : std::string();
    }
    // Game > Level > Blitz: the minutes its dialog proposes, read from the dialog's text field,
    // which the dialog leaves as it was (Escape); empty when a step found nothing.
    std::string ProposedBlitzMinutes() {
        const int title = PlayMenus().TitleIndex("Game");
        const Rect menu = desk.OpenMenu(frame, title, kWait);
        if (menu.Empty())
            return {};
        const ScreenImage open = desk.Screen();
        const std::vector<Rect> rows = desk.MenuItems(menu, open);
        const int level = PlayMenus().ItemIndex(title, "Level");
        if (level < 0 || level >= static_cast<int>(rows.size()))
            return {};
        ScreenImage shown;
        const Rect submenu = OpenSubMenu(menu, open, rows[std::size_t(level)], shown);
        if (submenu.Empty())
            return {};
        const Rect blitz = desk.MenuItems(submenu, shown).front();
        desk.Click(blitz.x + blitz.width / 3, blitz.y + blitz.height / 2);
        const WindowId dialog = WaitForOtherWindow({portal, frame});
        if (dialog == 0)
            return {};
        WaitForSettledWindow(dialog);
        desk.Shot("blitz-dialog-after-restart");
        std::string minutes;
        const Accessible sheet = Tree().Find("dialog", ".*");
        if (sheet)
            for (const Accessible& field : Tree().FindAll("text", ".*", true, sheet))
                if (const AccessibleInfo info = Tree().Info(field); info.hasText && minutes.empty())
                    minutes = info.text;
        if (minutes.empty())
            ADD_FAILURE() << "no text field in the blitz dialog;\n" << Tree().Describe();
        desk.Key("Escape");
        desk.WaitForWindowGone(dialog, kWait);
        return minutes;
    }
    // File > Quit; a question about the played game is answered No, as a user lets a short
    // game go; the program's end code.
    int Quit() {
        const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
        if (!desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
            return -3;
        WindowId question = 0;
        WaitUntil([&] {
            for (const WindowId shown : desk.FindWindowsOfProcess(program.Pid()))
                if (std::find(before.begin(), before.end(), shown) == before.end() &&
                    desk.WindowTitle(shown) == "Ardenix")
                    question = shown;
            return question != 0 || !program.Running();
        });
        if (question != 0 && desk.WaitForActive(question, kWait)) {
            desk.Shot("quit-question");
            desk.Key("n");
        }
        return WaitForEnd();
    }
};

TEST_F(PlayRestartPath, TheLevelTheGameAndThePanesComeBackAfterARestart) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    WriteUserNames("Adolf", "Anderssen");
    // The user took White with 1.e4, the engine named by its version answered: the title
    // is "Anderssen - stockfish 15.1" with Debian's engine, without a result.
    const std::string players = "Anderssen - stockfish ";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    const int fullHeight = board.height;

    // The chat pane takes a strip below the board, which grows smaller.
    ASSERT_TRUE(ClickPaneMenuEntry(frame, kChatEntry)) << desk.Shot("no-pane-menu");
    bool chatShown = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).height < fullHeight - 20; },
        kWait, &chatShown);
    ASSERT_TRUE(chatShown) << "the chat pane did not show; " << desk.Shot("no-chat", image);
    WaitForSettledWindow(frame);
    board = BoardRect(desk.Screen(), window);
    const int chatHeight = board.height;

    ASSERT_TRUE(ChooseOneMinuteLevel()) << desk.Shot("no-blitz-level");
    bool moved = false;
    image = DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("e4-not-played", image);
    const std::string played = NotationStartingWith("1.e4 1...");
    ASSERT_FALSE(played.empty()) << "the engine did not answer; " << desk.Shot("no-answer");
    WaitForSettledWindow(frame);
    const std::string title = desk.WindowTitle(frame);
    EXPECT_EQ(title.substr(0, players.size()), players) << title;
    EXPECT_EQ(title.find(','), std::string::npos) << title;
    const ScreenImage left = desk.Screen();
    desk.Shot("game-left", left);
    const std::string blackLeft = BlackHalf(left);
    ASSERT_EQ(Quit(), 0) << desk.Shot("no-quit");

    // A new start: the play window shows what the user left.
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window-again");
    WaitForSettledWindow(frame);
    const ScreenImage back = desk.Screen();
    desk.Shot("after-restart", back);
    board = BoardRect(back, window);
    EXPECT_NEAR(board.height, chatHeight, 4)
        << "the chat pane keeps its strip below the board; " << desk.Shot("panes-not-back", back);
    const std::string restored = NotationStartingWith("1.e4 1...");
    EXPECT_EQ(FirstMoves(restored), FirstMoves(played)) << "the notation reads " << restored;
    EXPECT_EQ(BlackHalf(back), blackLeft)
        << "the board shows the engine's answer; " << desk.Shot("answer-not-back", back);
    EXPECT_TRUE(ABlackPieceLeftItsStart(back, board)) << "not the start position";
    EXPECT_EQ(desk.WindowTitle(frame), title) << "the players come back with the game";
    EXPECT_EQ(ProposedBlitzMinutes(), "1") << desk.Shot("level-not-back");
    EXPECT_EQ(Quit(), 0);
}

} // namespace playrestart
} // namespace desktoptest
