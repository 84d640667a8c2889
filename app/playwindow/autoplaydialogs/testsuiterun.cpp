/*
 * Runs a test suite from the user's choice of a database to the saved resume position.
 * RunTestSuiteCommand checks that the game may be discarded and an engine is loaded, lets a suite
 * be chosen, fills the settings from the application parameters and hands them to the dialog.
 * After OK, SolveTestSuite connects a runner, an analysis adapter on the engine and observers that
 * feed the board, message list and message bar, while TestSuiteOperation makes the run abortable.
 * The chosen suite stays open throughout and is closed once on each path that follows its opening.
 */
#include "app/playwindow/autoplaydialogs/testsuiterun.h"

#include "app/analysis/wrapperanalysisengine.h"
#include "app/autoplay/testsuitecommand.h"
#include "app/autoplay/testsuiterunner.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/play/playgamekernel.h"
#include "app/playwindow/autoplaydialogs/testresultsdia.h"
#include "app/playwindow/autoplaydialogs/testsuitedia.h"
#include "app/settings/appparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/quarnapp.h"
#include "app/shell/rzframewinmgr.h"
#include "framework/base/link.h"

namespace {

constexpr std::int32_t kSuiteMsgNoEngine = 50041;
constexpr std::int32_t kSuiteMsgEmpty = 50043;
constexpr std::int32_t kSuiteMsgTitle = 50048;
constexpr std::int32_t kSuiteMsgMaximumTime = 50540;
constexpr std::int32_t kSuiteMsgCancelled = 388;

// The suite the user chooses, starting at the last one chosen; null when none was chosen.
RZFileDatabase* ChooseTestSuite() {
    // The cast also covers a missing manager, since dynamic_cast of null gives null, so both cases
    // end as "nothing chosen".
    auto* manager = dynamic_cast<QuarnDBManager*>(GetDBManager());
    if (manager == nullptr)
        return nullptr;
    ChessParams* chess = GetChessSettings();
    // What is bound is the address of the settings field itself, not its text; without chess
    // settings the choice is bound to null.
    BindTestSuiteChoice(chess != nullptr ? &chess->LastTestsuiteName : nullptr);
    return manager->SelectTestSuiteDatabase();
}

// The title the engine's results are stored under: its name, hash and the machine's name.
SString ResultTitle(const ChessEngine64::EngineWrapper& engine) {
    const Engine& loaded = *engine.GetEngine();
    // A negative size is raised to 0 before the conversion, because -1 as an unsigned value would
    // appear in the title as 4294967295 KB.
    const auto hashKB = static_cast<std::uint32_t>(loaded.hashKB > 0 ? loaded.hashKB : 0);
    const RZApp* app = GetRZApp();
    const FrameParams* frame = app != nullptr ? app->GetFrameParams() : nullptr;
    SString name = engine.GetDisplayName();
    // Strips trailing blanks only, so "Engine  " becomes "Engine" while blanks inside the name
    // stay; a name made of blanks ends up empty.
    while (name.Len() > 0 && name[name.Len() - 1] == ' ')
        name = name.Copy(0, name.Len() - 1);
    return TestSuiteRunner::MakeTitle(name, hashKB,
                                      frame != nullptr ? frame->machineName : SString());
}

// "Solve Tests" over the active frame; "Previous Results" opens the suite's results.
bool AskTestSuiteSettings(TestSuiteSettings& settings, RZFileDatabase& suite) {
    plat::CWnd parent;
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        parent.m_hWnd = frames->GetActiveFrameHandle();
    const SString fileName = DirEntry(suite.path).GetName();
    // The local parent is passed only when an active frame gave it a handle; otherwise the dialog
    // gets no parent.
    CTestSuiteDia dialog(parent.m_hWnd ? &parent : nullptr, settings, fileName,
                         suite.GetGameCount());
    // The time is read when the button is pressed, not when the hook is set. As the dialog writes
    // the settings only on OK, this is the time the dialog was opened with.
    dialog.showResults = [&suite, &settings] { RunTestResultsDialog(suite, settings.testTime); };
    return dialog.DoModal() == plat::IDOK;
}

// Null without a feedback manager; AddRunLine then drops its line and the run goes on unlisted.
BasicMessageList* RunMessageList() {
    FeedBackManager* feedback = GetFeedBackManager();
    return feedback != nullptr ? &feedback->GetMessageList() : nullptr;
}

void AddRunLine(const SString& text) {
    if (BasicMessageList* list = RunMessageList())
        list->Add(text);
}

void ShowInMessageBar(const SString& text, const SString& second = SString()) {
    if (RZFrameWinMgr* frames = GetFrameWinMgr())
        frames->SetMessageBarTexts(text, second);
}

// The run of the positions inside an operation whose abort stops the engine and the run; a
// press on an engine pane's start button aborts it the same way while it lasts.
class TestSuiteOperation : public LinkHdl {
public:
    TestSuiteOperation(TestSuiteRunner& runner, AnalysisEngine& engine, LocalEngineManager* engines)
        : runner(runner), engine(engine), engines(engines) {}

