// A Chess960 game against stockfish from the play window of a fresh program: Game › New ›
// Chess 960 Game... asks for the start, and the game from it is played, the engine answering
// every move of the user's. From start 192 (BBQNRKNR) the user castles short after Nf3 by
// dragging the king onto its rook; from start 746 (RKNNBBQR) the user castles long after Nd3
// and Ne3; both games go on with pawn moves. Random position then OK starts the position
// drawn, and that game is played too; Cancel in the dialog keeps the game that runs.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace chess960game {

// The start dialog's number field and buttons, in percent of the dialog's area.
constexpr std::pair<int, int> kNumberField{80, 14};
constexpr std::pair<int, int> kRandomButton{36, 37};
constexpr std::pair<int, int> kOkButton{22, 83};
// The row of the Chess 960 item in Game › New.
constexpr int kChess960Item = 2;
// The user's moves in the games: the test's pawn moves open the user's king to stockfish's
// mating attacks, so the games stop before those come.
constexpr int kRandomStartMoves = 4;
constexpr int kShortCastlingMoves = 6;
// The long castling is the user's third move and the engine's answer to it ends the path: the
// king castled long soon met a mate on a1.
constexpr int kLongCastlingMoves = 3;

class Chess960GamePath : public PlayWindowGameTest {
protected:
    // Stockfish as the user's UCI engine, the user keeping the fresh program's profile (a
    // beginner at the friend level, where the engine answers at once); false when it is not
    // installed.
    bool InstallEngine() {
        if (!std::filesystem::exists(kStockfish))
            return false;
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::ofstream(engines / "Stockfish.uci")
            << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\nFilename=" << kStockfish
            << "\n";
        return true;
    }
    // Game › New › Chess 960 Game...: the start dialog, painted; 0 when it did not open.
    WindowId OpenStartDialog() {
        const int title = PlayMenus().TitleIndex("Game");
        const Rect menu = desk.OpenMenu(frame, title, kWait);
        if (menu.Empty())
            return 0;
        const ScreenImage open = desk.Screen();
        const std::vector<Rect> rows = desk.MenuItems(menu, open);
        const int newItem = PlayMenus().ItemIndex(title, "New");
        if (newItem < 0 || newItem >= static_cast<int>(rows.size()))
            return 0;
        ScreenImage shown;
        const Rect submenu = OpenSubMenu(menu, open, rows[std::size_t(newItem)], shown);
        const std::vector<Rect> items =
            submenu.Empty() ? std::vector<Rect>{} : desk.MenuItems(submenu, shown);
        if (static_cast<int>(items.size()) <= kChess960Item)
            return 0;
        const Rect& item = items[std::size_t(kChess960Item)];
        desk.Click(item.x + item.width / 3, item.y + item.height / 2);
        const WindowId dialog = WaitForOtherWindow({portal, frame});
        if (dialog == 0 || !desk.WaitForActive(dialog, kWait))
            return 0;
        WaitForSettledWindow(dialog);
        return dialog;
    }
    // Starts the game of the numbered start from the dialog; false when a step failed.
    bool StartNumbered(int number) {
        const WindowId dialog = OpenStartDialog();
        if (dialog == 0)
            return false;
        TypeIntoDialogField(dialog, kNumberField, 100, 100, std::to_string(number));
        desk.Shot("start-" + std::to_string(number));
        ClickDialogPlace(dialog, kOkButton, 100, 100);
        return desk.WaitForWindowGone(dialog, kWait);
    }
    // Waits for the new game's start: the back rank shows other pieces than the classical
    // start's picture while Black's pieces stand on their ranks; the picture, and in started
    // whether it came.
    ScreenImage AwaitNewStart(const ScreenImage& classical, bool& started) {
        const Rect firstRank{board.x, board.y + board.height * 7 / 8, board.width,
                             board.height / 8};
        return desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return !ABlackPieceLeftItsStart(now, board) &&
                       !now.DifferenceFrom(classical, firstRank).Empty();
            },
            kWait, &started);
    }
    // Waits until the board shows the engine's answer: the black pieces stand elsewhere than
    // before, and stay so in two pictures in a row (the move drawn). False after the wait.
    bool AwaitAnswer(const std::string& blackBefore, ScreenImage& image) {
        std::string seen;
        bool answered = false;
        image = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const std::string black = BlackSquares(now, board);
                const bool stands = black != blackBefore && black == seen;
                seen = black;
                return stands;
            },
            kEngineAnswerWait, &answered);
        return answered;
    }
    // Drags the user's move and waits until the board shows it: the square left empty and the
    // target taken, or for castling (the king onto its rook) the king's and the
    // rook's new squares taken and the rook's old one empty. False when the board did not show
    // it within kDragAgain (an illegal move is refused).
    bool UserMoves(const std::string& from, const std::string& to,
                   const std::vector<std::string>& takenAfter = {},
                   const std::vector<std::string>& emptyAfter = {}) {
        const auto [fromX, fromY] = SquareCentre(board, from);
        const auto [toX, toY] = SquareCentre(board, to);
        desk.Drag(fromX, fromY, toX, toY);
        const std::vector<std::string> taken = takenAfter.empty() ? std::vector{to} : takenAfter;
        const std::vector<std::string> empty = emptyAfter.empty() ? std::vector{from} : emptyAfter;
        bool shown = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return std::all_of(
                           taken.begin(), taken.end(),
                           [&](const std::string& s) { return !IsEmptySquare(now, board, s); }) &&
                       std::all_of(empty.begin(), empty.end(), [&](const std::string& s) {
                           return IsEmptySquare(now, board, s);
                       });
            },
            kDragAgain, &shown);
        return shown;
    }
    // One of the user's pawns one square on: the first pawn (of the files' order, or from the
    // h-file, away from a king castled long) whose square
    // ahead is empty and whose move the board takes. The pawns are kept in pawns with the
    // picture in which each last stood on its square: a square that shows another picture now
    // holds the piece that took the pawn (or is empty). False when none moved.
    bool PushAPawn(std::map<std::string, ScreenImage>& pawns, bool fromTheHFile) {
        const ScreenImage now = desk.Screen();
        std::erase_if(pawns, [&](const auto& pawn) {
            return !now.DifferenceFrom(pawn.second, SquareArea(board, pawn.first)).Empty();
        });
        std::vector<std::string> order;
        for (const auto& pawn : pawns)
            order.push_back(pawn.first);
        if (fromTheHFile)
            std::reverse(order.begin(), order.end());
        for (const std::string& pawn : order) {
            if (pawn[1] >= '7')
                continue;
            const std::string ahead{pawn[0], static_cast<char>(pawn[1] + 1)};
            if (!IsEmptySquare(now, board, ahead) || !UserMoves(pawn, ahead))
                continue;
            pawns.erase(pawn);
            pawns.emplace(ahead, desk.Screen());
            return true;
        }
        return false;
    }
    // Plays the user's moves of the plan, then pawns on (from the h-file when asked) until the
    // user's move of the count, each answered by the engine; the moves the user made.
    int PlayMoves(const std::vector<std::vector<std::string>>& plan, bool fromTheHFile, int count) {
        std::map<std::string, ScreenImage> pawns;
        const ScreenImage start = desk.Screen();
        for (char file = 'a'; file <= 'h'; ++file)
            pawns.emplace(std::string{file, '2'}, start);
        int made = 0;
        ScreenImage image = desk.Screen();
        for (; made < count; ++made) {
            const std::string blackBefore = BlackSquares(image, board);
            bool moved = false;
            if (made < static_cast<int>(plan.size())) {
                const std::vector<std::string>& step = plan[std::size_t(made)];
                const std::vector<std::string> taken(step.begin() + 2,
                                                     step.begin() + 2 + (step.size() > 2 ? 2 : 0));
                const std::vector<std::string> emptied(
                    step.size() > 4 ? step.begin() + 4 : step.end(), step.end());
                moved = UserMoves(step[0], step[1], taken, emptied);
                if (moved)
                    desk.Shot("move-" + std::to_string(made + 1));
            } else {
                moved = PushAPawn(pawns, fromTheHFile);
            }
            if (!moved) {
                desk.Shot("no-user-move-" + std::to_string(made + 1));
                break;
            }
            if (!AwaitAnswer(blackBefore, image)) {
                desk.Shot("no-answer-" + std::to_string(made + 1), image);
                break;
            }
        }
        desk.Shot("last-move", image);
        return made;
    }
};

