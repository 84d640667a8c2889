/*
 * Grades selected database games with an engine, driven by hooks that all reach one static
 * analysis object. Its steps share the settings, the play window and the handle an engine was
 * borrowed from. Entering the play window mode records the window, asking the settings finds an
 * engine, the run grades into the target, and leaving gives the engine back and drops the
 * settings. Entering has to come before asking, because only a recorded play window can lend its
 * engine. A run without settings is refused.
 */
#include "app/gamewindow/gamewin/databasecheatinganalysis.h"

#include "app/analysis/cheating/cheatinganalysisbatch.h"
#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/analysis/cheating/cheatingplayersummary.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/dbwindow/arraygameiterator.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/gamewin/databasegameanalysis.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/rzframewinmgr.h"

#include <utility>

namespace {

// "Cheating Analysis": the title of the run's operation.
constexpr std::int32_t kMsgCheatingAnalysis = 50529;

// Empty until a switch is installed, so both users test it before calling.
DatabaseCheatingAnalysis::PlayWindowModeSwitch& InstalledModeSwitch() {
    static DatabaseCheatingAnalysis::PlayWindowModeSwitch modeSwitch;
    return modeSwitch;
}

// The program's one long operation while the run goes on, so that the user can stop it; ended
// however the run ends.
class RunOperation {
public:
    RunOperation() : feedback(GetFeedBackManager()) {
        // Without a feedback manager there is nothing to register with, and the run counts as
        // begun.
        began = feedback == nullptr ||
                feedback->BeginOperation(GetPlainMessageText(kMsgCheatingAnalysis));
    }
    ~RunOperation() {
        // Ending only what began here keeps a refused run from ending the other operation that
        // caused the refusal.
        if (feedback != nullptr && began)
            feedback->EndOperation();
    }
    RunOperation(const RunOperation&) = delete;
    RunOperation& operator=(const RunOperation&) = delete;
    // False when another operation runs.
    bool Began() const { return began; }

private:
    FeedBackManager* feedback;
    bool began = false;
};

// The game numbers the iterator walks, in its order.
std::vector<int> NumbersOf(GameIterator& games) {
    std::vector<int> numbers;
    // The walk starts with a reset, so the caller's position does not matter, and it leaves the
    // iterator at its end.
    for (games.Reset(); !games.AtEnd(); games.Next())
        numbers.push_back(games.Current());
    return numbers;
}

// Lists showing the target learn of the games the run appended.
void AnnounceAddedGames(Database& target, int added) {
    if (added <= 0)
        return;
    DBChangeEvent event(DBChangeEvent::kGamesAdded, &target, added);
    BroadcastAppEvent(event);
}

} // namespace

void DatabaseCheatingAnalysis::SetPlayWindowModeSwitch(PlayWindowModeSwitch modeSwitch) {
    InstalledModeSwitch() = std::move(modeSwitch);
}

DatabaseCheatingAnalysis::DatabaseCheatingAnalysis() = default;

DatabaseCheatingAnalysis::~DatabaseCheatingAnalysis() {
    // Has to happen in the destructor body, while the settings that hold the borrowed engine still
    // exist.
    ReturnBorrowedEngine();
}

bool DatabaseCheatingAnalysis::AskSettings() {
    // Must precede the new settings: a borrowed engine sits in the old ones and could no longer be
    // handed back once they are replaced.
    ReturnBorrowedEngine();
    settings = std::make_unique<CheatingAnalysisSettings>();
    if (!settings->Edit())
        return false;
    // Tried in this order, each only when the one before fails: an engine the settings already
    // hold, the stored engine loaded now, the play window's main engine.
    if (settings->GetEngine().GetEngine() != nullptr || settings->LoadEngine() ||
        BorrowMainEngine())
        return true;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(kMsgNoEngine);
    return false;
}

Database* DatabaseCheatingAnalysis::ChooseTarget() {
    DBManager* manager = GetDBManager();
    DirEntry chosen;
    if (manager == nullptr || !ChooseNewDatabasePath(kDatabaseKindNative, nullptr, chosen))
        return nullptr;
    Database* target = chosen.IsExistingFile() ? manager->OpenDatabase(chosen.GetFull())
                                               : manager->CreateNewDatabase(chosen.GetFull());
    if (target != nullptr && target->AsFileDatabase() == nullptr) {
        // The caller gets null and could not close this database, so it is closed here.
        manager->CloseDatabase(target);
        return nullptr;
    }
    return target;
}

