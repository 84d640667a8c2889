#pragma once
// DeepEngine controls the searches of one engine; each wrapper's engine session holds one.
// What the wrapper wants (a move in this game, an analysis of n lines, thinking while the
// opponent thinks) becomes a request sent to the engine. Engine notifications keep the
// request's result current, and the controller settles when a finished search is played:
// once the minimum thinking time is up, straight away for a tablebase answer, or from the
// book with no engine search at all. Pondering searches the position after the reply the
// engine expects; when the opponent makes that reply, the ponder search simply continues as
// the real one.
//
// Requests wait in a ring of eight words (kind, cancelled, started, ponder hit pending); the
// engine confirms each request's start and reports it done, in order. Everything here
// happens on the GUI thread, timed by the search clock (searchclock.h).
#include "app/chess/move.h"
#include "framework/base/link.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class Engine;
class GameCursor;
class Position;
class TacticsSearch;

namespace ChessEngine64 {

class EngineSession;
class EngineWrapper;
class OpeningsBook;
class SparringChooser;
class ThinkData;
class ThinkResult;

// Request words of the ring.
enum SearchRequestBits : std::uint32_t {
    kRequestSearch = 1,          // a search for a move, or an analysis
    kRequestPonder = 2,          // a search on the opponent's time
    kRequestReplyPrediction = 3, // a short search for the opponent's expected reply
    kRequestKindMask = 0x0F,
    kRequestCancelled = 0x10,        // stopped: its results are ignored
    kRequestStarted = 0x20,          // the engine confirmed that it runs
    kRequestPonderHitPending = 0x40, // the pondered move was played; the hit is not passed on
};

class DeepEngine : public LinkHdl {
public:
    static constexpr int kRingSize = 8;
    // The shortest minimum-thinking budget that holds a finished move.
    static constexpr std::int32_t kShortestHoldMs = 2500;
    // The longest DetachEngine waits for the engine to end its requests: an engine that stays
    // loaded must have answered them before a later request of the controller can be told
    // apart from them.
    static constexpr std::uint32_t kDetachTimeoutMs = 20000;
    // The same for an engine that is being unloaded: its late answers go with it, and one that
    // does not answer "stop" is let go (and ended) rather than holding the window for longer.
    static constexpr std::uint32_t kUnloadDetachTimeoutMs = 1000;
    // The step of that wait.
    static constexpr std::uint32_t kDetachStepMs = 10;
    // The timeout MoveNow gives a running hold.
    static constexpr std::uint32_t kMoveNowHoldMs = 1;

    // Both borrowed: the owning session (null in tests that drive the controller alone) and
    // the wrapper whose engine, clock, settings and switches the controller reads.
    DeepEngine(EngineSession* owner, EngineWrapper& wrapper);
    // Cancels, detaches the engine and stops the hold.
    virtual ~DeepEngine();
    DeepEngine(const DeepEngine&) = delete;
    DeepEngine& operator=(const DeepEngine&) = delete;

    // 1 for engines of the outside runner, 2 for engine libraries and UCI engines.
    virtual int GetKind() const = 0;
    // Whether the running search can go on without its best move.
    virtual bool CanSearchNextBest() const;
    // Asks the engine for its next best move: the result is cleared and the engine told.
    virtual void SearchNextBest();
    // The same within a margin of the best score (the base ignores the margin).
    virtual void SearchNextBestWithin(std::int32_t margin);
    // Hooks the controller's callbacks into the engine, which must be the attached one.
    virtual void AttachEngine(Engine* engine) = 0;
    // Among the leading moves of the result's move list that the engine rates exactly equal,
    // the one the program's tactics search likes best goes to the front and becomes the
    // one-move main line (ties keep the earlier move); the ponder move is cleared. Only for
    // plain chess positions with at least two tied moves.
    void RefineResult();

    // --- what to search ---
    // The game at the cursor; games over 510 plies go as their bare position with the ply.
    void SetGame(GameCursor& cursor);
    // A bare position (ply 0, not from a game).
    void SetPosition(const Position& position);
    // Plays a move on the result and adds it to the request; a request that cannot take it
    // gets the result's position instead.
    void AppendMove(const Move& move);

    // --- searches ---
    // A search for a move: tablebases first, then the engine with the clock, lines and level
    // of the wrapper. False when the engine cannot search the position.
    bool StartSearch();
    // Analysis of the game or position with lines and a depth (0 searches without end).
    bool AnalyseGame(GameCursor& cursor, std::int32_t lines, std::int32_t depth);
    bool AnalysePosition(const Position& position, std::int32_t lines, std::int32_t depth);
    // Plays a book move when the ply rule allows one; lastBookPly is the wrapper's ply of the
    // last book move, updated on a hit. True when the book answered.
    bool ProbeBook(OpeningsBook* book, std::int16_t& lastBookPly);
    // Answers from the tablebases; with report the answer is passed on as the move.
    bool ProbeTablebases(bool report);
    // Starts pondering after the engine's move (given as the result that found it) was played
    // in the game.
    void PonderFrom(const ThinkResult& result, GameCursor& cursor);
    // The opponent's move arrived: true when it was the pondered move and the ponder search
    // becomes the real one (or its finished move is handed over).
    bool OnOpponentMove(const Move& move);
    // Stops the hold, marks every queued request cancelled and aborts the engine.
    void Cancel();
    // Waits (at most timeoutMs) for the engine to end its requests and unhooks it.
    void DetachEngine(Engine* engine, std::uint32_t timeoutMs = kDetachTimeoutMs);
    // DetachEngine for the attached engine, then forgets it.
    void ReleaseEngine();
    // Holds back (or, turning off, catches up on) the notifications to the owner.
    void SetQuiet(bool quiet);
    // Stops the engine and ends a running hold at once.
    void MoveNow();
    // Milliseconds of the finest clock.
    std::uint32_t PreciseMilliseconds() const;

