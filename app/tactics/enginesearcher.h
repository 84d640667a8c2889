#pragma once
// The embedded engine's search: iterative deepening over a principal-variation alpha-beta
// search in 1/128 plies with check and tactical extensions, null move, futility pruning, a
// quiescence search with a mate-in-one test at the horizon, and a time control for short
// tactical searches. Every new best line is reported as text through the control's callback.
#include <cstdint>
#include <functional>
#include <string>

#include "app/tactics/enginemove.h"

namespace engine {

class EngineBoard;
class EngineEvaluator;
class EngineHashTable;

// Score constants (side to move's view).
constexpr int kMated = 32000;       // a node without legal move in check scores ply - 32000
constexpr int kKingCapture = 32001; // minus the ply: the side to move can take the king
constexpr int kMateBound = 30000;   // mate scores lie beyond it
constexpr int kWindowHigh = 31999;

// What the engine object supplies to a search: stop state, limits, key history, callbacks.
struct SearchControl {
    static constexpr int kKeyCapacity = 162;

    bool stop = false;
    int stopReason = 0; // 2 time
    bool extensions = true;
    bool deepEnough = false;
    std::int64_t start = 0, softA = 0, softB = 0, hard = 0; // centiseconds
    int iterationCap = 60;
    int iterationsDone = 0;
    int keyCount = 0;
    std::uint64_t keys[kKeyCapacity] = {};
    // Monotonic clock in centiseconds; tests inject their own.
    std::function<std::int64_t()> clock;
    // The clock of every search control without one of its own: the monotonic wall clock
    // while empty. Set before searching starts (the tests count the searching thread's
    // processor time, so a machine busy with other work searches as deep as an idle one).
    static std::int64_t (*sharedClock)();
    std::function<void(int depth, int deepest)> onDepth;
    std::function<void(const std::string& move, int index, int count)> onCurrentMove;
    std::function<void(std::uint64_t nodes)> onNodes;
    std::function<void(const std::string& line, int score)> onLine;

    // Starts the limits from a budget of T centiseconds.
    void StartClock(std::int64_t budget);
    // Rescales both soft limits around the start by p % (extending clamps them to hard).
    void Rescale(int percent);
    std::int64_t Now() const;
};

class EngineSearcher {
public:
    EngineSearcher(SearchControl& control, EngineBoard& board, EngineEvaluator& evaluator,
                   EngineHashTable& table);

    // Iterative deepening with `lines` best root moves (1 for one line); the best move and
    // its score, `lastScore` the N-th best (or the last) score of the multi-line root.
    EngineMove Search(int lines, int& score, int& lastScore);
    // The static value for the side to move (or the mate, stalemate or king-capture value),
    // reported with an empty line.
    int Evaluate();

    std::uint64_t Nodes() const { return totalNodes; }

private:
    void Prepare();
    int NodeSearch(int h, int alpha, int beta, bool nullAllowed);
    int Quiesce(int alpha, int beta);
    int SideEval();
    int Extension(bool inCheck);
    int PromotionThreat(EngineMove last) const;
    int TempoThreat(EngineMove last) const;
    int Threat() const;
    bool Repeats() const;
    void PushKey();
    void PopKey() { --control.keyCount; }
    bool ClockInTree();
    bool ClockAtRoot() const;
    int SearchRootMove(int index, int alpha, int beta);
    int RootSingle(int alpha, int beta);
    int RootMulti(int lines, int alpha, int beta, int& lastScore);
    void UpdateLine(int ply, EngineMove move);
    void ReportLine(int score);
    void AfterIteration(EngineMove best);

    SearchControl& control;
    EngineBoard& board;
    EngineEvaluator& evaluator;
    EngineHashTable& table;

    EngineMove rootMoves[256];
    std::int32_t rootScores[256] = {};
    int rootCount = 0;
    int iterationDepth = 0;
    int deepest = 0;
    int unchanged = 0;
    std::uint64_t iterationStartNodes = 0;
    std::uint64_t firstMoveNodes = 0;
    std::uint64_t otherNodes = 0;
    int clockCountdown = 5000;
    int dampCountdown = 255;
    int damping = 200;
    std::uint64_t totalNodes = 0;
    EngineMove pv[62][62];
    EngineMove rootLine[62];
    std::uint8_t extensionGiven[64] = {};
};

} // namespace engine
