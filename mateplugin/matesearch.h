#pragma once
// The three mate searches on the solver's board: direct mate (the side to move forces mate),
// selfmate (the side to move forces the other side to mate it) and helpmate (both sides help
// the side to move get mated). Each root driver deepens iteratively and reports through a
// MateReporter; a stop flag set from another thread makes the search unwind at once. The
// direct mate asks and tells a table of positions already proven, and tries first the
// attacker's moves that mated after the defender's other replies, then its checks and the moves
// that leave the defender fewest replies; its last iteration first searches a root move after
// which the attacker mates by checks alone, when a short look finds one, then the root moves
// whose defender lost several replies in the iteration before.
#include "mateplugin/mateboard.h"
#include "mateplugin/matereporter.h"
#include "mateplugin/provenpositions.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>

namespace mate {

// The option values in force for a search.
struct MateOptions {
    // Use the heuristic direct-mate and selfmate nodes.
    bool heuristic = false;
    // Most free flight squares of a king still worth attacking; 8 switches the test off.
    int kingSquares = 2;
    // Moves of the mate-threat test; 0 switches it off.
    int threatDepth = 2;
    // The mate-threat test considers checking threats only.
    bool threatWithCheck = false;
};

// Scores, from the point of view of the side to move: mated at ply p is p - kMatedBase; a
// position whose side not to move is in check is kIllegalBase - p.
constexpr int kMatedBase = 15999;
constexpr int kIllegalBase = 16000;

class MateSearch {
public:
    // The board, reporter and stop flag are borrowed for the search's life.
    MateSearch(MateBoard& board, MateReporter& reporter, const std::atomic<bool>& stop);

    // Sets the options of the next search.
    void SetOptions(const MateOptions& options) { this->options = options; }
    // Searches the set-up position to the depth limit in plies; each answers 1 when the side
    // not to move is in check (nothing is searched), otherwise 0.
    int RunDirectMate(int limit);
    int RunSelfmate(int limit);
    int RunHelpmate(int limit);
    // Nodes counted by the last search.
    std::int64_t Nodes() const { return nodes; }

private:
    enum class DirectKind { Plain, Heuristic, CheckingThreat };

    bool StartRoot();
    static constexpr std::int64_t kNoNodeLimit = std::numeric_limits<std::int64_t>::max();
    // Stopped from outside, or the nodes of a limited look are spent.
    bool Stopped() const { return stop.load(std::memory_order_relaxed) || nodes > nodeLimit; }
    std::array<int, kMoveListSize> LastIterationOrder(int plies);
    int ProbeKey(const std::array<int, kMoveListSize>& order, int plies);
    bool MatesByChecksAfter(int index, int plies);
    void OrderRootMoves(bool byThreats);
    bool RootMoveMates(int k, int depth);
    int SelfmateRootMove(int k, int alpha, int beta, int depth);
    bool AttackerMates(int depth, DirectKind kind);
    bool DefenderMated(int depth, DirectKind kind);
    bool DefenceIsMated(int index, int depth, DirectKind kind);
    // Everything it calls is inlined into it: the search spends most of its time here, in
    // calls made for every check listed.
    [[gnu::flatten]] bool MatesInOne();
    bool DirectHeuristicCut(int depth, bool inCheck);
    void ScoreAttacks(int begin, int end, const MateMove& hint, int depth);
    void ScoreDefences(int begin, int end, int depth);
    std::uint64_t KeyOf(DirectKind kind) const;
    int SelfmateNode(int alpha, int beta, int depth);
    int HelpmateNode(int depth);
    bool FlightSquareCut();
    bool MaterialCut(int depth) const;
    bool TwoPieceCut(int depth, int blackTotal) const;
    bool OnePieceCut(int depth, int blackTotal) const;
    bool LastPlyCut();
    bool KingDistanceCut(int depth) const;
    int KingDistance() const;

    MateBoard& board;
    MateReporter& reporter;
    const std::atomic<bool>& stop;
    MateOptions options;
    std::int64_t nodes = 0;
    // Nodes after which the search counts as stopped (the probe for the last iteration's key).
    std::int64_t nodeLimit = kNoNodeLimit;
    std::array<int, kMoveListSize> rootMoves{};
    int rootCount = 0;
    // For each root move, the defender's replies that its last search found mated before one
    // escaped; and the count of the root move being searched.
    std::array<int, kMoveListSize> rootRepliesMated{};
    int repliesMated = 0;
    bool mateFound = false;
    // Repetitions met so far: an escape found below a repetition depends on the moves that led
    // there, so it is not kept in the table.
    std::int64_t repetitions = 0;
    ProvenPositions proven;
};

} // namespace mate
