#include "app/autoplay/montecarlo.h"

#include "app/autoplay/enginepool.h"
#include "app/autoplay/montecarlobook.h"
#include "app/autoplay/montecarlostartlines.h"
#include "app/autoplay/montecarloworker.h"
#include "app/autoplay/physicalprocessors.h"
#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/matches/enginegamerunner.h"
#include "app/play/playgamekernel.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "platform/system/messagequeue.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace {

MonteCarlo::SettingsDialog& InstalledMonteCarloDialog() {
    static MonteCarlo::SettingsDialog dialog;
    return dialog;
}

MonteCarlo::BookKeeper& InstalledBookKeeper() {
    static MonteCarlo::BookKeeper keeper;
    return keeper;
}

constexpr const char* kRunCaption = "Monte Carlo";
// The longest wait of the user-interface thread for a message while workers play; it looks at
// the workers and the user's abort at least this often.
constexpr plat::DWORD kMessageWaitMs = 5;

// The longest wait for the window's engine to end the search it was stopped in, before the
// run's own handle takes the engine over.
constexpr auto kStoppedSearchEndWait = std::chrono::seconds(5);

// Stops the handle's search and lets its end come back from the engine, messages flowing. A
// handle that takes over a shared engine gets its notices from then on: the end of a search
// it never asked for would end its own first search, whose move would then never come.
void SettleStoppedSearch(ChessEngine64::EngineWrapper& handle) {
    handle.Stop();
    const Engine* loaded = handle.GetEngine();
    const auto end = std::chrono::steady_clock::now() + kStoppedSearchEndWait;
    // An engine that is gone answers nothing more.
    while (loaded != nullptr && loaded->IsLoaded() && handle.AwaitsEngineAnswer() &&
           std::chrono::steady_clock::now() < end)
        WaitPumpingMessages(kMessageWaitMs, false);
}

// The messages waiting now reach their handles one at a time under the lock the workers take
// (the engines' messages change the handles' state): a worker whose engine moved starts its
// next search between two messages, and it is woken once the lock is free. Then the
// application's idle handlers, also under the lock, as the program's pump runs them.
void DispatchMessages(MonteCarloShared& shared,
                      const std::vector<std::unique_ptr<MonteCarloWorker>>& workers) {
    for (bool dispatched = true; dispatched;) {
        {
            std::lock_guard<std::mutex> guard(shared.lock);
            dispatched = PumpThreadMessage();
            if (!dispatched)
                if (HdlChain* idle = GetApplicationIdleHandlers())
                    idle->Call(nullptr);
        }
        for (const auto& worker : workers)
            worker->WakeIfFinished();
    }
}
// The engine's randomizer on with the settings (null: off); an engine without one plays its
// games alike.
void SwitchRandomizer(ChessEngine64::EngineWrapper& wrapper, const MonteCarloSettings* settings) {
    Engine* loaded = wrapper.GetEngine();
    ChessEngine64::Engine64* randomized = loaded != nullptr ? loaded->AsEngine64() : nullptr;
    if (randomized == nullptr)
        return;
    if (settings != nullptr)
        randomized->SetRandomizer(*settings);
    else
        randomized->ClearRandomizer();
}
// The name the run's book files start with: the Monte Carlo database's.
constexpr const char* kMonteCarloBookName = "MonteCarlo";
// The catalog's "depth".
constexpr std::int32_t kMsgDepth = 89;

} // namespace

MonteCarloSettings MonteCarlo::DefaultSettings() {
    MonteCarloSettings defaults;
    defaults.flags = 15;
    defaults.threshold = 8;
    defaults.depth = 5;
    defaults.moves = 100;
    defaults.adjustValue = 150;
    defaults.winValue = 450;
    defaults.randomPlies = 2;
    defaults.randomDepth = 7;
    defaults.randomValue = 10;
    defaults.randomMoves = 8;
    defaults.parallel =
        static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    defaults.treeSize = 0;
    return defaults;
}

