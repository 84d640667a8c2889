// A game with a training question: a native database whose game asks, at White's second
// move, for the move that develops a piece, opened from the command line. The game frame
// shows the game; stepping forward to the question's move opens the question window beside
// it, with the question's text, its points, its countdown and its hint button, read from its
// accessibility tree, and a click on the game frame leaves the question in front of it; the
// hint button shows the first hint, then the solution, then closes the window, which ends the
// question.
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

    // A click on the game frame, away from the question: the question stays in front of it,
    // its text, points and clock in view.
    const Rect asked = desk.WindowRect(question);
    const Rect questionText{asked.x, asked.y, asked.width, asked.height / 2};
    const ScreenImage inFront = desk.Screen();
    const Rect frameArea = desk.WindowRect(frame);
    const int awayX =
        asked.x > frameArea.x + frameArea.width / 2 ? frameArea.x + 40 : frameArea.Right() - 40;
    desk.Click(awayX, frameArea.y + frameArea.height / 2);
    const ScreenImage afterClick = desk.SettledScreen(kWait, questionText);
    EXPECT_TRUE(afterClick.DifferenceFrom(inFront, questionText).Empty())
        << "the question fell behind its game; " << desk.Shot("question-behind", afterClick);

    // The window as a screen reader reads it: the question's text, its points, and the hint
    // button (Help), whose presses show the first hint, then the solution, then close it.
    const Accessible window = Tree().WaitFor("", std::string(kTrainingQuestionTitle) + ".*", kWait);
    ASSERT_TRUE(window) << "the question is not in the tree;\n" << Tree().Describe();
    const Accessible text = Tree().WaitFor("text", ".*", kWait, true, window);
    const Accessible help = Tree().WaitFor("push button", "Help", kWait, true, window);
    ASSERT_TRUE(text && help) << Tree().Describe(window);
    const auto reads = [&](const std::string& part) {
        return Tree().WaitUntil(
            text,
            [&](const AccessibleInfo& info) { return info.text.find(part) != std::string::npos; },
            kWait);
    };
    EXPECT_TRUE(reads("Develop a piece and attack the pawn on e5."))
        << "the question reads: " << Tree().Info(text).text;
    EXPECT_TRUE(Tree().WaitFor("label", "5", kWait, true, window)) << Tree().Describe(window);
    ASSERT_TRUE(Tree().Do(help, "press"));
    EXPECT_TRUE(reads("The knight on g1 can help."))
        << "no hint; the text reads: " << Tree().Info(text).text << desk.Shot("no-hint");
    desk.Shot("hint");
    const std::string hinted = Tree().Info(text).text;
    ASSERT_TRUE(Tree().Do(help, "press"));
    EXPECT_TRUE(Tree().WaitUntil(
        text, [&](const AccessibleInfo& info) { return info.text != hinted; }, kWait))
        << "no solution; the text reads: " << hinted << desk.Shot("no-solution");
    desk.Shot("solution");
    ASSERT_TRUE(Tree().Do(help, "press"));
    EXPECT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
}

} // namespace
} // namespace desktoptest
