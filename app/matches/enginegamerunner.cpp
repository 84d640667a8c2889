/*
 * Plays engine games on the kernel's board and turns whatever ends a game into a result code.
 * PlayEngineGame links the runner to the handles and the clock, then repeats WaitForMove,
 * PlayMove, AfterMove and CommentExpectedReply until a result, a forfeit, the move limit or an
 * abort ends the loop, and finally stops the engines and restores the links. Waiting pumps
 * messages, so resignations, draw offers, timeouts and aborts arrive as callbacks in mid-loop and
 * reach it through running, result and searchFinished. DecideResult lets the first decision of a
 * game stand. Match and tournament objects are built on the same kernel and the same two engine
 * handles, so one runner plays one game at a time.
 */
#include "app/matches/enginegamerunner.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/plytimeclock.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/thinkresult.h"
#include "app/game/clock/chessclock.h"
#include "app/matches/enginematch.h"
#include "app/matches/enginerunlistener.h"
#include "app/matches/enginetournament.h"
#include "app/matches/shareddatabase.h"
#include "app/play/enginegameclock.h"
#include "app/play/playgamekernel.h"
#include "app/settings/rzconfig.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using ChessEngine64::EngineWrapper;

namespace {

// The FormatMoveAt flag that leaves out the move number.
constexpr int kWithoutMoveNumber = 0x8000;

// The deletion mark in the first byte of a header record.
constexpr std::uint16_t kDeletedMark = 0x80;

// The comment a game lost on time gets on its last move.
constexpr int kTimeoutMessage = 80;

// Result codes.
constexpr int kBlackWon = 0;
constexpr int kDraw = 1;
constexpr int kWhiteWon = 2;

// Evaluation class of a score for the move-limit result.
int EvaluationClass(const EvalScore& score) {
    // The low three bits of the kind are tested before the value: kinds 1 and 2 give class 5
    // whatever the number is, and the thresholds below never yield 5.
    const int kind = score.kind & 7;
    if (kind == 1 || kind == 2)
        return 5;
    const int value = score.ToScore();
    // The classes run from 1 for the highest values to 8 for the lowest. Both bounds of the middle
    // class belong to it: 25 and -25 give 4, while 26 gives 3 and -26 gives 6. Likewise 140 gives
    // 2, and -140 still gives 7.
    if (value > 140)
        return 1;
    if (value > 70)
        return 2;
    if (value > 25)
        return 3;
    if (value >= -25)
        return 4;
    if (value >= -70)
        return 6;
    if (value >= -140)
        return 7;
    return 8;
}

// A move in coordinates ("e1e4"); squares are file * 8 + rank.
SString MoveText(const Move& move) {
    // Square 35 is file 4, rank 3, so it becomes "e4". A promotion piece is not part of the text.
    const auto square = [](int at) {
        return std::string{static_cast<char>('a' + (at / 8) % 8), static_cast<char>('1' + at % 8)};
    };
    return SString((square(move.from) + square(move.to)).c_str());
}

// True while the engine searches, thinks or ponders.
bool IsBusy(const EngineWrapper* engine) {
    return engine && (engine->IsSearching() || engine->IsThinking() || engine->IsPondering());
}

// True when the engine is not busy and has answered every search sent to it: a stop releases
// the search at once, but its end comes from the engine later, and that end must not be left
// on its way when the game is over (a closing window would wait for it in vain while the
// message that carries it waits behind the close).
bool IsSettled(const EngineWrapper* engine) {
    if (engine == nullptr)
        return true;
    // An engine that is missing or no longer loaded will send no answer, so waiting for one would
    // use up the whole timeout.
    const Engine* loaded = engine->GetEngine();
    return !IsBusy(engine) &&
           (loaded == nullptr || !loaded->IsLoaded() || !engine->AwaitsEngineAnswer());
}

// Pumps messages until the condition holds or ms have passed; answers the condition.
template <class Condition> bool PumpUntil(Condition condition, int ms) {
    // The steady clock keeps the limit right when the system time is changed. Pumped messages may
    // run handlers that change the runner, so callers must expect changed state afterwards.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition() && std::chrono::steady_clock::now() < end)
        WaitPumpingMessages(EngineGameRunner::kPollMs, false);
    // The condition is evaluated afresh here, even right after it ended the loop. It must
    // therefore bear repeated calls, also where it has side effects as in WaitForMove.
    return condition();
}

} // namespace

