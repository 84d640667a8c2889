// A game with a training question: a native database whose game asks, at White's second
// move, for the move that develops a piece, opened from the command line. The game frame
// shows the game; stepping forward to the question's move opens the question window beside
// it, with the question's text, its points, its countdown and its hint button; the hint button
// shows the first hint, then the solution, then closes the window, which ends the question.
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/db/database/rzgdatabase.h"
#include "desktop/tests/desktoptest.h"

#include <memory>
#include <string>

namespace desktoptest {
namespace {

// The question window's title, before the side to move.
constexpr const char* kTrainingQuestionTitle = "Training: ";

// A square by name ("e2").
int Square(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

// 1.e4 e5 with the question on 2.Nf3.
void WriteQuestionGame(const std::filesystem::path& file) {
    RzgDatabase database(SString(file.string().c_str()), true, false);
    RZGame game;
    GameCursor cursor(&game);
    for (const auto& [from, to] : {std::pair{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}})
        cursor.AddMove(Square(from), Square(to), 0, GameCursor::kModeOverwrite);
    auto question = std::make_unique<MoveInputItem>();
    question->timeLimit = 600;
    question->SetText(1, 0, 0, SString("Develop a piece and attack the pawn on e5."));
    question->SetText(3, 0, 0, SString("The knight on g1 can help."));
    question->AddAnswer(CompactMove(Square("g1"), Square("f3"), 0, 0));
    question->SetAnswerPoints(0, 5);
    auto annotations = std::make_unique<MoveAnnoBlock>();
    annotations->SetTraining(std::make_unique<TrainingItemHolder>(std::move(question)));
    game.body.mainLine.nodes[2].annotations = annotations.release();
    database.ReplaceGame(1, &game);
}

using TrainingQuestionPath = DesktopTest;

TEST_F(TrainingQuestionPath, TheQuestionOpensAtItsMoveWithItsHint) {
    std::filesystem::create_directories(program.Home());
    const std::filesystem::path file = program.Home() / "Questions.rzg";
    WriteQuestionGame(file);
    ASSERT_TRUE(program.Start({file.string()}));
    // The game frame: the program's window that shows the game window's menu bar (the portal,
    // which the file skips, may show for a moment first).
    WindowId frame = 0;
    desk.WaitForScreen(
        [&](const ScreenImage& image) {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                if (desk.MenuBarTitles(window, image).size() == PlayMenus().Titles().size())
                    frame = window;
            return frame != 0;
        },
        kStartWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    WaitForSettledWindow(frame);

    // Forward through the game: the question opens at White's second move, titled by the side
    // to move (on a loaded machine another of the program's windows may be mapped first).
    desk.Click(desk.WindowRect(frame).x + desk.WindowRect(frame).width / 3,
               desk.WindowRect(frame).y + desk.WindowRect(frame).height / 2);
    desk.Key("Right");
    desk.Key("Right");
    desk.Key("Right");
    const WindowId question = WaitForTitled(kTrainingQuestionTitle);
    ASSERT_NE(question, 0u) << desk.Shot("no-question");
    WaitForSettledWindow(question);
    desk.Shot("question");

    // The hint button at the window's lower right: the first hint, then the solution, then
    // the window closes.
    const Rect area = desk.WindowRect(question);
    const int buttonX = area.x + area.width * 4 / 5;
    const int buttonY = area.Bottom() - 21;
    for (const char* step : {"hint", "solution"}) {
        const ScreenImage before = desk.Screen();
        desk.Click(buttonX, buttonY);
        bool shown = false;
        const Rect text{area.x, area.y, area.width, area.height / 2};
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(before, text).Empty(); },
            kWait, &shown);
        EXPECT_TRUE(shown) << step << " " << desk.Shot(std::string("no-") + step);
        desk.Shot(step);
    }
    desk.Click(buttonX, buttonY);
    EXPECT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
}

} // namespace
} // namespace desktoptest
