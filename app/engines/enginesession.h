#pragma once
// EngineSession coordinates the searches of an engine wrapper. It holds the controller made
// for the wrapper's kind of engine and knows which one is searching now. The result of the
// last finished search is copied, so its move and lines stay readable while the controller
// goes on pondering; the end of a search, the changed move statistics and the other progress of
// a reporting controller are told to typed listeners. Every result query reads that copy while it
// is shown, otherwise the current controller's result.
//
// The coordinator has room for four engines with a controller each; exactly one is in use.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "app/engines/thinkresult.h"
#include "framework/base/link.h"

#include <array>
#include <cstdint>
#include <memory>

class Engine;
class GameCursor;
class Position;

namespace ChessEngine64 {

class DeepEngine;
class EngineHistoryListener;
class EngineProgressListener;
class EngineSearchListener;
class EngineWrapper;
class EvaluatedVariationVector;
class OpeningsBook;

class EngineSession : public LinkHdl {
public:
    static constexpr int kCapacity = 4;
    // The progress notices, each with a listener slot of its own (null for none); a notice of
    // a reporting controller reaches its slot's listener with the owning wrapper.
    enum ProgressNotice : int {
        kNoticeResultReset = 0,
        kNoticeLinesChanged = 1,
        kNoticeSampleChanged = 2,
        kNoticeRefutationChanged = 3,
        kNoticeDepthChanged = 4,
        kNoticeNodesChanged = 5,
        kNoticePonderStarted = 6,
        kNoticeHistoryPieceToChanged = 7,
        kNoticeCount = 8,
    };
    // Size of the history table GetHistoryPieceMoves fills, in bytes.
    static constexpr std::size_t kHistoryPieceMovesBytes = 131072;

    // The owner is borrowed; no engine yet.
    explicit EngineSession(EngineWrapper& owner);
    // Releases the current controller, forgets the engine, deletes controllers and results.
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // --- engines and controllers ---
    // Releases the current controller; for a new engine (or none) also makes the results
    // and the controller of its kind.
    void ResetEngines(Engine* engine);
    // Remakes the final and spare results when their kind differs from the engine's.
    void PrepareResults(Engine* engine);
    // Engine 0 := the engine, with controller 0 of its kind attached to it.
    void SetEngine(Engine* engine);
    // For engine 0: detaches it from every controller and forgets it.
    void RemoveEngine(Engine* engine);
    // The same for an engine that is being unloaded: the controllers wait for its requests
    // only briefly.
    void RemoveUnloadedEngine(Engine* engine);
    // The first controller not in use, marked in use; null when none.
    DeepEngine* AcquireController();
    // Cancels the controller and frees it.
    void ReleaseController(DeepEngine* controller);
    // Forgets every listener and detaches every controller from its engine.
    void ClearLinks();
    // Empties the engines' hashes and prepares the tablebases for a new game.
    void NewGame();
    Engine* GetEngine() const { return engines[0]; }
    DeepEngine* GetController(int index) const;
    DeepEngine* GetCurrent() const { return current; }

    // --- searches ---
    void StopSearch();
    void PrepareGameSearch(GameCursor& cursor);
    void PreparePositionSearch(const Position& position);
    bool AnalyseGame(GameCursor& cursor, std::int32_t lines, std::int32_t depth);
    bool AnalysePosition(const Position& position, std::int32_t lines, std::int32_t depth);
    bool StartSearch();
    bool RestartSearch();
    bool ProbeBook(OpeningsBook* book, std::int16_t& lastBookPly);
    bool AppendMove(const Move& move);
    void MoveNow();
    // Ponders from the shown final result in the game after the engine's move.
    void StartPonder(GameCursor& cursor);
    bool OnOpponentMove(const Move& move);
    // A controller's search ended: its result becomes the shown final result, the
    // controller is released and the search listener is told at once.
    void SearchFinished(DeepEngine* controller);
    // SearchFinished after the current message has been handled.
    void PostMoveReady(DeepEngine* controller);
    void SetQuietOption(bool quiet);
    bool CanSearchNextBest() const;
    void SearchNextBest();
    void SearchNextBestWithin(std::int32_t margin);
    // A queued request or a running hold.
    bool IsBusy() const;
    // A live search for a move, or a running hold.
    bool IsThinking() const;
    // A live ponder search.
    bool IsPondering() const;
    // A controller, the current one or one already released by a stop, still waits for the
    // engine's answer to a request: a stopped search is over only once its answer came.
    bool AwaitsAnswer() const;
    void SaveFinalResult();
    void RestoreFinalResult();
    // Keeps the search listener aside; the restore puts it back when one was kept.
    void SaveFinishedLink();
    void RestoreFinishedLink();

