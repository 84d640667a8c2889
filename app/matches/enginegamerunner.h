#pragma once
// Plays one game between two engine handles on the play kernel with no user moves: the engine
// to move searches, the kernel plays its move, and the game ends by the rules, by the kernel's
// result, by the move limit or when the run is aborted.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "app/engines/enginegamestatistics.h"
#include "app/engines/enginemanagerlistener.h"
#include "app/engines/engineofferlistener.h"
#include "app/engines/enginesearchlistener.h"
#include "framework/base/link.h"

#include "framework/base/direntry.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Database;
class EngineMatch;
class EngineRunListener;
class GameCursor;
class EngineTournament;
class RZFileDatabase;
class Position;
class PlyTimeClock;
namespace ChessEngine64 {
class EngineWrapper;
}
namespace GameDocument {
class PlayGameKernel;
}

// Follows the evaluations of a game and remembers the ply after the largest swing between two
// evaluations near equality; a swing is marked two plies before it once a later swing at least
// 15 plies away replaces it, and at the end of the game.
class CriticalPositionTracker {
public:
    // Swings of at most this many hundredths are not critical.
    static constexpr int kMinimumSwing = 30;
    // Evaluations of this size or more are decided positions, not critical ones.
    static constexpr int kDecidedScore = 200;

    // Starts a new game.
    void Reset();
    // The evaluation after the move that reached ply; answers the ply to mark (two plies before
    // a replaced critical ply), or -1.
    int Feed(int ply, const EvalScore& score, int searchDepth);
    // The ply to mark at the end of the game, or -1.
    int FinalMark() const { return criticalPly > 2 ? criticalPly - 2 : -1; }
    // The ply after the largest swing so far, -1 without one.
    int GetCriticalPly() const { return criticalPly; }

private:
    EvalScore previous;
    int largestSwing = 0;
    int criticalPly = -1;
};

// What the game loop tells the play kernel's evaluation feed (the product kernel installs its
// feed); a link left empty does nothing.
struct EvaluationFeedLinks {
    // A new game begins.
    std::function<void()> resetForNewGame;
    // The engine to move starts on the cursor's position.
    std::function<void(const GameCursor& cursor)> startPly;
    // A searching engine reported its evaluation.
    std::function<void(ChessEngine64::EngineWrapper& engine, const EvalScore& score)> feedScore;
};

