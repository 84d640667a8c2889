#pragma once
// SparringChooser: the sparring level's choice of the engine's move. One engine move becomes a
// short series of searches on the main engine: a shallow multi-line search of the game
// position, one probe search of the position after each of the first candidates, and, when a
// weak candidate qualifies, a two-line verification search after it. The weak move is played
// only when it is clearly worse than the best candidate (by more than 150), the best is neither
// clearly lost nor clearly won, and the user then has one answer better than the others by more
// than 100 that does not simply win material; that answer is left as the hint.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"

#include <cstdint>
#include <memory>

class Position;
namespace ChessEngine64 {

class EngineWrapper;
class EvaluatedVariationVector;
class SparringHost;
class ThinkData32;
struct EngSearchOptions;

class SparringChooser {
public:
    // The highest sparring level.
    static constexpr std::int16_t kMaxLevel = 4;
    // The word in an engine's display name that marks the engine family probed one ply
    // shallower.
    static constexpr const char* kMarkedEngineWord = "Ardenix";
    // Thresholds of the decision, in centipawns for the engine's side.
    static constexpr std::int32_t kClearlyWon = 600;
    static constexpr std::int32_t kWeakGap = 150;
    static constexpr std::int32_t kHintGap = 100;
    static constexpr std::int32_t kLostAtLevel0 = -300;
    static constexpr std::int32_t kLostAboveLevel0 = -200;
    // The deepest verification search.
    static constexpr std::int16_t kMaxVerifyDepth = 8;

    SparringChooser();
    ~SparringChooser();
    SparringChooser(const SparringChooser&) = delete;
    SparringChooser& operator=(const SparringChooser&) = delete;

    // Copies the level, the state of the decision, the position and the lines; the host stays.
    void Assign(const SparringChooser& other);

    // The first search of a decision: fixed depth with the level's depth and line count (a
    // level outside the table keeps the request's).
    void FillThinkData(ThinkData32& request) const;
    void FillEngineOptions(EngSearchOptions& options) const;
    // A search for a move starts: the chooser decides it afresh from the host's position, with
    // no move chosen yet and no hint; the engine windows and the coach keep still meanwhile.
    void OnSearchStart();
    // A search finished. False: the chooser started a search of its own and the finished one is
    // dropped; true: the move is decided (or the chooser is not active).
    bool OnSearchDone();
    // The book answered: its move is the one played, with no hint for the user.
    void TakeBookMove(const Move& move);
    // The move handed to the game (the null move while none is chosen).
    void GetChosenMove(Move& move) const { move = ChosenMove; }
    // The user's best answer to the weak move.
    void GetHintMove(Move& move) const { move = HintMove; }
    // The first search's depth and line count of a level (false outside 0-4).
    static bool GetFirstSearch(int level, std::int16_t& depth, std::int16_t& lines);
    // The probe depth of the level, one less for a marked engine at levels 1-4.
    static std::int16_t GetProbeDepth(int level, bool markedEngine);
    // The verification depth: one more than the probe depth while that is below 8.
    static std::int16_t GetVerifyDepth(int level, bool markedEngine);
    // Whether the best candidate is played without verifying the weak one: the weak one is not
    // more than 150 worse, or the best is clearly lost (-300 at level 0, -200 above) or clearly
    // won (600). Both scores are for the engine's side.
    static bool PlaysBestAtOnce(int level, std::int32_t best, std::int32_t weak);
    // Whether the user's best answer is better than the second by more than 100.
    static bool IsClearAnswer(std::int32_t first, std::int32_t second);
    // The number of candidates probed: at most the lines, at least the larger of K and 4.
    static int CountProbes(int lineCount, int weakRange);

    // The play kernel's side of the decision (not owned).
    SparringHost* Host = nullptr;

    std::unique_ptr<Position> DecisionPosition;
    Move WeakMove;
    Move BestMove;
    Move ChosenMove;
    Move HintMove;
    EvalScore WeakScore;
    EvalScore BestScore;
    std::int16_t Level = 0;
    std::int16_t ProbeDepth = 3;
    std::int16_t ProbeLines = 6;
    bool PointOutWins = false;
    // Set while a sparring game picks the engine's moves.
    bool Active = false;
    // The verification search after the weak move runs.
    bool Verifying = false;
    // The weak move was played and the user has an answer to find.
    bool HintPending = false;
    std::unique_ptr<EvaluatedVariationVector> Lines;
    EngineWrapper* Wrapper = nullptr; // not owned
    std::int16_t CandidateCount = 0;
    std::int16_t Step = 0;
    std::int16_t WeakRange = 0;

private:
    void StartDecision();
    int Begin();
    void CollectLines();
    bool ProbeCandidate(int index);
    // The score of the probe of candidate p (the engine's, or the candidate line's own, or the
    // fixed score of a position without a legal move).
    EvalScore ProbeScore(int candidate) const;
    void TakeProbeResult(int candidate);
    bool Decide();
    void FinalPick();
    void Finish();
    // The score for the side to move of the decision position.
    std::int32_t ForSide(const EvalScore& score) const;
    // The decision position with the move played; null when no copy can be made or the move
    // does not fit it.
    std::unique_ptr<Position> PositionAfter(const Move& move) const;
    bool IsMarkedEngine() const;
    EngineWrapper* CurrentWrapper() const;
    // Whether the probe search of the candidate ran (a position without a legal move has none).
    bool probeStarted = false;
};

} // namespace ChessEngine64
