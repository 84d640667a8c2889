/*
 * Turns threat flags into square colours and book moves into arrows. The functions keep no state
 * and draw nothing: they fill the map or list the caller passes in, and the caller shows it.
 */
#include "app/play/coachmarks.h"

#include "app/core/data/boardmarks.h"

namespace CoachMarks {

bool MayDraw(std::uint32_t displayFlags, bool coachAllowed) {
    return coachAllowed && (displayFlags & kCoachDisplayFlag) != 0;
}

int ThreatenedSquareColour(int flags) {
    if ((flags & 1) != 0)
        return kLostColour;
    // Bit 1 hides bit 2: flags 6 give no colour, though 4 alone gives the attacked one, and 10
    // gives the hanging colour.
    if ((flags & 2) != 0)
        return (flags & 8) != 0 ? kHangingColour : 0;
    return (flags & 4) != 0 ? kAttackedColour : 0;
}

int FillThreatenedSquares(const int (&flags)[64], SquareMap& map) {
    map.Clear();
    int coloured = 0;
    for (int square = 0; square < 64; ++square) {
        const int colour = ThreatenedSquareColour(flags[square]);
        if (colour == 0)
            continue;
        map.SetAt(square, colour);
        ++coloured;
    }
    return coloured;
}

bool FillOpeningHints(const std::vector<BookHint>& moves, bool blackToMove, ArrowList& arrows) {
    // Refused before the list is cleared, so arrows from an earlier call stay as they were.
    if (moves.empty() || (moves.front().games == 0 && (moves.front().flags & 1) == 0))
        return false;
    arrows.Clear();
    const auto colour =
        static_cast<std::uint8_t>(blackToMove ? kBlackBookColour : kWhiteBookColour);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const BookHint& move = moves[i];
        // The first move has passed the test above and is exempt here, even with a single game.
        if (i > 0 && move.games < kBookGamesShown && (move.flags & 1) == 0)
            continue;
        arrows.Add(BoardArrow{colour, static_cast<std::uint8_t>(move.from),
                              static_cast<std::uint8_t>(move.to)});
    }
    return true;
}

} // namespace CoachMarks