void CriticalPositionTracker::Reset() {
    previous = EvalScore();
    largestSwing = 0;
    criticalPly = -1;
}

// Keeps the ply with the largest swing between two successive scores. When a still larger swing
// comes more than 14 plies later, the old one is a critical point of its own and is returned for
// marking, two plies earlier; otherwise the answer is -1. With a swing kept at ply 20, a larger
// one at ply 36 returns 18, while one at ply 30 just replaces it.
int CriticalPositionTracker::Feed(int ply, const EvalScore& score, int searchDepth) {
    int mark = -1;
    if (previous.kind != -1 && score.kind != -1 && searchDepth > 1) {
        const int f = static_cast<std::int16_t>(previous.ToScore());
        const int g = static_cast<std::int16_t>(score.ToScore());
        const int swing = std::abs(f - g);
        // The smaller of the two magnitudes decides: a jump from 20 to 900 has level 20 and can
        // count, one from 1500 to 1900 has level 1500 and drops out if that reaches kDecidedScore.
        const int level = std::min(std::abs(f), std::abs(g));
        if (swing > largestSwing && swing > kMinimumSwing && level < kDecidedScore) {
            if (ply - criticalPly > 14 && criticalPly > 2)
                mark = criticalPly - 2;
            largestSwing = swing;
            criticalPly = ply;
        }
    }
    // Stored even when the score is of kind -1, so the ply after such a score has nothing to be
    // compared with and gives no swing.
    previous = score;
    return mark;
}

EngineGameRunner::EngineGameRunner(GameDocument::PlayGameKernel& kernel) : kernel(kernel) {}

// The tournament goes first, while the kernel and the handles it was built on still exist. Of the
// two, the match is the one whose settings are written back here.
EngineGameRunner::~EngineGameRunner() {
    running = false;
    tournament.reset();
    if (match) {
        RZConfig config(matchFile);
        match->Save(config);
        config.Save();
    }
}

// An existing match is kept and answers true: neither the file nor the editor is looked at then.
// After a refused edit no match remains, but the handles stay for the next attempt.
bool EngineGameRunner::CreateMatch(const DirEntry& file, const MatchEditor& edit) {
    if (match)
        return true;
    std::error_code error;
    // The overload with an error code does not throw for a folder that cannot be made; the code is
    // not evaluated.
    std::filesystem::create_directories(
        std::filesystem::path(file.GetFull().GetStr()).parent_path(), error);
    for (auto& handle : matchHandles)
        if (!handle)
            handle = std::make_unique<ChessEngine64::EngineWrapper>();
    auto created = std::make_unique<EngineMatch>(kernel, *this, *matchHandles[0], *matchHandles[1]);
    {
        // The block ends the life of the config object before the editor runs.
        RZConfig config(file);
        created->Load(config);
    }
    if (edit && !edit(*created))
        return false;
    // The match becomes the runner's own only after the edit was accepted, so a cancelled dialog
    // leaves nothing to be saved by the destructor.
    match = std::move(created);
    matchFile = file;
    return true;
}

int EngineGameRunner::OpenTournament(const DirEntry& file, const TournamentEditor& edit) {
    // The previous tournament is destroyed before its successor is built, so two never share the
    // kernel and handles. It is gone even when the new edit is cancelled.
    tournament.reset();
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(file.GetFull().GetStr()).parent_path(), error);
    for (auto& handle : matchHandles)
        if (!handle)
            handle = std::make_unique<ChessEngine64::EngineWrapper>();
    tournament =
        std::make_unique<EngineTournament>(file, kernel, *this, *matchHandles[0], *matchHandles[1]);
    // Without an editor the answer is EditCancelled although the tournament stays open. Callers
    // that pass none therefore test the tournament pointer, not this answer.
    if (!edit)
        return EngineTournament::EditCancelled;
    const int answer = edit(*tournament);
    if (answer == EngineTournament::EditCancelled)
        tournament.reset();
    return answer;
}

// The constructor and destructor pair the two notices, so the listener hears of the end on every
// way out of the calling scope.
EngineGameRunner::GamesScope::GamesScope(EngineGameRunner& runner) : runner(runner) {
    if (runner.runListener != nullptr)
        runner.runListener->OnGamesStarting(runner);
}

