/*
 * Tests whether a square lies strictly between two others by comparing file and rank indexes, one
 * case each for file, rank and diagonal.
 */
#include "app/commentary/linesegment.h"

#include "app/chess/board.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool StrictlyBetween(int value, int first, int second) {
    return value > std::min(first, second) && value < std::max(first, second);
}

} // namespace

bool LineSegment::IsBetween(int square) const {
    const int fa = FileOfSquare(a), ra = RankOfSquare(a);
    const int fb = FileOfSquare(b), rb = RankOfSquare(b);
    const int fx = FileOfSquare(square), rx = RankOfSquare(square);
    if (fa == fb)
        return fx == fa && StrictlyBetween(rx, ra, rb);
    if (ra == rb)
        return rx == ra && StrictlyBetween(fx, fa, fb);
    if (std::abs(fa - fb) != std::abs(ra - rb))
        return false;
    // Between a1 and d4, b2 is 1 and 1 from one end and 2 and 2 from the other; the end squares
    // themselves fail.
    return std::abs(fx - fa) == std::abs(rx - ra) && std::abs(fx - fb) == std::abs(rx - rb) &&
           StrictlyBetween(fx, fa, fb) && StrictlyBetween(rx, ra, rb);
}