void MonteCarlo::ApplyTreeSize(MonteCarloSettings& settings, int choice) {
    settings.flags |= kFlagMoveLimit | kFlagWinAdjudication | kFlagChanged;
    if (settings.parallel >= 2)
        settings.flags |= kFlagStartLines;
    else
        settings.flags &= ~kFlagStartLines;
    settings.treeSize = choice;
    settings.threshold = 8;
    settings.moves = 80;
    settings.adjustValue = 150;
    settings.winValue = 450;
    settings.randomDepth = settings.depth + 5;
    settings.randomPlies = 2;
    switch (choice) {
    case 1:
        settings.randomValue = 10;
        settings.randomMoves = 8;
        break;
    case 2:
        settings.randomValue = 12;
        settings.randomMoves = 12;
        break;
    default:
        settings.randomValue = 8;
        settings.randomMoves = 6;
        break;
    }
}

int MonteCarlo::AdjudicateWin(const MonteCarloSettings& settings, int evaluation) {
    if ((settings.flags & kFlagWinAdjudication) == 0)
        return EngineGameRunner::kNoResult;
    if (evaluation > settings.winValue)
        return 2;
    if (evaluation < -settings.winValue)
        return 0;
    return EngineGameRunner::kNoResult;
}

int MonteCarlo::AdjudicateMoveLimit(const MonteCarloSettings& settings, int evaluation) {
    if (evaluation > settings.adjustValue)
        return 2;
    if (evaluation < -settings.adjustValue)
        return 0;
    return 1;
}

std::vector<int> MonteCarlo::ShareStartGames(int startGames, int workers) {
    std::vector<int> shares;
    while (workers > 0 && startGames > 0) {
        const int share = std::max(1, startGames / workers);
        shares.push_back(share);
        startGames = std::max(0, startGames - share);
        --workers;
    }
    return shares;
}

void MonteCarlo::SetSettingsDialog(SettingsDialog dialog) {
    InstalledMonteCarloDialog() = std::move(dialog);
}

void MonteCarlo::SetBookKeeper(BookKeeper keeper) {
    InstalledBookKeeper() = std::move(keeper);
}

MonteCarlo::BookKeeper MonteCarlo::GetBookKeeper() {
    return InstalledBookKeeper();
}

void MonteCarlo::AddToBook(RZGame& game) {
    if (book != nullptr)
        book->AddGame(game);
}

MonteCarlo::MonteCarlo(GameDocument::PlayGameKernel& kernel)
    : Autoplay(kernel), settings(DefaultSettings()) {
    LoadSettings();
}

MonteCarlo::MonteCarlo(GameDocument::PlayGameKernel& kernel, ChessEngine64::EngineWrapper* engine)
    : Autoplay(kernel, engine), settings(DefaultSettings()) {
    LoadSettings();
}

SString MonteCarlo::GetSettingsPath() const {
    const ChessParams* chess = GetChessSettings();
    if (chess == nullptr)
        return SString();
    // The Monte Carlo database's name for the variant, with the settings' extension.
    static const char* const kSuffixes[] = {"", "-Giveaway", "-960", "-Ouk", "-Twin"};
    const int variant = GetVariant();
    const char* suffix = variant > 0 && variant < 5 ? kSuffixes[variant] : "";
    const std::filesystem::path file =
        std::filesystem::path(chess->GetGameRoot().GetFull().GetStr()) / CompBase /
        (std::string(kMonteCarloBookName) + suffix + ".rzmatch");
    return SString(file.c_str());
}

SString MonteCarlo::SettingsGroup() const {
    const Engine* loaded = engine != nullptr ? engine->GetEngine() : nullptr;
    const SString name = loaded != nullptr ? loaded->GetShortName() : SString();
    return name.Len() > 0 ? name : SString(kRunCaption);
}

