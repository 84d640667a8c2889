/*
 * Tests the positions of a replayed game against a pattern made of bitboards. MatchGame walks the
 * plies of the move range and calls MatchPly, which fetches the bitboards of one ply and hands
 * them to MatchGroup, first for the entered group and then for the transformed groups whose
 * switches are on. Groups 1 to 3 are derived data, so BuildMirrors has to run after a change to
 * group 0 or to a switch and before matching. The sacrifice test comes last, because it replays
 * the game on a cloned position; it shares one finder that is made on demand.
 */
#include "app/db/search/positionpattern.h"
#include "app/db/search/sacrificetest.h"

#include <algorithm>
#include <memory>

#include "app/chess/gamereplaybuffer.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/db/search/searchmatch.h"
#include "app/tactics/combinationfinder.h"

namespace {

// A byte with its bit order reversed, from a 256-entry table.
std::uint8_t ReverseByte(std::uint8_t byte) {
    static const auto table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int value = 0; value < 256; ++value) {
            int reversed = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (value & (1 << bit))
                    reversed |= 1 << (7 - bit);
            t[value] = static_cast<std::uint8_t>(reversed);
        }
        return t;
    }();
    return table[byte];
}

// Reverses the ranks of every file.
Bitboard ReverseRanks(Bitboard set) {
    // Ranks are the bits within a file byte, so a pawn on e2, bit 1 of byte 4, moves to bit 6 of
    // the same byte, which is e7.
    Bitboard out = 0;
    for (int file = 0; file < 8; ++file)
        out |= Bitboard{ReverseByte(static_cast<std::uint8_t>(set >> (8 * file)))} << (8 * file);
    return out;
}

// Reverses the files: byte k becomes byte 7 - k.
Bitboard ReverseFiles(Bitboard set) {
    Bitboard out = 0;
    for (int file = 0; file < 8; ++file)
        out |= ((set >> (8 * file)) & 0xFF) << (8 * (7 - file));
    return out;
}

// True when the position's bitboard keeps every look-for square and leaves every not square
// (that is not also a look-for square) free.
bool Fits(Bitboard position, Bitboard lookFor, Bitboard notSet) {
    // A missing look-for bit is added on the right and a forbidden bit is removed there, so either
    // one breaks the equality. With lookFor 0b01 and notSet 0b11, position 0b01 fits, while 0b11
    // turns into 0b01 and fails. Two empty sets fit every position.
    return position == ((position & ~notSet) | lookFor);
}

// True when an or-set is empty or shares a square with the position's bitboard.
bool Touches(Bitboard position, Bitboard orSet) {
    return orSet == 0 || (position & orSet) != 0;
}

// True when, on every file where the or-set marks squares, the pawns stand on one of them.
bool PawnsTouchPerFile(Bitboard pawns, Bitboard orSet) {
    for (int file = 0; file < 8; ++file) {
        const Bitboard fileMask = Bitboard{0xFF} << (8 * file);
        // Files without marks are skipped. With marks on d4, d5 and e4, a pawn on d4 alone fails,
        // because the e-file has no pawn on its mark.
        if ((orSet & fileMask) != 0 && (pawns & orSet & fileMask) == 0)
            return false;
    }
    return true;
}

// The group with colours exchanged (white sets from black ones and back), every bitboard
// transformed.
template <typename Transform>
PositionPattern::Group SwapColours(const PositionPattern::Group& source, Transform transform) {
    using P = PositionPattern;
    // Entry i names the source set for target set i, so this order must follow SetIndex. Type 0
    // stays zero in the result.
    static constexpr int kPartner[6] = {P::BlackLookFor, P::WhiteLookFor, P::BlackNot,
                                        P::WhiteNot,     P::BlackOr,      P::WhiteOr};
    PositionPattern::Group out{};
    for (int set = 0; set < 6; ++set)
        for (int type = 1; type <= PositionPattern::kAnyPiece; ++type)
            out[set][type] = transform(source[kPartner[set]][type]);
    return out;
}

// The piece bitboards of a side at a ply, indexed by type 1 to 5.
PositionPattern::PieceSet PiecesAt(const GameReplayBuffer& buffer, int side, int ply) {
    PositionPattern::PieceSet pieces{};
    for (int type = Piece::kKing; type <= Piece::kRook; ++type)
        pieces[type] = buffer.PieceSet(side, type, ply);
    return pieces;
}

// True when the position is one the static exchange test understands.
bool IsPlainChess(const Position& position) {
    const int variant = position.GetVariant();
    return variant == Variant::kClassical || variant == Variant::kChess960;
}

} // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete finder type to
// destroy it, and the header only forward-declares that type.
PositionPattern::PositionPattern() = default;