TEST_F(Chess960GamePath, FromStart192TheUserCastlesShortAndTheEngineAnswersEveryMove) {
    if (!InstallEngine())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    const ScreenImage classical = desk.SettledScreen(kWait);
    ASSERT_TRUE(StartNumbered(192)) << desk.Shot("no-start");
    bool arranged = false;
    const ScreenImage start = AwaitNewStart(classical, arranged);
    ASSERT_TRUE(arranged) << "start 192 is not on the board; " << desk.Shot("not-192", start);
    desk.Shot("start-192-board", start);
    // 1.Nf3 clears the king's way; 2.O-O: the king onto the rook on h1 goes to g1, the rook to
    // f1.
    EXPECT_EQ(PlayMoves({{"g1", "f3"}, {"f1", "h1", "g1", "f1", "h1"}}, false, kShortCastlingMoves),
              kShortCastlingMoves)
        << "the game stopped early";
}

TEST_F(Chess960GamePath, FromStart746TheUserCastlesLongAndTheEngineAnswersEveryMove) {
    if (!InstallEngine())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    const ScreenImage classical = desk.SettledScreen(kWait);
    ASSERT_TRUE(StartNumbered(746)) << desk.Shot("no-start");
    bool arranged = false;
    const ScreenImage start = AwaitNewStart(classical, arranged);
    ASSERT_TRUE(arranged) << "start 746 is not on the board; " << desk.Shot("not-746", start);
    desk.Shot("start-746-board", start);
    // 1.Nd3 and 2.Ne3 clear the back rank; 3.O-O-O: the king onto the rook on a1 goes to c1,
    // the rook to d1.
    EXPECT_EQ(PlayMoves({{"c1", "d3"}, {"d1", "e3"}, {"b1", "a1", "c1", "d1", "a1"}}, true,
                        kLongCastlingMoves),
              kLongCastlingMoves)
        << "the game stopped early";
}

