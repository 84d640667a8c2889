/*
 * Plays games of one engine against itself on a worker thread and posts the finished ones as
 * notices for the run. Start routes the engine's messages and launches Main, which draws a game
 * number from the shared counter and has PlayGame continue the next start game, asking NextMove
 * for one move at a time. The end of a search arrives through SearchFinished, either from the
 * worker's own inbox or from another thread that then calls WakeIfFinished. The stop flag is
 * tested at all these levels.
 */
#include "app/autoplay/montecarloworker.h"

#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginemessagefilter.h"
#include "app/engines/enginewrapper.h"
#include "app/matches/enginegamerunner.h"

#include <chrono>
#include <utility>

namespace {

// The longest wait for one engine move before the game is given up.
constexpr auto kMoveTimeout = std::chrono::seconds(120);
// How often a waiting worker looks at its stop flag.
constexpr auto kStopPoll = std::chrono::milliseconds(20);

} // namespace

MonteCarloWorker::MonteCarloWorker(MonteCarloShared& shared, ChessEngine64::EngineWrapper& engine,
                                   EngineUse use, std::vector<RZGame> startGames,
                                   const MonteCarloSettings& settings)
    : shared(shared), engine(engine), use(use), engineLock(&shared.lock),
      startGames(std::move(startGames)), settings(settings) {}

MonteCarloWorker::~MonteCarloWorker() {
    // The stop request comes first, or Join would wait for as many games as the run still allows.
    // Destroying a std::thread that is still joinable would end the program.
    RequestStop();
    Join();
}

void MonteCarloWorker::Start() {
    {
        std::lock_guard<std::mutex> guard(shared.lock);
        // Saved before it is replaced, since Main restores it at its end. The route is settled
        // here too, so that engineLock and routedIndex are fixed before the thread reads them.
        engine.SaveGameContext();
        engine.SetGameContext(this);
        RouteToInbox();
    }
    // Set before the thread exists: a Main that ended at once would otherwise have its false
    // overwritten.
    running = true;
    thread = std::thread([this] { Main(); });
}

void MonteCarloWorker::RequestStop() {
    stop = true;
    inbox.Wake();
}

void MonteCarloWorker::WakeIfFinished() {
    if (wakePending.exchange(false))
        inbox.Wake();
}

void MonteCarloWorker::RouteToInbox() {
    Engine* loaded = engine.GetEngine();
    ChessEngine64::Engine64* routed = loaded != nullptr ? loaded->AsEngine64() : nullptr;
    if (routed == nullptr || routed->Reader().CallbackIndex() < 0)
        return;
    routedIndex = routed->Reader().CallbackIndex();
    ChessEngine64::EngineMessageFilter::Get().Route(routedIndex, &inbox);
    if (use == EngineUse::kOwn)
        engineLock = &ownLock;
}

void MonteCarloWorker::RouteBack() {
    if (routedIndex < 0)
        return;
    ChessEngine64::EngineMessageFilter::Get().Route(routedIndex, nullptr);
    routedIndex = -1;
    inbox.Deliver();
}

void MonteCarloWorker::Join() {
    if (thread.joinable())
        thread.join();
}

void MonteCarloWorker::SearchFinished(ChessEngine64::EngineWrapper&) {
    searchFinished = true;
    // Delivered by the worker itself, it needs no wake-up.
    if (routedIndex < 0)
        wakePending = true;
}