EngineGameRunner::GamesScope::~GamesScope() {
    if (runner.runListener != nullptr)
        runner.runListener->OnGamesEnded(runner);
}

bool EngineGameRunner::RunTournament(RZFileDatabase& database) {
    if (!tournament)
        return false;
    // Destruction runs in reverse: the abort link is taken down first, then the listener is told
    // that the games ended.
    const GamesScope games(*this);
    const AbortLink stop(*this);
    tournament->Run(database);
    return true;
}

// The file counts only when no tournament is open yet; an open one is continued whatever file is
// passed.
bool EngineGameRunner::PlayNextTournamentGame(const DirEntry& file, RZFileDatabase& database) {
    if (!tournament)
        OpenTournament(file, TournamentEditor());
    return RunTournament(database);
}

bool EngineGameRunner::PrepareHumanGame(const DirEntry& file, EngineWrapper& engine) {
    if (!tournament)
        OpenTournament(file, TournamentEditor());
    if (!tournament)
        return false;
    // The target database is held for this call and released on return; StoreHumanGameResult takes
    // hold of it again later.
    const SharedDatabase database(
        tournament->TargetDatabasePath(EngineEngine::kTournamentDatabase));
    return database.Get() != nullptr && tournament->PlayHumanGame(*database.Get(), engine);
}

bool EngineGameRunner::StoreHumanGameResult() {
    // A human game number of 0 or less means that no game waits for its result.
    if (!tournament || tournament->GetHumanGame() <= 0)
        return false;
    const SharedDatabase database(
        tournament->TargetDatabasePath(EngineEngine::kTournamentDatabase));
    if (database.Get() == nullptr || !tournament->StoreHumanGameResult(*database.Get()))
        return false;
    // Reached only after the result was stored, so a failed store announces nothing.
    database.AnnounceChangedGames();
    return true;
}

bool EngineGameRunner::ShowCrossTable() {
    // An open tournament has precedence: when its database shows no games, the match is not tried
    // instead.
    if (tournament)
        return tournament->ShowTournamentDatabase() > 0;
    return match && match->ShowMatchDatabase() > 0;
}

bool EngineGameRunner::RunMatch(const DirEntry& file, const MatchEditor& edit,
                                RZFileDatabase& database) {
    if (!match && !CreateMatch(file, edit))
        return false;
    {
        // Saved before the first game, so that edited settings are on file even if the run does
        // not come to its end.
        RZConfig config(matchFile);
        match->Save(config);
        config.Save();
    }
    bool played = false;
    {
        const GamesScope games(*this);
        const AbortLink stop(*this);
        played = match->Run(database);
    }
    // A new config object takes what the run changed in the match; the one used before the run is
    // already gone.
    RZConfig config(matchFile);
    match->Save(config);
    config.Save();
    return played;
}

// Codes above kNoResult carry the evaluation class in steps of four: a last value of 100 is class
// 2 and gives kNoResult + 8, a value of 0 is class 4 and gives kNoResult + 16. Without a score,
// kNoResult itself is returned.
int EngineGameRunner::MoveLimitResult(const EvalScore& last) {
    if (last.kind == -1)
        return kNoResult;
    return kNoResult + 4 * EvaluationClass(last);
}

double EngineGameRunner::GetAverageDepth(int side) const {
    // Depths 12 and 15 give 13.5. A side that played nothing but book moves has a count of 0 and
    // reports 0.0 instead of dividing by it.
    return depthCounts[side] == 0 ? 0.0 : static_cast<double>(depthSums[side]) / depthCounts[side];
}

void EngineGameRunner::SearchFinished(EngineWrapper& finished) {
    // A pondering opponent's search is no move of the engine to move.
    if (&finished != waitingFor)
        return;
    // WaitForMove sets waitingFor back to null when it ends, so an end of search that comes in
    // later is dropped by the test above.
    searchFinished = true;
    // The waiting loop goes on at once rather than after its current step.
    WakeWaitingLoop();
}

// Resignation, draw, timeout, adjudication and forfeit meet here. Whichever comes first wins, and
// later ones get false, which tells them to leave reasons and comments alone.
bool EngineGameRunner::DecideResult(int code) {
    if (result != kNoResult || kernel.GetResult() != kNoResult)
        return false;
    kernel.SetGameResult(code);
    // Read back from the kernel rather than copied from the code, so that the runner and the
    // kernel hold the same result.
    result = kernel.GetResult();
    WakeWaitingLoop();
    return true;
}