bool MonteCarlo::LoadSettings() {
    const SString path = GetSettingsPath();
    if (path.Len() == 0 || !DirEntry(path).Exists())
        return false;
    RZConfig config{DirEntry(path)};
    if (!config.OpenGroup(SettingsGroup()))
        return false;
    std::int32_t* words[11] = {&settings.flags,       &settings.threshold,   &settings.depth,
                               &settings.moves,       &settings.adjustValue, &settings.winValue,
                               &settings.randomPlies, &settings.randomDepth, &settings.randomValue,
                               &settings.randomMoves, &settings.parallel};
    for (int i = 0; i < 11; ++i) {
        std::uint32_t value = 0;
        if (config.ReadULong(SString(kSettingsKeys[i]), value))
            *words[i] = static_cast<std::int32_t>(value);
    }
    settings.depth = std::clamp(settings.depth, 1, kMaxDepth);
    settings.parallel = std::clamp<std::int32_t>(
        settings.parallel, 1,
        static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency())));
    return true;
}

bool MonteCarlo::SaveSettings() const {
    const SString path = GetSettingsPath();
    if (path.Len() == 0)
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path.GetStr()).parent_path(), error);
    RZConfig config{DirEntry(path)};
    config.ResetGroup(SettingsGroup());
    const std::int32_t words[11] = {
        settings.flags,       settings.threshold,   settings.depth,       settings.moves,
        settings.adjustValue, settings.winValue,    settings.randomPlies, settings.randomDepth,
        settings.randomValue, settings.randomMoves, settings.parallel};
    for (int i = 0; i < 11; ++i)
        config.WriteULong(SString(kSettingsKeys[i]), static_cast<std::uint32_t>(words[i]));
    return config.Save();
}

MonteCarlo::~MonteCarlo() = default;

int MonteCarlo::GetResultDatabaseKind(int /*variant*/) const {
    return kMonteCarloDatabase;
}

bool MonteCarlo::EditSettings() {
    const SettingsDialog& dialog = InstalledMonteCarloDialog();
    if (!dialog)
        return false;
    MonteCarloSettings edited = settings;
    bool confirmed = false;
    try {
        confirmed = dialog(edited);
    } catch (...) {
        confirmed = false;
    }
    if (confirmed) {
        settings = edited;
        SaveSettings();
    }
    return confirmed;
}

void MonteCarlo::Abort() {
    stopped = true;
}

MonteCarloTexts::MonteCarloTexts(const SString& name, int depth)
    : depthText(GetPlainMessageText(kMsgDepth) + "=" + SString(depth)),
      titleLine(name + ", " + depthText), caption(SString(kRunCaption) + " (" + depthText + ") "),
      engineName(name) {}

void MonteCarloStatistics::Add(int result, int plies) {
    if (result < 0 || result > 2)
        return;
    ++score[result];
    pliesPlayed += plies;
}

SString MonteCarloStatistics::GetText() const {
    return SString("+") + SString(score[2]) + " =" + SString(score[1]) + " -" + SString(score[0]);
}

MonteCarloGameStore::MonteCarloGameStore(RZFileDatabase* database) : database(database) {}

bool MonteCarloGameStore::Store(RZGame& game) {
    return database == nullptr || database->AppendGame(&game) == 0;
}

void MonteCarlo::CountGame(int result, int plies) {
    statistics.Add(result, plies);
    AddLine(statistics.GetText());
}

void MonteCarlo::PostNotice(MonteCarloShared& shared, MonteCarloNotice notice) {
    {
        std::lock_guard<std::mutex> guard(shared.noticeLock);
        shared.notices.push_back(std::move(notice));
    }
    // The user-interface thread stops waiting and handles it.
    WakeWaitingLoop();
}

void MonteCarlo::HandleNotice(MonteCarloNotice& notice, MonteCarloGameStore& store) {
    if (notice.kind != MonteCarloNotice::kGameFinished || !notice.game)
        return;
    store.Store(*notice.game);
    AddToBook(*notice.game);
    CountGame(notice.result, notice.plies);
}