bool DatabaseCheatingAnalysis::Run(Database& source, GameIterator& games, Database& target,
                                   std::vector<SString>& summary, MessageList& log) {
    RZFileDatabase* files = target.AsFileDatabase();
    if (!settings || files == nullptr)
        return false;
    // Begun after the checks, so a refused call never registers an operation. It lasts until the
    // method returns and so covers the summary and the announcement too.
    RunOperation operation;
    if (!operation.Began())
        return false;
    // The numbers are collected before any game is written, so games appended during the run
    // cannot join the selection.
    GameNumberListIterator selection(NumbersOf(games));
    // The games are graded on a kernel of their own: the game the play window shows stays.
    GameKernelWinLink link;
    // The kernel is given the address of the link, which is declared first and therefore destroyed
    // after it.
    GameDocument::MiniGameKernel kernel(new RZGame, true, &link);
    CheatingPlayerSummary report;
    // The number added is measured on the target and not taken from the selection. If ten games
    // were chosen and the run stops after three were stored, a count going from 120 to 123
    // announces 3.
    const int before = target.GetGameCount();
    const bool completed = RunCheatingAnalysis(source, files, selection, &kernel, *settings, report,
                                               [&log](const SString& line) { log.Add(line); });
    // Summary and announcement also follow a stopped run, because the games stored by then remain
    // in the target.
    report.WriteSorted(summary);
    AnnounceAddedGames(target, target.GetGameCount() - before);
    return completed;
}

bool DatabaseCheatingAnalysis::BorrowMainEngine() {
    LocalEngineManager* engines = playWindow != nullptr ? playWindow->GetEngineManager() : nullptr;
    ChessEngine64::EngineWrapper* main = engines != nullptr ? engines->GetMainWrapper() : nullptr;
    if (!settings || main == nullptr || main->GetEngine() == nullptr)
        return false;
    // The settings' handle takes the engine before the main handle lets it go, so that the
    // engine always has a user and stays loaded.
    settings->GetEngine().SetEngine(main->GetEngine());
    main->SetEngine(nullptr);
    // A lender that is not null is the sole sign that the settings' engine is on loan, so it is
    // set only once the engine has moved.
    lender = main;
    // The protocol names the engine that runs (the stored settings were saved before).
    settings->GetEngineSpec().Name = settings->GetEngine().GetEngine()->GetName();
    return true;
}

// Does nothing when no engine is on loan, so it can be called from several places and more than
// once. As in borrowing, the receiving handle takes the engine before the other lets go.
void DatabaseCheatingAnalysis::ReturnBorrowedEngine() {
    if (lender == nullptr || !settings)
        return;
    lender->SetEngine(settings->GetEngine().GetEngine());
    settings->GetEngine().SetEngine(nullptr);
    lender = nullptr;
}

void DatabaseCheatingAnalysis::PlayWindowMode(bool entering) {
    if (entering) {
        // Entering may create a play frame, whereas leaving only looks for an existing one, so a
        // frame closed in the meantime is not opened again.
        CGameFrameWnd* frame = QuarnDBListFuncs::FindOrCreatePlayFrame();
        EnterPlayWindow(frame != nullptr ? frame->GetGameWin() : nullptr);
        return;
    }
    CGameFrameWnd* frame = nullptr;
    if (auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr())) {
        frame = frames->FindLastPlayFrame();
        if (frame != nullptr)
            frames->ActivateFrame(frame);
    }
    // Called even without a frame, since the engine and the settings have to be released in any
    // case.
    LeavePlayWindow(frame != nullptr ? frame->GetGameWin() : nullptr);
}

void DatabaseCheatingAnalysis::EnterPlayWindow(GameWin* window) {
    playWindow = window;
    if (window == nullptr)
        return;
    // Commands go off before the layout changes, and leaving restores the layout before they come
    // back, so the window takes none during either switch.
    window->SetDisplayFlags(kDatabaseAnalysisNoCommands);
    if (const PlayWindowModeSwitch& modeSwitch = InstalledModeSwitch())
        modeSwitch(*window, true);
}

void DatabaseCheatingAnalysis::LeavePlayWindow(GameWin* window) {
    // Comes first because the settings reset at the end would otherwise take the borrowed engine's
    // handle with them.
    ReturnBorrowedEngine();
    playWindow = nullptr;
    if (window != nullptr) {
        if (const PlayWindowModeSwitch& modeSwitch = InstalledModeSwitch())
            modeSwitch(*window, false);
        window->SetDisplayFlags(kDatabaseAnalysisAllCommands);
    }
    settings.reset();
}

void InstallDatabaseCheatingAnalysis() {
    // Static, so the hooks can use it without a capture and it keeps its settings from one hook
    // call to the next.
    static DatabaseCheatingAnalysis analysis;
    ProductAnalysisHooks& hooks = GetProductAnalysisHooks();
    hooks.cheatingSettings = [] { return analysis.AskSettings(); };
    hooks.chooseTargetDatabase = &DatabaseCheatingAnalysis::ChooseTarget;
    hooks.cheatingRun = [](Database& source, GameIterator& games, Database& target,
                           std::vector<SString>& summary, MessageList& log) {
        return analysis.Run(source, games, target, summary, log);
    };
    hooks.playWindowMode = [](bool entering) { analysis.PlayWindowMode(entering); };
    SetCheatingMessageBar([](const SString& text) {
        if (RZFrameWinMgr* frames = GetFrameWinMgr())
            frames->SetMessageBarText(text);
    });
}
