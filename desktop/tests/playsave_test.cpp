// Saving a played game: in the play window the user plays 1.e4 and chooses File › Save Game
// (Ctrl+S); the game has no database yet, so the chooser asks for one, the user names the
// database "Fischer games" of the games folder, confirms the existing file, and the game goes
// into it.
#include "desktop/tests/playwindowtest.h"

#include <filesystem>

namespace desktoptest {
namespace playsave {

constexpr int kSavePresses = 3;

class PlaySavePath : public DesktopTest {
protected:
    // Copies the database's member files into the user's games folder; its main file.
    std::filesystem::path Prepare() {
        const std::filesystem::path folder = program.Home() / "Games";
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(ARDENIX_TEST_DATA))
            if (entry.path().stem() == "Fischer games")
                std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
        return folder / "Fischer games.rzh";
    }
};

TEST_F(PlaySavePath, APlayedGameGoesIntoTheDatabaseTheUserNames) {
    const std::filesystem::path database = Prepare();
    const std::filesystem::path games = database.parent_path() / "Fischer games.rzg";
    const auto sizeBefore = std::filesystem::file_size(games);
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("save-no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("save-no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("save-no-board", image);
    const Rect board = BoardRect(desk.SettledScreen(kWait), window);
    const auto [fromX, fromY] = SquareCentre(board, "e2");
    const auto [toX, toY] = SquareCentre(board, "e4");
    desk.Drag(fromX, fromY, toX, toY);
    // The move is taken in once the program's engine has answered it and its loading page is
    // gone: the user saves then.
    bool answered = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            if (!IsEmptySquare(now, board, "e2") || !ABlackPieceLeftItsStart(now, board))
                return false;
            for (const WindowId shown : desk.FindWindowsOfProcess(program.Pid()))
                if (shown != portal && shown != frame)
                    return false;
            return true;
        },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "the move was not answered; " << desk.Shot("save-no-answer", image);
    WaitForSettledWindow(frame);
    desk.Shot("save-played");

    // File › Save Game by its key: the chooser asks for the database.
    // A key pressed while the window still takes in the move may go unheard: the user presses
    // it again.
    WindowId chooser = 0;
    for (int press = 0; press < kSavePresses && chooser == 0; ++press) {
        desk.Key("ctrl+s");
        chooser = WaitForOtherWindow({portal, frame});
    }
    ASSERT_NE(chooser, 0u) << "no database chooser; " << desk.Shot("save-no-chooser");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(chooser)); },
        kWait);
    desk.Shot("save-chooser", desk.SettledScreen(kWait));
    desk.Type(database.string());
    desk.Key("Return");
    // The chooser asks whether to use the existing file; the game is added to it.
    const WindowId existing = WaitForOtherWindow({portal, frame, chooser});
    ASSERT_NE(existing, 0u) << desk.Shot("save-no-existing-question");
    desk.Shot("save-existing-question", desk.SettledScreen(kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("save-chooser-stays");
    desk.Shot("save-chooser-gone");
    bool saved = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) { return std::filesystem::file_size(games) > sizeBefore; }, kWait,
        &saved);
    EXPECT_TRUE(saved) << "the database's games file kept its size; " << desk.Shot("save-none");
    desk.Shot("save-done", desk.SettledScreen(kWait));
}

} // namespace playsave
} // namespace desktoptest
