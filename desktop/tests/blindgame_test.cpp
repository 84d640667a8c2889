// A game as a blind user plays it, with the keyboard and a screen reader's tree alone: Tab
// lights the portal's Play item and Return chooses it; Tab brings the keyboard to the board, whose
// squares read "e2, white pawn"; Space and the arrows pick a pawn up and put it down two
// squares further, the board says the engine's answer and the notation reads the moves; Ctrl+S
// saves the game into a new database typed into the chooser, File › Open Database opens that
// database again, whose list's one row reads the game's players, and Return on it brings the
// game back, its notation reading the moves played. The new game between them is a tool bar button
// pressed through the tree. Nothing is clicked and no picture is read. The portal's Play item
// pressed through the tree opens the play window too.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// A move and the engine's answer take longer than a window's answer.
constexpr auto kAnswerWait = 6 * kWait;
// The most Tab presses that bring the keyboard round a play frame's controls.
constexpr int kMostTabs = 40;

class BlindGamePath : public DesktopTest {
protected:
    // Presses Tab until the object has the keyboard; whether it got it.
    bool TabTo(const Accessible& object) {
        for (int press = 0; press < kMostTabs; ++press) {
            if (Tree().Info(object).Has("focused"))
                return true;
            desk.Key("Tab");
            Tree().WaitUntil(
                object, [](const AccessibleInfo& info) { return info.Has("focused"); },
                std::chrono::milliseconds(500));
        }
        return Tree().Info(object).Has("focused");
    }
    // The board's square that has the keyboard cursor ("e2, white pawn"); empty for none.
    std::string CursorSquare(const Accessible& board) {
        for (const Accessible& square : Tree().Children(board))
            if (square.Has("focused"))
                return square.name;
        return std::string();
    }
    // Plays the move with the keyboard: the cursor walks from where it stands to the piece,
    // Space picks it up, the cursor walks to the target and Return puts it down. Empty when it
    // went so, else what went wrong.
    std::string PlayByKeys(const Accessible& board, const std::string& from,
                           const std::string& to) {
        std::string problem = WalkTo(board, from);
        if (!problem.empty())
            return problem;
        desk.Key("space");
        problem = WalkTo(board, to);
        if (!problem.empty())
            return problem;
        desk.Key("Return");
        return std::string();
    }
    // Moves the keyboard cursor square by square with the arrows (white at the bottom) until
    // the board says it reached the square; empty when it did, else what went wrong.
    std::string WalkTo(const Accessible& board, const std::string& square) {
        for (int step = 0; step < 16; ++step) {
            const std::string at = CursorSquare(board);
            if (at.empty())
                return "no square has the cursor;\n" + Tree().Describe();
            if (at.rfind(square + ",", 0) == 0)
                return std::string();
            const int files = square[0] - at[0];
            const int ranks = square[1] - at[1];
            desk.Key(files > 0 ? "Right" : files < 0 ? "Left" : ranks > 0 ? "Up" : "Down");
            Tree().WaitUntil(
                board, [&](const AccessibleInfo&) { return CursorSquare(board) != at; },
                std::chrono::seconds(5));
        }
        return "the cursor did not reach " + square + ", it stands on " + CursorSquare(board);
    }
};

// A screen reader presses the portal's first item, Play, through the tree (its action, not a
// key): the play window opens with its board.
TEST_F(BlindGamePath, ThePortalsPlayItemPressedThroughTheTreeOpensTheBoard) {
    ASSERT_NE(StartToPortal(), 0u) << desk.Shot("no-portal");
    const Accessible play = Tree().WaitFor("push button", "Play", kStartWait);
    ASSERT_TRUE(play) << "no Play item;\n" << Tree().Describe();
    ASSERT_TRUE(Tree().Do(play, "press"));
    EXPECT_TRUE(Tree().WaitFor("list", "Chess board", kStartWait))
        << "the press opened no board;\n"
        << Tree().Describe() << desk.Shot("no-board-after-press");
}

