#pragma once
// MonteCarloStartLines: the start positions a parallel Monte Carlo run shares among its
// workers. From the board position the engine's best candidate lines are followed a few plies
// deep: every line whose score is within the window of the best line's becomes a branch, and
// the ends of the branches are the start games. The tree grows by a ply at a time until it
// holds two start games for every worker or its main line (the first branch of every position
// on it) gets no deeper, so that the workers do not all play the same game.
#include "app/autoplay/montecarlo.h"
#include "app/chess/gameenddetector.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class GameCursor;
class RZGame;
namespace ChessEngine64 {
class EvaluatedVariationVector;
} // namespace ChessEngine64

class MonteCarloStartLines {
public:
    // The engine's lines of the cursor's position, best first, each score from the side to
    // move's view; false when the analysis was stopped or failed.
    using Analyse = std::function<bool(GameCursor& cursor, int lines, int depth,
                                       ChessEngine64::EvaluatedVariationVector& found)>;

    // The tree's figures come from the settings: first depth word 6 (randomPlies), analysis
    // depth word 7, window word 8, lines word 9.
    MonteCarloStartLines(const MonteCarloSettings& settings, Analyse analyse);

    // The start games for the workers, each the start game (played to its end) followed by
    // one line of the tree; the start game alone when the engine offers no branch. Empty when
    // the analysis was stopped.
    std::vector<RZGame> Build(const RZGame& start, int workers);
    // How many positions the engine analysed (each position once per build).
    int GetAnalysisCount() const { return analysisCount; }

    // How many more plies than the first depth the tree may grow.
    static constexpr int kExtraPlies = 5;

private:
    // Adds the start games below the cursor's position to depth plies; their number. On the
    // main line, the deepest position reached is noted.
    int Expand(GameCursor& cursor, int depth, bool mainLine, std::vector<RZGame>& out);
    // The analysed lines of the cursor's position (remembered by the moves that lead there).
    const ChessEngine64::EvaluatedVariationVector* LinesAt(GameCursor& cursor);

    const MonteCarloSettings settings;
    Analyse analyse;
    GameEndDetector end;
    std::map<std::string, ChessEngine64::EvaluatedVariationVector> analysed;
    std::string path; // the moves from the start to the cursor, as a key
    bool stopped = false;
    int analysisCount = 0;
    int mainLineEnd = 0; // the ply of the main line's last position in the latest growth
};
