/*
 * Runs the engine-assistance analysis of selected games and binds it, with the append of another
 * database, to the product's analysis hooks. One object behind the hooks carries the settings from
 * call to call: AskSettings makes them, Run refuses to start without them, and
 * PlayWindowMode(false) drops them, so another run needs a new AskSettings. Run copies the
 * selection into a number list, grades it on a kernel of its own and then announces the games the
 * target has gained.
 */
#include "app/game/gamewin/databasecheatinganalysis.h"

#include "app/analysis/cheating/cheatinganalysisbatch.h"
#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/analysis/cheating/cheatingplayersummary.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/dbmanager.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/dbwindow/arraygameiterator.h"
#include "app/engines/enginewrapper.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/quarnwinmgr.h"

namespace {

// The play window's display flags while the analysis runs (no command) and afterwards.
constexpr std::uint32_t kNoCommands = 0;
constexpr std::uint32_t kAllCommands = 0xFFFFFFFFu;

// "Cheating Analysis": the title of the run's operation.
constexpr std::int32_t kMsgCheatingAnalysis = 50529;

// The program's one long operation while the run goes on, so that the user can stop it; ended
// however the run ends.
class RunOperation {
public:
    RunOperation() : feedback(GetFeedBackManager()) {
        // Without a feedback manager this counts as begun, and the run goes on with no operation
        // shown; otherwise the manager's answer decides.
        began = feedback == nullptr ||
                feedback->BeginOperation(GetPlainMessageText(kMsgCheatingAnalysis));
    }
    ~RunOperation() {
        // After a refused BeginOperation the running operation belongs to someone else, so it must
        // not be ended here.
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
    // The run walks this fixed list and not the caller's iterator, which is rewound first and left
    // at its end.
    std::vector<int> numbers;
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

DatabaseCheatingAnalysis::DatabaseCheatingAnalysis() = default;

// Defaulted here because the header only declares CheatingAnalysisSettings, and the unique_ptr
// needs the full type to delete it.
DatabaseCheatingAnalysis::~DatabaseCheatingAnalysis() = default;

bool DatabaseCheatingAnalysis::AskSettings() {
    settings = std::make_unique<CheatingAnalysisSettings>();
    if (!settings->Edit())
        return false;
    // An engine the settings already hold is enough. LoadEngine is tried only when there is none,
    // and the message appears only when that fails too.
    if (settings->GetEngine().GetEngine() != nullptr || settings->LoadEngine())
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
    // A target that is not a file database cannot take the graded games. It is closed here,
    // because the caller gets null and has nothing left to close.
    if (target != nullptr && target->AsFileDatabase() == nullptr) {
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
    RunOperation operation;
    if (!operation.Began())
        return false;
    GameNumberListIterator selection(NumbersOf(games));
    // The games are graded on a kernel of their own: the game the play window shows stays.
    GameKernelWinLink link;
    // The link is declared before the kernel that points to it, so the kernel is destroyed first.
    GameDocument::MiniGameKernel kernel(new RZGame, true, &link);
    CheatingPlayerSummary report;
    const int before = target.GetGameCount();
    const bool completed = RunCheatingAnalysis(source, files, selection, &kernel, *settings, report,
                                               [&log](const SString& line) { log.Add(line); });
    report.WriteSorted(summary);
    // This also happens after a stopped run, since games may have been added by then. With 120
    // games before and 125 after, 5 are announced; with no gain, no event goes out.
    AnnounceAddedGames(target, target.GetGameCount() - before);
    return completed;
}

void DatabaseCheatingAnalysis::PlayWindowMode(bool entering) {
    CGameFrameWnd* frame = nullptr;
    if (entering) {
        frame = QuarnDBListFuncs::FindOrCreatePlayFrame();
    } else if (auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr())) {
        // Leaving only looks for an existing play frame. If there is none, no new one is made and
        // just the settings are released.
        frame = frames->FindLastPlayFrame();
        if (frame != nullptr)
            frames->ActivateFrame(frame);
    }
    if (GameWin* window = frame != nullptr ? frame->GetGameWin() : nullptr)
        window->SetDisplayFlags(entering ? kNoCommands : kAllCommands);
    if (!entering)
        settings.reset();
}

int AppendChosenDatabase(Database& database) {
    DBManager* manager = GetDBManager();
    FeedBackManager* feedback = GetFeedBackManager();
    if (manager == nullptr)
        return 1;
    return manager->ImportFromChosenDatabase(
        feedback != nullptr ? feedback->GetQuestionOwner() : nullptr, &database);
}

void InstallDatabaseCheatingAnalysis() {
    // Static, so the object outlives this call and the lambdas can use it without a capture; the
    // settings asked through one hook are the ones the run hook finds.
    static DatabaseCheatingAnalysis analysis;
    ProductAnalysisHooks& hooks = GetProductAnalysisHooks();
    hooks.cheatingSettings = [] { return analysis.AskSettings(); };
    hooks.chooseTargetDatabase = &DatabaseCheatingAnalysis::ChooseTarget;
    hooks.cheatingRun = [](Database& source, GameIterator& games, Database& target,
                           std::vector<SString>& summary, MessageList& log) {
        return analysis.Run(source, games, target, summary, log);
    };
    hooks.playWindowMode = [](bool entering) { analysis.PlayWindowMode(entering); };
    hooks.appendGames = &AppendChosenDatabase;
}