bool EngineGameRunner::OnEngineResignOffer(EngineWrapper* /*engine*/) {
    const bool blackToMove = kernel.GetCursor().position->IsBlackToMove();
    return DecideResult(blackToMove ? kWhiteWon : kBlackWon);
}

bool EngineGameRunner::OnEngineDrawOffer(EngineWrapper* offering) {
    // The opponent of the offering engine decides; an engine playing itself takes its offer.
    EngineWrapper* opponent = offering == handles[0] ? handles[1] : handles[0];
    if (opponent == nullptr)
        opponent = offering;
    if (opponent == nullptr || !opponent->AcceptsDraw())
        return false;
    return DecideResult(kDraw);
}

long EngineGameRunner::OnClockTimeout(void*) {
    // The clock's link stays in place while StopEngines pumps messages at the end of a game;
    // running is already false there, and a late timeout is ignored.
    if (!running || result != kNoResult || kernel.GetResult() != kNoResult)
        return 0;
    const bool blackToMove = kernel.GetCursor().position->IsBlackToMove();
    if (!DecideResult(blackToMove ? kWhiteWon : kBlackWon))
        return 0;
    // The reason is a fixed English text, whereas the comment on the move comes from the message
    // catalog.
    forfeitReason = ForfeitText(MoveWait::TimedOut, blackToMove, SString());
    kernel.SetMoveComment(GetMessageText(kTimeoutMessage));
    return 1;
}

int EngineGameRunner::ProposeAdjudication(const EvalScore& last) {
    if (last.kind == -1)
        return kDraw;
    // Positive values favour White. The margin itself is still a draw, since both comparisons are
    // strict.
    const int value = last.ToScore();
    if (value > kAdjudicationMargin)
        return kWhiteWon;
    if (value < -kAdjudicationMargin)
        return kBlackWon;
    return kDraw;
}

bool EngineGameRunner::OnAdjudicate() {
    // Between the games nothing runs to be judged: the next game would start over the result.
    if (!running)
        return false;
    // The evaluation of the last move serves as the proposal; after a book move there is none from
    // a search.
    int chosen = ProposeAdjudication(lastEvaluation);
    if (!kernel.AskAdjudication(chosen, chosen))
        return false;
    // Only the codes 0 to 2 end the game; with any other answer it goes on.
    if (chosen < kBlackWon || chosen > kWhiteWon)
        return false;
    kernel.SetMoveComment(SString(kAdjudicatedComment));
    DecideResult(chosen);
    return true;
}

void EngineGameRunner::OnEngineOutput(EngineWrapper& wrapper) {
    // The handler is registered with the engine manager, not with a single handle, so output of
    // engines outside this game is filtered out here.
    if (!feed.feedScore || (&wrapper != handles[0] && &wrapper != handles[1]) ||
        !wrapper.IsSearching())
        return;
    EvalScore score;
    if (wrapper.GetScore(score))
        feed.feedScore(wrapper, score);
}

// Puts the runner in place of each handle's listeners, clock and game context after saving what
// was there. Each call needs its RestoreLinks before the next one: a second call would save the
// runner itself as the handle's own listener.
void EngineGameRunner::InstallLinks() {
    if (LocalEngineManager* engines = kernel.GetEngineManager()) {
        engines->AddOutputHandler(this);
        for (int i = 0; i < HandleCount(); ++i)
            if (handles[i] != nullptr && !engines->HasPair(handles[i])) {
                // Handles the manager already knows are left alone. Those added here are noted, so
                // that RestoreLinks detaches just them.
                engines->AddPair(handles[i], nullptr);
                joinedHandles.push_back(handles[i]);
            }
    }
    if (feed.resetForNewGame)
        feed.resetForNewGame();
    for (int i = 0; i < HandleCount(); ++i) {
        EngineWrapper* engine = handles[i];
        if (!engine)
            continue;
        ownDrawOffer[i] = engine->judge.drawOfferListener;
        ownResign[i] = engine->judge.resignListener;
        ownClock[i] = engine->clock;
        engine->judge.drawOfferListener = this;
        engine->judge.resignListener = this;
        engine->SaveGameContext();
        engine->SetGameContext(this);
        // Ends a search or pondering left over from before the game, which could otherwise run
        // into the first move.
        engine->Stop();
        engine->SetCompanion(nullptr);
    }
    kernel.GetClock().TimeoutLink =
        Link(this, static_cast<Link::Function>(&EngineGameRunner::OnClockTimeout));
}