int MonteCarlo::CountWorkers() const {
    Engine* loaded = engine->GetEngine();
    if (settings.parallel <= 1 || loaded == nullptr || !loaded->IsUci() ||
        GetLoadedEngineManager() == nullptr)
        return 1;
    // Two hardware threads of one core play hardly faster than one: physical cores count.
    // A system that reports no cores gets one worker on the window's engine.
    return std::max(1, std::min<int>(settings.parallel, PhysicalProcessors::GetCount()));
}

void MonteCarlo::HandleNotices(MonteCarloShared& shared, MonteCarloGameStore& store) {
    std::vector<MonteCarloNotice> notices;
    {
        std::lock_guard<std::mutex> guard(shared.noticeLock);
        notices.swap(shared.notices);
    }
    for (MonteCarloNotice& notice : notices)
        HandleNotice(notice, store);
}

bool MonteCarlo::AnalyseStartLine(GameCursor& cursor, int lines, int depth,
                                  ChessEngine64::EvaluatedVariationVector& found) {
    FeedBackManager* feedback = GetFeedBackManager();
    found.Tidy();
    if (stopped || cursor.position == nullptr ||
        !engine->AnalysePosition(*cursor.position, lines, depth))
        return false;
    while (engine->IsSearching()) {
        if (!stopped && feedback != nullptr && feedback->IsAbortRequested())
            Abort();
        if (stopped) {
            engine->Stop();
            return false;
        }
        WaitPumpingMessages(kMessageWaitMs, false);
    }
    engine->GetLines(found);
    RemoveEmptyLines(found);
    // The engine's scores are from White's view; the tree compares them for the side to move.
    if (cursor.position->IsBlackToMove())
        for (EvaluatedVariation& line : found.lines)
            line.score.Negate(true);
    return true;
}

std::vector<RZGame> MonteCarlo::MakeStartGames(const RZGame& start, int workerCount) {
    if ((settings.flags & kFlagStartLines) == 0)
        return {start};
    // The tree's analysis starts from cleared engine tables: what the engine searched before
    // the run (the window's analysis, say) would shape the lines, and the tree would change
    // with how far that search came.
    engine->NewGame();
    MonteCarloStartLines tree(settings, [this](GameCursor& cursor, int lines, int depth,
                                               ChessEngine64::EvaluatedVariationVector& found) {
        return AnalyseStartLine(cursor, lines, depth, found);
    });
    std::vector<RZGame> games = tree.Build(start, workerCount);
    engine->Stop();
    engine->NewGame();
    return games;
}

