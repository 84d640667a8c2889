// What the status bar and the menus learn from a game command: a command is enabled only while
// the window's display flags hold its bits and the window's own condition holds; run, it answers
// whether it did its work ("done" or "not completed" in the status bar): never without a game
// or a window that offers its operation, always after a window operation that cannot fail, and
// otherwise what the window's operation answered.
#include "app/gamewindow/commands/boardviewcommands.h"
#include "app/gamewindow/commands/enginecommands.h"
#include "app/gamewindow/commands/gamecommandmgr.h"
#include "app/gamewindow/commands/navigationcommands.h"
#include "app/gamewindow/commands/panecommands.h"
#include "app/gamewindow/commands/savingcommands.h"
#include "app/gamewindow/commands/tests/gamecommandstesthelpers.h"
#include "app/gamewindow/commands/variationcommands.h"
#include "platform/system/uiservice.h"

#include <functional>
#include <ostream>

namespace {

using namespace GameDocument;

using MakeCommand = std::function<std::unique_ptr<GameCommand>()>;

// Gives a maker for one command type, so that the tables can list commands as plain values.
// Calling it creates a new command, and no state passes from one run to the next.
template <class Command> MakeCommand Guarded() {
    return [] { return std::unique_ptr<GameCommand>(std::make_unique<Command>()); };
}

// Base of the suites below. It puts a recording UI service in place, so that messages shown by the
// commands do not reach a real user interface.
class CommandGuardsTest : public GameCommandsTest {
protected:
    void SetUp() override {
        GameCommandsTest::SetUp();
        // Installed last and removed first, so the base fixture is set up and torn down under the
        // service that was there before.
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // The installed service is a member of this fixture and has to be replaced before the
        // fixture is destroyed.
        plat::SetUiService(previousUi);
        GameCommandsTest::TearDown();
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

// Under a flag word without their bits no command is enabled, however willing the window and
// the game are.
TEST_F(CommandGuardsTest, UnderAWordWithoutTheirBitsNoCommandIsEnabled) {
    frame->SetGame(GameFromFixture("scid_gtest_gameUTF8.pgn"));
    GameDocument::MiniGameKernel& kernel = *Kernel();
    kernel.GotoMove(6);
    // Lets the window agree to whatever it is asked. With a game loaded and standing at ply 6, the
    // flag word is then the one reason left for a command to be disabled.
    Window().otherAnswers = true;
    Window().SetDisplayFlags(0);
    GameCommandMgr registry;
    for (const auto& command : registry.GetCommands()) {
        // The registry may hold commands that are not game commands; for those the cast gives null
        // and they are passed over. So are game commands that require no flag, because an empty
        // flag word takes nothing from them.
        const auto* game = dynamic_cast<const GameCommand*>(command.get());
        // The board design options are always offered.
        if (game && game->RequiredDisplayFlags() != 0 &&
            !dynamic_cast<const D3BoardOptionsCmd*>(game))
            EXPECT_FALSE(game->IsEnabled()) << command->GetName().GetStr();
    }
}

// --- the window's own conditions ---

struct ConditionCase {
    const char* command;
    MakeCommand make;
    // Also the key under which the recording window looks up its answer, so it must be spelled
    // exactly as the window records the query.
    const char* condition; // the window query that must answer true
};

void PrintTo(const ConditionCase& row, std::ostream* out) {
    *out << row.command;
}

class WindowCondition : public CommandGuardsTest,
                        public ::testing::WithParamInterface<ConditionCase> {};

// With the other queries answering yes, the named one alone decides. CloseKibitzer, for example,
// must be disabled while HasEnginePanes is false and enabled once it is true. A command that
// ignored its query would fail the first round, and one that asked a different query would fail it
// too. The same object serves both rounds, so it must ask the window afresh.
TEST_P(WindowCondition, EnablesTheCommandUnderAllFlags) {
    const std::unique_ptr<GameCommand> command = GetParam().make();
    Window().otherAnswers = true;
    for (const bool holds : {false, true}) {
        Window().answers[GetParam().condition] = holds;
        EXPECT_EQ(command->IsEnabled(), holds) << GetParam().condition << " " << holds;
    }
}

// Some conditions are shared: both close commands ask HasEnginePanes, and the annotation and
// correspondence commands both ask CanAnnotateGame.
INSTANTIATE_TEST_SUITE_P(
    Commands, WindowCondition,
    ::testing::Values(
        ConditionCase{"AddKibitzer", Guarded<AddKibitzerCmd>(), "CanAddEnginePane"},
        ConditionCase{"CloseKibitzer", Guarded<CloseKibitzerCmd>(), "HasEnginePanes"},
        ConditionCase{"CloseAllKibitzers", Guarded<CloseAllKibitzersCmd>(), "HasEnginePanes"},
        ConditionCase{"ToggleDefaultKibitzer", Guarded<ToggleDefaultKibitzerCmd>(),
                      "EnginePanesAllowed"},
        ConditionCase{"IncreaseNLines", Guarded<IncreaseNLinesCmd>(), "HasMainEngine"},
        ConditionCase{"SearchBetter", Guarded<SearchBetter0Cmd>(), "CanSearchBetterMove"},
        ConditionCase{"ABAnalysis", Guarded<ABAnalysisCmd>(), "CanStartABAnalysis"},
        ConditionCase{"PasteEngineMove", Guarded<PasteEngineMoveCmd>(), "MainEngineHasBestMove"},
        ConditionCase{"CopyLineToBook", Guarded<CopyLineToBookCmd>(), "CanEditBookTree"},
        ConditionCase{"MakeTournamentMove", Guarded<MakeTournamentMoveCmd>(), "IsBookTreeInTabs"},
        ConditionCase{"AnnotateGame", Guarded<AnnotateGameCmd>(), "CanAnnotateGame"},
        ConditionCase{"CorrespondenceAnalysis", Guarded<CorrespondenceAnalysisCmd>(),
                      "CanAnnotateGame"},
        ConditionCase{"BlunderCheckGame", Guarded<BlunderCheckGameCmd>(), "CanBlunderCheck"},
        ConditionCase{"CompareEngines", Guarded<CompareEnginesCmd>(), "CanCompareEngines"},
        ConditionCase{"ShootoutPosition", Guarded<ShootoutPositionCmd>(), "CanShootOut"},
        ConditionCase{"SavePosition", Guarded<SavePositionCmd>(), "IsPlainBoard"},
        ConditionCase{"ClassifyGame", Guarded<ClassifyGameCmd>(), "HasKeyIndex"},
        ConditionCase{"BookInstall", Guarded<BookInstallCmd>(), "CanCopyBookToDisk"},
        ConditionCase{"BookImportGames", Guarded<BookImportGamesCmd>(), "CanWriteBookTree"},
        ConditionCase{"OpenStreaming", Guarded<OpenStreamingCmd>(), "CanShowMediaPlayer"},
        ConditionCase{"GotoMove", Guarded<GotoMoveCmd>(), "IsNotTrainingLocked"},
        ConditionCase{"GameReplay", Guarded<GameReplayCmd>(), "HasMoves"},
        ConditionCase{"ShowSymbolPalette", Guarded<ShowSymbolPaletteCmd>(),
                      "IsSymbolPaletteClosed"},
        ConditionCase{"ToggleBookPane", Guarded<ToggleBookPaneCmd>(), "CanToggleBookPane"},
        ConditionCase{"ToggleEncoder", Guarded<ToggleEncoderCmd>(), "CanToggleRecorder"},
        ConditionCase{"ToggleStreaming", Guarded<ToggleStreamingCmd>(), "CanShowMediaPlayer"},
        ConditionCase{"ToggleDGTBoard", Guarded<ToggleDGTBoardCmd>(), "CanToggleElectronicBoard"}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) {
        return std::string(info.param.command);
    });

// --- what a run answers ---

// Each command below calls one window operation; in a game window that offers none it does
// nothing and, unless the plain window has the operation too, says so.

// How a run answers: what the operation answered; done whenever the window offers the
// operation (it cannot fail); done in every game window (the plain window has it too).
enum class Completes { kAsTheOperation, kWithTheOperation, kAlways };
// Short names that keep the table rows readable. The enumeration is scoped, so the constant
// kAlways does not clash with the enumerator of the same name.
constexpr Completes kAnswer = Completes::kAsTheOperation;
constexpr Completes kOffered = Completes::kWithTheOperation;
constexpr Completes kAlways = Completes::kAlways;

struct RunCase {
    const char* command;
    MakeCommand make;
    // Used twice: as the key for the operation's answer and as the name looked for among the
    // recorded calls.
    const char* operation; // the window operation the command calls
    Completes completes;
    // With null the guard stage of the test is left out.
    const char* guard; // a window query that must hold first, or null
};

void PrintTo(const RunCase& row, std::ostream* out) {
    *out << row.command;
}

class WindowOperation : public CommandGuardsTest, public ::testing::WithParamInterface<RunCase> {};

// Tests a command in three stages: the operation failing and succeeding, the guard failing, and a
// window without the operation. A new command object is made for each run.
TEST_P(WindowOperation, RunAnswersWhatTheOperationDid) {
    const RunCase& row = GetParam();
    for (const bool succeeds : {false, true}) {
        // Forgets the calls of the round before, so that Called below speaks for this round alone.
        Window().calls.clear();
        // Queries a command makes before its operation must not stop it here. The line count
        // commands, for instance, reach their operation just when the window has a main engine.
        Window().otherAnswers = true;
        Window().answers[row.operation] = succeeds;
        // For kAnswer the second half is false, so the result must equal succeeds: false, then
        // true. For kOffered and kAlways it is true, so the run must report success even in the
        // round where the operation answers false.
        EXPECT_EQ(row.make()->Run(), succeeds || row.completes != kAnswer)
            << row.operation << " " << succeeds;
        EXPECT_TRUE(Window().Called(row.operation));
    }
    // The operation's answer is still true from the last round and the other queries agree, so a
    // failing run can be put down to the guard. The operation must not be called at all, not
    // merely have its answer ignored.
    if (row.guard) {
        Window().calls.clear();
        Window().answers[row.guard] = false;
        EXPECT_FALSE(row.make()->Run()) << row.guard << " fails";
        EXPECT_FALSE(Window().Called(row.operation)) << row.guard << " fails";
    }
    CGameFrameWnd plain;
    // From here the commands act on a window without the recording window's operations. Just the
    // kAlways rows may still succeed, because their operation exists in the plain window as well.
    manager->FrameActivated(&plain);
    EXPECT_EQ(row.make()->Run(), row.completes == kAlways) << "in a window without the operation";
    // Releases the local frame before it is destroyed, so that the manager keeps no pointer to it.
    manager->ForgetActiveFrame(&plain);
}

// The five kAlways rows all concern the main engine's pane or its analysis. Some commands share an
// operation, such as IncreaseNLines with DecreaseNLines and OpenBook with NewBook; these rows
// check that the operation is called, not what is passed to it. The toggles for the default engine
// and the recorder choose between two operations and have tests of their own further down.
INSTANTIATE_TEST_SUITE_P(
    Commands, WindowOperation,
    ::testing::Values(
        RunCase{"AddKibitzer", Guarded<AddKibitzerCmd>(), "AddKibitzer", kAnswer,
                "CanAddEnginePane"},
        RunCase{"CloseKibitzer", Guarded<CloseKibitzerCmd>(), "CloseMainEnginePane", kAlways,
                nullptr},
        RunCase{"CloseAllKibitzers", Guarded<CloseAllKibitzersCmd>(), "CloseEnginePanes", kOffered,
                nullptr},
        RunCase{"IncreaseNLines", Guarded<IncreaseNLinesCmd>(), "ChangeMainEngineLines", kAlways,
                nullptr},
        RunCase{"DecreaseNLines", Guarded<DecreaseNLinesCmd>(), "ChangeMainEngineLines", kAlways,
                nullptr},
        RunCase{"EditSearchOptions", Guarded<EditSearchOptionsCmd>(), "EditMainEngineSearchOptions",
                kAlways, nullptr},
        RunCase{"AnalysisToClipboard", Guarded<AnalysisToClipboardCmd>(), "CopyMainEngineAnalysis",
                kAlways, nullptr},
        RunCase{"LockEngine", Guarded<LockEngineCmd>(), "ToggleMainEngineLock", kAnswer, nullptr},
        RunCase{"GotoLock", Guarded<GotoLockCmd>(), "GoToLockedPosition", kAnswer, nullptr},
        RunCase{"NextBest", Guarded<NextBestCmd>(), "SearchNextBest", kAnswer, nullptr},
        RunCase{"SearchBetter", Guarded<SearchBetter0Cmd>(), "SearchBetterMove", kAnswer, nullptr},
        RunCase{"ABAnalysis", Guarded<ABAnalysisCmd>(), "StartABAnalysis", kAnswer, nullptr},
        RunCase{"PasteEngineVariations", Guarded<PasteEngineVariationsCmd>(), "InsertEngineLine",
                kOffered, nullptr},
        RunCase{"PasteEngineMove", Guarded<PasteEngineMoveCmd>(), "PlayEngineMove", kOffered,
                nullptr},
        RunCase{"CopyLineToBook", Guarded<CopyLineToBookCmd>(), "AddLineToBook", kAnswer,
                "CanEditBookTree"},
        RunCase{"MakeTournamentMove", Guarded<MakeTournamentMoveCmd>(), "ToggleTournamentMove",
                kAnswer, "IsBookTreeInTabs"},
        RunCase{"MakeNoTournamentMove", Guarded<MakeNoTournamentMoveCmd>(),
                "ToggleNoTournamentMove", kAnswer, "IsBookTreeInTabs"},
        RunCase{"AnnotateGame", Guarded<AnnotateGameCmd>(), "AnnotateGame", kAnswer, nullptr},
        RunCase{"BlunderCheckGame", Guarded<BlunderCheckGameCmd>(), "BlunderCheck", kAnswer,
                nullptr},
        RunCase{"CompareEngines", Guarded<CompareEnginesCmd>(), "CompareEngines", kAnswer, nullptr},
        RunCase{"CorrespondenceAnalysis", Guarded<CorrespondenceAnalysisCmd>(),
                "AnalyseCorrespondence", kAnswer, nullptr},
        RunCase{"ShootoutPosition", Guarded<ShootoutPositionCmd>(), "ShootOut", kAnswer, nullptr},
        RunCase{"SavePosition", Guarded<SavePositionCmd>(), "SaveBoardPicture", kAnswer, nullptr},
        RunCase{"ClassifyGame", Guarded<ClassifyGameCmd>(), "ShowGameInKeys", kAnswer, nullptr},
        RunCase{"OpenDBWindow", Guarded<OpenDBWindowCmd>(), "OpenDatabaseWindow", kAnswer, nullptr},
        RunCase{"FindPosition", Guarded<FindPositionCmd>(), "FindPositionInDatabase", kAnswer,
                nullptr},
        RunCase{"OpenBook", Guarded<OpenBookCmd>(), "OpenBookFile", kAnswer, nullptr},
        RunCase{"NewBook", Guarded<NewBookCmd>(), "OpenBookFile", kAnswer, nullptr},
        RunCase{"BookInstall", Guarded<BookInstallCmd>(), "CopyBookToDisk", kAnswer, nullptr},
        RunCase{"BookImportGames", Guarded<BookImportGamesCmd>(), "ImportGamesIntoBook", kAnswer,
                nullptr},
        RunCase{"BookImportBook", Guarded<BookImportBookCmd>(), "ImportBookFile", kAnswer, nullptr},
        RunCase{"OpenStreaming", Guarded<OpenStreamingCmd>(), "OpenMediaFile", kOffered, nullptr},
        RunCase{"GameNew", Guarded<GameNewCmd>(), "NewGame", kOffered, nullptr},
        RunCase{"GotoMove", Guarded<GotoMoveCmd>(), "GoToMoveNumber", kOffered, nullptr},
        RunCase{"GameReplay", Guarded<GameReplayCmd>(), "AutoReplay", kOffered, nullptr},
        RunCase{"EditGameHeader", Guarded<EditGameHeaderCmd>(), "EditGameHeader", kOffered,
                nullptr},
        RunCase{"ShowSymbolPalette", Guarded<ShowSymbolPaletteCmd>(), "OpenSymbolPalette", kOffered,
                nullptr},
        RunCase{"WindowNotation", Guarded<WindowNotationCmd>(), "ToggleNotationPane", kOffered,
                nullptr},
        RunCase{"ToggleBookPane", Guarded<ToggleBookPaneCmd>(), "ToggleBookPane", kOffered,
                nullptr},
        RunCase{"ToggleStreaming", Guarded<ToggleStreamingCmd>(), "ToggleMediaPlayerPane", kAnswer,
                nullptr},
        RunCase{"NextNotaTab", Guarded<NextNotaTabCmd>(), "SelectNextNotationTab", kOffered,
                nullptr},
        RunCase{"PrevNotaTab", Guarded<PrevNotaTabCmd>(), "SelectPreviousNotationTab", kOffered,
                nullptr},
        RunCase{"ToggleDGTBoard", Guarded<ToggleDGTBoardCmd>(), "ToggleElectronicBoard", kAnswer,
                nullptr},
        RunCase{"ToggleControlBoard", Guarded<ToggleControlBoardCmd>(), "ToggleControlBoard",
                kOffered, nullptr},
        RunCase{"ViewFlipboard", Guarded<ViewFlipboardCmd>(), "FlipBoard", kOffered, nullptr},
        RunCase{"ViewBoard3d", Guarded<ViewBoard3dCmd>(), "SetBoardKind1", kOffered, nullptr},
        RunCase{"ViewBoardDirectX", Guarded<ViewBoardDirectXCmd>(), "ShowBoardKind2", kAnswer,
                nullptr},
        RunCase{"ViewBoardFullscreen3D", Guarded<ViewBoardFullscreen3DCmd>(), "ShowBoardKind3",
                kAnswer, nullptr},
        RunCase{"Toggle2D3D", Guarded<Toggle2D3DCmd>(), "ToggleBoardKind", kAnswer, nullptr},
        RunCase{"DesignBoard", Guarded<DesignBoardCmd>(), "OpenDesignDialog", kOffered, nullptr},
        RunCase{"LoadLayout", Guarded<LoadLayoutCmd>(), "LoadLayoutDialog", kAnswer, nullptr},
        RunCase{"SaveLayout", Guarded<SaveLayoutCmd>(), "SaveLayoutDialog", kAnswer, nullptr}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.command); });

// --- check marks ---

struct CheckCase {
    const char* command;
    MakeCommand make;
    // As with the conditions above, this is the key for the window's answer.
    const char* query; // the window query whose answer the check mark shows
};

void PrintTo(const CheckCase& row, std::ostream* out) {
    *out << row.command;
}

class CheckMark : public CommandGuardsTest, public ::testing::WithParamInterface<CheckCase> {};

// The same command object is asked in both rounds and must follow the window's changing answer, so
// a mark remembered from the first round would fail the second.
TEST_P(CheckMark, ShowsTheWindowsAnswer) {
    const std::unique_ptr<GameCommand> command = GetParam().make();
    Window().otherAnswers = true;
    for (const bool shown : {false, true}) {
        Window().answers[GetParam().query] = shown;
        EXPECT_EQ(command->IsChecked(), shown) << GetParam().query << " " << shown;
    }
    CGameFrameWnd plain;
    manager->FrameActivated(&plain);
    // Holds while no target factory is installed: with one, a plain window could get the query
    // from there. This is why the factory test below takes its factory out again.
    EXPECT_FALSE(command->IsChecked()) << "in a window without the query";
    manager->ForgetActiveFrame(&plain);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CheckMark,
    ::testing::Values(
        CheckCase{"WindowNotation", Guarded<WindowNotationCmd>(), "IsNotationPaneVisible"},
        CheckCase{"ToggleBookPane", Guarded<ToggleBookPaneCmd>(), "IsBookPaneVisible"},
        CheckCase{"ToggleEncoder", Guarded<ToggleEncoderCmd>(), "IsRecorderPaneVisible"},
        CheckCase{"ToggleStreaming", Guarded<ToggleStreamingCmd>(), "IsMediaPlayerPaneVisible"},
        CheckCase{"ToggleDGTBoard", Guarded<ToggleDGTBoardCmd>(), "IsElectronicBoardOn"},
        CheckCase{"ToggleControlBoard", Guarded<ToggleControlBoardCmd>(), "IsControlBoardVisible"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) {
        return std::string(info.param.command);
    });

// The recorder's and the player's check marks also need the window's flags.
TEST_F(CommandGuardsTest, TheMediaPanesCheckMarksNeedTheFlags) {
    Window().otherAnswers = true;
    EXPECT_TRUE(ToggleEncoderCmd().IsChecked());
    EXPECT_TRUE(ToggleStreamingCmd().IsChecked());
    Window().SetDisplayFlags(0);
    EXPECT_FALSE(ToggleEncoderCmd().IsChecked());
    EXPECT_FALSE(ToggleStreamingCmd().IsChecked());
}

// Each board-kind command marks its own kind of board only.
TEST_F(CommandGuardsTest, EachBoardKindCommandMarksItsKind) {
    for (int kind = 0; kind < 4; ++kind) {
        Window().boardKind = kind;
        EXPECT_EQ(ViewBoard2dCmd().IsChecked(), kind == 0) << kind;
        EXPECT_EQ(ViewBoard3dCmd().IsChecked(), kind == 1) << kind;
        EXPECT_EQ(ViewBoardDirectXCmd().IsChecked(), kind == 2) << kind;
    }
}

// --- the window's operations from the installed factory ---

// The operations a factory makes for a window: they count their makings and answer the
// recorder pane's query with true.
class CountingTarget : public RecordingGameWin {
public:
    // The counter comes in by reference, so the number of makings outlives the object. The answer
    // set here is what makes the recorder's check mark true, and a marked command therefore proves
    // that the query went to a target from the factory.
    explicit CountingTarget(int& made) : RecordingGameWin(nullptr) {
        ++made;
        answers["IsRecorderPaneVisible"] = true;
    }
};

// Kept outside the test because the factory is installed as a plain function, which cannot carry a
// counter of its own.
int targetsMade = 0;

// Takes the window it is called for but does not use it: the test needs the number of makings, not
// what they were made for.
std::unique_ptr<GameCommandTarget> MakeCountingTarget(GameWin&) {
    return std::make_unique<CountingTarget>(targetsMade);
}

// A window that offers no operations of its own gets them from the installed factory, made once
// while a command acts on the same window and again for another window.
TEST_F(CommandGuardsTest, AWindowWithoutOwnOperationsGetsThemFromTheFactoryOncePerWindow) {
    // The counter lives longer than a single test run, so it starts again from zero here, for
    // example when the tests are repeated in one process.
    targetsMade = 0;
    SetGameCommandTargetFactory(&MakeCountingTarget);
    CGameFrameWnd first;
    CGameFrameWnd second;
    // One command is used for both windows, so a change of target has to come from the change of
    // active frame and not from a new command.
    ToggleEncoderCmd command;
    manager->FrameActivated(&first);
    EXPECT_TRUE(command.IsChecked());
    EXPECT_TRUE(command.IsChecked());
    // Two questions to the same window, one making: the second used the target made for the first.
    EXPECT_EQ(targetsMade, 1);
    manager->FrameActivated(&second);
    EXPECT_TRUE(command.IsChecked());
    // The count goes from 1 to 2 because the target made for the first window must not serve the
    // second.
    EXPECT_EQ(targetsMade, 2);
    // Both frames are local, so the manager must forget them before they are destroyed.
    manager->ForgetActiveFrame(&second);
    manager->ForgetActiveFrame(&first);
    // Takes the factory out, so that later tests again see plain windows without extra operations.
    SetGameCommandTargetFactory(nullptr);
}

// The default-engine toggle opens the default engine's pane while there is no main engine and
// answers whether it opened; with a main engine it closes that pane; where the window takes no
// engine panes it does neither.
TEST_F(CommandGuardsTest, TheDefaultEngineToggleOpensOrClosesThePane) {
    RecordingGameWin& window = Window();
    window.answers["EnginePanesAllowed"] = true;
    // HasMainEngine has not been answered yet and counts as no, so both rounds take the opening
    // branch and pass on what the window says.
    for (const bool opened : {false, true}) {
        window.answers["AddDefaultEnginePane"] = opened;
        EXPECT_EQ(ToggleDefaultKibitzerCmd().Run(), opened);
    }
    EXPECT_FALSE(window.Called("CloseDefaultEnginePane"));
    window.answers["HasMainEngine"] = true;
    // The opening calls from the first part are on record and would make the check on
    // AddDefaultEnginePane below fail.
    window.calls.clear();
    // No answer was set for the closing operation, and the run must succeed all the same: closing
    // does not depend on the window's reply.
    EXPECT_TRUE(ToggleDefaultKibitzerCmd().Run());
    EXPECT_TRUE(window.Called("CloseDefaultEnginePane"));
    EXPECT_FALSE(window.Called("AddDefaultEnginePane"));
    // The main engine is still there, so without this check the command would go on to close the
    // pane. The refusal has to come first.
    window.answers["EnginePanesAllowed"] = false;
    window.calls.clear();
    EXPECT_FALSE(ToggleDefaultKibitzerCmd().Run());
    EXPECT_FALSE(window.Called("CloseDefaultEnginePane"));
}

// The recorder command toggles an existing recorder pane and otherwise shows a new one,
// answering what the window did.
TEST_F(CommandGuardsTest, TheRecorderCommandTogglesOrShowsThePane) {
    RecordingGameWin& window = Window();
    for (const bool hasPane : {false, true}) {
        // The operation that fits the current state, and below it the one that must stay
        // untouched.
        const char* operation = hasPane ? "ToggleRecorderPane" : "ShowRecorderPane";
        const char* other = hasPane ? "ShowRecorderPane" : "ToggleRecorderPane";
        window.answers["HasRecorderPane"] = hasPane;
        for (const bool succeeds : {false, true}) {
            window.calls.clear();
            window.answers[operation] = succeeds;
            EXPECT_EQ(ToggleEncoderCmd().Run(), succeeds) << operation;
            // Trying the other operation after a failure would also be wrong, so this is checked
            // in the failing rounds as well.
            EXPECT_FALSE(window.Called(other)) << operation;
        }
    }
}

// The commands on the shown game complete on it.
struct KernelCase {
    const char* command;
    MakeCommand make;
};

void PrintTo(const KernelCase& row, std::ostream* out) {
    *out << row.command;
}

class KernelCommand : public CommandGuardsTest, public ::testing::WithParamInterface<KernelCase> {};

// Completing does not mean changing the game. At ply 6 of the main line the variation edits are
// refused with a message, and there is nothing to undo, yet their runs answer true. The test
// therefore checks the answer alone; the effects are tested with the commands' behaviour.
TEST_P(KernelCommand, CompletesOnTheShownGame) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    kernel.GotoMove(6);
    EXPECT_TRUE(GetParam().make()->Run());
}

// These commands work on the kernel and call no window operation that could answer for them.
// ReplaceGame is among them although it is disabled for a game without a database: being disabled
// does not make its run fail.
INSTANTIATE_TEST_SUITE_P(
    Commands, KernelCommand,
    ::testing::Values(KernelCase{"GameNullmove", Guarded<GameNullmoveCmd>()},
                      KernelCase{"GameMoveNow", Guarded<GameMoveNowCmd>()},
                      KernelCase{"EditUndoMove", Guarded<EditUndoMoveCmd>()},
                      KernelCase{"EditUndo", Guarded<EditUndoCmd>()},
                      KernelCase{"MoveBegin", Guarded<MoveBeginCmd>()},
                      KernelCase{"MoveEnd", Guarded<MoveEndCmd>()},
                      KernelCase{"MoveBack", Guarded<MoveBackCmd>()},
                      KernelCase{"MoveExec", Guarded<MoveExecCmd>()},
                      KernelCase{"JumpToNextLine", Guarded<JumpToNextLineCmd>()},
                      KernelCase{"JumpToPrevLine", Guarded<JumpToPrevLineCmd>()},
                      KernelCase{"EndVariation", Guarded<EndVariationCmd>()},
                      KernelCase{"ReplaceGame", Guarded<ReplaceGameCmd>()},
                      KernelCase{"EditCopyGame", Guarded<EditCopyGameCmd>()},
                      KernelCase{"EditCopyPosition", Guarded<EditCopyPositionCmd>()},
                      KernelCase{"DeleteVariation", Guarded<DeleteVariationCmd>()},
                      KernelCase{"PromoteVariation", Guarded<PromoteVariationCmd>()},
                      KernelCase{"InsertVariationIntoGame", Guarded<InsertVariationIntoGameCmd>()},
                      KernelCase{"ExchangeMoves", Guarded<ExchangeMovesCmd>()},
                      KernelCase{"DeleteRemainingMoves", Guarded<DeleteRemainingMovesCmd>()},
                      KernelCase{"DeletePreviousMoves", Guarded<DeletePreviousMovesCmd>()},
                      KernelCase{"AnnoStartLine", Guarded<AnnoStartLineCmd>()},
                      KernelCase{"AnnoDeleteAll", Guarded<AnnoDeleteAllCmd>()},
                      KernelCase{"AnnoDeleteColor", Guarded<AnnoDeleteColorCmd>()},
                      KernelCase{"SetOrRemoveDiagram", Guarded<SetOrRemoveDiagramCmd>()},
                      KernelCase{"EnableTraining", Guarded<EnableTrainingCmd>()},
                      KernelCase{"AnnoVariationColor", Guarded<AnnoVariationColorCmd>()}),
    [](const ::testing::TestParamInfo<KernelCase>& info) {
        return std::string(info.param.command);
    });

} // namespace
