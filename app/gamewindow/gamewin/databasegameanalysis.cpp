#include "app/gamewindow/gamewin/databasegameanalysis.h"

#include "app/analysis/blunderchecker.h"
#include "app/analysis/gameannotator.h"
#include "app/analysis/keyedreferencedatabase.h"
#include "app/analysis/wrapperanalysisengine.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/database.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/analysisdialogs/analysisdia.h"
#include "app/gamewindow/analysisdialogs/blunderdia.h"
#include "app/gamewindow/analysisdialogs/compareanaldialog.h"
#include "app/gamewindow/gamewin/databasecheatinganalysis.h"
#include "app/settings/analysisparams.h"
#include "app/settings/blundercheckparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/frames/laterframes.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Kind = ProductAnalysisHooks::PlayAnalysis;

// "No engine is loaded."
constexpr std::int32_t kMsgNoEngine = 50111;

// The settings of the run, asked once; the stored settings are used when the program holds
// none (then nothing is remembered).
struct RunSettings {
    AnalysisParams analysisUnbound;
    BlunderCheckParams blunderUnbound;
    AnalysisParams& analysis = GetAnalysisSettings() ? *GetAnalysisSettings() : analysisUnbound;
    BlunderCheckParams& blunder =
        GetBlunderCheckSettings() ? *GetBlunderCheckSettings() : blunderUnbound;

    // The dialog of the kind in its form for several games; false on Cancel.
    bool Ask(Kind kind) {
        switch (kind) {
        case Kind::kFullAnalysis:
            analysis.LastMove = AnalysisRunSettings().LastMove;
            return RunAnalysisDialog(analysis, true);
        case Kind::kBlunderCheck:
            return RunBlunderDialog(blunder, true);
        case Kind::kCompareAnalysis:
            return RunCompareAnalDialog(blunder, true);
        }
        return false;
    }
    // The analysed game replaces the original (else it is appended).
    bool Replaces(Kind kind) const {
        return kind == Kind::kFullAnalysis ? analysis.Replace : blunder.Replace;
    }
};

// Each engine of the comparison list goes into the handle in turn; one that does not load is
// skipped.
std::vector<ComparedEngine> ComparedEngines(BlunderCheckParams& settings,
                                            ChessEngine64::EngineWrapper& handle) {
    std::vector<ComparedEngine> engines;
    const int count = std::clamp<int>(settings.NEngines, 0, BlunderCheckParams::kMaxEngines);
    for (int i = 0; i < count; ++i) {
        ChessEngine64::EngineSpec& spec = settings.Engines[static_cast<std::size_t>(i)];
        const std::int32_t colour = spec.Color[0] | (spec.Color[1] << 8) | (spec.Color[2] << 16);
        engines.push_back(
            {spec.Name, colour, [&spec, &handle]() -> std::unique_ptr<AnalysisEngine> {
                 if (!spec.LoadEngine(handle) || !handle.GetEngine())
                     return nullptr;
                 return std::make_unique<WrapperAnalysisEngine>(handle);
             }});
    }
    return engines;
}

// The full analysis with the reference games of the settings' database while it runs; true
// unless cancelled.
bool Annotate(ChessEngine64::EngineWrapper& handle, GameCursor& cursor,
              const AnalysisParams& settings) {
    DBManager* databases = GetDBManager();
    Database* referenceBase = settings.Reference && databases && settings.ReferencePath.Len() > 0
                                  ? databases->OpenDatabase(settings.ReferencePath)
                                  : nullptr;
    bool done = false;
    {
        std::unique_ptr<KeyedReferenceDatabase> reference;
        if (referenceBase)
            reference = std::make_unique<KeyedReferenceDatabase>(*referenceBase);
        WrapperAnalysisEngine engine(handle);
        done = RunFullAnalysis(engine, cursor, RunSettingsOf(settings), SString(), nullptr,
                               reference.get());
    }
    if (referenceBase)
        databases->CloseDatabase(referenceBase);
    return done;
}