void EngineGameRunner::RestoreLinks() {
    if (LocalEngineManager* engines = kernel.GetEngineManager()) {
        engines->RemoveOutputHandler(this);
        for (EngineWrapper* joined : joinedHandles)
            engines->DetachPair(joined);
    }
    joinedHandles.clear();
    kernel.GetClock().TimeoutLink = Link();
    for (int i = 0; i < HandleCount(); ++i) {
        EngineWrapper* engine = handles[i];
        if (!engine)
            continue;
        engine->judge.drawOfferListener = ownDrawOffer[i];
        engine->judge.resignListener = ownResign[i];
        // The handle gets its own clock back before gameClocks is reset below, since until then it
        // may point at the reading destroyed there.
        engine->SetClock(ownClock[i]);
        engine->RestoreGameContext();
        engine->SetCompanion(nullptr);
        ownDrawOffer[i] = nullptr;
        ownResign[i] = nullptr;
        ownClock[i] = nullptr;
        gameClocks[i].reset();
    }
}

EngineGameRunner::MoveWait EngineGameRunner::WaitForMove(EngineWrapper& engine) {
    // The flag and waitingFor are set before any search starts, so an end reported while
    // PlayBookOrSearch is still running already counts.
    searchFinished = false;
    waitingFor = &engine;
    GameCursor& cursor = kernel.GetCursor();
    const int ply = kernel.GetCurrentPly();
    // The engine pondered on the move just played: its search goes on as the real one.
    const bool ponderHit = ponder && engine.IsPondering() && ply > 0 &&
                           engine.OnOpponentMove(Move(cursor.GetMove(ply - 1)));
    if (feed.startPly)
        feed.startPly(cursor);
    // Taken before the search, so that a program restarted during the wait shows up by its
    // different process id.
    const int process = ProcessOf(engine);
    if (!ponderHit) {
        engine.SetClock(GameClockFor(engine));
        engine.PrepareGameSearch(cursor);
        if (!engine.PlayBookOrSearch()) {
            waitingFor = nullptr;
            // Nothing was started: a vanished engine forfeits as disconnected, while a living one
            // ends the game without a forfeit.
            return EngineGone(engine, process) ? MoveWait::Disconnected : MoveWait::Ended;
        }
    }
    // Measured from here, also after a ponder hit, so the time spent pondering is not charged to
    // the move.
    const auto start = std::chrono::steady_clock::now();
    bool gone = false;
    bool late = false;
    PumpUntil(
        [&] {
            // The program is to end (a termination signal): the game stops as an abort
            // stops it, without a forfeit, so that the main loop is reached.
            if (running && FeedBackManager::IsTerminationRequested())
                Abort();
            // A finished search is looked at before the time, so a move that has arrived is not
            // turned into a loss on time by the same check.
            if (searchFinished || !running || result != kNoResult)
                return true;
            gone = EngineGone(engine, process);
            late = PastTimeControl(start);
            return gone || late;
        },
        moveTimeoutMs);
    waitingFor = nullptr;
    if (searchFinished && !gone && running && result == kNoResult)
        return MoveWait::Moved;
    if (!running || result != kNoResult)
        return MoveWait::Ended;
    // No move came: the engine's process ended, or it let its time (or the longest wait for a
    // move) pass without one.
    return gone ? MoveWait::Disconnected : MoveWait::TimedOut;
}

const PlyTimeClock* EngineGameRunner::GameClockFor(const EngineWrapper& engine) {
    const ChessClock& clock = kernel.GetClock();
    // Without a blitz or tournament control the engine is given no game clock, and PastTimeControl
    // sets no limit either.
    if (!clock.IsBlitzControl() && !clock.IsTournamentControl())
        return nullptr;
    std::unique_ptr<PlyTimeClock>& reading = gameClocks[&engine == handles[1] ? 1 : 0];
    // The assignment destroys the side's previous reading, so the returned pointer has to go to
    // the engine's SetClock at once.
    reading = MakeEngineGameClock(kernel);
    return reading.get();
}

int EngineGameRunner::ProcessOf(const EngineWrapper& engine) {
    // An engine of another class, or none, gives 0, which EngineGone takes as "no process to
    // compare".
    const auto* hosted = dynamic_cast<const ChessEngine64::Engine64*>(engine.GetEngine());
    return hosted ? hosted->GetProcessId() : 0;
}

