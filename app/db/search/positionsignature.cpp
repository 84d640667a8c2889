/*
 * Condenses the main line of a game into bitmaps and counters and packs them into a record of one
 * of four layouts. FromGame plays the moves on a cloned position and adds each reached square to a
 * set per piece code, so the sets describe the whole line rather than a single position, while the
 * pawn numbers are those at its end. SetSquare has to come before UpdatePawnLocks, which reads the
 * pawn sets. ToRecord writes the finished signature without changing it. The sets here are ordered
 * by rank, whereas boards number their squares by file.
 */
#include "app/db/search/positionsignature.h"

#include "app/chess/board.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"

#include <algorithm>
#include <memory>

namespace {
// Row i belongs to bit i of the low nibble of a move's special field. Squares use the board's
// numbering, file x 8 + rank, so d1 is 24.
constexpr std::uint8_t kCastlingRookSquares[4][2] = {
    {3 * 8 + 0, SigRook},             // white long: d1
    {5 * 8 + 0, SigRook},             // white short: f1
    {3 * 8 + 7, SigRook + SigBlack},  // black long: d8
    {5 * 8 + 7, SigRook + SigBlack}}; // black short: f8
constexpr std::uint8_t kEnPassant = 0x10;
constexpr std::uint8_t kSignaturePromotion = 0x40;
constexpr std::uint8_t kCapture = 0x80;

void PutSet(std::uint8_t* out, std::uint64_t set) {
    for (int rank = 0; rank < 8; ++rank)
        out[rank] = SetByte(set, rank);
}

void AddNameLetters(PositionSignature& signature, SString name) {
    name.ToUpper();
    // The four bytes are joined into one word, with A at bit 0 and Z at bit 25, so that a second
    // name adds its letters to those of the first. Characters outside A to Z are ignored.
    std::uint32_t bits = signature.nameLetters[0] | (signature.nameLetters[1] << 8) |
                         (signature.nameLetters[2] << 16) |
                         (std::uint32_t(signature.nameLetters[3]) << 24);
    for (const char* c = name.GetStr(); *c; ++c) {
        if (*c >= 'A' && *c <= 'Z')
            bits |= 1u << (*c - 'A');
    }
    for (int i = 0; i < 4; ++i)
        signature.nameLetters[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Letters Y and Z land in the scratch byte; they count as X.
void FoldScratchLetters(PositionSignature& signature) {
    // X is bit 23, the top bit of byte 2. ToRecord stores only the first three letter bytes, so
    // without this step a Y or Z would be lost.
    if (signature.nameLetters[3] != 0) {
        signature.nameLetters[2] |= 0x80;
        signature.nameLetters[3] = 0;
    }
}
} // namespace

std::uint8_t SetByte(std::uint64_t set, int rank) {
    return static_cast<std::uint8_t>(set >> (8 * rank));
}

std::uint8_t RankBits(std::uint64_t set) {
    // Pieces on a4 and e4 make byte 3 equal to 0x11: this function returns 0x08 for rank 4, while
    // FileBits returns 0x11 for files a and e.
    std::uint8_t bits = 0;
    for (int rank = 0; rank < 8; ++rank)
        if (SetByte(set, rank) != 0)
            bits |= static_cast<std::uint8_t>(1u << rank);
    return bits;
}

std::uint8_t FileBits(std::uint64_t set) {
    std::uint8_t bits = 0;
    for (int rank = 0; rank < 8; ++rank)
        bits |= SetByte(set, rank);
    return bits;
}

void PositionSignature::SetSquare(int piece, int square) {
    if (piece < 0 || piece > 15 || square < 0 || square > 63)
        return;
    // Converts the board's file-first numbering to the rank-first order of the sets: e4 is square
    // 35, with rank index 3 and file 4, and becomes bit 28.
    squareSets[piece] |= std::uint64_t(1) << ((square & 7) * 8 + (square >> 3));
}

std::pair<int, int> PositionSignature::CountMaterial(const std::uint8_t* board) {
    // The counts belong to the given board only, but the marks are or-ed into the signature, so a
    // shortage seen once stays marked after later calls.
    std::array<int, 16> count{};
    for (int square = 0; square < 64; ++square)
        ++count[board[square] & 15];
    for (int colour = 0; colour < 2; ++colour) {
        const int base = colour * SigBlack;
        const int shift = colour * 4;
        // Bit 3 of the colour's nibble records a side without queen, rook, bishop or knight.
        // FromGame puts the pawn number in the three bits below it.
        if (count[base + SigQueen] + count[base + SigKnight] + count[base + SigBishop] +
                count[base + SigRook] ==
            0)
            pawnCounts |= static_cast<std::uint8_t>(8 << shift);
        const int pieces[4] = {SigQueen, SigRook, SigBishop, SigKnight};
        for (int bit = 0; bit < 4; ++bit) {
            const int n = count[base + pieces[bit]];
            // For queens the fewer and none marks coincide. A single rook sets only the fewer
            // mark, bit 1 for White or bit 5 for Black.
            const int fewerLimit = bit == 0 ? 1 : 2;
            if (n < fewerLimit)
                fewerMarks |= static_cast<std::uint8_t>(1u << (bit + shift));
            if (n == 0)
                noneMarks |= static_cast<std::uint8_t>(1u << (bit + shift));
        }
    }
    return {count[SigPawn], count[SigPawn + SigBlack]};
}

void PositionSignature::UpdatePawnLocks() {
    const std::uint64_t white = squareSets[SigPawn];
    const std::uint64_t black = squareSets[SigPawn + SigBlack];
    auto w = [white](int i) { return std::uint32_t(SetByte(white, i)); };
    auto b = [black](int i) { return std::uint32_t(SetByte(black, i)); };
    // Each byte marks, by file, a white pawn square with a black pawn square directly ahead: e4
    // and e5 both give 0x10, which is shifted to 0x1000. The sets are cumulative, so the two pawns
    // need not have stood there at the same time.
    std::uint32_t v = pawnLocks | (w(2) & b(3)) | ((w(3) & b(4)) << 8) | ((w(4) & b(5)) << 16);
    v = (((v & 0xFFFF0201u) << 7) | v) & 0xfefffeu;
    // A lock between ranks 2 and 3, like the one between ranks 6 and 7 below, is kept as a single
    // bit whatever its file.
    if ((w(1) & b(2)) != 0)
        v |= 1u;
    if ((w(5) & b(6)) != 0)
        v |= 1u << 16;
    pawnLocks = v;
}

PositionSignature PositionSignature::FromGame(const RZGame& game, bool native) {
    PositionSignature signature;
    // Native signatures skip the letters, because ToRecord then fills those three bytes with the
    // pawn locks.
    if (!native) {
        AddNameLetters(signature, game.header.whitePlayer.GetShortName());
        FoldScratchLetters(signature);
        AddNameLetters(signature, game.header.blackPlayer.GetShortName());
        FoldScratchLetters(signature);
    }
    // The moves are played on a clone, which leaves the game's own setup position as it was. That
    // setup position must exist.
    const std::unique_ptr<Position> position(game.body.setup.position->Clone());
    const Board& board = position->GetBoard();
    // The starting squares count as reached, so they are entered before the first move.
    for (int square = 0; square < 64; ++square)
        if (board[square] != 0)
            signature.SetSquare(board[square], square);
    std::pair<int, int> pawns = signature.CountMaterial(board.squares);
    signature.UpdatePawnLocks();
    const MoveLine& line = game.body.mainLine;
    for (int ply = 0; ply < line.GetCount(); ++ply) {
        const MoveNode& node = line.nodes[ply];
        position->DoMove(node);
        // The piece is read after the move, so a promotion marks the new piece on its square and
        // not a pawn.
        const int piece = position->GetBoard()[node.to];
        signature.SetSquare(piece, node.to);
        const int castling = node.special & 0x0F;
        // Only the destination square was marked above, so the castled rook's new square has to
        // come from the table.
        for (int i = 0; i < 4; ++i)
            if (castling == (1 << i))
                signature.SetSquare(kCastlingRookSquares[i][1], kCastlingRookSquares[i][0]);
        // Other moves leave the material unchanged, so the previous counts still hold and the
        // board need not be scanned again.
        if (castling == 0 && (node.special & (kEnPassant | kSignaturePromotion | kCapture)) != 0)
            pawns = signature.CountMaterial(position->GetBoard().squares);
        // The locks depend on the pawn sets alone, and those change only when a pawn lands on a
        // square.
        if ((piece & 7) == SigPawn)
            signature.UpdatePawnLocks();
    }
    // The numbers are capped at 7 to keep clear of bit 3 in each nibble: 8 white and 5 black pawns
    // add 0x57. This is done once after the loop, since or-ing successive counts would mix their
    // bits.
    signature.pawnCounts |=
        static_cast<std::uint8_t>(std::min(pawns.first, 7) | (std::min(pawns.second, 7) << 4));
    return signature;
}

PositionSignature PositionSignature::Blank() {
    PositionSignature signature;
    // The fourth letter byte stays 0, as it does after folding. The value 0x88 below sets both
    // no-pieces bits with pawn numbers of zero.
    signature.nameLetters = {0xFF, 0xFF, 0xFF, 0};
    signature.pawnLocks = 0xFFFFFF;
    signature.pawnCounts = 0x88;
    signature.fewerMarks = 0xFF;
    signature.noneMarks = 0xFF;
    signature.squareSets.fill(~std::uint64_t(0));
    return signature;
}

// Record layout, every version (offsets in bytes):
//   0  3  native: complement of the pawn locks, low byte first; older format: name letters
//   3  1  pawn counts
//   4  1  fewer marks
//   5  1  none marks
//   6  5  white pawn set, bytes of ranks 3 to 7
//  11  5  black pawn set, bytes of ranks 2 to 6
// Version 0 (36): 16 king ranks W, 17 king ranks B, 18 king files W, 19 king files B,
//   20 7 union of white Q R B N, ranks 2-8; 27 7 union of black Q R B N, ranks 1-7; 34 2 zero.
// Version 1 (52): 16 4 king bytes as version 0; 20 8 white Q|R; 28 8 black Q|R; 36 8 white
//   B|N; 44 8 black B|N.
// Version 2 (96): 8-byte sets at 16 K white, 24 K black, 32 Q, 40, 48 N, 56, 64 B, 72, 80 R, 88.
// Version 3 (36): groups of four at 16 K, 20 Q, 24 N, 28 B, 32 R: rank bits white, rank bits
//   black, file bits white, file bits black.
// Within an 8-byte set the bytes lie in rank order, rank 1 first.
bool PositionSignature::ToRecord(int version, bool native, std::span<std::uint8_t> bytes) const {
    // A refusal comes before anything is written, so the buffer is untouched on false. A longer
    // span is accepted and its tail left alone.
    if (version < 0 || version > 3 ||
        bytes.size() < static_cast<std::size_t>(kRecordSizes[version]))
        return false;
    std::uint8_t* out = bytes.data();
    // Bytes that the chosen layout does not fill, such as 34 and 35 of version 0, remain zero.
    std::fill(out, out + kRecordSizes[version], 0);
    // In the record a lock is a clear bit: pawnLocks 0x001000 is stored as the bytes FF EF FF.
    const std::uint32_t locks = ~pawnLocks;
    for (int i = 0; i < 3; ++i)
        out[i] = native ? static_cast<std::uint8_t>(locks >> (8 * i)) : nameLetters[i];
    out[3] = pawnCounts;
    out[4] = fewerMarks;
    out[5] = noneMarks;
    // White's rank 2 and Black's rank 7 are not stored, so pawns still on their starting squares
    // leave no trace here.
    for (int i = 0; i < 5; ++i) {
        out[6 + i] = SetByte(squareSets[SigPawn], 2 + i);
        out[11 + i] = SetByte(squareSets[SigPawn + SigBlack], 1 + i);
    }
    const auto& s = squareSets;
    auto kingBytes = [&s](std::uint8_t* at, int piece) {
        at[0] = RankBits(s[piece]);
        at[1] = RankBits(s[piece + SigBlack]);
        at[2] = FileBits(s[piece]);
        at[3] = FileBits(s[piece + SigBlack]);
    };
    switch (version) {
    case 0: {
        kingBytes(out + 16, SigKing);
        const std::uint64_t white = s[SigQueen] | s[SigRook] | s[SigBishop] | s[SigKnight];
        const std::uint64_t black = s[SigQueen + SigBlack] | s[SigRook + SigBlack] |
                                    s[SigBishop + SigBlack] | s[SigKnight + SigBlack];
        // White's rank 1 and Black's rank 8 are left out, which lets seven bytes per colour
        // suffice.
        for (int i = 0; i < 7; ++i) {
            out[20 + i] = SetByte(white, 1 + i);
            out[27 + i] = SetByte(black, i);
        }
        break;
    }
    case 1:
        kingBytes(out + 16, SigKing);
        PutSet(out + 20, s[SigQueen] | s[SigRook]);
        PutSet(out + 28, s[SigQueen + SigBlack] | s[SigRook + SigBlack]);
        PutSet(out + 36, s[SigBishop] | s[SigKnight]);
        PutSet(out + 44, s[SigBishop + SigBlack] | s[SigKnight + SigBlack]);
        break;
    case 2: {
        const int order[5] = {SigKing, SigQueen, SigKnight, SigBishop, SigRook};
        // Each type takes 16 bytes, White's set before Black's, so the black rooks end at byte 95.
        for (int i = 0; i < 5; ++i) {
            PutSet(out + 16 + 16 * i, s[order[i]]);
            PutSet(out + 24 + 16 * i, s[order[i] + SigBlack]);
        }
        break;
    }
    // Only version 3 arrives here, because the check at the top refuses values outside 0 to 3. The
    // king helper serves all five piece types.
    default: {
        const int order[5] = {SigKing, SigQueen, SigKnight, SigBishop, SigRook};
        for (int i = 0; i < 5; ++i)
            kingBytes(out + 16 + 4 * i, order[i]);
        break;
    }
    }
    return true;
}