// The analysis of the kind on the kernel's game; true unless cancelled.
bool AnalyseGame(Kind kind, GameDocument::MiniGameKernel& kernel,
                 ChessEngine64::EngineWrapper& handle, RunSettings& settings) {
    bool done = false;
    switch (kind) {
    case Kind::kFullAnalysis:
        done = Annotate(handle, kernel.GetCursor(), settings.analysis);
        break;
    case Kind::kBlunderCheck: {
        WrapperAnalysisEngine engine(handle);
        BlunderChecker check(kernel.GetCursor(), BlunderSettingsOf(settings.blunder));
        done = !check.CheckWithCurrentEngine(engine, 0);
        break;
    }
    case Kind::kCompareAnalysis: {
        BlunderChecker compare(kernel.GetCursor(), BlunderSettingsOf(settings.blunder));
        done = !compare.CompareEngines(ComparedEngines(settings.blunder, handle));
        break;
    }
    }
    kernel.SetModified(true);
    kernel.RefreshAll(true, true);
    return done;
}

// Writes the frame's game over game `number`, or after the last game, and tells the windows;
// the frame then shows the stored game, unchanged.
bool StoreGame(Database& database, int number, bool replace, CGameFrameWnd& frame) {
    GameDocument::MiniGameKernel* kernel = frame.GetKernel();
    if (!kernel || !database.IsWritable())
        return false;
    RZGame copy(kernel->GetGame());
    const int at = replace ? number : database.GetGameCount() + 1;
    if (database.ReplaceGame(at, &copy) != 0)
        return false;
    frame.SetSource(database.path, at);
    kernel->SetModified(false);
    DBChangeEvent event = replace ? DBChangeEvent(DBChangeEvent::kItemChanged, &database, number)
                                  : DBChangeEvent(DBChangeEvent::kGamesAdded, &database, 1);
    BroadcastAppEvent(event);
    return true;
}

// Gives the play window its commands back however the run ends.
class CommandsOff {
public:
    explicit CommandsOff(GameWin& window) : window_(window) {
        window_.SetDisplayFlags(kDatabaseAnalysisNoCommands);
    }
    ~CommandsOff() { window_.SetDisplayFlags(kDatabaseAnalysisAllCommands); }
    CommandsOff(const CommandsOff&) = delete;
    CommandsOff& operator=(const CommandsOff&) = delete;

private:
    GameWin& window_;
};

// The window's main engine: its engine panes', else the main wrapper its kernel plays with;
// null without either.
ChessEngine64::EngineWrapper* MainEngineOf(GameWin& window) {
    LocalEngineManager* engines = window.GetEngineManager();
    if (engines == nullptr)
        return nullptr;
    if (ChessEngine64::EngineWrapper* main = engines->GetMainEngine())
        return main;
    return engines->GetMainWrapper();
}

} // namespace

bool AnalyseDatabaseGames(Kind kind, CGameFrameWnd& playFrame, Database& database,
                          const SortedLONGArr& games) {
    GameWin* window = playFrame.GetGameWin();
    ChessEngine64::EngineWrapper* handle = window ? MainEngineOf(*window) : nullptr;
    GeneralFunctions* functions = GetGeneralFunctions();
    if (!window || !functions)
        return false;
    // The comparison loads its own engines into the handle; the other two analyse with the
    // engine it holds.
    if (!handle || (kind != Kind::kCompareAnalysis && !handle->GetEngine())) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(kMsgNoEngine);
        return false;
    }
    RunSettings settings;
    if (!settings.Ask(kind))
        return false;
    // A comparison without engines would store the games unchanged.
    if (kind == Kind::kCompareAnalysis && settings.blunder.NEngines <= 0)
        return false;
    const bool replace = settings.Replaces(kind);
    CommandsOff commandsOff(*window);
    for (int i = 0; i < games.GetCount(); ++i) {
        const int number = *games.At(i);
        if (functions->OpenGameInWindow(number, &database, &playFrame, GeneralFunctions::kPlyNone,
                                        false) != &playFrame)
            return false;
        GameDocument::MiniGameKernel* kernel = playFrame.GetKernel();
        if (!kernel || !AnalyseGame(kind, *kernel, *handle, settings) ||
            !StoreGame(database, number, replace, playFrame))
            return false;
    }
    return true;
}

void InstallDatabaseGameAnalyses() {
    GetProductAnalysisHooks().playAnalysis = &AnalyseDatabaseGames;
    InstallDatabaseCheatingAnalysis();
}