bool EngineGameRunner::EngineGone(const EngineWrapper& engine, int process) {
    const Engine* loaded = engine.GetEngine();
    if (loaded == nullptr || !loaded->IsLoaded())
        return true;
    // A program that was restarted after it died is another process.
    return process != 0 && ProcessOf(engine) != process;
}

bool EngineGameRunner::PastTimeControl(std::chrono::steady_clock::time_point start) const {
    const ChessClock& clock = kernel.GetClock();
    if (!clock.IsBlitzControl() && !clock.IsTournamentControl())
        return false;
    // The clock's budget for the move in hundredths, with a grace for the pipes and the
    // process switch; the wall clock measures, as the engine's own clock does.
    const std::int64_t left = clock.GetTimeLeftAtPly(kernel.GetCurrentPly());
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    return waited > left * 10 + kTimeGraceMs;
}

EngineGameRunner::MoveWait EngineGameRunner::PlayMove(EngineWrapper& engine, SString& refused) {
    Move move;
    // No move at all is Unreadable and leaves the refused text empty; a move that breaks the rules
    // of the position is Illegal and is quoted there.
    if (!engine.ChooseMove(move) || move.IsNull())
        return MoveWait::Unreadable;
    const Position& position = *kernel.GetCursor().position;
    if (!position.IsLegal(move)) {
        refused = MoveText(move);
        return MoveWait::Illegal;
    }
    // The ply count shows whether the kernel took the move. If it did not grow by exactly one, the
    // game ends without a forfeit.
    const int before = kernel.GetCurrentPly();
    if (kernel.IsUserToMove())
        kernel.PlayMove(move, GameCursor::kModeOverwrite);
    else
        kernel.EnterProgramMove(move, GameCursor::kModeOverwrite);
    return kernel.GetCurrentPly() == before + 1 ? MoveWait::Moved : MoveWait::Ended;
}

SString EngineGameRunner::ForfeitText(MoveWait why, bool blackLoses, const SString& move) {
    SString text(blackLoses ? "Black " : "White ");
    switch (why) {
    case MoveWait::TimedOut:
        return text + "loses on time";
    case MoveWait::Disconnected:
        return text + "disconnects";
    default:
        // An answer that holds no move of the position is an illegal move too; its text is
        // given when it was read.
        return move.Len() > 0 ? text + "makes an illegal move: " + move
                              : text + "makes an illegal move";
    }
}

void EngineGameRunner::Forfeit(MoveWait why, const SString& move) {
    const bool blackToMove = kernel.GetCursor().position->IsBlackToMove();
    // A game already decided, say by a resignation during the wait, keeps its result, and no
    // forfeit is logged or written into it.
    if (!DecideResult(blackToMove ? kWhiteWon : kBlackWon))
        return;
    forfeitReason = ForfeitText(why, blackToMove, move);
    LogAdd(forfeitReason);
    kernel.SetMoveComment(forfeitReason);
}

// Runs once the move is on the board, so the ply count already includes it. A depth above 0 marks
// a searched move, which alone enters the depth and search statistics.
void EngineGameRunner::AfterMove(EngineWrapper& engine, int side) {
    const int ply = kernel.GetCurrentPly();
    const int depth = engine.GetSearchDepth();
    if (depth > 0) {
        depthSums[side] += depth;
        ++depthCounts[side];
    }
    // A move without a searched depth came from the engine's book.
    const bool fromBook = depth <= 0;
    if (ChessEngine64::SearchSummary summary; !fromBook && engine.GetSummary(summary))
        statistics[side].Add(summary);
    // Cleared first, so that after a book move no older evaluation remains for adjudication, the
    // move limit or the critical-position tracker.
    lastEvaluation = EvalScore();
    if (!fromBook && engine.HasBestMove())
        engine.GetScore(lastEvaluation);
    // With a start game loaded, LoadStartGame has set the exits and they stay. Otherwise each book
    // move pushes its side's exit forward, and the game's first move counts as book in any case: a
    // book move that makes the ply count 9 sets the exit to 8 and restarts the count for the move
    // limit.
    if (openingIndex == 0 && (fromBook || ply < 2)) {
        bookExitPly[side] = ply - 1;
        pliesSinceBook = 0;
    }
    MarkCritical(critical.Feed(ply, lastEvaluation, depth));
}