bool MonteCarloWorker::NextMove(Move& move, int& evaluation) {
    std::unique_lock<std::mutex> guard(*engineLock);
    // Cleared under the lock before the search starts, so that the end of an earlier search is not
    // taken for the end of this one.
    searchFinished = false;
    engine.PrepareGameSearch(*cursor);
    if (!engine.PlayBookOrSearch())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + kMoveTimeout;
    while (!searchFinished && !stop) {
        // The lock is let go while waiting, as a thread that delivers the messages needs it to
        // report the end of the search.
        guard.unlock();
        const bool woken = inbox.Wait(kStopPoll);
        guard.lock();
        inbox.Deliver();
        // The deadline counts when a wait ran out without a wake-up; what the inbox held has been
        // delivered by then.
        if (!woken && std::chrono::steady_clock::now() > deadline)
            break;
    }
    if (stop || !searchFinished) {
        engine.Stop();
        return false;
    }
    EvalScore score;
    // A missing score, or one of kind 3, enters the adjudication as 0; the move itself is still
    // played.
    evaluation = engine.GetScore(score) && score.kind != 3 ? score.ToScore() : 0;
    return engine.ChooseMove(move) && !move.IsNull() && cursor->position->IsLegal(move);
}

int MonteCarloWorker::PlayGame(const RZGame& start, int& movesMade) {
    {
        // Each game begins with the engine's tables cleared: it depends on its start line
        // alone, not on the games before it.
        std::lock_guard<std::mutex> guard(*engineLock);
        engine.NewGame();
    }
    game = start;
    cursor = std::make_unique<GameCursor>(&game);
    cursor->GotoEnd();
    game.header.SetResult(EngineGameRunner::kNoResult);
    movesMade = 0;
    // The move limit counts moves: a ply of each side.
    const int pliesAllowed = 2 * settings.moves;
    while (!stop) {
        Move move;
        int evaluation = 0;
        if (!NextMove(move, evaluation))
            return stop || movesMade == 0 ? -1 : EngineGameRunner::kNoResult;
        if (cursor->AddMove(move, GameCursor::kModeOverwrite) != 0)
            return EngineGameRunner::kNoResult;
        // Counts from the end of the start game: with settings.moves at 60 the limit is reached at
        // 120 plies, however long the start line was.
        ++movesMade;
        // The engine's scores are from White's view, as the margins are, whoever moved.
        const int white = evaluation;
        // The rules of chess come before the margins and the move limit. Mate with Black to move
        // is White's win, 2; the draws give 1.
        switch (end.Check(*cursor, false)) {
        case GameEndDetector::kMate:
            return cursor->position->IsBlackToMove() ? 2 : 0;
        case GameEndDetector::kStalemate:
        case GameEndDetector::kInsufficientMaterial:
        case GameEndDetector::kRepetition:
        case GameEndDetector::kFiftyMoves:
        case GameEndDetector::kPlyLimit:
            return 1;
        default:
            break;
        }
        const int won = MonteCarlo::AdjudicateWin(settings, white);
        if (won != EngineGameRunner::kNoResult)
            return won;
        if ((settings.flags & MonteCarlo::kFlagMoveLimit) != 0 && movesMade >= pliesAllowed)
            return MonteCarlo::AdjudicateMoveLimit(settings, white);
    }
    return -1;
}

void MonteCarloWorker::Main() {
    while (!stop && !startGames.empty()) {
        // The atomic increment gives each game a number of its own. With a limit of 10, a worker
        // that draws 11 leaves without playing, so the counter can end above the limit.
        const int begun = ++shared.gamesBegun;
        if (shared.gameLimit > 0 && begun > shared.gameLimit)
            break;
        const RZGame& start = startGames[nextStart];
        nextStart = (nextStart + 1) % startGames.size();
        int plies = 0;
        const int result = PlayGame(start, plies);
        if (result < 0)
            break;
        game.header.SetResult(result);
        MonteCarloNotice notice;
        notice.game = std::make_unique<RZGame>(game);
        notice.result = result;
        notice.plies = plies;
        notice.text = game.body.ToNotationText(start.body.mainLine.GetCount(),
                                               start.body.mainLine.GetCount() + 10, false);
        MonteCarlo::PostNotice(shared, std::move(notice));
    }
    {
        // Under the run's lock: once routed back, the engine's late messages (the end of the
        // stopped search) reach the handle on the user-interface thread.
        std::lock_guard<std::mutex> guard(shared.lock);
        engine.Stop();
        RouteBack();
        engine.RestoreGameContext();
    }
    running = false;
}