PositionPattern::~PositionPattern() = default;

PositionPattern::PositionPattern(const PositionPattern& other) {
    *this = other;
}

PositionPattern& PositionPattern::operator=(const PositionPattern& other) {
    if (this == &other)
        return *this;
    // The copy constructor relies on this list as well, so a field added to the struct must be
    // added here or copies will keep its default.
    groups = other.groups;
    coloursSwapped = other.coloursSwapped;
    filesMirrored = other.filesMirrored;
    firstMove = other.firstMove;
    length = other.length;
    lastMove = other.lastMove;
    board = other.board;
    sacrificeOnly = other.sacrificeOnly;
    sideToMove = other.sideToMove;
    return *this;
}

Bitboard BoardBitboard(const Board& board, std::uint8_t code) {
    Bitboard set = 0;
    for (int square = 0; square < 64; ++square)
        if (board[square] == code)
            set |= Bitboard{1} << square;
    return set;
}

void PositionPattern::Clear() {
    groups = {};
    coloursSwapped = 0;
    filesMirrored = 0;
    firstMove = 5;
    length = 1;
    lastMove = 40;
    sacrificeOnly = 0;
    sideToMove = 2;
}

bool PositionPattern::HasPattern() const {
    for (const PieceSet& set : groups[0])
        for (int type = 1; type <= kAnyPiece; ++type)
            if (set[type] != 0)
                return true;
    // An empty group fits every position, so with sacrificeOnly set the sacrifice test alone can
    // decide, and that counts as a pattern.
    return sacrificeOnly != 0;
}

void PositionPattern::BuildMirrors() {
    // Groups whose switch is off keep their old content, which MatchPly does not read. Turning a
    // switch on without a rebuild would expose a stale or empty group, and an empty one matches
    // everything.
    if (filesMirrored) {
        for (int set = 0; set < 6; ++set)
            for (int type = 1; type <= kAnyPiece; ++type)
                groups[2][set][type] = ReverseFiles(groups[0][set][type]);
    }
    if (coloursSwapped)
        groups[1] = SwapColours(groups[0], ReverseRanks);
    if (coloursSwapped && filesMirrored)
        groups[3] =
            SwapColours(groups[0], [](Bitboard b) { return ReverseFiles(ReverseRanks(b)); });
}

void PositionPattern::SetFromBoard(const Board& position, std::int32_t ply, int side) {
    Group& group = groups[0];
    Bitboard occupied = 0;
    for (int type = Piece::kKing; type <= Piece::kPawn; ++type) {
        group[WhiteLookFor][type] = BoardBitboard(position, static_cast<std::uint8_t>(type));
        group[BlackLookFor][type] =
            BoardBitboard(position, static_cast<std::uint8_t>(type + Piece::kBlack));
        occupied |= group[WhiteLookFor][type] | group[BlackLookFor][type];
    }
    // The look-for sets alone would tolerate extra pieces. Barring both colours from every empty
    // square as well fixes the whole board.
    group[WhiteNot][kAnyPiece] = ~occupied;
    group[BlackNot][kAnyPiece] = ~occupied;
    if (ply < 0) {
        firstMove = 1;
        lastMove = 300;
    } else {
        // Ply 20 gives move 10 and the range 9 to 12, which MatchGame turns into plies 16 to 23.
        // The lower limits keep ply 0 at the range 1 to 2.
        const int move = ply / 2;
        firstMove = static_cast<std::int16_t>(std::max(move - 1, 1));
        lastMove = static_cast<std::int16_t>(std::max(move + 2, 1));
    }
    length = 1;
    board = position;
    sideToMove = static_cast<std::uint8_t>(side);
    // The mirror switches are read here, so they must be set before this method is called, but
    // after Clear, which resets them.
    BuildMirrors();
}