    // Whether the book may be asked at the ply after the last book move at lastBookPly.
    bool BookAllowed(const OpeningsBook* book, std::int32_t ply, std::int32_t lastBookPly) const;
    // The minimum thinking time of a move at the request's ply, in milliseconds: the side's
    // remaining time divided by the moves to go plus ten (by 50 without a move limit), plus
    // three quarters of the increment; never negative. 0 without a clock.
    std::int32_t MinimumTimeBudget() const;

    // --- state ---
    // The request ring is shared with the engine's worker thread, which completes a request
    // it could not hand over: every access goes through ringLock.
    bool IsRingEmpty() const;
    // The current request word; 0 when the ring is empty.
    std::uint32_t CurrentRequest() const;
    // Adds the flags to the current request word; nothing when the ring is empty.
    void MarkCurrentRequest(std::uint32_t flags);
    // Adds the flags to every word of the ring.
    void MarkAllRequests(std::uint32_t flags);
    // Keeps the current request's cancelled and started flags and gives it the kind.
    void SetCurrentKind(std::uint32_t kind);
    // Takes the current request word off the ring; none when the ring is empty.
    std::optional<std::uint32_t> TakeCurrentRequest();
    // Empties the ring.
    void ClearRing();
    // A live request of the kind is current.
    bool IsCurrentLive(std::uint32_t kind) const;
    bool IsHoldRunning() const { return holdTimer != 0; }
    ThinkResult* GetResult() const { return result.get(); }
    ThinkData* GetRequest() const { return request.get(); }
    Engine* GetEngine() const { return engine; }
    // Attaches the engine without hooking callbacks (AttachEngine does that).
    void SetEngine(Engine* value) { engine = value; }

    bool InUse = false;
    bool Quiet = false;
    bool PonderResultReady = false;
    bool Report = false;

protected:
    // Hands the request to the engine; false when it cannot be sent.
    virtual bool SendRequest() = 0;
    // Whether the ponder hit of a runner engine must wait for the engine's confirmation.
    virtual bool DefersPonderHit() const { return false; }

    // --- engine notifications shared by both kinds ---
    long OnSearchStarted(void* record);
    long OnRequestDone(void* record);
    // Passes a deferred ponder hit on.
    void ApplyPonderHit();
    // The controller may notify the owner of the current request's progress.
    bool MayNotify() const;
    void NotifyResultReset();
    void NotifyLinesChanged();
    void NotifyDepthChanged();
    void NotifyNodesChanged();
    // Tells the owner everything the result holds.
    void ResumeNotifications();
    // The search kind of the wrapper's settings, 0 without settings.
    std::int32_t SettingsKind() const;
    // The sparring chooser when the controller reports to its session at the sparring level;
    // null otherwise.
    SparringChooser* ReportingSparringChooser() const;
    // Both tick starts and both precise starts := now.
    void RecordStartTimes();
    // Start fields := elapsed hundredths; the result's time := the larger total.
    void FinishTiming();
    // Pushes a request word; the ring never holds more than eight.
    void PushRequest(std::uint32_t kind);
    TacticsSearch& EnsureTacticsSearch();

    EngineSession* owner;
    EngineWrapper& wrapper;
    Engine* engine = nullptr;
    std::unique_ptr<ThinkResult> result;
    std::unique_ptr<ThinkData> request;
    std::unique_ptr<TacticsSearch> tactics;
    mutable std::mutex ringLock;
    std::array<std::uint32_t, kRingSize> ring{};
    int writeIndex = 0;
    int readIndex = 0;
    // Set while the controller's callbacks are hooked into the engine.
    bool callbacksInstalled = false;

private:
    // A finished search: refined, then held for the minimum time or handed over.
    void OnSearchDone();
    // Ends the hold: the elapsed time becomes the search time and the move goes.
    void OnMinimumTimeElapsed();
    // Hands the decided move to the wrapper and, unless it took it, the session.
    void HandOverMove(bool posted);
    void StartHold(std::uint32_t ms);
    void StopHold();
    void PredictReply();
    void StartPonder();
    // The book's move for the result's position completed against it; null move for none.
    Move AskBook(OpeningsBook& book, bool byGame);
    // The variant check and the send of a pushed request.
    bool PushAndSend(std::uint32_t kind);
    bool StartAnalysis(std::int32_t lines, std::int32_t depth);

    // A copy of the searched game's cursor (null for a bare position): the book is asked by
    // game, and its ply rule depends on whether the game began from a set-up position.
    std::unique_ptr<GameCursor> searchedGame;
    std::uint32_t tickStart = 0;
    std::uint32_t tickStartTotal = 0;
    std::uint32_t preciseStart = 0;
    std::uint32_t preciseStartTotal = 0;
    std::uint32_t holdStart = 0;
    std::int32_t holdBudget = 0;
    std::uint64_t holdTimer = 0;
};

} // namespace ChessEngine64