TEST_F(BlindGamePath, AGameIsPlayedSavedAndOpenedAgainByKeyboardAndTreeAlone) {
    const std::filesystem::path games = program.Home() / "Games";
    std::filesystem::create_directories(games);
    const std::filesystem::path database = games / "blind games.rzh";
    ASSERT_NE(StartToPortal(), 0u) << desk.Shot("no-portal");

    // Tab lights the portal's first item for the keyboard; Return chooses it.
    const Accessible play = Tree().WaitFor("push button", "Play", kStartWait);
    ASSERT_TRUE(play) << "no Play item;\n" << Tree().Describe();
    desk.Key("Tab");
    ASSERT_TRUE(Tree().WaitUntil(
        play, [](const AccessibleInfo& info) { return info.Has("focused"); }, kWait))
        << "the Play item has no keyboard;\n"
        << Tree().Describe();
    desk.Key("Return");
    const Accessible board = Tree().WaitFor("list", "Chess board", kStartWait);
    ASSERT_TRUE(board) << "no board;\n" << Tree().Describe() << desk.Shot("no-board");

    // Tab brings the keyboard to the board, whose cursor starts on the king's pawn.
    ASSERT_TRUE(TabTo(board)) << "Tab never reached the board;\n"
                              << Tree().Describe() << desk.Shot("board-without-keyboard");
    EXPECT_EQ(CursorSquare(board), "e2, white pawn");
    const Accessible notation = Tree().WaitFor("text", "Notation", kWait);
    ASSERT_TRUE(notation) << Tree().Describe();

    // 1.e4: the board says the engine's answer, the notation reads both moves.
    const std::string first = PlayByKeys(board, "e2", "e4");
    ASSERT_EQ(first, "") << desk.Shot("first-move");
    ASSERT_TRUE(Tree().WaitUntil(
        board,
        [](const AccessibleInfo& info) {
            return info.description.rfind("Last move: 1...", 0) == 0;
        },
        kAnswerWait))
        << "the board said no answer: " << Tree().Info(board).description
        << desk.Shot("no-first-answer");
    EXPECT_EQ(Tree().Info(board).children, 64);
    ASSERT_TRUE(Tree().WaitUntil(
        notation, [](const AccessibleInfo& info) { return info.text.rfind("1.e4 1...", 0) == 0; },
        kWait))
        << "the notation reads: " << Tree().Info(notation).text;
    // The engine's loading page held the keyboard while it showed and gave it back when it
    // went; 2.d4 from where the cursor stands after the first move.
    ASSERT_TRUE(WaitUntil([&] { return !Tree().Find("dialog", "Loading.*"); }, kStartWait))
        << Tree().Describe() << desk.Shot("engine-loading");
    ASSERT_TRUE(TabTo(board)) << Tree().Describe() << desk.Shot("keyboard-off-the-board");
    const std::string second = PlayByKeys(board, "d2", "d4");
    ASSERT_EQ(second, "") << desk.Shot("second-move");
    ASSERT_TRUE(Tree().WaitUntil(
        board,
        [](const AccessibleInfo& info) {
            return info.description.rfind("Last move: 2...", 0) == 0;
        },
        kAnswerWait))
        << "the board said no second answer: " << Tree().Info(board).description
        << desk.Shot("no-second-answer");
    const std::string played = Tree().Info(notation).text;
    EXPECT_NE(played.find("2.d4 2..."), std::string::npos) << played;
    desk.Shot("played");

    // Ctrl+S: the chooser takes the new database's name; the game goes into it.
    const Accessible chooser = [&] {
        for (int press = 0; press < 3; ++press) {
            desk.Key("ctrl+s");
            if (Accessible dialog = Tree().WaitFor("dialog", ".*", kWait))
                return dialog;
        }
        return Accessible();
    }();
    ASSERT_TRUE(chooser) << "no chooser;\n" << Tree().Describe() << desk.Shot("no-chooser");
    desk.Type(database.string());
    desk.Key("Return");
    // A question about the new file, when there is one, is answered with its default button.
    ASSERT_TRUE(WaitUntil([&] {
        if (std::filesystem::exists(database))
            return true;
        if (Tree().Find("dialog", ".*"))
            desk.Key("Return");
        return false;
    })) << "the database was not made;\n"
        << Tree().Describe() << desk.Shot("no-database");
    ASSERT_TRUE(WaitUntil([&] { return !Tree().Find("dialog", ".*"); }))
        << Tree().Describe() << desk.Shot("chooser-stays");

    // A new game empties the play window's notation, through its tool bar's button.
    const Accessible newGame = Tree().WaitFor("push button", "Starts a new game", kWait);
    ASSERT_TRUE(newGame) << Tree().Describe();
    ASSERT_TRUE(Tree().Do(newGame, "press"));
    ASSERT_TRUE(Tree().WaitUntil(
        notation, [&](const AccessibleInfo& info) { return info.text != played; }, kWait))
        << "the notation still reads " << Tree().Info(notation).text << desk.Shot("no-new-game");

    // File › Open Database with the keyboard: the menu bar's File menu, its item pressed
    // through the tree, the database's name typed into the chooser.
    desk.Key("alt+f");
    const Accessible openDatabase = Tree().WaitFor("menu item", "Open Database\\.\\.\\.", kWait);
    ASSERT_TRUE(openDatabase) << "no File menu;\n" << Tree().Describe() << desk.Shot("no-menu");
    ASSERT_TRUE(Tree().Do(openDatabase, "press"));
    ASSERT_TRUE(Tree().WaitFor("dialog", ".*", kWait))
        << Tree().Describe() << desk.Shot("no-open-chooser");
    desk.Type(database.string());
    desk.Key("Return");
    const Accessible window = Tree().WaitFor("frame", "blind games\\.rzh, +1 game", kWait);
    ASSERT_TRUE(window) << "no database window of one game;\n"
                        << Tree().Describe() << desk.Shot("no-database-window");
    const Accessible gamesTab = Tree().WaitFor("page tab", "Games:", kWait, true, window);
    ASSERT_TRUE(gamesTab) << Tree().Describe(window);
    EXPECT_TRUE(gamesTab.Has("selected"));
    // The list's one row reads the saved game: its number and players, the cursor on it.
    const Accessible gameList = Tree().WaitFor("list", "Games", kWait, true, window);
    ASSERT_TRUE(gameList) << Tree().Describe(window);
    std::vector<Accessible> rows;
    for (const Accessible& child : Tree().Children(gameList))
        if (child.role == "list item")
            rows.push_back(child);
    ASSERT_EQ(rows.size(), 1u) << Tree().Describe(gameList);
    EXPECT_TRUE(std::regex_match(rows[0].name, std::regex("1\\. root - .+"))) << rows[0].name;
    EXPECT_TRUE(rows[0].Has("selected"));
    desk.Shot("database-window");

    // Return opens the list's game in a game window of its own, whose notation reads the moves.
    desk.Key("Return");
    const auto reopened = [&] {
        for (const Accessible& text : Tree().FindAll("text", "Notation"))
            if (Tree().Info(text).text == played)
                return true;
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] { return Tree().FindAll("list", "Chess board").size() >= 2; }))
        << "no second game window;\n"
        << Tree().Describe() << desk.Shot("no-game-window");
    EXPECT_TRUE(WaitUntil(reopened)) << "no notation reads " << played << desk.Shot("not-reopened");
    desk.Shot("reopened");
}

} // namespace
} // namespace desktoptest
