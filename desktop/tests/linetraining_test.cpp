// Opening training in the play window: the openings database named in the training settings
// (a game file of two openings in the user's home, the Sicilian with a variation). Game ›
// Opening Training opens the training dialog with the openings and a preview; the user asks to
// learn the move order and confirms the Sicilian. The user plays 1.e4, the program answers from
// the tree (1...c5 or 1...e5); the user's 2.a3 leaves the tree, the opening coach says so, and
// its default button takes the move back. Game › Endgame Training lists the endgames without
// the opening boxes; confirmed, the game starts at the end of the endgame's line.
#include "app/settings/trainingparams.h"
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <fstream>

namespace desktoptest {
namespace {

class LineTrainingPath : public PlayWindowTest {
protected:
    // Names the repertoire as the openings database of the training settings.
    void PrepareRepertoire() {
        const std::filesystem::path games = program.Home() / "repertoire.pgn";
        std::filesystem::create_directories(program.Home());
        std::ofstream(games) << "[Event \"Repertoire\"]\n[White \"Sicilian\"]\n[Black \"\"]\n"
                                "[Result \"*\"]\n\n1. e4 c5 (1... e5 2. Nf3) 2. Nf3 d6 *\n\n"
                                "[Event \"Repertoire\"]\n[White \"Queen's Gambit\"]\n"
                                "[Black \"\"]\n[Result \"*\"]\n\n1. d4 d5 2. c4 *\n";
        std::filesystem::create_directories(program.MainSettings().parent_path());
        TrainingParams training;
        training.Openings = DirEntry(SString(games.string().c_str()));
        training.Save(DirEntry(SString(program.MainSettings().c_str())));
    }
    // Names an endgame from a set-up position as the endgames database.
    void PrepareEndgames() {
        const std::filesystem::path games = program.Home() / "endgames.pgn";
        std::filesystem::create_directories(program.Home());
        std::ofstream(games)
            << "[Event \"Endgames\"]\n[White \"Rook ending\"]\n[Black \"Cut off\"]\n"
               "[Result \"*\"]\n[SetUp \"1\"]\n"
               "[FEN \"K7/8/8/8/8/2k5/8/7R w - - 0 1\"]\n\n1. Rh3+ Kb2 *\n";
        std::filesystem::create_directories(program.MainSettings().parent_path());
        TrainingParams training;
        training.Endgames = DirEntry(SString(games.string().c_str()));
        training.Save(DirEntry(SString(program.MainSettings().c_str())));
    }
};

TEST_F(LineTrainingPath, TheTreeAnswersAndTheOpeningCoachTakesBackAMoveOffTheLine) {
    PrepareRepertoire();
    InstallStockfish();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Opening Training", kWait))
        << desk.Shot("no-game-menu");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Opening Training showed nothing; " << desk.Shot("no-dialog");
    EXPECT_EQ(desk.WindowTitle(dialog), "Openings") << desk.Shot("not-training-dialog");
    WaitForSettledWindow(dialog);
    desk.Shot("training-dialog");
    // Learn the move order, then OK on the Sicilian, the stored first entry.
    desk.Key("alt+l");
    desk.Shot("training-dialog-learning", desk.SettledScreen(kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    const Rect window = desk.WindowRect(frame);
    bool shown = false;
    const ScreenImage start = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait, &shown);
    ASSERT_TRUE(shown) << desk.Shot("no-board");
    const Rect board = BoardRect(start, window);
    ASSERT_FALSE(ABlackPieceLeftItsStart(start, board)) << desk.Shot("not-at-start", start);

    bool moved = false;
    DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("e4-not-played");
    bool answered = false;
    const ScreenImage reply = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); }, kWait,
        &answered);
    ASSERT_TRUE(answered) << "the tree gave no answer; " << desk.Shot("no-answer");
    EXPECT_TRUE(IsEmptySquare(reply, board, "c7") || IsEmptySquare(reply, board, "e7"))
        << "the answer is 1...c5 or 1...e5; " << desk.Shot("answer-off-the-tree", reply);
    desk.Shot("tree-answer", reply);

    // 2.a3 is in no line of the tree: the opening coach asks.
    DragUntilMoved(board, "a2", "a3", moved);
    const WindowId coach = WaitForOtherWindow({portal, frame});
    ASSERT_NE(coach, 0u) << "the move off the line went unnoticed; " << desk.Shot("no-coach");
    EXPECT_EQ(desk.WindowTitle(coach), "The Coach warns:");
    WaitForSettledWindow(coach);
    desk.Shot("opening-coach");
    // "Ok, I take that back" is the default button.
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(coach, kWait)) << desk.Shot("coach-stays");
    bool takenBack = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return IsEmptySquare(now, board, "a3") && !IsEmptySquare(now, board, "a2");
        },
        kWait, &takenBack);
    EXPECT_TRUE(takenBack) << "2.a3 was not taken back; " << desk.Shot("not-taken-back", after);
    desk.Shot("taken-back", after);
}

TEST_F(LineTrainingPath, AnEndgameStartsAtTheEndOfItsLine) {
    PrepareEndgames();
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Endgame Training", kWait))
        << desk.Shot("no-game-menu");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Endgame Training showed nothing; " << desk.Shot("no-dialog");
    EXPECT_EQ(desk.WindowTitle(dialog), "Endgames") << desk.Shot("not-endgames-dialog");
    WaitForSettledWindow(dialog);
    desk.Shot("endgames-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    const Rect window = desk.WindowRect(frame);
    Rect board;
    bool replayed = false;
    const ScreenImage end = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            board = BoardRect(now, window);
            return board.width > 200 && IsEmptySquare(now, board, "h1") &&
                   !IsEmptySquare(now, board, "h3") && !IsEmptySquare(now, board, "b2") &&
                   IsEmptySquare(now, board, "c3");
        },
        kWait, &replayed);
    EXPECT_TRUE(replayed) << "the board does not show the end of the line; "
                          << desk.Shot("not-replayed", end);
    desk.Shot("endgame-position", end);
}

} // namespace
} // namespace desktoptest