bool PositionPattern::MatchGroup(Bitboard whitePawns, Bitboard blackPawns,
                                 const PieceSet& whitePieces, const PieceSet& blackPieces,
                                 const Group& group) {
    if (!Fits(whitePawns, group[WhiteLookFor][Piece::kPawn], group[WhiteNot][Piece::kPawn]) ||
        !Fits(blackPawns, group[BlackLookFor][Piece::kPawn], group[BlackNot][Piece::kPawn]))
        return false;
    // Pawn or-sets are judged file by file, whereas for the other types one hit anywhere in the
    // set is enough.
    if (!PawnsTouchPerFile(whitePawns, group[WhiteOr][Piece::kPawn]) ||
        !PawnsTouchPerFile(blackPawns, group[BlackOr][Piece::kPawn]))
        return false;
    // These unions collect all men of a colour for the any-piece tests, which can run only after
    // the loop has added the five piece types.
    Bitboard white = whitePawns;
    Bitboard black = blackPawns;
    for (int type = Piece::kKing; type <= Piece::kRook; ++type) {
        if (!Fits(whitePieces[type], group[WhiteLookFor][type], group[WhiteNot][type]) ||
            !Fits(blackPieces[type], group[BlackLookFor][type], group[BlackNot][type]) ||
            !Touches(whitePieces[type], group[WhiteOr][type]) ||
            !Touches(blackPieces[type], group[BlackOr][type]))
            return false;
        white |= whitePieces[type];
        black |= blackPieces[type];
    }
    return Fits(white, group[WhiteLookFor][kAnyPiece], group[WhiteNot][kAnyPiece]) &&
           Fits(black, group[BlackLookFor][kAnyPiece], group[BlackNot][kAnyPiece]) &&
           Touches(white, group[WhiteOr][kAnyPiece]) && Touches(black, group[BlackOr][kAnyPiece]);
}

bool PositionPattern::MatchPly(const GameReplayBuffer& buffer, std::int32_t ply) {
    if (buffer.state != GameReplayBuffer::kReady || ply < 0 || ply >= buffer.recordedCount)
        return false;
    const Bitboard whitePawns = buffer.PieceSet(0, Piece::kPawn, ply);
    const Bitboard blackPawns = buffer.PieceSet(1, Piece::kPawn, ply);
    const PieceSet white = PiecesAt(buffer, 0, ply);
    const PieceSet black = PiecesAt(buffer, 1, ply);
    bool hit = MatchGroup(whitePawns, blackPawns, white, black, groups[0]);
    if (!hit && coloursSwapped)
        hit = MatchGroup(whitePawns, blackPawns, white, black, groups[1]);
    if (!hit && filesMirrored)
        hit = MatchGroup(whitePawns, blackPawns, white, black, groups[2]);
    if (!hit && coloursSwapped && filesMirrored)
        hit = MatchGroup(whitePawns, blackPawns, white, black, groups[3]);
    // The move played from this position is the one that leads to ply + 1, so the last recorded
    // position cannot be a hit when only sacrifices are wanted.
    if (hit && sacrificeOnly)
        hit = ply + 1 < buffer.recordedCount && IsSacrificeAt(buffer, ply + 1);
    return hit;
}

std::int32_t PositionPattern::MatchGame(const GameReplayBuffer& buffer) {
    // Ply 0 is the start position and move n covers plies 2n - 2 and 2n - 1. Moves 5 to 40
    // therefore give plies 8 to 79, cut short by the recorded count.
    const int end = std::min(2 * lastMove, static_cast<int>(buffer.recordedCount));
    int run = 0;
    std::int32_t start = kNoMatch;
    for (int ply = firstMove > 1 ? 2 * firstMove - 2 : 0; ply < end; ++ply) {
        // Plies of the unwanted side neither extend nor break a run. With length 2, hits at plies
        // 8 and 10 form a run when ply 9 is skipped here.
        if (sideToMove != 2 && sideToMove != buffer.SideAt(ply))
            continue;
        if (!MatchPly(buffer, ply)) {
            run = 0;
            continue;
        }
        // The result is the ply where the run began, not the one that completes it, so it is noted
        // only on the first hit after a miss.
        if (run++ == 0)
            start = ply;
        if (run >= length)
            return start;
    }
    return kNoMatch;
}

bool PositionPattern::IsSacrificeAt(const GameReplayBuffer& buffer, std::int32_t ply) {
    // The cast gives null both for a null start position and for one that is not a ChessPosition.
    // Ply 0 is refused because no move leads to it.
    const auto* start = dynamic_cast<const ChessPosition*>(buffer.startPosition);
    if (start == nullptr || ply < 1 || ply >= buffer.recordedCount || !IsPlainChess(*start))
        return false;
    const std::unique_ptr<ChessPosition> position(start->CloneChess());
    if (!position)
        return false;
    // The loop stops short of the tested move, which must be judged on the board it is played
    // from. For ply 3, moves 1 and 2 are made and move 3 is examined.
    for (int played = 1; played < ply; ++played) {
        const std::uint8_t* record = buffer.moves[played];
        position->MakeMove(record[0], record[1], record[3]);
    }
    MoveNode move;
    MoveRecordToNode(buffer.moves[ply], move);
    Position::CompleteMove(*position, move);
    // The finder is kept for later calls until DeleteFinder. The amount given up is filled in by
    // the call below but not used.
    if (!finder)
        finder = MakeSacrificeFinder();
    std::int32_t givenUp = 0;
    return IsSacrificeMove(*finder, *position, move, givenUp);
}

void PositionPattern::DeleteFinder() {
    finder.reset();
}
