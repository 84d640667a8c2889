#pragma once
// The coach aids' board marks: which threatened squares are coloured and how, which book moves
// become opening-hint arrows, and whether the window lets the coach draw at all.
#include <cstdint>
#include <vector>

class ArrowList;
class SquareMap;

namespace CoachMarks {

// The display flag of a window whose coach aids may draw.
constexpr std::uint32_t kCoachDisplayFlag = 0x2000000;
// Square colours of the threatened squares: attacked and lost, attacked and hanging, attacked.
constexpr int kLostColour = 4;
constexpr int kHangingColour = 5;
constexpr int kAttackedColour = 2;
// Arrow colours of the opening hints with White and with Black to move.
constexpr int kWhiteBookColour = 8;
constexpr int kBlackBookColour = 6;
// Arrow colours of the spy's checks and threat, and of the dynamic hints.
constexpr int kCheckColour = 2;
constexpr int kThreatColour = 3;
constexpr int kHintColour = 70;
// A further book move is drawn from this many games on (or with its flag).
constexpr int kBookGamesShown = 51;

// Whether the coach aids draw in a window with the display flags.
bool MayDraw(std::uint32_t displayFlags, bool coachAllowed);

// The colour of a square with the threat flags of the threat scan, 0 for none: bit 0 gives the
// lost colour; else bit 1 gives the hanging colour only with bit 3 (and nothing without it);
// else bit 2 gives the attacked colour.
int ThreatenedSquareColour(int flags);

// Clears the map and colours every square by its flags; answers the number coloured.
int FillThreatenedSquares(const int (&flags)[64], SquareMap& map);

// One move of the opening book in the current position.
struct BookHint {
    int from = 0;
    int to = 0;
    int games = 0;
    int flags = 0; // bit 0: the book marks the move
};

// Refills the arrows with the book moves worth showing: nothing unless the first has games or
// its mark; then the first, and every further one with more than 50 games or the mark, in the
// colour of the side to move. Answers whether the arrows were refilled.
bool FillOpeningHints(const std::vector<BookHint>& moves, bool blackToMove, ArrowList& arrows);

} // namespace CoachMarks