// Notes the reply the opponent had expected when a different move was played. It needs the
// position before the move, because the expected move is completed and written out from there.
void EngineGameRunner::CommentExpectedReply(const Position& before) {
    const int ply = kernel.GetCurrentPly();
    // Both sides must be far enough past their books, so that the first moves after the opening
    // get no such comment.
    if (ply - bookExitPly[0] <= kExpectedReplyDistance ||
        ply - bookExitPly[1] <= kExpectedReplyDistance || expectedReply.IsNull())
        return;
    MoveLine& line = kernel.GetGame().body.mainLine;
    if (ply < 1 || ply > line.count)
        return;
    const MoveNode& played = line.At(ply - 1);
    if (played.from == expectedReply.from && played.to == expectedReply.to &&
        played.promotion == expectedReply.promotion)
        return;
    MoveNode node;
    node.from = expectedReply.from;
    node.to = expectedReply.to;
    node.promotion = expectedReply.promotion;
    Position::CompleteMove(before, node);
    NotationSymbols symbols;
    const SString text = symbols.FormatMoveAt(before, node, kWithoutMoveNumber);
    kernel.SetMoveComment(SString("(") + text + ")");
}

void EngineGameRunner::MarkCritical(int ply) {
    MoveLine& line = kernel.GetGame().body.mainLine;
    // Plies count from 1 and nodes from 0. The tracker's -1 for "no mark" fails this test and
    // changes nothing.
    if (ply >= 1 && ply <= line.count)
        line.At(ply - 1).GetAnnotations()->SetCriticalPosition(kCriticalMark);
}

int EngineGameRunner::PlayEngineGame(EngineWrapper* white, EngineWrapper* black) {
    // Exits set by a loaded start game must survive into the game, so they are cleared only when
    // none was loaded.
    if (openingIndex == 0)
        bookExitPly[0] = bookExitPly[1] = 0;
    handles[0] = white;
    handles[1] = black;
    // Set before the links are installed, because the callbacks ignore their events while it is
    // false.
    running = true;
    result = kNoResult;
    depthSums[0] = depthSums[1] = depthCounts[0] = depthCounts[1] = 0;
    lastEvaluation = EvalScore();
    expectedReply = Move();
    critical.Reset();
    statistics[0].Clear();
    statistics[1].Clear();
    pliesSinceBook = 0;
    kernel.ClearUndoHistory();
    InstallLinks();
    forfeitReason = SString();
    if (runListener != nullptr)
        runListener->OnGameStarted(*this);
    while (running) {
        const int side = kernel.GetCursor().position->IsBlackToMove() ? 1 : 0;
        EngineWrapper* next = handles[side];
        if (!next)
            break;
        const int process = ProcessOf(*next);
        MoveWait waited = WaitForMove(*next);
        SString refused;
        // Copied before PlayMove changes the board, for CommentExpectedReply further down.
        const std::unique_ptr<Position> before(kernel.GetCursor().position->Clone());
        if (waited == MoveWait::Moved)
            waited = PlayMove(*next, refused);
        // A program that ended mid-search ends its search without a move: it disconnected.
        if ((waited == MoveWait::Illegal || waited == MoveWait::Unreadable) &&
            PumpUntil([&] { return EngineGone(*next, process); }, kGoneCheckMs))
            waited = MoveWait::Disconnected;
        if (waited != MoveWait::Moved) {
            // An engine that gave no playable move loses, as in every engine match.
            if (waited != MoveWait::Ended && running)
                Forfeit(waited, refused);
            // Covers the endings a callback decided as well as the forfeit just made.
            result = kernel.GetResult();
            break;
        }
        // The move's own book exit counts for its comment: a book move gets none.
        AfterMove(*next, side);
        CommentExpectedReply(*before);
        // Replaced only after the comment, which compares the move with what the previous mover
        // had expected.
        expectedReply = next->GetExpectedReply();
        ++pliesSinceBook;
        result = kernel.GetResult();
        if (result != kNoResult)
            break;
        // The limit is in full moves and the count in plies: with a limit of 60 the game stops
        // when the count reaches 121. The code is returned to the caller but not given to the
        // kernel.
        if (pliesSinceBook > 2 * moveLimit) {
            result = MoveLimitResult(lastEvaluation);
            break;
        }
        // The engine that moved thinks on its opponent's time; one engine playing itself
        // never ponders.
        if (ponder && HandleCount() == 2)
            next->StartPondering(kernel.GetCursor());
    }
    // Cleared before StopEngines, which pumps messages, so that a timeout or adjudication arriving
    // there cannot touch the finished game. The links are restored only once the engines were
    // stopped.
    running = false;
    StopEngines();
    MarkCritical(critical.FinalMark());
    RestoreLinks();
    if (runListener != nullptr)
        runListener->OnGameEnded(*this);
    return result;
}