void MonteCarlo::RunWorkers(int workerCount, RZFileDatabase* database) {
    RZGame start(kernel.GetGame());
    {
        GameCursor cut(&start);
        cut.GotoPly(kernel.GetCurrentPly());
        cut.DeleteRemainingMoves();
    }
    // Every game of the run names it as its tournament.
    start.header.tournament.SetTitle(SString(kRunCaption));
    std::vector<RZGame> startGames = MakeStartGames(start, workerCount);
    if (stopped || startGames.empty())
        return;
    // A worker with no start game of its own would only repeat another's.
    workerCount = std::min<int>(workerCount, static_cast<int>(startGames.size()));
    // One worker plays on the window's engine through a handle of the run's own, which has no
    // book and shows nothing in a window (the worker's thread must not); more each on an
    // engine process of the pool.
    EnginePool pool;
    ChessEngine64::SearchSettings level;
    level.SetPlies(settings.depth);
    ChessEngine64::EngineWrapper own;
    std::vector<ChessEngine64::EngineWrapper*> engines;
    if (workerCount == 1) {
        SettleStoppedSearch(*engine);
        own.SetEngine(engine->GetEngine());
        own.SetSearchSettings(&level);
        engines.push_back(&own);
    } else {
        ChessEngine64::EngineSpec engineSpec(engine);
        pool.CreateEngines(engineSpec, workerCount, *GetLoadedEngineManager());
        pool.ApplySearchSettings(level);
        // The last pool engines first.
        for (std::size_t i = pool.Size(); i > 0; --i)
            engines.push_back(pool.At(i - 1).GetWrapper());
    }
    MonteCarloShared shared;
    shared.gameLimit = gameLimit;
    MonteCarloGameStore store(database);
    std::vector<std::unique_ptr<MonteCarloWorker>> workers;
    // Each worker plays its share of the start games in turn.
    const std::vector<int> shares =
        ShareStartGames(static_cast<int>(startGames.size()), static_cast<int>(engines.size()));
    std::size_t next = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        SwitchRandomizer(*engines[i], &settings);
        std::vector<RZGame> starts(startGames.begin() + static_cast<std::ptrdiff_t>(next),
                                   startGames.begin() +
                                       static_cast<std::ptrdiff_t>(next + shares[i]));
        next += static_cast<std::size_t>(shares[i]);
        // The window's engine may be reached from the user-interface thread; a pool engine
        // only from its worker.
        const auto use = workerCount == 1 ? MonteCarloWorker::EngineUse::kShared
                                          : MonteCarloWorker::EngineUse::kOwn;
        workers.push_back(std::make_unique<MonteCarloWorker>(shared, *engines[i], use,
                                                             std::move(starts), settings));
        workers.back()->Start();
    }
    FeedBackManager* feedback = GetFeedBackManager();
    auto anyRunning = [&workers] {
        for (const auto& worker : workers)
            if (worker->IsRunning())
                return true;
        return false;
    };
    // The wait for the engines' messages is outside the lock: a worker whose engine moved
    // takes the lock at once to start the next search instead of waiting out the
    // user-interface thread's wait.
    while (anyRunning()) {
        plat::MsgWaitForMultipleObjects(0, nullptr, 0, kMessageWaitMs, plat::QS_ALLINPUT);
        if (feedback == nullptr || feedback->IsPumpingEnabled())
            DispatchMessages(shared, workers);
        HandleNotices(shared, store);
        if (!stopped && feedback != nullptr && feedback->IsAbortRequested())
            Abort();
        if (stopped)
            for (auto& worker : workers)
                worker->RequestStop();
    }
    for (auto& worker : workers)
        worker->Join();
    HandleNotices(shared, store);
    workers.clear();
    for (ChessEngine64::EngineWrapper* played : engines)
        SwitchRandomizer(*played, nullptr);
    pool.Clear();
    if (own.GetEngine() != nullptr) {
        // The window's handle takes its engine's messages again.
        own.SetEngine(nullptr);
        engine->SetEngine(engine->GetEngine());
    }
}

void MonteCarlo::Run(RZFileDatabase* database) {
    if (engine == nullptr)
        return;
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback != nullptr && !feedback->BeginOperation(SString(kRunCaption)))
        return;
    const int startPly = kernel.GetCurrentPly();
    stopped = false;
    ChessEngine64::SearchSettings level;
    level.SetPlies(settings.depth);
    engine->SetSearchSettings(&level);
    const Engine* loaded = engine->GetEngine();
    const MonteCarloTexts texts(loaded != nullptr ? loaded->GetShortName() : SString(),
                                settings.depth);
    AddLine(texts.caption);
    MonteCarloBook runBook(kMonteCarloBookName, kernel.GetVariant());
    book = runBook.IsOpen() ? &runBook : nullptr;
    if (book != nullptr && kernel.GetWinLink() != nullptr)
        runBook.onChanged = [this] { kernel.GetWinLink()->UpdateBookPane(nullptr); };
    // A start position where the game is already over plays nothing.
    GameEndDetector end;
    if (end.Check(kernel.GetCursor(), false) != GameEndDetector::kGoesOn)
        stopped = true;
    if (!stopped)
        RunWorkers(CountWorkers(), database);
    FinishLog();
    engine->SetSearchSettings(&kernel.GetLevel());
    kernel.GotoMove(startPly);
    // Also a stopped run asks what becomes of its book.
    book = nullptr;
    runBook.onChanged = nullptr;
    if (runBook.IsOpen() && InstalledBookKeeper())
        InstalledBookKeeper()(runBook);
    if (feedback != nullptr)
        feedback->EndOperation();
}