    void Run(RZFileDatabase& suite, int first) {
        FeedBackManager* feedback = GetFeedBackManager();
        // A refused operation returns before any link is set, so there is nothing to undo and the
        // runner never starts. Without a feedback manager the run goes ahead and can be stopped
        // only through the pane link.
        if (feedback != nullptr && !feedback->BeginOperation(GetPlainMessageText(kSuiteMsgTitle)))
            return;
        const Link abort(this, static_cast<Link::Function>(&TestSuiteOperation::OnAbort));
        if (feedback != nullptr)
            feedback->SetOperationCallback(abort);
        if (engines != nullptr)
            engines->SetPaneStopLink(abort);
        runner.Run(suite, first);
        // The link points at this object, which lives only for the duration of the run, so it must
        // not stay behind in the manager. It is cleared only while it is still ours; a link set by
        // someone else in the meantime is kept.
        if (engines != nullptr && engines->GetPaneStopLink() == abort)
            engines->SetPaneStopLink(Link());
        if (feedback != nullptr)
            feedback->EndOperation();
    }

private:
    // Called while Run is still inside runner.Run. It only marks the runner as aborted and stops
    // the engine; the links and the operation are cleaned up by Run once the runner returns.
    long OnAbort(void*) {
        ShowInMessageBar(runner.Summary(), GetPlainMessageText(kSuiteMsgCancelled));
        runner.Abort();
        engine.Stop();
        return 1;
    }

    TestSuiteRunner& runner;
    AnalysisEngine& engine;
    LocalEngineManager* engines;
};

// Runs the positions from the first one on; the kernel's board shows each one.
void SolveTestSuite(GameDocument::PlayGameKernel& kernel, ChessEngine64::EngineWrapper& engine,
                    RZFileDatabase& suite, const TestSuiteSettings& settings, AppParams* params) {
    AddRunLine(GetPlainMessageText(kSuiteMsgTitle) + ": " + suite.path);
    AddRunLine(GetPlainMessageText(kSuiteMsgMaximumTime) + " = " + SString(settings.testTime) +
               "s.");
    AddRunLine(SString());
    // Infinite analysis is switched off for the run, which works with a fixed time per position,
    // and is switched on again below only if it was on before.
    const bool infinite = kernel.IsInfiniteAnalysis();
    if (infinite)
        kernel.SetInfiniteAnalysis(false);
    // Stays 0 unless the run was aborted. The inner block ends the runner and the analysis adapter
    // before the kernel's analysis mode is restored.
    int resumeAt = 0;
    {
        WrapperAnalysisEngine analysis(engine);
        TestSuiteRunner runner(analysis, settings.testTime, settings.extraPly);
        runner.SetTitle(settings.title);
        runner.SetSearchCut([&engine] { engine.Stop(); });
        TestSuiteRunner::Observer observer;
        // The observers capture the kernel and the runner by reference; both outlive the Run call
        // below.
        observer.positionStarts = [&kernel](int, const RZGame& game) { kernel.SetGame(game); };
        observer.positionDone = [&runner](const SString& line) {
            AddRunLine(line);
            ShowInMessageBar(runner.Summary());
        };
        runner.SetObserver(observer);
        TestSuiteOperation(runner, analysis, kernel.GetEngineManager())
            .Run(suite, settings.firstPosition);
        // An aborted run is resumed at its aborted position; a whole run starts again at the
        // first.
        if (runner.IsAborted())
            resumeAt = runner.GetLastPosition();
        AddRunLine(SString());
        AddRunLine(runner.Summary());
        if (BasicMessageList* list = RunMessageList())
            list->Finish();
    }
    // Positions count from 1 in the runner and from 0 in TestPos. A run aborted at position 13
    // stores 12, and the next dialog offers 12 + 1 = 13; a finished run stores 0 and offers 1.
    if (params != nullptr)
        params->TestPos = resumeAt > 0 ? resumeAt - 1 : 0;
    if (infinite)
        kernel.SetInfiniteAnalysis(true);
    // The board shows a position of the suite, which the user has nothing to save of.
    kernel.SetModified(false);
    kernel.RefreshViews();
}

} // namespace

bool RunTestSuiteCommand(GameDocument::PlayGameKernel& kernel,
                         ChessEngine64::EngineWrapper& engine) {
    if (!kernel.CanDiscardGame())
        return false;
    FeedBackManager* feedback = GetFeedBackManager();
    if (engine.GetEngine() == nullptr) {
        if (feedback != nullptr)
            feedback->ShowError(kSuiteMsgNoEngine);
        return false;
    }
    // The engine is stopped before the choice, so it is not searching while the dialogs are open;
    // a cancelled choice does not start it again.
    engine.Stop();
    RZFileDatabase* suite = ChooseTestSuite();
    if (suite == nullptr)
        return false;
    // Not null here: a suite can only have come from this manager.
    DBManager* databases = GetDBManager();
    if (suite->GetGameCount() <= 0) {
        if (feedback != nullptr)
            feedback->ShowError(kSuiteMsgEmpty);
        databases->CloseDatabase(suite);
        return false;
    }
    kernel.StopClock();
    QuarnApp* app = GetQuarnApp();
    AppParams* params = app != nullptr ? app->GetAppParams() : nullptr;
    TestSuiteSettings settings;
    if (params != nullptr) {
        settings.testTime = params->TestTime;
        settings.extraPly = params->TestExtraPly;
        // A stored position beyond this suite falls back to the first. With 50 games, 49 gives
        // position 50, while 50, perhaps left by a longer suite, gives 1.
        settings.firstPosition = params->TestPos < suite->GetGameCount() ? params->TestPos + 1 : 1;
    }
    settings.title = ResultTitle(engine);
    const bool confirmed = AskTestSuiteSettings(settings, *suite);
    if (confirmed) {
        // Time and extra plies are kept before the run, so an abort doesn't lose them. The first
        // position isn't stored here, because SolveTestSuite writes TestPos from how the run
        // ended.
        if (params != nullptr) {
            params->TestTime = settings.testTime;
            params->TestExtraPly = settings.extraPly;
        }
        SolveTestSuite(kernel, engine, *suite, settings, params);
    }
    databases->CloseDatabase(suite);
    return confirmed;
}

void InstallTestSuiteCommand() {
    TestSuiteCommand::Install(&RunTestSuiteCommand);
}