    // --- notifications from the controllers (only for reporting ones) ---
    void OnResultReset(DeepEngine* controller);
    void OnLinesChanged(DeepEngine* controller);
    void OnSampleChanged(DeepEngine* controller);
    void OnRefutationChanged(DeepEngine* controller);
    void OnDepthChanged(DeepEngine* controller);
    void OnNodesChanged(DeepEngine* controller);
    void OnPonderStarted(DeepEngine* controller, const Move& move);
    void OnHistoryPieceToChanged(DeepEngine* controller);
    void OnHistoryPieceMovesChanged(DeepEngine* controller);

    // --- result queries: the shown final result, else the current controller's ---
    const Position* GetPosition() const;
    // The game searched, null for a bare position.
    const GameCursor* GetGame() const;
    bool HasBestMove() const;
    bool GetBestMove(Move& move) const;
    const Move& GetStoredBestMove() const;
    const Move& GetPonderMove() const;
    bool GetScore(EvalScore& score) const;
    bool GetScoreBound(std::int32_t& bound) const;
    bool GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const;
    bool GetStats(SearchStatistics& stats) const;
    bool GetSummary(SearchSummary& summary) const;
    std::int32_t GetDepth() const;
    std::int64_t GetNodes() const;
    std::int64_t GetNodeRate() const;
    std::int32_t GetHashUsage() const;
    bool GetSearchTime(std::int32_t& time) const;
    bool GetSampleLine(EvaluatedVariation& line) const;
    // Writes the sample lines into the cursor's game (see ThinkResult::GetSampleTree).
    bool GetSampleTree(GameCursor& cursor) const;
    bool GetRefutationLine(EvaluatedVariation& line) const;
    // Fills the buffer of kHistoryPieceMovesBytes; zeros and false without a result.
    bool GetHistoryPieceMoves(HistoryPieceMovesTable& table) const;
    bool GetMainLine(EvaluatedVariation& line) const;
    bool GetLines(EvaluatedVariationVector& list) const;
    // Makes a line of the final result its main line.
    std::int32_t SelectLine(int index);

    // The listener slot of the notice.
    EngineProgressListener*& GetProgressListener(ProgressNotice notice) {
        return progressListeners[static_cast<std::size_t>(notice)];
    }
    // The listener told when a search ends (not owned; null for none).
    EngineSearchListener*& GetSearchListener() { return searchListener; }
    // The listener told when a reporting search's move statistics change (not owned; null for
    // none).
    void SetHistoryListener(EngineHistoryListener* listener) { historyListener = listener; }
    bool ShowFinal() const { return showFinal; }
    ThinkResult* GetFinalResult() const { return finalResult.get(); }

private:
    // RemoveEngine with each controller's wait for the engine's requests bounded by detachMs.
    void RemoveEngineWithin(Engine* engine, std::uint32_t detachMs);
    // The result queries read: the shown final result, else the current controller's.
    ThinkResult* QueryResult() const;
    // The listener of the notice is told with the owner, for a reporting controller.
    void FireReported(DeepEngine* controller, ProgressNotice notice,
                      void (EngineProgressListener::*told)(EngineWrapper&));
    std::int32_t SettingsKind() const;
    // Stops the deferred hand-over of a move.
    void StopPostedMove();

    EngineWrapper& owner;
    std::int32_t engineCount = 1;
    std::array<std::unique_ptr<DeepEngine>, kCapacity> controllers;
    std::array<Engine*, kCapacity> engines{};
    DeepEngine* current = nullptr;
    EngineSearchListener* searchListener = nullptr;
    EngineSearchListener* savedSearchListener = nullptr;
    EngineHistoryListener* historyListener = nullptr;
    std::array<EngineProgressListener*, kNoticeCount> progressListeners{};
    std::unique_ptr<ThinkResult> finalResult;
    std::unique_ptr<ThinkResult> spareResult;
    bool showFinal = false;
    bool savedShowFinal = false;
    bool quietOption = false;
    bool finishedLinkSaved = false;
    // The deferred hand-over of a move (PostMoveReady) and its controller.
    std::uint64_t postedMoveTimer = 0;
    DeepEngine* postedController = nullptr;
};

} // namespace ChessEngine64
