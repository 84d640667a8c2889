#pragma once
// Where the mate searches send their progress and results; the plug-in writes them into its
// host's records, tests record them.
#include "mateplugin/mateboard.h"

#include <cstdint>

namespace mate {

class MateReporter {
public:
    virtual ~MateReporter() = default;
    // A first move that forces the mate (or selfmate) of the iteration, with its score.
    virtual void ReportSolution(int score, const MateMove& move) = 0;
    // A whole line from the problem position to the board's ply (helpmates), with its score
    // and the nodes searched so far.
    virtual void ReportLine(int score, const MateBoard& board, std::int64_t nodes) = 0;
    // The root move about to be searched: its number from 1 and the number of root moves.
    virtual void ReportRootMove(const MateMove& move, int number, int count) = 0;
    // The iteration's depth in plies.
    virtual void ReportDepth(int plies) = 0;
};

} // namespace mate