bool EngineGameRunner::Abort() {
    if (runListener != nullptr)
        runListener->OnRunAborted(*this);
    // The stop flags are set before StopEngines, whose wait can last up to stopTimeoutMs, so that
    // no further game is started meanwhile.
    if (match)
        match->Stop();
    if (tournament)
        tournament->Stop();
    StopEngines();
    running = false;
    return false;
}

long EngineGameRunner::OnAbortRequested(void*) {
    Abort();
    return 0;
}

// The link is kept as a member so that the destructor can tell whether the pane link is still this
// one; a link installed by someone else since then is left in place.
EngineGameRunner::AbortLink::AbortLink(EngineGameRunner& runner)
    : runner(runner),
      link(&runner, static_cast<Link::Function>(&EngineGameRunner::OnAbortRequested)) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetOperationCallback(link);
    if (LocalEngineManager* engines = runner.kernel.GetEngineManager())
        engines->SetPaneStopLink(link);
}

EngineGameRunner::AbortLink::~AbortLink() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetOperationCallback(Link());
    // After the run a press on a pane's start button no longer reaches this runner.
    LocalEngineManager* engines = runner.kernel.GetEngineManager();
    if (engines != nullptr && engines->GetPaneStopLink() == link)
        engines->SetPaneStopLink(Link());
}

// Answers true when no engine is busy any more, even if one still owes its answer. False means
// that at least one had to be let go, and its handle is empty afterwards.
bool EngineGameRunner::StopEngines() {
    if (handles[0])
        handles[0]->Stop();
    if (handles[1] && handles[1] != handles[0])
        handles[1]->Stop();
    // An engine that never answers its stop costs the wait but is reported only when it still
    // searches, thinks or ponders.
    PumpUntil([&] { return IsSettled(handles[0]) && IsSettled(handles[1]); }, stopTimeoutMs);
    if (!IsBusy(handles[0]) && !IsBusy(handles[1]))
        return true;
    for (EngineWrapper* handle : handles) {
        if (!IsBusy(handle))
            continue;
        Engine* engine = handle->GetEngine();
        // The name is copied and reported before SetEngine lets the engine go.
        const SString name = engine ? engine->GetName() : SString();
        const SString text = SString(kStopTimeoutText) + " " + name;
        LogAdd(text);
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(text);
        // Letting go of the engine unloads it, which ends its process.
        handle->SetEngine(nullptr);
    }
    return false;
}

bool EngineGameRunner::LoadNextStartGame(Database& openings) {
    const int count = openings.GetGameCount();
    if (count < 1)
        return false;
    // The search goes on from the last start game used and passes over games with the deletion
    // mark. A header that cannot be read does not count as deleted.
    const int index = NextStartGame(openingIndex, count, [&](int n) {
        GameHeader header;
        return openings.ReadHeader(n, &header) == 0 && (header.record.kindWord & kDeletedMark) != 0;
    });
    return LoadStartGame(openings, index);
}

bool EngineGameRunner::ReloadStartGame(Database& openings) {
    // An openingIndex of 0 means that no start game was loaded yet, so there is nothing to repeat.
    return openingIndex > 0 && LoadStartGame(openings, openingIndex);
}

bool EngineGameRunner::LoadStartGame(Database& openings, int index) {
    if (!kernel.LoadGameFromDatabase(openings, index))
        return false;
    kernel.GetCursor().GotoEnd();
    const int length = kernel.GetCurrentPly();
    // Same counting as in AfterMove: an opening of 12 plies sets both exits to 11, and an empty
    // game gives 0 rather than -1.
    bookExitPly[0] = bookExitPly[1] = std::max(length - 1, 0);
    // Changed only after a successful load, so a failure leaves the previous start game as the
    // current one.
    openingIndex = index;
    return true;
}