TEST_F(Chess960GamePath, RandomPositionThenOkStartsItAndCancelKeepsTheGame) {
    if (!InstallEngine())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    const ScreenImage classical = desk.SettledScreen(kWait);

    // Random position draws a number; OK starts its position.
    WindowId dialog = OpenStartDialog();
    ASSERT_NE(dialog, 0u) << desk.Shot("no-dialog");
    const Rect area = desk.WindowRect(dialog);
    const ScreenImage before = desk.Screen();
    ClickDialogPlace(dialog, kRandomButton, 100, 100);
    bool drawn = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, area).Empty(); }, kWait,
        &drawn);
    ASSERT_TRUE(drawn) << "Random position drew nothing; " << desk.Shot("not-drawn");
    desk.Shot("random-drawn");
    ClickDialogPlace(dialog, kOkButton, 100, 100);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait))
        << "OK after Random position left the dialog open; " << desk.Shot("dialog-stays");
    bool started = false;
    const ScreenImage random = AwaitNewStart(classical, started);
    ASSERT_TRUE(started) << "the drawn start is not on the board; "
                         << desk.Shot("no-random-start", random);
    desk.Shot("random-start", random);

    // The game runs.
    EXPECT_EQ(PlayMoves({}, false, kRandomStartMoves), kRandomStartMoves)
        << "the game stopped early";

    // Cancel keeps the game with its moves.
    const ScreenImage played = desk.SettledScreen(kWait);
    dialog = OpenStartDialog();
    ASSERT_NE(dialog, 0u) << desk.Shot("no-dialog-again");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays-again");
    const ScreenImage kept = desk.SettledScreen(kWait);
    EXPECT_EQ(BlackSquares(kept, board), BlackSquares(played, board))
        << "Cancel changed the game; " << desk.Shot("cancel-changed", kept);
    desk.Shot("cancel-kept", kept);
}

} // namespace chess960game
} // namespace desktoptest
