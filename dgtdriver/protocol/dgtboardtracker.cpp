/*
 * Turns decoded replies into events by comparing two arrangements: the pieces as the board last
 * reported them, and the settled ones from which the next move is measured. Apply updates the
 * first or the clock times; BoardChanged then looks for a new game, a cleared board or a move, and
 * decides whether the new arrangement settles. Lifting a piece settles nothing, so a move is found
 * once the piece is down again. Castling and en passant may leave a rook's step or a captured pawn
 * pending for later changes.
 */
#include "dgtdriver/protocol/dgtboardtracker.h"

#include <algorithm>
#include <cstring>

namespace dgt {

namespace {

// Indexed by piece code: 1 gives 'P', 12 gives 'q'. A black code is the white one plus 6; the
// space keeps code 0 in step.
constexpr char kLetters[] = " PRNBKQprnbkq";
constexpr std::uint8_t kWhitePawn = 1;
constexpr std::uint8_t kWhiteRook = 2;
constexpr std::uint8_t kWhiteKing = 5;
constexpr std::uint8_t kBlackPawn = 7;
constexpr std::uint8_t kBlackRook = 8;
constexpr std::uint8_t kBlackKing = 11;
// The kings' start squares e1 and e8 in the board's order.
constexpr int kWhiteKingStart = 60;
constexpr int kBlackKingStart = 4;

// False for an empty square too, so code 0 has to be ruled out first, as SameColour does.
bool IsWhite(std::uint8_t code) {
    return code >= 1 && code <= 6;
}
bool IsPawn(std::uint8_t code) {
    return code == kWhitePawn || code == kBlackPawn;
}
bool IsKing(std::uint8_t code) {
    return code == kWhiteKing || code == kBlackKing;
}
bool SameColour(std::uint8_t a, std::uint8_t b) {
    return a != 0 && b != 0 && IsWhite(a) == IsWhite(b);
}

// "e4" of a square in the board's order (0 = a8).
std::string SquareName(int index) {
    // Square 36 lies in column 4 and row 4, so 'a' + 4 and '8' - 4 make "e4".
    return {static_cast<char>('a' + index % 8), static_cast<char>('8' - index / 8)};
}

// A light square (h1 is light) of the board's order.
bool IsLight(int index) {
    return (index % 8 + index / 8) % 2 == 0;
}

// Reads three bytes from `at`, which must exist; the length check in Apply sees to that. The bytes
// 0x01, 0x02, 0x05 give 3600 + 2 * 60 + 5 = 3725 seconds.
int TimeOf(const std::vector<std::uint8_t>& payload, std::size_t at) {
    const auto bcd = [](std::uint8_t byte) { return (byte >> 4) * 10 + (byte & 15); };
    return (payload[at] & 15) * 3600 + bcd(payload[at + 1]) * 60 + bcd(payload[at + 2]);
}

} // namespace

BoardTracker::BoardTracker() = default;

void BoardTracker::StartSquares(Squares& out) {
    static constexpr std::uint8_t back[8] = {2, 3, 4, 6, 5, 4, 3, 2};
    std::memset(out, 0, sizeof(Squares));
    for (int file = 0; file < 8; ++file) {
        out[file] = static_cast<std::uint8_t>(back[file] + 6);
        out[8 + file] = kBlackPawn;
        out[48 + file] = kWhitePawn;
        out[56 + file] = back[file];
    }
}

// A run of empty squares goes on across the end of a rank: the start position has one run of 32,
// and an empty board gives "64".
std::string BoardTracker::PlacementText(const Squares& squares) {
    std::string text;
    int empty = 0;
    for (int index = 0; index < 64; ++index) {
        if (squares[index] == 0) {
            ++empty;
            continue;
        }
        if (empty > 0)
            text += std::to_string(empty);
        empty = 0;
        text += kLetters[squares[index]];
    }
    if (empty > 0)
        text += std::to_string(empty);
    return text;
}

std::string BoardTracker::ClockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

void BoardTracker::Apply(const Message& message, std::vector<Event>& out) {
    // Makes the fixed payload indexes below valid. An unknown id has expected length 0, which
    // payload plus header can't equal, so it ends here as well.
    if (message.payload.size() + kHeaderSize != ExpectedLength(message.id))
        return;
    switch (message.id) {
    case kBoardDump:
        // A dump counts as a change even when it repeats the same pieces, so it yields a placement
        // again; a field update must differ from what stands there.
        std::copy(message.payload.begin(), message.payload.end(), current);
        BoardChanged(out);
        break;
    case kFieldUpdate:
        if (message.payload[0] < 64 && message.payload[1] <= kLastPieceCode &&
            current[message.payload[0]] != message.payload[1]) {
            current[message.payload[0]] = message.payload[1];
            BoardChanged(out);
        }
        break;
    case kClockTimes: {
        // The right clock comes first in the payload. Both stored times start at -1, which no
        // decoded time equals, so the first reply reports both clocks.
        const int right = TimeOf(message.payload, 0);
        const int left = TimeOf(message.payload, 3);
        if (left != leftSeconds)
            out.push_back({EventKind::WhiteClock, ClockText(left)});
        if (right != rightSeconds)
            out.push_back({EventKind::BlackClock, ClockText(right)});
        leftSeconds = left;
        rightSeconds = right;
        break;
    }
    default:
        break;
    }
}

void BoardTracker::BoardChanged(std::vector<Event>& out) {
    Squares start;
    StartSquares(start);
    const bool emptyBoard = std::all_of(current, current + 64, [](auto code) { return !code; });
    // Taken before settled is overwritten below. A second report of an empty board finds settled
    // already empty and starts no second set-up.
    const bool wasEmpty = std::all_of(settled, settled + 64, [](auto code) { return !code; });
    if (std::equal(current, current + 64, start)) {
        std::copy(current, current + 64, settled);
        lastResult.clear();
        out.push_back({EventKind::NewGame, {}});
    } else if (emptyBoard) {
        if (!wasEmpty)
            out.push_back({EventKind::StartSetup, {}});
        std::copy(current, current + 64, settled);
    } else {
        // Clearing the square in settled hides the late lifting from FindMove. After "Pd5Pe6" the
        // pending square is 28 (e5); while another square differs too, the pawn stays pending.
        if (pendingCapture >= 0 && current[pendingCapture] == 0 &&
            OnlyDifferenceIs(pendingCapture)) {
            // The pawn taken en passant, lifted after the capturing pawn's step.
            settled[pendingCapture] = 0;
            pendingCapture = -1;
        }
        bool white = true;
        const std::string move = FindMove(white);
        const bool anythingPlaced = !std::equal(current, current + 64, settled) &&
                                    std::any_of(current, current + 64, [this](const auto& code) {
                                        // The parameter must stay a reference into current,
                                        // because its address gives the square's index.
                                        return code != 0 && code != settled[&code - current];
                                    });
        if (!move.empty() && move == pendingRookMove) {
            // The rook's half of a castling the king's step already reported.
            pendingRookMove.clear();
        } else if (!move.empty()) {
            out.push_back({white ? EventKind::WhiteMoveInput : EventKind::BlackMoveInput, move});
            pendingRookMove = RookMoveOfCastling(move);
            // Reads settled as it was before the step, so this must come before the copy below.
            // Each newly reported move replaces what an earlier one left pending.
            pendingCapture = EnPassantVictim(move);
        }
        // A piece lifted and not yet put down leaves the arrangement as it was; so does half a
        // castling, whose other piece is still lifted.
        if (anythingPlaced && !HalfCastled())
            std::copy(current, current + 64, settled);
    }
    // Sent for every change, a lifted piece included, and after any move event.
    out.push_back({EventKind::Scan, PlacementText(current)});
    const std::string result = KingsResult();
    if (!result.empty() && result != lastResult)
        out.push_back({EventKind::Result, result});
    // Turns empty once the kings leave the centre, so the same result can be reported again later.
    lastResult = result;
}

// A square whose piece was exchanged for another counts as placed, not as removed. The capture
// "Pe4Pd5" therefore has one removed square (e4) and one placed (d5), even if the taken pawn was
// lifted first.
void BoardTracker::Differences(std::vector<int>& removed, std::vector<int>& placed) const {
    for (int index = 0; index < 64; ++index) {
        if (settled[index] != 0 && current[index] == 0)
            removed.push_back(index);
        else if (current[index] != 0 && current[index] != settled[index])
            placed.push_back(index);
    }
}

// Keeps BoardChanged from settling too early: were the first piece's landing settled, the second
// would later appear with no emptied square, and FindMove would see no castling.
bool BoardTracker::HalfCastled() const {
    std::vector<int> removed;
    std::vector<int> placed;
    Differences(removed, placed);
    if (removed.size() != 2 || placed.size() != 1)
        return false;
    for (const int kingFrom : {kWhiteKingStart, kBlackKingStart}) {
        const bool whiteSide = kingFrom == kWhiteKingStart;
        const std::uint8_t king = whiteSide ? kWhiteKing : kBlackKing;
        const std::uint8_t rook = whiteSide ? kWhiteRook : kBlackRook;
        if (settled[kingFrom] != king)
            continue;
        // Towards the h file (king to g, rook from h to f) and towards the a file (king to c,
        // rook from a to d).
        for (const int way : {1, -1}) {
            // For the white king on 60, the h side gives the rook's start 63 and the targets 62
            // and 61; the a side gives 56, 58 and 59. The min and max below match the ascending
            // order of Differences.
            const int rookFrom = kingFrom + (way > 0 ? 3 : -4);
            const bool bothLifted = settled[rookFrom] == rook &&
                                    removed[0] == std::min(kingFrom, rookFrom) &&
                                    removed[1] == std::max(kingFrom, rookFrom);
            const int kingTo = kingFrom + 2 * way;
            const int rookTo = kingFrom + way;
            const bool oneDown = (placed[0] == kingTo && current[kingTo] == king) ||
                                 (placed[0] == rookTo && current[rookTo] == rook);
            if (bothLifted && oneDown)
                return true;
        }
    }
    return false;
}

// Goes by the number of squares: one placed with one or two removed is a step, capture, promotion
// or en passant; two and two is castling. Other counts give an empty text, and `white` is then
// left untouched.
std::string BoardTracker::FindMove(bool& white) const {
    std::vector<int> removed;
    std::vector<int> placed;
    Differences(removed, placed);
    int from = -1;
    int to = -1;
    if (placed.size() == 1 && (removed.size() == 1 || removed.size() == 2)) {
        to = placed[0];
        const std::uint8_t piece = current[to];
        for (int square : removed) {
            const std::uint8_t before = settled[square];
            const bool sameKind = before == piece;
            // A promoted pawn differs from the piece put down, so it is accepted only on the first
            // or last rank, and only for a piece of its own colour other than pawn or king.
            const bool promotion = IsPawn(before) && SameColour(before, piece) && !IsPawn(piece) &&
                                   !IsKing(piece) && (to / 8 == 0 || to / 8 == 7);
            if (sameKind || promotion)
                from = square;
        }
        // En passant lifts the captured pawn beside the target as well.
        if (removed.size() == 2 && (from < 0 || !IsPawn(piece) || settled[to] != 0))
            from = -1;
        // The second emptied square must have held an enemy pawn. With an enemy knight or an own
        // pawn there, no move is reported.
        if (removed.size() == 2 && from >= 0) {
            const int other = removed[0] == from ? removed[1] : removed[0];
            if (!IsPawn(settled[other]) || SameColour(settled[other], piece))
                from = -1;
        }
    } else if (placed.size() == 2 && removed.size() == 2) {
        // Castling: the king's step names the move.
        for (int square : placed)
            if (IsKing(current[square]))
                to = square;
        // The king's start is the emptied square that held the same king. After both pieces were
        // lifted this still works, because HalfCastled kept the old arrangement settled.
        for (int square : removed)
            if (to >= 0 && settled[square] == current[to])
                from = square;
    }
    if (from < 0 || to < 0)
        return {};
    white = IsWhite(settled[from]);
    // The first letter comes from settled and the second from current, so a promotion shows both
    // pieces, as in "Pb7Qb8". EnPassantVictim and RookMoveOfCastling index into these six
    // characters.
    return std::string(1, kLetters[settled[from]]) + SquareName(from) + kLetters[current[to]] +
           SquareName(to);
}

bool BoardTracker::OnlyDifferenceIs(int square) const {
    for (int index = 0; index < 64; ++index)
        if (index != square && current[index] != settled[index])
            return false;
    return true;
}

// Needs a non-empty move. The victim stands on the target's file and the start's rank: "Pd5Pe6"
// has target 20 and victim 28 (e5). A step along one file or onto an occupied square gives -1.
int BoardTracker::EnPassantVictim(const std::string& move) const {
    const bool pawn = move[0] == 'P' || move[0] == 'p';
    const int to = ('8' - move[5]) * 8 + (move[4] - 'a');
    const int victim = ('8' - move[2]) * 8 + (move[4] - 'a');
    if (!pawn || move[1] == move[4] || settled[to] != 0 || !IsPawn(settled[victim]) ||
        SameColour(settled[victim], current[to]))
        return -1;
    return victim;
}

// "Ke1Kg1" gives "Rh1Rf1", and "ke8kc8" gives "ra8rd8". The text must keep FindMove's format
// exactly, since BoardChanged compares the two.
std::string BoardTracker::RookMoveOfCastling(const std::string& move) {
    if ((move[0] != 'K' && move[0] != 'k') || move[1] != 'e' || move[2] != move[5] ||
        (move[4] != 'g' && move[4] != 'c'))
        return {};
    const char rook = move[0] == 'K' ? 'R' : 'r';
    const bool shortSide = move[4] == 'g';
    return std::string{rook, shortSide ? 'h' : 'a', move[2], rook, shortSide ? 'f' : 'd', move[2]};
}

std::string BoardTracker::KingsResult() const {
    static constexpr int centre[4] = {27, 28, 35, 36}; // d5 e5 d4 e4
    int whiteKing = -1;
    int blackKing = -1;
    for (int index : centre) {
        if (current[index] == kWhiteKing)
            whiteKing = index;
        if (current[index] == kBlackKing)
            blackKing = index;
    }
    if (whiteKing < 0 || blackKing < 0)
        return {};
    // Squares 27 and 36 are light, 28 and 35 dark. White's king on 36 with Black's on 35 gives
    // "1-0"; kings on 27 and 36 give a draw.
    if (IsLight(whiteKing) == IsLight(blackKing))
        return "1/2-1/2";
    return IsLight(whiteKing) ? "1-0" : "0-1";
}

} // namespace dgt