// The game loop of engine matches and tournaments.
class EngineGameRunner : public LinkHdl,
                         public ChessEngine64::EngineSearchListener,
                         public EngineManagerListener,
                         private ChessEngine64::EngineOfferListener {
public:
    // Result codes: 0 Black won, 1 draw, 2 White won, 3 no result (3 + 4 × class: move limit).
    static constexpr int kNoResult = 3;
    // The move limit that never ends a game.
    static constexpr int kNoMoveLimit = 99999;
    // The longest wait for one engine move before the game is given up with no result.
    static constexpr int kMoveTimeoutMs = 120000;
    // The longest wait for the engines to report idle after a stop; then they are reported.
    static constexpr int kStopTimeoutMs = 5000;
    // What reports an engine that did not stop in time, before its name.
    static constexpr const char* kStopTimeoutText =
        "The engine did not stop in time and was unloaded:";
    // The value of the critical-position annotation the runner sets.
    static constexpr std::int32_t kCriticalMark = 2;
    // Plies both sides must be past their book exits before expected replies are commented.
    static constexpr int kExpectedReplyDistance = 2;
    // The pause between two looks at a waiting engine, in milliseconds.
    static constexpr int kPollMs = 10;

    // Plays on the kernel (not owned).
    explicit EngineGameRunner(GameDocument::PlayGameKernel& kernel);
    // Saves a match or tournament it keeps to its file.
    ~EngineGameRunner();

    // What lets the user edit a new match: true when confirmed.
    using MatchEditor = std::function<bool(EngineMatch& match)>;
    // The name of the match file.
    static constexpr const char* kMatchFileName = "CompComp.rzmatch";
    // Only when the runner keeps no match yet: creates the match on the file (its folders made
    // when missing) with its settings read from it, and lets the editor change it; a cancelled
    // editor leaves no match behind. True when the runner keeps a match.
    bool CreateMatch(const DirEntry& matchFile, const MatchEditor& edit);
    // The match, created first when there is none; a cancelled editor plays nothing. Plays the
    // series into the match database (not owned), the run listener told, and saves the match
    // file. False when nothing was played.
    bool RunMatch(const DirEntry& matchFile, const MatchEditor& edit, RZFileDatabase& database);
    // The match the runner keeps; null without one.
    EngineMatch* GetMatch() const { return match.get(); }

    // The settings dialog of a tournament: 0 cancelled, 1 run it, 2 the human's game next.
    using TournamentEditor = std::function<int(EngineTournament& tournament)>;
    // Replaces the tournament the runner keeps by the one of the file; with an editor it runs
    // and its answer is returned (0 leaves no tournament behind); without one the answer is 0
    // and the tournament stays.
    int OpenTournament(const DirEntry& tournamentFile, const TournamentEditor& edit);
    // Plays the tournament the runner keeps into its database (not owned), the run listener
    // told; false without one.
    bool RunTournament(RZFileDatabase& database);
    // The next engine games of the kept tournament, opened from the file without its dialog
    // when there is none; false when there is no tournament.
    bool PlayNextTournamentGame(const DirEntry& tournamentFile, RZFileDatabase& database);
    // The human participant's next game of the kept tournament (opened from the file without
    // its dialog when there is none) prepared in the kernel, its engine loaded into the handle
    // (not owned: the engine that answers the user's moves), over the tournament's database,
    // which stays open only for the call; false when there is none.
    bool PrepareHumanGame(const DirEntry& tournamentFile, ChessEngine64::EngineWrapper& engine);
    // The human's game prepared last ended: its result goes over its scheduled game in the
    // tournament's database, and the database windows hear of it. False without such a game
    // or when it could not be stored.
    bool StoreHumanGameResult();
    // The table of the games the kept tournament or match has played: its database in the
    // program's database windows. False when it has no games (or neither is kept).
    bool ShowCrossTable();
    // The tournament the runner keeps; null without one.
    EngineTournament* GetTournament() const { return tournament.get(); }
    // Who hears the games of RunMatch and RunTournament begin and end, and each game of
    // PlayEngineGame (not owned; null: none).
    void SetRunListener(EngineRunListener* listener) { runListener = listener; }

    // Plays the game in the kernel from its current position to its end; the handles (not
    // owned, may be the same) stay set up as they were. The result code.
    int PlayEngineGame(ChessEngine64::EngineWrapper* white, ChessEngine64::EngineWrapper* black);
    // What the message bar says once the user stopped the run ("Cancelled").
    static constexpr int kMsgAborted = 388;
    // Ends the running game at the next turn, stopping both engines, and stops the match or
    // tournament the runner keeps; the run listener hears of it first (its window shows
    // kMsgAborted). False. While RunMatch or RunTournament plays, the feedback manager's cancel
    // and a press on any engine pane's start button call it.
    bool Abort();
    // Stops both engines and waits until they are idle and have answered their stopped
    // searches, at most kStopTimeoutMs; an engine that did not stop in time (still searching,
    // thinking or pondering) is reported (in the log and to the user) and unloaded: false then.
    bool StopEngines();

    // Replaces the waits for a move and for the engines to stop (tests keep them short).
    void SetTimeouts(int moveMs, int stopMs) {
        moveTimeoutMs = moveMs;
        stopTimeoutMs = stopMs;
    }
    // The evaluation feed the games report to.
    void SetEvaluationFeed(EvaluationFeedLinks links) { feed = std::move(links); }
    // The kernel's engine manager reported new lines of an engine: the score of a searching
    // handle of the game goes to the evaluation feed.
    void OnEngineOutput(ChessEngine64::EngineWrapper& wrapper) override;
    // Moves allowed after the last book move: the game ends once each side made that many
    // (the dialogs' "Max. Moves" count moves, not plies).
    void SetMoveLimit(int limit) { moveLimit = limit; }
    // The engine's score after the last move of the game (White's view; kind -1 none).
    const EvalScore& GetLastEvaluation() const { return lastEvaluation; }
    // Whether the engine that moved thinks on its opponent's time (two different handles only).
    void SetPonder(bool on) { ponder = on; }
    // The user adjudicates the running game: the proposal follows the last evaluation (none or
    // within 80 hundredths: a draw; above: White wins; below: Black wins); a confirmed result
    // ends the game with the comment "adjud." on the last move. False when cancelled, and
    // without a question while no game runs (between the games of a run).
    bool OnAdjudicate();
    // The comment of an adjudicated game, and the evaluation beyond which a side is proposed
    // the winner.
    static constexpr const char* kAdjudicatedComment = "adjud.";
    static constexpr int kAdjudicationMargin = 80;
    // The proposal of OnAdjudicate for the evaluation.
    static int ProposeAdjudication(const EvalScore& last);
    // The last plies at which White and Black still played from their books.
    std::pair<int, int> GetBookExitPlies() const { return {bookExitPly[0], bookExitPly[1]}; }
    // No openings database: the book exits are measured by the engines' own books again.
    void ClearOpeningIndex() { openingIndex = 0; }
    // The start game taken last, so that the next one follows it (0: the first).
    void SetOpeningIndex(int index) { openingIndex = index; }
    // The number of the last start game taken from the openings database, 0 for none.
    int GetOpeningIndex() const { return openingIndex; }
    // Loads the next start game of the openings database into the kernel (after the last one
    // the first again, deleted games skipped); false when none can be loaded.
    bool LoadNextStartGame(Database& openings);
    // Loads the start game taken last once more (for the replay with colours reversed); false
    // when there is none or it cannot be loaded.
    bool ReloadStartGame(Database& openings);
    // The number of the start game after index in a database of count games, deleted games
    // skipped as the predicate says.
    template <class IsDeleted> static int NextStartGame(int index, int count, IsDeleted isDeleted) {
        int next = index + 1;
        if (next > count)
            next = 1;
        while (next < count && isDeleted(next))
            ++next;
        return next;
    }
    // The average search depth of a side (0 White, 1 Black) over the moves that reported one.
    double GetAverageDepth(int side) const;
    // What the engine of a side (0 White, 1 Black) reported after its moves in the last game.
    const ChessEngine64::EngineGameStatistics& GetStatistics(int side) const {
        return statistics[side];
    }
    // The critical-position tracker of the last game.
    const CriticalPositionTracker& GetCritical() const { return critical; }

    // How the wait for an engine's move ended.
    enum class MoveWait {
        Moved,        // a move came (and was played)
        Ended,        // the game ended otherwise: a result, an abort
        TimedOut,     // no move within the time control or the longest wait
        Disconnected, // the engine's process ended (or was restarted) without a move
        Illegal,      // the move is not legal in the position
        Unreadable,   // the engine's answer holds no move of the position
    };
    // The text of a lost game's result comment: "White loses on time", "Black disconnects",
    // "White makes an illegal move: e1e4", or without the move when none could be read.
    static SString ForfeitText(MoveWait why, bool blackLoses, const SString& move);
    // Why the engine to move lost the last game (the result comment); empty when no engine
    // forfeited it.
    const SString& GetForfeitReason() const { return forfeitReason; }
    // The time an engine's move may take beyond its time on the clock before it loses on time.
    static constexpr int kTimeGraceMs = 1000;
    // How long an engine whose search ended without a playable move is watched for the end of
    // its program (a crash ends the search first).
    static constexpr int kGoneCheckMs = 1000;

    // The result of a game that the move limit ends: 3 + 4 × the class of the last evaluation
    // (mate 5; above 140 → 1, 71..140 → 2, 26..70 → 3, -25..25 → 4, -70..-26 → 6,
    // -140..-71 → 7, below -140 → 8); 3 without an evaluation.
    static int MoveLimitResult(const EvalScore& last);

private:
    // The user asked the running operation to stop: Abort.
    long OnAbortRequested(void* data);
    // While it lives, the user's request to stop the running operation, and a press on the
    // start button of an engine pane of the kernel's engine manager, abort the run. After it
    // the manager's stop link is cleared unless another run set its own meanwhile.
    class AbortLink {
    public:
        explicit AbortLink(EngineGameRunner& runner);
        ~AbortLink();
        AbortLink(const AbortLink&) = delete;
        AbortLink& operator=(const AbortLink&) = delete;

    private:
        EngineGameRunner& runner;
        Link link;
    };
    // The wrapper reports its search finished.
    void SearchFinished(ChessEngine64::EngineWrapper& finished) override;
    // The engine resigns: the side to move loses. True: no move follows.
    bool OnEngineResignOffer(ChessEngine64::EngineWrapper* engine) override;
    // The engine offers a draw: the opponent's engine decides. True when accepted (no move
    // follows).
    bool OnEngineDrawOffer(ChessEngine64::EngineWrapper* engine) override;
    // The side to move ran out of time and loses; non-zero stops the clock.
    long OnClockTimeout(void* clock);
    // Sets a result the game reached outside the rules of play; false when it already has one.
    bool DecideResult(int code);
    // Gives the handles the runner's links for the game, keeping theirs, and takes the clock's
    // time-out; RestoreLinks gives everything back.
    void InstallLinks();
    void RestoreLinks();
    // The distinct handles of the game (one for a game an engine plays against itself).
    int HandleCount() const { return handles[1] != nullptr && handles[1] != handles[0] ? 2 : 1; }
    // Lets the engine to move search (or go on from its ponder search when the opponent played
    // the move it pondered on) and waits for its move.
    MoveWait WaitForMove(ChessEngine64::EngineWrapper& engine);
    // The clock a handle sizes the search it starts on: in a game on a time control, a new
    // reading of the game's clock (kept until the handle's next search), else none.
    const PlyTimeClock* GameClockFor(const ChessEngine64::EngineWrapper& engine);
    // Enters the engine's move into the kernel: Moved, Illegal (with the move's text in
    // refused), Unreadable, or Ended when the kernel did not take it.
    MoveWait PlayMove(ChessEngine64::EngineWrapper& engine, SString& refused);
    // The process of a hosted engine program, 0 for none.
    static int ProcessOf(const ChessEngine64::EngineWrapper& engine);
    // Whether the engine is no longer the running program it was (unloaded, failed, or
    // restarted as another process).
    static bool EngineGone(const ChessEngine64::EngineWrapper& engine, int process);
    // Whether the wait since start took longer than the mover's time on the clock allows.
    bool PastTimeControl(std::chrono::steady_clock::time_point start) const;
    // The side to move loses the game for the reason, given in the result comment.
    void Forfeit(MoveWait why, const SString& move);
    // Marks the move that reached the ply as a critical position (nothing for -1).
    void MarkCritical(int ply);
    // Loads start game index into the kernel and takes its length as both book exits.
    bool LoadStartGame(Database& openings, int index);
    // Comments the move just played from before with the reply the opponent expected, when
    // both sides are out of their books and the move differs from it.
    void CommentExpectedReply(const Position& before);
    // Counts the move just played: depths, evaluation, book exit, critical position.
    void AfterMove(ChessEngine64::EngineWrapper& engine, int side);

    GameDocument::PlayGameKernel& kernel;
    int openingIndex = 0;
    int depthSums[2] = {0, 0};
    int depthCounts[2] = {0, 0};
    int bookExitPly[2] = {0, 0};
    bool running = false;
    bool searchFinished = false;
    bool ponder = false;
    // The handle whose move the runner waits for.
    ChessEngine64::EngineWrapper* waitingFor = nullptr;
    // The handles' own draw-offer and resignation links, kept while the runner's are set.
    EvaluationFeedLinks feed;
    ChessEngine64::EngineOfferListener* ownDrawOffer[2] = {nullptr, nullptr};
    ChessEngine64::EngineOfferListener* ownResign[2] = {nullptr, nullptr};
    // The clocks the handles search on during the games, and those they had before.
    std::unique_ptr<PlyTimeClock> gameClocks[2];
    const PlyTimeClock* ownClock[2] = {nullptr, nullptr};
    // The handles the window's engine manager did not hold: joined for the games, so that their
    // output reaches its handlers (the evaluation feed among them), and let go after them.
    std::vector<ChessEngine64::EngineWrapper*> joinedHandles;
    int result = kNoResult;
    SString forfeitReason;
    int moveLimit = kNoMoveLimit;
    int moveTimeoutMs = kMoveTimeoutMs;
    int stopTimeoutMs = kStopTimeoutMs;
    // Plies since the book exit, the exit's own ply counted as the first.
    int pliesSinceBook = 0;
    EvalScore lastEvaluation;
    Move expectedReply;
    CriticalPositionTracker critical;
    ChessEngine64::EngineGameStatistics statistics[2];
    ChessEngine64::EngineWrapper* handles[2] = {nullptr, nullptr};
    // The match the runner keeps, with its file and the two engine handles it plays on.
    std::unique_ptr<ChessEngine64::EngineWrapper> matchHandles[2];
    std::unique_ptr<EngineMatch> match;
    DirEntry matchFile;
    std::unique_ptr<EngineTournament> tournament;
    EngineRunListener* runListener = nullptr;
    // While it lives the listener knows the games play: its end tells of their end.
    class GamesScope {
    public:
        explicit GamesScope(EngineGameRunner& runner);
        ~GamesScope();
        GamesScope(const GamesScope&) = delete;
        GamesScope& operator=(const GamesScope&) = delete;

    private:
        EngineGameRunner& runner;
    };
};
