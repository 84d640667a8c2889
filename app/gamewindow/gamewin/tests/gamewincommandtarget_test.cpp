// The game commands' target on a real game window: each operation it answers does the window's
// own operation (the board kinds, the control board, the replay, the book, the engine panes, the
// game's database) and answers what the window answers.
#include "app/boards/area/boardarea.h"
#include "app/chess/gamecursor.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/enginecommands.h"
#include "app/gamewindow/gamewin/gamewincommandtarget.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/settings/keyboardcommandtable.h"
#include "framework/window/inputevent.h"
#include "platform/system/uiservice.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

// One operation of the target and what the window must show after it.
struct TargetCase {
    const char* name;
    // Receives the target and the window it drives, so a row can act through one and check the
    // other. A fatal assertion inside leaves only the row's function.
    std::function<void(GameWinCommandTarget& target, TestGameWin& window)> check;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in its output
// instead of the raw bytes of the structure.
void PrintTo(const TargetCase& row, std::ostream* out) {
    *out << row.name;
}

// Shared by the table test and the single tests below. The single ones run without a parameter, so
// they must not call GetParam.
class GameWinCommandTargetTest : public GameWinTest,
                                 public ::testing::WithParamInterface<TargetCase> {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // The recorder is taken out before the base class tears down, so a message shown from
        // there on goes to the previous service and is not recorded.
        plat::SetUiService(previousUi);
        GameWinTest::TearDown();
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

TEST_P(GameWinCommandTargetTest, DoesTheWindowsOperation) {
    TestGameWin& window = MakeWindow();
    // The target works on the window by reference and is declared after it; each test follows this
    // order.
    GameWinCommandTarget target(window);
    GetParam().check(target, window);
}

// The stop key pressed during an automatic replay ends it after the next move; a stop request
// left from before the replay does not end it.
TEST_F(GameWinCommandTargetTest, TheStopKeyEndsTheAutomaticReplay) {
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    // The replay speed and the stop request are reached through GameKernel, not the mini kernel
    // that GetKernel returns. The cast to a reference throws if the window made another kind of
    // kernel, which fails the test at once.
    auto& kernel = dynamic_cast<GameDocument::GameKernel&>(*window.GetKernel());
    kernel.settings.replaySpeed = 1;
    const int length = kernel.GetCursor().GetLineLength();
    // Long enough for both halves: with 7 moves the first replay starts at ply 3 and plays four,
    // and the second, stopped at ply 2, is still far from the end.
    ASSERT_GT(length, 6);
    kernel.GotoMove(length - 4);
    // Set before the replay starts, to stand for a key pressed earlier; the replay must discard it
    // and reach the end of the line.
    kernel.stopRequest = true;
    target.AutoReplay(false);
    EXPECT_EQ(kernel.GetCurrentPly(), length) << "an earlier request stopped the replay";
    kernel.GotoStart();
    // The key has to be queued before AutoReplay, which returns only when the replay is over. The
    // call is delivered while the replay waits between moves.
    caller->PostObjectCall(
        [](void* data) {
            static_cast<TestGameWin*>(data)->KeyInput(KeyEvent(0, KeyCode(KEY_F1 + 4, 0, 0, 0), 1));
        },
        &window);
    target.AutoReplay(false);
    // The replay starts at ply 0 and the key arrives at ply 1. The move after it is still played,
    // so the replay ends at 2 and not at 1.
    EXPECT_EQ(kernel.GetCurrentPly(), 2) << "the key came after the first move";
}

TEST_F(GameWinCommandTargetTest, TheBookQuestionsOfTheMenusShowNoMessage) {
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    EXPECT_FALSE(target.CanWriteBookTree());
    EXPECT_FALSE(target.CanEditBookTree());
    EXPECT_FALSE(target.IsBookTreeInTabs());
    EXPECT_FALSE(target.CanCopyBookToDisk());
    // The window's own CanWriteBookTree shows a message when there is no book. The target's
    // question must not, because menus ask it each time they are updated.
    EXPECT_TRUE(ui.boxes.empty()) << "a menu update complained about the book";
}

// The layout dialogs write and read the file the user names and answer that they did; a
// cancelled chooser answers that nothing happened.
TEST_F(GameWinCommandTargetTest, TheLayoutDialogsAnswerWhetherTheUserChoseAFile) {
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    const std::string path = folder.Entry("Mine.rzlay").GetFull().GetStr();
    // One scripted choice answers both dialogs. Saving comes first, since loading reads the file
    // that the save has just written.
    ui.ScriptChoice(path);
    EXPECT_TRUE(target.SaveLayoutDialog());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(target.LoadLayoutDialog());
    ui.ScriptChoice("");
    EXPECT_FALSE(target.SaveLayoutDialog());
    EXPECT_FALSE(target.LoadLayoutDialog());
}

// Without a main engine the analyses of the game open no settings and say what they need; the
// comparison, which needs the main engine too, is not offered.
TEST_F(GameWinCommandTargetTest, WithoutAnEngineTheAnalysesOpenNothingAndSayWhy) {
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    ModalDialogDriver driver; // a settings dialog that opened would fail the test
    // The two analyses are offered even without an engine, so their refusal below comes from
    // running them and not from a disabled command.
    ASSERT_TRUE(target.CanAnnotateGame());
    ASSERT_TRUE(target.CanBlunderCheck());
    EXPECT_FALSE(target.CanCompareEngines());
    EXPECT_FALSE(target.AnnotateGame());
    EXPECT_FALSE(target.BlunderCheck());
    EXPECT_FALSE(target.CompareEngines());
    // Three calls were refused but two boxes are expected, and both must carry the sentence about
    // the engine.
    ASSERT_EQ(ui.boxes.size(), 2u);
    for (const plat::RecordedMessageBox& box : ui.boxes)
        EXPECT_NE(box.text.find("The analysis needs an engine."), std::string::npos) << box.text;
}

// The header command opens the game's header sheet: OK marks the game as changed, Cancel
// leaves it as it was.
TEST_F(GameWinCommandTargetTest, TheHeaderSheetsOkMarksTheGameChanged) {
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    ModalDialogDriver driver;
    for (const bool confirm : {false, true}) {
        // Cleared on each pass, so the flag read at the end can only come from this opening of the
        // sheet.
        window.GetKernel()->SetModified(false);
        // Armed before the command runs, because the sheet is modal and EditGameHeader does not
        // return until a button closes it.
        driver.Arm([confirm](plat::HWND sheet) {
            ModalDialogDriver::Click(sheet, confirm ? plat::IDOK : plat::IDCANCEL);
        });
        target.EditGameHeader();
        // Shows that the armed click was used. Without this check the Cancel pass would also
        // succeed if no sheet had opened, as the game would be unmodified either way.
        EXPECT_EQ(driver.Pending(), 0u) << "the sheet opened";
        EXPECT_EQ(window.GetKernel()->IsModified(), confirm);
    }
}

const TargetCase kCases[] = {
    {"BoardKind1SwitchesBetween2DAnd3D",
     [](GameWinCommandTarget& target, TestGameWin& window) {
         target.SetBoardKind1(true);
         EXPECT_EQ(window.GetBoardKind(), BoardArea::kSoftware3D);
         EXPECT_FALSE(target.IsPlainBoard());
         target.SetBoardKind1(false);
         EXPECT_EQ(window.GetBoardKind(), BoardArea::kFlat);
         EXPECT_TRUE(target.IsPlainBoard());
     }},
    {"BoardKind2FallsBackToTheSoftware3DBoard",
     [](GameWinCommandTarget& target, TestGameWin& window) {
         // The operation answers true although the kind asked for is not the one shown, so the
         // result has to be read from the board kind.
         EXPECT_TRUE(target.ShowBoardKind2());
         EXPECT_EQ(window.GetBoardKind(), BoardArea::kSoftware3D)
             << "the accelerated board is unavailable";
         EXPECT_EQ(target.GetBoardKind(), window.GetBoardKind());
     }},
    {"ToggleBoardKindGoesTo3DAndBack",
     [](GameWinCommandTarget& target, TestGameWin& window) {
         EXPECT_TRUE(target.ToggleBoardKind());
         EXPECT_EQ(window.GetBoardKind(), BoardArea::kSoftware3D);
         EXPECT_TRUE(target.ToggleBoardKind());
         EXPECT_EQ(window.GetBoardKind(), BoardArea::kFlat);
     }},
    {"SyncControlBoardShowsItBesideA3DBoardOnly",
     [](GameWinCommandTarget& target, TestGameWin& window) {
         // Hidden first, so that a pane already open does not decide the result; the same call
         // then has to leave it hidden beside the flat board and show it beside the 3D one.
         window.HideControlBoard();
         target.SyncControlBoard();
         EXPECT_FALSE(window.IsControlBoardVisible()) << "a 2D board needs no control board";
         target.SetBoardKind1(true);
         target.SyncControlBoard();
         EXPECT_TRUE(window.IsControlBoardVisible());
     }},
    {"ToggleControlBoardTwiceRestoresThePane",
     [](GameWinCommandTarget& target, TestGameWin& window) {
         // The starting state is read and not assumed, so the row holds whether the layout opens
         // with the pane or without it.
         const bool shown = window.IsControlBoardVisible();
         target.ToggleControlBoard();
         EXPECT_NE(window.IsControlBoardVisible(), shown);
         target.ToggleControlBoard();
         EXPECT_EQ(window.IsControlBoardVisible(), shown);
     }},
    {"AutoReplayPlaysTheRestOfTheLine",
     [](GameWinCommandTarget& target, TestGameWin& window) {
         GameDocument::MiniGameKernel& kernel = *window.GetKernel();
         const int length = kernel.GetCursor().GetLineLength();
         // With a single move, length - 1 would be 0 and the replay would begin at the start
         // position instead of inside the line.
         ASSERT_GT(length, 1);
         // One step only: each step waits the stored replay speed.
         kernel.GotoMove(length - 1);
         ASSERT_EQ(kernel.GetCurrentPly(), length - 1);
         target.AutoReplay(false);
         EXPECT_EQ(kernel.GetCurrentPly(), length);
     }},
    {"WithoutABookTheBookOperationsAnswerAsTheWindow",
     [](GameWinCommandTarget& target, TestGameWin& window) {
         EXPECT_FALSE(target.CanEditBookTree());
         EXPECT_FALSE(target.IsBookTreeInTabs());
         EXPECT_FALSE(target.CanCopyBookToDisk());
         EXPECT_FALSE(target.ToggleTournamentMove());
         EXPECT_FALSE(target.ToggleNoTournamentMove());
         EXPECT_FALSE(target.CanWriteBookTree());
         EXPECT_FALSE(target.AddLineToBook());
         EXPECT_EQ(window.GetBook(), nullptr);
     }},
    {"WithoutEnginePanesTheEngineOperationsAnswerNothing",
     [](GameWinCommandTarget& target, TestGameWin& window) {
         EXPECT_FALSE(target.ToggleMainEngineLock());
         EXPECT_FALSE(target.GoToLockedPosition());
         EXPECT_FALSE(target.SearchNextBest());
         EXPECT_FALSE(target.CanSearchBetterMove());
         EXPECT_FALSE(target.SearchBetterMove(true));
         EXPECT_FALSE(target.MainEngineHasBestMove());
         EXPECT_FALSE(target.CanStartABAnalysis());
         EXPECT_FALSE(target.StartABAnalysis());
         EXPECT_FALSE(target.IsFirstEngineThinking());
         EXPECT_FALSE(target.HasEngineNamed(SString("Stockfish")));
         EXPECT_EQ(target.GetMainEngineName(), SString());
         // Neither operation returns an answer here, so the unchanged ply is the evidence that no
         // move was played or inserted at the cursor.
         const int ply = window.GetKernel()->GetCurrentPly();
         target.InsertEngineLine();
         target.PlayEngineMove();
         EXPECT_EQ(window.GetKernel()->GetCurrentPly(), ply) << "no engine, no move";
     }},
    {"WithoutADriverTheElectronicBoardStaysOffAndSaysWhy",
     [](GameWinCommandTarget& target, TestGameWin& window) {
         ASSERT_TRUE(window.GetKernel()->HasElectronicBoard()) << "a game kernel keeps one";
         EXPECT_TRUE(target.CanToggleElectronicBoard()) << "the command is offered";
         FeedBackManager feedback;
         // The row's function stands outside the fixture and cannot reach its recorder, so it
         // installs one of its own for the single call that may show a box.
         plat::RecordingUiService ui;
         plat::UiService* previous = plat::SetUiService(&ui);
         EXPECT_FALSE(target.ToggleElectronicBoard());
         // Restored before the fatal assertion below, so an early return cannot leave the service
         // pointing at a local that is gone.
         plat::SetUiService(previous);
         EXPECT_FALSE(target.IsElectronicBoardOn());
         ASSERT_EQ(ui.boxes.size(), 1u) << "the user hears why nothing happens";
         EXPECT_NE(ui.boxes[0].text.find("No DGT board answers"), std::string::npos)
             << ui.boxes[0].text;
     }},
    {"AGameOutsideADatabaseHasNoKeys",
     [](GameWinCommandTarget& target, TestGameWin& window) {
         EXPECT_EQ(target.HasKeyIndex(), window.HasKeyIndex());
         EXPECT_FALSE(target.HasKeyIndex());
         // The target answers with a yes or no where the window's ShowGameInKeys gives -1 for a
         // game without a database.
         EXPECT_FALSE(target.ShowGameInKeys());
     }},
};

INSTANTIATE_TEST_SUITE_P(Operations, GameWinCommandTargetTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TargetCase>& info) {
                             return std::string(info.param.name);
                         });

using GameWinCommandTargetKeys = GameWinTest;

TEST_F(GameWinCommandTargetKeys, TheKibitzerKeyIsTheTablesKeyOfTheDefaultEngineToggle) {
    // The table is never handed to the target, yet a change made through it shows in the next
    // answer, so the shortcut is looked up at each call and not kept from when the target was
    // made.
    KeyboardCommandTable keys;
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    // The number is taken from the command itself, so the test ties the shortcut to that command
    // and not to a fixed position in the table.
    const int number = GameDocument::ToggleDefaultKibitzerCmd().GetKeyNumber();
    EXPECT_EQ(target.GetKibitzerShortcut(), keys.GetKey(number));
    // The key and its modifier are combined into one 16-bit code, and the cast makes the narrowing
    // explicit.
    const ShortcutKey custom(static_cast<std::uint16_t>(KEY_A | KeyMod1), 0);
    keys.SetKey(number, custom);
    EXPECT_EQ(target.GetKibitzerShortcut(), custom) << "a customised key is the one shown";
}

} // namespace
