/*
 * Follows a running search in two ways. The statistics turn the engine's root-move numbers into
 * numbers counted from 1 and notice gaps in them. The search position is built from the start
 * position and the game's moves, and Play then advances it move by move without checking legality,
 * so the moves must fit the position. Squares are indexed as file * 8 + rank.
 */
#include "app/engines/ucisearchinfo.h"

#include <algorithm>
#include <limits>

namespace ChessEngineUCI {

void UCISearchStats::Reset(std::uint64_t startTick) {
    *this = UCISearchStats();
    searchStart = startTick;
}

void UCISearchStats::TakeMoveNumber(std::int32_t number) {
    // While the depth is still 0 this stays 0, and the next report sets it instead.
    if (firstCurrMoveDepth == 0)
        firstCurrMoveDepth = depth;
    // The first 0 shows that the engine counts from 0. Numbers 1 and 2 followed by 0 turn the
    // highest number from 2 into 3.
    if (number == 0 && numberOffset == 0) {
        numberOffset = 1;
        // The highest number counted from 1 now; one already at the top of the range stays.
        if (highestNumber < std::numeric_limits<std::int32_t>::max())
            ++highestNumber;
    }
    // An engine's number at the top of the range stays there rather than wrapping.
    moveNumber = number > std::numeric_limits<std::int32_t>::max() - numberOffset
                     ? std::numeric_limits<std::int32_t>::max()
                     : number + numberOffset;
    highestNumber = std::max(highestNumber, moveNumber);
    // A repeated number, or one from 256 up, says nothing new about gaps. Once broken, the
    // numbering stays broken until Reset.
    if (!numberingIntact || number >= static_cast<std::int32_t>(numberSeen.size()) ||
        numberSeen[static_cast<std::size_t>(number)])
        return;
    numberSeen[static_cast<std::size_t>(number)] = true;
    const std::int32_t last = std::min<std::int32_t>(
        highestNumber - numberOffset, static_cast<std::int32_t>(numberSeen.size()) - 1);
    // The lowest expected number is 0 or 1, depending on the offset. After 0 and 1, a report of 3
    // finds 2 unseen and ends the intact numbering.
    for (std::int32_t n = 1 - numberOffset; n <= last; ++n)
        if (!numberSeen[static_cast<std::size_t>(n)]) {
            numberingIntact = false;
            break;
        }
}

void UCIMultilineInfo::CutTo(int n) {
    // A negative n empties the table, and an n above the count leaves it alone, so lines are not
    // invented.
    count = std::clamp(n, 0, count);
}

} // namespace ChessEngineUCI

namespace ChessEngineUCI {

namespace {

constexpr std::uint8_t kSearchKing = 1;
constexpr std::uint8_t kSearchRook = 5;
constexpr std::uint8_t kSearchPawn = 6;
// Piece code bits: colour (black) and the mark of a piece that may still castle.
constexpr std::uint8_t kSearchBlackBit = 8;
constexpr std::uint8_t kSearchCastleMark = 16;

} // namespace

UCISearchPosition UCISearchPosition::FromGame(const ChessEngine64::EngSearchGame& game) {
    using ChessEngine64::StartPosition;
    UCISearchPosition position;
    if (game.start.flags & StartPosition::kFlagPresent) {
        position.squares = game.start.board;
        position.side = game.start.side ? 1 : 0;
        position.castling = game.start.castling & 15;
    } else {
        // The codes are 1 king, 2 queen, 3 knight, 4 bishop and 5 rook. The white king on e1 is
        // index 32 with code 17 (1 + 16); the black one on e8 is index 39 with code 25.
        static constexpr std::uint8_t kBackRank[8] = {5, 3, 4, 2, 1, 4, 3, 5};
        for (int file = 0; file < 8; ++file) {
            const std::uint8_t mark =
                (kBackRank[file] == kSearchKing || kBackRank[file] == kSearchRook)
                    ? kSearchCastleMark
                    : 0;
            position.squares[file * 8 + 0] = static_cast<std::uint8_t>(kBackRank[file] | mark);
            position.squares[file * 8 + 1] = kSearchPawn;
            position.squares[file * 8 + 6] = kSearchPawn | kSearchBlackBit;
            position.squares[file * 8 + 7] =
                static_cast<std::uint8_t>(kBackRank[file] | kSearchBlackBit | mark);
        }
        position.castling = 15;
    }
    position.chess960 = (game.start.flags & StartPosition::kFlagChess960) != 0;
    for (const ChessEngine64::EngineMove& move : game.moves.moves)
        position.Play(move);
    return position;
}

void UCISearchPosition::Play(const ChessEngine64::EngineMove& move) {
    const int rank = side ? 7 : 0;
    const std::uint8_t colour = side ? kSearchBlackBit : 0;
    // Bits 1 and 2 are White's long and short castling, 4 and 8 Black's, so 3 or 12 clears both
    // rights of the side that moves.
    const int sideRights = side ? 12 : 3;
    if (move.castling & 15) {
        // Castling: the king goes to the g or c file, its rook to the f or d file.
        const bool isShort = (move.castling & (2 | 8)) != 0;
        int kingFile = -1;
        for (int file = 0; file < 8; ++file)
            if ((squares[file * 8 + rank] & 15) == (kSearchKing | colour))
                kingFile = file;
        // The search does not stop at the first rook beside the king, so the outermost one on the
        // castling side is taken.
        int rookFile = -1;
        for (int file = kingFile + (isShort ? 1 : -1); kingFile >= 0 && file >= 0 && file < 8;
             file += isShort ? 1 : -1)
            if ((squares[file * 8 + rank] & 15) == (kSearchRook | colour))
                rookFile = file;
        if (kingFile >= 0 && rookFile >= 0) {
            // Both squares are emptied before either piece is placed: in Chess960 a king on f1 and
            // a rook on g1 swap squares, and clearing later would wipe out a piece just placed.
            squares[kingFile * 8 + rank] = 0;
            squares[rookFile * 8 + rank] = 0;
            squares[(isShort ? 6 : 2) * 8 + rank] = kSearchKing | colour;
            squares[(isShort ? 5 : 3) * 8 + rank] = kSearchRook | colour;
        }
        castling &= ~sideRights;
    } else if (!move.IsNull() && move.from < 64 && move.to < 64) {
        // The mask drops the castling mark, so a piece that has moved no longer carries it.
        std::uint8_t piece = squares[move.from] & 15;
        if (piece == (kSearchKing | colour))
            castling &= ~sideRights;
        // A pawn moving sideways onto an empty square takes en passant.
        if ((piece & 7) == kSearchPawn && move.from / 8 != move.to / 8 && squares[move.to] == 0)
            squares[(move.to / 8) * 8 + move.from % 8] = 0;
        // The pawn's code is replaced by the new piece in the mover's colour: a black queen
        // becomes 2 | 8 = 10.
        if ((piece & 7) == kSearchPawn && move.promotion >= 2 && move.promotion <= 5)
            piece = static_cast<std::uint8_t>(move.promotion | colour);
        squares[move.to] = piece;
        squares[move.from] = 0;
    }
    // The turn passes after a null move too, although the board stays the same.
    side ^= 1;
}

} // namespace ChessEngineUCI
