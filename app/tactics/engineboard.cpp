/*
 * Keeps a chess position for a search: it makes and takes back moves, generates them in stages and
 * judges captures by static exchange. SetUp validates a BoardCopy and turns it into piece lists,
 * attack words and hash keys. MakeMove copies the BoardState to the next ply and updates that
 * copy, so UnmakeMove drops it and restores just what the plies share: side, board, lists, type
 * masks and king squares. Picked moves outside check may leave the king attacked, so callers make
 * the move and then ask CanCaptureKing. NextMove needs BeginPicking first and the board back at
 * that ply.
 */
#include "app/tactics/engineboard.h"

#include <cstring>

namespace engine {

namespace {

// Squares are file * 16 + rank, so 16 changes the file and 1 the rank: -14 is one file down and
// two ranks up, from e4 (0x43) to d6 (0x35).
constexpr int kKnightSteps[8] = {-14, 18, 33, 31, 14, -18, -33, -31};
// The diagonal steps come first, then the straight ones. The table also serves the queen, which is
// why sliding code reads 8 entries for a queen and 4 of the tables below for bishop and rook.
constexpr int kKingSteps[8] = {-15, 17, -17, 15, 1, -16, 16, -1};
constexpr int kBishopSteps[4] = {-15, 17, -17, 15};
constexpr int kRookSteps[4] = {1, -16, 16, -1};

// The 55 seed words of the key generator; any fixed values serve.
constexpr std::uint32_t kSeedWords[55] = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
    0xcbbb9d5d, 0x629a292a, 0x9159015a, 0x152fecd8, 0x67332667, 0x8eb44a87, 0xdb0c2e0d, 0x47b5481d,
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e};

constexpr std::uint64_t kKeyStart = 0x9ABCDEF012345678ULL;
// Bit 32 of a key is set when black is to move. The random numbers disturb it when they are XORed
// in, so Finish sets it afresh and the pawn cache lookup masks it out.
constexpr std::uint64_t kSideBit = 1ULL << 32;

// Additive lagged Fibonacci generator, lags 24 and 55.
class LaggedFibonacci {
public:
    LaggedFibonacci() { std::memcpy(words, kSeedWords, sizeof(words)); }
    std::uint32_t Next() {
        // The sum wraps modulo 2^32. With j starting at 23, k at 54 and both stepping down
        // cyclically, an output is the sum of the outputs 24 and 55 steps back.
        const std::uint32_t value = words[j] + words[k];
        words[k] = value;
        j = j == 0 ? 54 : j - 1;
        k = k == 0 ? 54 : k - 1;
        return value;
    }

private:
    std::uint32_t words[55];
    int j = 23;
    int k = 54;
};

// False for pieces that do not slide. A queen is accepted for any direction, even 0, so callers
// rule out 0 (no common line) first.
bool FitsDirection(int piece, int direction) {
    const int type = piece & 7;
    const bool diagonal =
        direction == 15 || direction == -15 || direction == 17 || direction == -17;
    if (type == kQueen)
        return true;
    return diagonal ? type == kBishop : type == kRook;
}

// One rank towards promotion as a square difference, since the rank is the low part of a square
// number.
int Forward(int side) {
    return side == 0 ? 1 : -1;
}
int LastRank(int side) {
    return side == 0 ? 7 : 0;
}

// Order in which the exchange picks attackers: pawn, knight, bishop, rook, queen, king.
constexpr int kSwapOrder[6] = {kPawn, kKnight, kBishop, kRook, kQueen, kKing};

} // namespace

EngineTables::EngineTables() {
    LaggedFibonacci generator;
    for (auto& number : random) {
        // Separate statements fix the order of the two draws, high half first. With the fixed
        // seeds this gives the same hash numbers in each run.
        const std::uint64_t high = generator.Next();
        number = (high << 32) | generator.Next();
    }
    for (int s = 0; s < 128; ++s)
        castlingMask[s] = 15;
    // ANDing the rights with the masks of both squares of a move drops the rights it ends. Bits 1
    // and 2 are white's short and long castling, 4 and 8 black's. Rook h1 takes h8: 15 & 14 & 11 =
    // 10, so both short rights go and both long ones stay.
    castlingMask[0x00] = 13;
    castlingMask[0x40] = 12;
    castlingMask[0x70] = 14;
    castlingMask[0x07] = 7;
    castlingMask[0x47] = 3;
    castlingMask[0x77] = 11;
    std::memset(direction, 0, sizeof(direction));
    for (int d : kKingSteps) {
        // Differences run from -119 to 119, so adding 119 makes the index start at 0. A difference
        // off every queen line, such as the knight's 33, keeps direction 0.
        for (int k = 1; k < 8; ++k)
            direction[d * k + 119] = static_cast<std::int8_t>(d);
    }
    for (int v = 0; v < 65536; ++v) {
        // 127 marks a word without bits; code that uses the lowest bit as an index tests for a
        // non-zero word first.
        int low = 127, high = 127, count = 0;
        for (int b = 0; b < 16; ++b) {
            if (v & (1 << b)) {
                if (low == 127)
                    low = b;
                high = b;
                ++count;
            }
        }
        lowBit[v] = static_cast<std::uint8_t>(low);
        highBit[v] = static_cast<std::uint8_t>(high);
        bitCount[v] = static_cast<std::uint8_t>(count);
    }
}

const EngineTables& Tables() {
    // Built on the first call and shared by all boards; the language runs this initialisation once
    // even when threads race for it.
    static const EngineTables tables;
    return tables;
}

// ---- BoardCopy ----

BoardCopy::BoardCopy() {
    for (int s = 0; s < 128; ++s)
        squares[s] = OnBoard(s) ? kEmpty : kOffBoard;
}

// Reads placement, side, castling and en-passant square and ignores the move counters. On failure
// the copy is left partly filled. Kings are not counted here; SetUp does that.
bool BoardCopy::FromFen(const char* fen) {
    *this = BoardCopy();
    int file = 0, rank = 7;
    const char* p = fen;
    for (; *p && *p != ' '; ++p) {
        if (*p == '/') {
            file = 0;
            --rank;
        } else if (*p >= '1' && *p <= '8') {
            file += *p - '0';
        } else {
            const int piece = PieceFromLetter(*p);
            if (piece == kEmpty || file > 7 || rank < 0)
                return false;
            squares[(file << 4) | rank] = static_cast<std::uint8_t>(piece);
            ++file;
        }
        // File 8 is the normal value after a full rank, so it passes here; a piece written at file
        // 8 is caught above.
        if (file > 8 || rank < 0)
            return false;
    }
    while (*p == ' ')
        ++p;
    side = *p == 'b' ? 1 : 0;
    // The terminator is not stepped over, so the text may end after any field. Without a 'b' the
    // side to move is white.
    if (*p)
        ++p;
    while (*p == ' ')
        ++p;
    castling = 0;
    for (; *p && *p != ' '; ++p) {
        // A right is kept when king and rook stand on their home squares, so rights that the
        // placement contradicts are dropped.
        if (*p == 'K' && squares[0x40] == kKing && squares[0x70] == kRook)
            castling |= 1;
        else if (*p == 'Q' && squares[0x40] == kKing && squares[0x00] == kRook)
            castling |= 2;
        else if (*p == 'k' && squares[0x47] == kKing + 8 && squares[0x77] == kRook + 8)
            castling |= 4;
        else if (*p == 'q' && squares[0x47] == kKing + 8 && squares[0x07] == kRook + 8)
            castling |= 8;
    }
    while (*p == ' ')
        ++p;
    // 0 means no en-passant square. It is also a1, which can never be one.
    enPassant = 0;
    if (*p && *p != '-') {
        const int square = SquareFromText(p);
        if (square < 0)
            return false;
        enPassant = square;
    }
    return true;
}

// Plays a move such as e2e4 or e7e8q without testing legality; it checks that both squares can be
// read and that the first one is occupied. Success is told by ok. The return value is true just
// for a played move that is neither a pawn move nor a capture, so false does not mean failure.
bool BoardCopy::PlayText(const char* text, bool& ok) {
    ok = false;
    const int from = SquareFromText(text);
    const int to = from < 0 ? -1 : SquareFromText(text + 2);
    if (to < 0 || squares[from] == kEmpty)
        return false;
    const int piece = squares[from];
    const bool capture = squares[to] != kEmpty;
    const bool pawn = (piece & 7) == kPawn;
    squares[to] = static_cast<std::uint8_t>(piece);
    squares[from] = kEmpty;
    // A king moving two files (2 * 16 = 32) is castling, and the rook has to follow. For e1 to g1,
    // 0x40 to 0x60, it goes from 0x70 to 0x50.
    if ((piece & 7) == kKing && (to - from == 32 || from - to == 32)) {
        const int rank = RankOf(from);
        const int rookFrom = to > from ? (0x70 | rank) : rank;
        const int rookTo = to > from ? (0x50 | rank) : (0x30 | rank);
        squares[rookTo] = squares[rookFrom];
        squares[rookFrom] = kEmpty;
    }
    // A pawn that changes file onto an empty square took en passant. The victim is on the target's
    // file and the mover's old rank: for e5xd6 that is 0x30 | 4 = 0x34, d5. The capture flag had
    // to be read before the target was overwritten.
    if (pawn && FileOf(from) != FileOf(to) && !capture)
        squares[(to & 0xF0) | RankOf(from)] = kEmpty;
    // The square passed over is the mean of both: e2 (0x41) and e4 (0x43) give e3 (0x42).
    enPassant = pawn && (to - from == 2 || from - to == 2) ? (from + to) / 2 : 0;
    castling &= Tables().castlingMask[from] & Tables().castlingMask[to];
    const char letter = text[4];
    if (letter != 0 && letter != ' ') {
        // Clearing bit 0x20 makes the letter upper case, so the lookup gives a white code; the
        // colour then follows from the rank reached, rank 0 being black's goal. Letters for king,
        // pawn or no piece are ignored.
        int type = PieceFromLetter(static_cast<char>(letter & ~0x20));
        if (type != kEmpty && type != kKing && type != kPawn)
            squares[to] = static_cast<std::uint8_t>(type | (RankOf(to) == 0 ? kBlackBit : 0));
    }
    side ^= 1;
    ok = true;
    return !pawn && !capture;
}

// ---- EngineBoard: set-up ----

EngineBoard::EngineBoard()
    : states(new BoardState[kPlies]), plies(new PlyMoveList[kPlies]),
      history(new std::uint32_t[16384]()), pawnCache(new PawnCacheEntry[kPawnCacheSize]) {
    SetUpFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

void EngineBoard::Clear() {
    for (int s = 0; s < 128; ++s) {
        board[s] = OnBoard(s) ? kEmpty : kOffBoard;
        // List entries run from 0 to 31, so 32 stands for none here and in the list links.
        indexOf[s] = 32;
    }
    for (auto& entry : list)
        entry = PieceListEntry();
    head[0] = head[1] = tail[0] = tail[1] = 32;
    std::memset(typeMasks, 0, sizeof(typeMasks));
}

// Returns false and leaves the board as it was when the position breaks a limit. Later code
// depends on these limits: each side has 16 list entries and one king, and pawn code looks one
// rank ahead without testing for the board's edge.
bool EngineBoard::SetUp(const BoardCopy& copy) {
    // Check the limits the lists impose before anything changes.
    int kings[2] = {0, 0}, pieces[2] = {0, 0};
    for (int s = 0; s < 128; ++s) {
        if (!OnBoard(s) || copy.squares[s] == kEmpty)
            continue;
        const int piece = copy.squares[s];
        if (piece == kOffBoard || piece > 13)
            return false;
        const int colour = piece >> 3;
        ++pieces[colour];
        if ((piece & 7) == kKing)
            ++kings[colour];
        if ((piece & 7) == kPawn && (RankOf(s) == 0 || RankOf(s) == 7))
            return false;
    }
    if (kings[0] != 1 || kings[1] != 1 || pieces[0] > 16 || pieces[1] > 16)
        return false;

    Clear();
    const EngineTables& tables = Tables();
    static constexpr int kListOrder[6] = {kPawn, kKnight, kBishop, kRook, kQueen, kKing};
    for (int colour = 0; colour < 2; ++colour) {
        int next = colour * 16;
        // Filling from pawn to king gives a list of rising piece value. Pawn loops can then stop
        // at the first other piece, and GenerateCaptures finds the king at the tail.
        for (int type : kListOrder) {
            for (int s = 0; s < 128; ++s) {
                if (!OnBoard(s) || copy.squares[s] != (type | (colour << 3)))
                    continue;
                board[s] = static_cast<std::uint8_t>(type | (colour << 3));
                indexOf[s] = static_cast<std::uint8_t>(next);
                list[next].piece = board[s];
                list[next].square = static_cast<std::uint8_t>(s);
                list[next].prev = static_cast<std::uint8_t>(tail[colour]);
                list[next].next = 32;
                if (tail[colour] == 32)
                    head[colour] = next;
                else
                    list[tail[colour]].next = static_cast<std::uint8_t>(next);
                tail[colour] = next;
                // The bit is the entry's number within its side, the same bit TogglePiece uses in
                // the attack words, so ANDing the two finds the attackers of one type.
                typeMasks[board[s]] |= static_cast<std::uint16_t>(1 << (next & 15));
                if (type == kKing)
                    kingSquare[colour] = s;
                ++next;
            }
        }
    }
    side = copy.side & 1;
    // ComputeKey reads states[ply], so ply is reset, and castling and en passant are stored,
    // before the keys are computed.
    ply = 0;
    BoardState& state = states[0];
    state = BoardState();
    int castling = 0;
    // A copy can be filled by other means than FromFen, so the rights are tested against king and
    // rook here as well.
    if (board[0x40] == kKing) {
        if ((copy.castling & 1) && board[0x70] == kRook)
            castling |= 1;
        if ((copy.castling & 2) && board[0x00] == kRook)
            castling |= 2;
    }
    if (board[0x47] == kKing + 8) {
        if ((copy.castling & 4) && board[0x77] == kRook + 8)
            castling |= 4;
        if ((copy.castling & 8) && board[0x07] == kRook + 8)
            castling |= 8;
    }
    state.castling = static_cast<std::uint8_t>(castling);
    // An en-passant square counts only behind a pawn of the side that just moved.
    const int ep = copy.enPassant;
    // With white to move the square must be on the sixth rank, rank number 5, with a black pawn
    // one rank below it: for e6 (0x45) that pawn is on e5 (0x44).
    if (ep > 0 && OnBoard(ep) && board[ep] == kEmpty && RankOf(ep) == (side == 0 ? 5 : 2) &&
        board[ep - Forward(side)] == (kPawn | ((side ^ 1) << 3)))
        state.enPassant = static_cast<std::uint8_t>(ep);
    for (int colour = 0; colour < 2; ++colour) {
        for (int e = head[colour]; e != 32; e = list[e].next) {
            ++state.pieceCount[colour];
            // The king counts as a piece but not as material.
            if ((list[e].piece & 7) != kKing)
                state.material[colour] += kPieceValue[list[e].piece];
        }
    }
    // The whole board must be filled by now, because slider rays end at the first occupied square.
    ComputeAttacks(state);
    state.key = ComputeKey(state.pawnKey, state.kingPawnKey);
    (void)tables;
    // Killers and played moves of the earlier position are forgotten at all plies.
    for (int p = 0; p < kPlies; ++p) {
        plies[p].killer = kNoMove;
        plies[p].played = kClearedMove;
    }
    Finish(state);
    return true;
}

bool EngineBoard::SetUpFen(const char* fen) {
    BoardCopy copy;
    return copy.FromFen(fen) && SetUp(copy);
}

BoardCopy EngineBoard::ToCopy() const {
    BoardCopy copy;
    std::memcpy(copy.squares, board, sizeof(board));
    copy.side = side;
    copy.castling = states[ply].castling;
    copy.enPassant = states[ply].enPassant;
    return copy;
}

void EngineBoard::ComputeAttacks(BoardState& state) const {
    // From zeroed words, toggling each piece once sets exactly its bits.
    std::memset(state.attacks, 0, sizeof(state.attacks));
    for (int colour = 0; colour < 2; ++colour) {
        for (int e = head[colour]; e != 32; e = list[e].next)
            TogglePiece(state, e, list[e].square);
    }
}

// Computes the three keys from scratch, leaving bit 32 for the caller to set. The pawn key covers
// pawns and en-passant square, the king-pawn key adds kings and castling rights, and the full key
// takes in the other pieces too. MakeMove has to change the same parts step by step;
// CheckConsistency compares the results.
std::uint64_t EngineBoard::ComputeKey(std::uint64_t& pawnKey, std::uint64_t& kingPawnKey) const {
    const EngineTables& tables = Tables();
    const BoardState& state = states[ply];
    std::uint64_t key = kKeyStart;
    pawnKey = kKeyStart;
    kingPawnKey = 0;
    for (int s = 0; s < 128; ++s) {
        if (!OnBoard(s) || board[s] == kEmpty)
            continue;
        const std::uint64_t number = tables.PieceKey(board[s], s);
        key ^= number;
        if ((board[s] & 7) == kPawn)
            pawnKey ^= number;
        if ((board[s] & 7) == kPawn || (board[s] & 7) == kKing)
            kingPawnKey ^= number;
    }
    const std::uint64_t castle = tables.random[state.castling * 8 + 6];
    key ^= castle;
    kingPawnKey ^= castle;
    if (state.enPassant) {
        const std::uint64_t ep = tables.random[state.enPassant * 8 + 7];
        key ^= ep;
        pawnKey ^= ep;
        kingPawnKey ^= ep;
    }
    return key;
}

// Each piece type adds the number selected by its count, so the key tells how many of each type
// there are and not where they stand. Two pieces of a type select random[2 * 16 + code].
std::uint32_t EngineBoard::ComputeMaterialKey() const {
    const EngineTables& tables = Tables();
    std::uint32_t key = 0x12345678;
    for (int code = 0; code < 14; ++code) {
        if ((code & 7) >= 6)
            continue;
        const int count = tables.bitCount[typeMasks[code]];
        key ^= static_cast<std::uint32_t>(tables.random[count * 16 + code]);
    }
    return key;
}

// Runs last in SetUp and MakeMove: balance, material key, pawn data and check flag are derived
// from the finished material, type masks, keys and attack words, and side must already be the new
// side to move.
void EngineBoard::Finish(BoardState& state) {
    state.balance = state.material[0] - state.material[1];
    state.materialKey = ComputeMaterialKey();
    const std::uint64_t sideBit = side ? kSideBit : 0;
    state.key = (state.key & ~kSideBit) | sideBit;
    state.pawnKey = (state.pawnKey & ~kSideBit) | sideBit;
    state.kingPawnKey = (state.kingPawnKey & ~kSideBit) | sideBit;
    LoadPawnInfo(state, plies[ply].pawnInfo);
    plies[ply].inCheck = Attackers(side ^ 1, kingSquare[side]) != 0;
}

void EngineBoard::LoadPawnInfo(const BoardState& state, PawnInfo& info) {
    const std::uint64_t key = state.pawnKey & ~kSideBit;
    PawnCacheEntry& entry = pawnCache[(key >> 32) & (kPawnCacheSize - 1)];
    // The side bit is masked out, so both sides to move share a slot. A different pawn structure
    // overwrites it, and key 0 is recomputed each time and not taken as a hit.
    if (entry.key != key || key == 0) {
        ComputePawnInfo(entry.info);
        entry.key = key;
    }
    // The ply gets its own copy, which stays intact when the slot is overwritten later.
    info = entry.info;
}

void EngineBoard::ComputePawnInfo(PawnInfo& info) const {
    info = PawnInfo();
    for (int f = 0; f < 8; ++f) {
        // Files without pawns hold squares on which that side's pawn cannot stand: 7 is a8 for
        // white, 0 is a1 for black.
        info.whiteMost[f] = info.whiteLeast[f] = 7;
        info.blackMost[f] = info.blackLeast[f] = 0;
    }
    for (int colour = 0; colour < 2; ++colour) {
        for (int e = head[colour]; e != 32 && (list[e].piece & 7) == kPawn; e = list[e].next) {
            const int s = list[e].square;
            const int f = FileOf(s), r = RankOf(s);
            ++info.count[colour];
            // The pawn sets pack the board into 64 bits as file * 8 + rank, unlike square numbers;
            // e4 is bit 35.
            info.pawns[colour] |= 1ULL << (f * 8 + r);
            if (colour == 0) {
                // The empty mark must be tested first: its rank is 7, which no pawn's rank
                // exceeds.
                if (info.whiteMost[f] == 7 || r > RankOf(info.whiteMost[f]))
                    info.whiteMost[f] = static_cast<std::uint8_t>(s);
                if (info.whiteLeast[f] == 7 || r < RankOf(info.whiteLeast[f]))
                    info.whiteLeast[f] = static_cast<std::uint8_t>(s);
                if (r == 6)
                    info.onSeventh[0] = 1;
            } else {
                if (info.blackMost[f] == 0 || r < RankOf(info.blackMost[f]))
                    info.blackMost[f] = static_cast<std::uint8_t>(s);
                if (info.blackLeast[f] == 0 || r > RankOf(info.blackLeast[f]))
                    info.blackLeast[f] = static_cast<std::uint8_t>(s);
                if (r == 1)
                    info.onSeventh[1] = 1;
            }
        }
    }
    // A passed pawn: the file's most advanced pawn with no enemy pawn ahead on its own or an
    // adjacent file.
    for (int f = 0; f < 8; ++f) {
        if (info.whiteMost[f] != 7) {
            // For a pawn on e5, r is 4, so the d-, e- and f-files are searched for black pawns
            // from the sixth rank up.
            const int r = RankOf(info.whiteMost[f]);
            bool passed = true;
            for (int g = f - 1; g <= f + 1 && passed; ++g) {
                if (g < 0 || g > 7)
                    continue;
                for (int rr = r + 1; rr < 8; ++rr) {
                    if (info.pawns[1] & (1ULL << (g * 8 + rr)))
                        passed = false;
                }
            }
            if (passed)
                info.passedFiles[0] |= static_cast<std::uint8_t>(1 << f);
        }
        if (info.blackMost[f] != 0) {
            const int r = RankOf(info.blackMost[f]);
            bool passed = true;
            for (int g = f - 1; g <= f + 1 && passed; ++g) {
                if (g < 0 || g > 7)
                    continue;
                for (int rr = r - 1; rr >= 0; --rr) {
                    if (info.pawns[0] & (1ULL << (g * 8 + rr)))
                        passed = false;
                }
            }
            if (passed)
                info.passedFiles[1] |= static_cast<std::uint8_t>(1 << f);
        }
    }
}

// ---- piece lists ----

void EngineBoard::Unlink(int entry) {
    const int colour = entry >> 4;
    // The removed entry keeps its own prev and next, so Link can put it back in the same place,
    // provided that removals within a list are undone in reverse order.
    PieceListEntry& e = list[entry];
    if (e.prev == 32)
        head[colour] = e.next;
    else
        list[e.prev].next = e.next;
    if (e.next == 32)
        tail[colour] = e.prev;
    else
        list[e.next].prev = e.prev;
}

// Expects the entry's prev and next to be set, either left over from Unlink or filled in by the
// caller.
void EngineBoard::Link(int entry) {
    const int colour = entry >> 4;
    PieceListEntry& e = list[entry];
    if (e.prev == 32)
        head[colour] = entry;
    else
        list[e.prev].next = static_cast<std::uint8_t>(entry);
    if (e.next == 32)
        tail[colour] = entry;
    else
        list[e.next].prev = static_cast<std::uint8_t>(entry);
}

// The entry must be out of the list and already carry its new piece. It goes behind pieces of
// equal or lower value, so a promoted queen lands after an existing queen and before the king.
void EngineBoard::InsertByValue(int entry) {
    const int colour = entry >> 4;
    const int value = kPieceValue[list[entry].piece];
    int after = 32;
    for (int e = head[colour]; e != 32 && kPieceValue[list[e].piece] <= value; e = list[e].next)
        after = e;
    list[entry].prev = static_cast<std::uint8_t>(after);
    list[entry].next = static_cast<std::uint8_t>(after == 32 ? head[colour] : list[after].next);
    Link(entry);
}

// ---- attack words ----

void EngineBoard::TogglePiece(BoardState& state, int entry, int square) const {
    // XOR lets the same call add or remove a piece's attacks. Piece and blockers are read from the
    // board, so a removal must run while the piece still stands there and the words match the
    // board.
    const int piece = board[square];
    const std::uint16_t bit = static_cast<std::uint16_t>(1 << (entry & 15));
    // Black's words are shifted by 8 into the off-board gaps of the square numbering: for e4,
    // white's word is attacks[0x43] and black's attacks[0x4B].
    std::uint16_t* words = state.attacks + ((piece >> 3) << 3);
    switch (piece & 7) {
    case kKing:
        for (int d : kKingSteps) {
            if (OnBoard(square + d))
                words[square + d] ^= bit;
        }
        break;
    case kKnight:
        for (int d : kKnightSteps) {
            if (OnBoard(square + d))
                words[square + d] ^= bit;
        }
        break;
    case kPawn: {
        // These are the two capture squares, one rank forward on the neighbouring files. Pawn
        // pushes do not enter the attack words.
        const int a = piece < 8 ? 17 : -17;
        const int b = piece < 8 ? -15 : 15;
        if (OnBoard(square + a))
            words[square + a] ^= bit;
        if (OnBoard(square + b))
            words[square + b] ^= bit;
        break;
    }
    default: {
        const int type = piece & 7;
        const int* steps = type == kBishop ? kBishopSteps : type == kRook ? kRookSteps : kKingSteps;
        const int count = type == kQueen ? 8 : 4;
        for (int i = 0; i < count; ++i) {
            for (int t = square + steps[i]; OnBoard(t); t += steps[i]) {
                // The first occupied square is included whatever its colour, so a side's words
                // also show which of its own pieces are defended.
                words[t] ^= bit;
                if (board[t] != kEmpty)
                    break;
            }
        }
        break;
    }
    }
}

// Corrects the rays that pass through a square which was just filled or emptied; XOR cuts them in
// one case and lengthens them in the other. With a white rook on a1, a piece leaving a4 and the
// next one on a6, the bits on a5 and a6 go on. Each call must see just one changed square, or rays
// end at the wrong blocker.
void EngineBoard::UpdateRays(BoardState& state, int square) const {
    const EngineTables& tables = Tables();
    for (int colour = 0; colour < 2; ++colour) {
        const int c = colour << 3;
        std::uint16_t sliders =
            state.attacks[square | c] &
            (typeMasks[kBishop | c] | typeMasks[kRook | c] | typeMasks[kQueen | c]);
        while (sliders) {
            const int i = tables.lowBit[sliders];
            sliders &= static_cast<std::uint16_t>(sliders - 1);
            const int from = list[colour * 16 + i].square;
            const int d = tables.Direction(from, square);
            const std::uint16_t bit = static_cast<std::uint16_t>(1 << i);
            for (int t = square + d; OnBoard(t); t += d) {
                state.attacks[t | c] ^= bit;
                if (board[t] != kEmpty)
                    break;
            }
        }
    }
}

// ---- making moves ----

void EngineBoard::RemovePiece(BoardState& state, int square, bool rescan) {
    const EngineTables& tables = Tables();
    const int entry = indexOf[square];
    const int piece = board[square];
    const int colour = piece >> 3;
    // The attacks go first, while the piece is still on the board for TogglePiece to read.
    TogglePiece(state, entry, square);
    const std::uint64_t number = tables.PieceKey(piece, square);
    state.key ^= number;
    if ((piece & 7) == kPawn) {
        state.pawnKey ^= number;
        state.kingPawnKey ^= number;
    }
    state.material[colour] -= kPieceValue[piece];
    --state.pieceCount[colour];
    typeMasks[piece] &= static_cast<std::uint16_t>(~(1 << (entry & 15)));
    Unlink(entry);
    // MakeMove has already raised ply, so the entry is recorded at the ply the move was played
    // from. It keeps its piece code and links for UnmakeMove.
    plies[ply - 1].capturedIndex = static_cast<std::uint8_t>(entry);
    indexOf[square] = 32;
    // After en passant the square stays empty and rays through it must grow. In a normal capture
    // the capturer fills it at once and the rays stay the same, so the victim is left on the
    // board, which tells the code placing the capturer to skip its ray update.
    if (rescan) {
        board[square] = kEmpty;
        UpdateRays(state, square);
    }
}

// The order matters. The piece's old attacks are toggled off before it leaves, and its new ones on
// at the end. Were the new attacks set before the update at the from square, a rook moving along a
// line would be treated as a slider whose ray ends at its old square, and its bits beyond would
// flip wrongly.
void EngineBoard::MovePiece(BoardState& state, int from, int to) {
    const EngineTables& tables = Tables();
    const int entry = indexOf[from];
    const int piece = board[from];
    TogglePiece(state, entry, from);
    const std::uint64_t change = tables.PieceKey(piece, from) ^ tables.PieceKey(piece, to);
    state.key ^= change;
    if ((piece & 7) == kPawn)
        state.pawnKey ^= change;
    if ((piece & 7) == kPawn || (piece & 7) == kKing)
        state.kingPawnKey ^= change;
    board[from] = kEmpty;
    indexOf[from] = 32;
    UpdateRays(state, from);
    // An occupied target means a capture: other rays already end here and still do.
    const bool wasEmpty = board[to] == kEmpty;
    board[to] = static_cast<std::uint8_t>(piece);
    indexOf[to] = static_cast<std::uint8_t>(entry);
    list[entry].square = static_cast<std::uint8_t>(to);
    if (wasEmpty)
        UpdateRays(state, to);
    TogglePiece(state, entry, to);
    if ((piece & 7) == kKing)
        kingSquare[piece >> 3] = to;
}

// Needs a pseudo-legal move and a free ply above the current one. A move that exposes the mover's
// own king is made all the same.
void EngineBoard::MakeMove(EngineMove move) {
    const EngineTables& tables = Tables();
    ++nodes;
    PlyMoveList& current = plies[ply];
    current.played = move;
    current.capturedIndex = 32;
    states[ply + 1] = states[ply];
    ++ply;
    BoardState& state = states[ply];
    const int mover = side;
    side ^= 1;
    // The old en-passant square lapses with any move and must leave all three keys.
    if (state.enPassant) {
        const std::uint64_t ep = tables.random[state.enPassant * 8 + 7];
        state.key ^= ep;
        state.pawnKey ^= ep;
        state.kingPawnKey ^= ep;
        state.enPassant = 0;
    }
    // Counts the plies since the last capture, pawn move or castling, which reset it below.
    ++state.reversible;
    const int from = move.from, to = move.to;
    // Both squares count, because capturing a rook at home ends a right just as moving it does.
    const int rights = state.castling & tables.castlingMask[from] & tables.castlingMask[to];
    if (rights != state.castling) {
        const std::uint64_t change =
            tables.random[state.castling * 8 + 6] ^ tables.random[rights * 8 + 6];
        state.key ^= change;
        state.kingPawnKey ^= change;
        state.castling = static_cast<std::uint8_t>(rights);
    }
    if (move.IsCastling()) {
        MovePiece(state, from, to);
        const int rank = RankOf(from);
        // File 6 is the g-file, so the rook goes from h to f, otherwise from a to d. Two full
        // MovePiece calls keep attacks and keys right after each step.
        if (FileOf(to) == 6)
            MovePiece(state, 0x70 | rank, 0x50 | rank);
        else
            MovePiece(state, rank, 0x30 | rank);
        state.reversible = 0;
    } else {
        // Read now, because board[from] is empty once the piece has moved.
        const bool pawn = (board[from] & 7) == kPawn;
        if (move.IsEnPassant())
            RemovePiece(state, to - Forward(mover), true);
        else if (move.IsCapture())
            RemovePiece(state, to, false);
        // A promoted pawn keeps its list entry and therefore its attack bit; the type masks,
        // material, keys and its place in the list change.
        if (move.IsPromotion()) {
            const int entry = indexOf[from];
            const int promoted = move.piece;
            // InsertByValue overwrites the links, so the pawn's old predecessor is saved for
            // UnmakeMove.
            current.promotionPrev = list[entry].prev;
            TogglePiece(state, entry, from);
            const std::uint64_t pawnNumber = tables.PieceKey(board[from], from);
            state.key ^= pawnNumber ^ tables.PieceKey(promoted, to);
            state.pawnKey ^= pawnNumber;
            state.kingPawnKey ^= pawnNumber;
            // The 100 is the value of the pawn that disappears.
            state.material[mover] += kPieceValue[promoted] - 100;
            typeMasks[kPawn | (mover << 3)] &= static_cast<std::uint16_t>(~(1 << (entry & 15)));
            typeMasks[promoted] |= static_cast<std::uint16_t>(1 << (entry & 15));
            board[from] = kEmpty;
            indexOf[from] = 32;
            UpdateRays(state, from);
            const bool wasEmpty = board[to] == kEmpty;
            board[to] = static_cast<std::uint8_t>(promoted);
            indexOf[to] = static_cast<std::uint8_t>(entry);
            list[entry].square = static_cast<std::uint8_t>(to);
            list[entry].piece = static_cast<std::uint8_t>(promoted);
            if (wasEmpty)
                UpdateRays(state, to);
            Unlink(entry);
            InsertByValue(entry);
            TogglePiece(state, entry, to);
        } else {
            MovePiece(state, from, to);
        }
        if (pawn || move.IsCapture())
            state.reversible = 0;
        if (pawn && (to - from == 2 || from - to == 2)) {
            // Stored after any double step, whether or not an enemy pawn could capture there, so
            // the same placement reached by a single step gets other keys.
            state.enPassant = static_cast<std::uint8_t>((from + to) / 2);
            const std::uint64_t ep = tables.random[state.enPassant * 8 + 7];
            state.key ^= ep;
            state.pawnKey ^= ep;
            state.kingPawnKey ^= ep;
        }
    }
    Finish(state);
}

void EngineBoard::UnmakeMove() {
    --ply;
    // From here on side is the player who made the move.
    side ^= 1;
    const PlyMoveList& current = plies[ply];
    const EngineMove move = current.played;
    const int from = move.from, to = move.to;
    // Touches just the data shared by the plies. Attacks, keys and material of the lower ply are
    // still in its own BoardState.
    auto moveBack = [this](int a, int b) { // piece on b goes back to a
        const int entry = indexOf[b];
        board[a] = board[b];
        indexOf[a] = static_cast<std::uint8_t>(entry);
        list[entry].square = static_cast<std::uint8_t>(a);
        board[b] = kEmpty;
        indexOf[b] = 32;
        if ((board[a] & 7) == kKing)
            kingSquare[board[a] >> 3] = a;
    };
    if (move.IsCastling()) {
        moveBack(from, to);
        const int rank = RankOf(from);
        if (FileOf(to) == 6)
            moveBack(0x70 | rank, 0x50 | rank);
        else
            moveBack(rank, 0x30 | rank);
        return;
    }
    if (move.IsPromotion()) {
        const int entry = indexOf[to];
        const int pawn = kPawn | (side << 3);
        // Undoes the promotion before the piece goes back: the entry leaves its place by value,
        // becomes a pawn again and is linked behind the saved predecessor, or at the head when
        // that is 32.
        Unlink(entry);
        typeMasks[list[entry].piece] &= static_cast<std::uint16_t>(~(1 << (entry & 15)));
        typeMasks[pawn] |= static_cast<std::uint16_t>(1 << (entry & 15));
        list[entry].piece = static_cast<std::uint8_t>(pawn);
        const int after = current.promotionPrev;
        list[entry].prev = static_cast<std::uint8_t>(after);
        list[entry].next = static_cast<std::uint8_t>(after == 32 ? head[side] : list[after].next);
        Link(entry);
        board[to] = static_cast<std::uint8_t>(pawn);
    }
    moveBack(from, to);
    // Comes after moveBack, which empties the target square. The captured entry still holds its
    // piece code and links, so it returns to its old place in the list.
    if (current.capturedIndex != 32) {
        const int entry = current.capturedIndex;
        const int square = move.IsEnPassant() ? to - Forward(side) : to;
        board[square] = list[entry].piece;
        indexOf[square] = static_cast<std::uint8_t>(entry);
        list[entry].square = static_cast<std::uint8_t>(square);
        typeMasks[list[entry].piece] |= static_cast<std::uint16_t>(1 << (entry & 15));
        Link(entry);
    }
}

void EngineBoard::MakeNullMove() {
    ++nodes;
    plies[ply].played = kNullMove;
    plies[ply].capturedIndex = 32;
    states[ply + 1] = states[ply];
    ++ply;
    side ^= 1;
    BoardState& state = states[ply];
    // Nothing on the board changes, so the copied attack words stay valid and the keys need just
    // the side bit. The en-passant square stays set too; move generation rejects it by its rank.
    state.key ^= kSideBit;
    state.pawnKey ^= kSideBit;
    state.kingPawnKey ^= kSideBit;
    // Finish is not run here, so the pawn data is carried over and the check flag is worked out
    // for the new side to move.
    plies[ply].pawnInfo = plies[ply - 1].pawnInfo;
    plies[ply].inCheck = Attackers(side ^ 1, kingSquare[side]) != 0;
}

void EngineBoard::UnmakeNullMove() {
    --ply;
    side ^= 1;
}

// ---- tests of attacks and checks ----

bool EngineBoard::CanCaptureKing() const {
    // After MakeMove the side to move is the mover's opponent, so true means that the move just
    // made was illegal.
    return Attackers(side, kingSquare[side ^ 1]) != 0;
}

bool EngineBoard::SliderReaches(int from, int to, int direction, int ignore) const {
    // The ignored square counts as empty, so a line can be tested while the moving piece still
    // stands on it. The target itself may be occupied.
    for (int t = from + direction; OnBoard(t); t += direction) {
        if (t == to)
            return true;
        if (board[t] != kEmpty && t != ignore)
            return false;
    }
    return false;
}

bool EngineBoard::GivesDirectCheck(EngineMove move) const {
    // Works on the board before the move. For a promotion, move.piece is the new piece, so its
    // check is the one tested.
    const int king = kingSquare[side ^ 1];
    const int to = move.to;
    const int piece = move.piece;
    const int diff = king - to;
    switch (piece & 7) {
    case kKnight:
        for (int d : kKnightSteps) {
            if (d == diff)
                return true;
        }
        return false;
    case kPawn:
        return piece < 8 ? (diff == 17 || diff == -15) : (diff == -17 || diff == 15);
    // A king gives no check itself, and the rook's check after castling is not covered here;
    // HasMateInOne tries castling without this test.
    case kKing:
        return false;
    default: {
        const int d = Tables().Direction(to, king);
        return d != 0 && FitsDirection(piece, d) && SliderReaches(to, king, d, move.from);
    }
    }
}

bool EngineBoard::UncoversCheck(EngineMove move) const {
    const EngineTables& tables = Tables();
    const int king = kingSquare[side ^ 1];
    // Looks outward from the enemy king: the mover must be the first piece on the line, and the
    // next one an own slider that fits it. If the target lies in the same direction from the king,
    // the move uncovers nothing.
    const int d = tables.Direction(king, move.from);
    if (d == 0 || tables.Direction(king, move.to) == d)
        return false;
    int t = king + d;
    for (; t != move.from; t += d) {
        if (board[t] != kEmpty)
            return false;
    }
    for (t += d; OnBoard(t) && board[t] == kEmpty; t += d) {
    }
    if (!OnBoard(t))
        return false;
    const int piece = board[t];
    return (piece >> 3) == side && IsSlider(piece) && FitsDirection(piece, d);
}

bool EngineBoard::IsLegalAfter(EngineMove move) {
    // Trial moves should not show in the node count, so the counter is put back.
    const std::uint32_t saved = nodes;
    MakeMove(move);
    const bool legal = !CanCaptureKing();
    UnmakeMove();
    nodes = saved;
    return legal;
}

bool EngineBoard::HasLegalMove() {
    EngineMove moves[PlyMoveList::kCapacity];
    const int n = GeneratePseudoLegal(moves);
    for (int i = 0; i < n; ++i) {
        if (IsLegalAfter(moves[i]))
            return true;
    }
    return false;
}

bool EngineBoard::HasMateInOne() {
    if (InCheck())
        return false;
    // A position in which the enemy king can already be taken counts as a success.
    if (CanCaptureKing())
        return true;
    // The move uses ply + 1 and the replies tried by HasLegalMove use ply + 2, so both must lie
    // below kPlies.
    if (ply + 2 >= kPlies)
        return false;
    EngineMove moves[PlyMoveList::kCapacity];
    const int n = GeneratePseudoLegal(moves);
    const std::uint32_t saved = nodes;
    bool mate = false;
    for (int i = 0; i < n && !mate; ++i) {
        const EngineMove move = moves[i];
        // Moves that cannot give check are skipped cheaply. Castling, en passant and promotion
        // pass the filter untested, since they change more than one piece's square, and are
        // settled by making them.
        if (!GivesDirectCheck(move) && !UncoversCheck(move) && !move.IsCastling() &&
            !move.IsEnPassant() && !move.IsPromotion())
            continue;
        MakeMove(move);
        if (!CanCaptureKing() && InCheck() && !HasLegalMove())
            mate = true;
        UnmakeMove();
    }
    nodes = saved;
    return mate;
}

// ---- static exchange ----

int EngineBoard::SwapOff(int target, int mover, std::uint16_t* attackers, int standing, int gain0,
                         int vacated) const {
    const EngineTables& tables = Tables();
    // gains[k] is what the k-th capture takes, not a running total. Counting a rook as 500 and a
    // pawn as 100, a rook taking a pawn that a pawn guards gives 100, 500 and the result -400. If
    // a second rook takes back, 100, 500, 100 folds to 100 - (500 - 100) = -300.
    int gains[34];
    int n = 0;
    gains[n++] = gain0;
    // Pieces used up in the exchange stay on the real board, so their squares are listed here for
    // rays to pass through.
    int empty[34];
    int emptyCount = 0;
    auto isEmpty = [&](int square) {
        if (board[square] == kEmpty)
            return true;
        for (int i = 0; i < emptyCount; ++i) {
            if (empty[i] == square)
                return true;
        }
        return false;
    };
    auto revealBehind = [&](int square) {
        // When a piece leaves its square, a slider of either side behind it on the same line joins
        // the exchange. A knight's square has direction 0 and opens nothing.
        const int d = tables.Direction(target, square);
        if (d == 0)
            return;
        for (int t = square + d; OnBoard(t); t += d) {
            if (isEmpty(t))
                continue;
            const int piece = board[t];
            if (IsSlider(piece) && FitsDirection(piece, d))
                attackers[piece >> 3] |= static_cast<std::uint16_t>(1 << (indexOf[t] & 15));
            return;
        }
    };
    if (vacated >= 0) {
        empty[emptyCount++] = vacated;
        revealBehind(vacated);
    }
    int s = mover ^ 1;
    while (n < 33) {
        int found = -1;
        for (int type : kSwapOrder) {
            // The king comes last and may capture only when the other side has no attacker left,
            // since it would be taken otherwise.
            if (type == kKing && attackers[s ^ 1] != 0)
                break;
            // The cheapest type is used first. Pins are not considered.
            const std::uint16_t m = attackers[s] & typeMasks[type | (s << 3)];
            if (m) {
                found = tables.lowBit[m];
                break;
            }
        }
        if (found < 0)
            break;
        gains[n++] = standing;
        const int entry = s * 16 + found;
        const int square = list[entry].square;
        standing = kPieceValue[list[entry].piece];
        // A pawn capturing on its last rank stands there as a queen, so that is what the next
        // capture takes.
        if ((list[entry].piece & 7) == kPawn && RankOf(target) == LastRank(s))
            standing = kPieceValue[kQueen];
        attackers[s] &= static_cast<std::uint16_t>(~(1 << found));
        empty[emptyCount++] = square;
        revealBehind(square);
        s ^= 1;
    }
    // Folded from the end: a side may stop instead of making a losing capture, hence the 0. The
    // first move has no such choice, so the result can be negative.
    for (int k = n - 2; k >= 1; --k)
        gains[k] = gains[k] - gains[k + 1] > 0 ? gains[k] - gains[k + 1] : 0;
    return n > 1 ? gains[0] - gains[1] : gains[0];
}

int EngineBoard::Exchange(EngineMove move) const {
    const int target = move.to;
    const int mover = board[move.from] >> 3;
    std::uint16_t attackers[2] = {Attackers(0, target), Attackers(1, target)};
    const int entry = indexOf[move.from];
    // After moving, the piece no longer attacks the target. A pawn push had no bit there, and
    // clearing it changes nothing.
    if (entry != 32)
        attackers[mover] &= static_cast<std::uint16_t>(~(1 << (entry & 15)));
    int gain = move.IsCapture() ? kPieceValue[move.Captured()] : 0;
    int standing = kPieceValue[board[move.from]];
    if (move.IsPromotion()) {
        // A promotion gains the new piece less the pawn's 100, and it is the new piece that can be
        // taken back.
        gain += kPieceValue[move.piece] - 100;
        standing = kPieceValue[move.piece];
    }
    return SwapOff(target, mover, attackers, standing, gain, move.from);
}

int EngineBoard::ExchangeOnSquare(int square) const {
    const int piece = board[square];
    if (piece == kEmpty || piece == kOffBoard)
        return 0;
    std::uint16_t attackers[2] = {Attackers(0, square), Attackers(1, square)};
    // The piece is treated as if it had just arrived without capturing, so the result is 0 when
    // taking it gains nothing and otherwise minus what the opponent wins.
    return SwapOff(square, piece >> 3, attackers, kPieceValue[piece], 0, -1);
}

// ---- move generation ----

void EngineBoard::AddPromotions(EngineMove* out, std::int32_t* scores, int& n, int from, int to,
                                int captured, bool capturesOnly) const {
    static constexpr int kAll[4] = {kQueen, kRook, kBishop, kKnight};
    // A rook or bishop moves like part of a queen, so the short list has the queen and the knight,
    // which alone offers other moves.
    static constexpr int kQuick[2] = {kQueen, kKnight};
    const int* kinds = capturesOnly ? kQuick : kAll;
    const int count = capturesOnly ? 2 : 4;
    const int flags = kPromotionBit | (captured == kEmpty ? kEmpty : (kCaptureBit | captured));
    for (int i = 0; i < count; ++i) {
        out[n] = EngineMove(from, kinds[i] | (side << 3), to, flags);
        scores[n] = Exchange(out[n]);
        ++n;
    }
}

int EngineBoard::GenerateCaptures(EngineMove* out, std::int32_t* scores, bool capturesOnly) const {
    const EngineTables& tables = Tables();
    const int us = side, them = side ^ 1;
    int n = 0;
    // Starts one entry before the tail, so the king is not a victim, and runs from high to low
    // value. Captures with equal scores keep this order in the later sort.
    for (int e = tail[them] == 32 ? 32 : list[tail[them]].prev; e != 32; e = list[e].prev) {
        const int target = list[e].square;
        const int victim = list[e].piece;
        std::uint16_t attackers = Attackers(us, target);
        while (attackers) {
            const int i = tables.lowBit[attackers];
            attackers &= static_cast<std::uint16_t>(attackers - 1);
            const PieceListEntry& a = list[us * 16 + i];
            if ((a.piece & 7) == kPawn && RankOf(target) == LastRank(us)) {
                AddPromotions(out, scores, n, a.square, target, victim, capturesOnly);
            } else {
                out[n] = EngineMove(a.square, a.piece, target, kCaptureBit | victim);
                scores[n] = Exchange(out[n]);
                ++n;
            }
        }
    }
    const int pawn = kPawn | (us << 3);
    // Promotions without capture are generated here and not among the quiet moves, so
    // captures-only picking gets them too.
    for (int e = head[us]; e != 32 && list[e].piece == pawn; e = list[e].next) {
        const int from = list[e].square;
        if (RankOf(from) == LastRank(us) - Forward(us) && board[from + Forward(us)] == kEmpty)
            AddPromotions(out, scores, n, from, from + Forward(us), kEmpty, capturesOnly);
    }
    const int ep = states[ply].enPassant;
    // After a null move the square of the side's own double step is still set; the rank test
    // rejects it.
    if (ep && RankOf(ep) == (us == 0 ? 5 : 2)) {
        // The squares from which a pawn attacks the target: for white and e6 (0x45) these are d5
        // (0x34) and f5 (0x54).
        const int sources[2] = {us == 0 ? ep - 17 : ep + 17, us == 0 ? ep + 15 : ep - 15};
        for (int from : sources) {
            if (OnBoard(from) && board[from] == pawn) {
                out[n] =
                    EngineMove(from, pawn, ep, kCaptureBit | kEnPassantBit | kPawn | (them << 3));
                scores[n] = Exchange(out[n]);
                ++n;
            }
        }
    }
    return n;
}

int EngineBoard::GenerateQuiet(EngineMove* out, std::int32_t* scores) const {
    const int us = side, them = side ^ 1;
    int n = 0;
    auto add = [&](int from, int piece, int to) {
        out[n] = EngineMove(from, piece, to, kEmpty);
        // The history counter is the score by which NextMove picks the quiet moves.
        scores[n] = static_cast<std::int32_t>(History(out[n]));
        ++n;
    };
    for (int e = head[us]; e != 32; e = list[e].next) {
        const int from = list[e].square;
        const int piece = list[e].piece;
        switch (piece & 7) {
        case kKing:
            for (int d : kKingSteps) {
                if (OnBoard(from + d) && board[from + d] == kEmpty)
                    add(from, piece, from + d);
            }
            break;
        case kKnight:
            for (int d : kKnightSteps) {
                if (OnBoard(from + d) && board[from + d] == kEmpty)
                    add(from, piece, from + d);
            }
            break;
        case kPawn: {
            const int f = Forward(us);
            // A push to the last rank is left to GenerateCaptures. The double step is nested in
            // the single one because it needs both squares empty.
            if (board[from + f] == kEmpty && RankOf(from + f) != LastRank(us)) {
                add(from, piece, from + f);
                if (RankOf(from) == (us == 0 ? 1 : 6) && board[from + 2 * f] == kEmpty)
                    add(from, piece, from + 2 * f);
            }
            break;
        }
        default: {
            const int type = piece & 7;
            const int* steps = type == kBishop ? kBishopSteps
                               : type == kRook ? kRookSteps
                                               : kKingSteps;
            const int count = type == kQueen ? 8 : 4;
            for (int i = 0; i < count; ++i) {
                for (int t = from + steps[i]; OnBoard(t) && board[t] == kEmpty; t += steps[i])
                    add(from, piece, t);
            }
            break;
        }
        }
    }
    // The king may not castle out of, through or into check. On the long side the b-file square
    // must be empty but may be attacked, as the king does not cross it.
    if (!plies[ply].inCheck) {
        const int rights = states[ply].castling;
        const int r = us == 0 ? 0 : 7;
        const int shortBit = us == 0 ? 1 : 4;
        const int longBit = us == 0 ? 2 : 8;
        if ((rights & shortBit) && board[0x50 | r] == kEmpty && board[0x60 | r] == kEmpty &&
            !IsAttacked(0x50 | r, them) && !IsAttacked(0x60 | r, them)) {
            out[n] = us == 0 ? kWhiteShortCastle : kBlackShortCastle;
            scores[n++] = 0;
        }
        if ((rights & longBit) && board[0x10 | r] == kEmpty && board[0x20 | r] == kEmpty &&
            board[0x30 | r] == kEmpty && !IsAttacked(0x30 | r, them) &&
            !IsAttacked(0x20 | r, them)) {
            out[n] = us == 0 ? kWhiteLongCastle : kBlackLongCastle;
            scores[n++] = 0;
        }
    }
    return n;
}

int EngineBoard::GeneratePseudoLegal(EngineMove* out) const {
    std::int32_t scores[PlyMoveList::kCapacity];
    // The generators need somewhere to write scores; here they are dropped.
    const int n = GenerateCaptures(out, scores, false);
    return n + GenerateQuiet(out + n, scores + n);
}

int EngineBoard::GenerateLegal(EngineMove* out) {
    EngineMove moves[PlyMoveList::kCapacity];
    const int n = GeneratePseudoLegal(moves);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (IsLegalAfter(moves[i]))
            out[count++] = moves[i];
    }
    return count;
}

void EngineBoard::GenerateEvasions(PlyMoveList& moves) {
    EngineMove all[PlyMoveList::kCapacity];
    const int n = GeneratePseudoLegal(all);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        // Unlike the other generated lists, this one holds legal moves alone, so a count of 0 for
        // a side in check means mate.
        if (IsLegalAfter(all[i])) {
            moves.moves[count] = all[i];
            moves.scores[count] = Exchange(all[i]);
            ++count;
        }
    }
    // Stable insertion sort, descending by exchange score.
    for (int i = 1; i < count; ++i) {
        const EngineMove m = moves.moves[i];
        const std::int32_t s = moves.scores[i];
        int j = i;
        for (; j > 0 && moves.scores[j - 1] < s; --j) {
            moves.moves[j] = moves.moves[j - 1];
            moves.scores[j] = moves.scores[j - 1];
        }
        moves.moves[j] = m;
        moves.scores[j] = s;
    }
    moves.count = count;
    moves.evasions = count;
    // Counts the leading groups of the sorted list: scores 200, 0, 0, -300 give one positive and
    // two zero, and the rest lose material.
    moves.evasionsPositive = moves.evasionsZero = 0;
    for (int i = 0; i < count; ++i) {
        if (moves.scores[i] > 0)
            ++moves.evasionsPositive;
        else if (moves.scores[i] == 0)
            ++moves.evasionsZero;
    }
}

// ---- move picking ----

namespace {
// The numbers are labels and not the order. NextMove goes from good captures to killer, other
// captures, quiet set-up, quiet picks and done; evasions lead straight to done.
constexpr int kStageEvasions = 10;
constexpr int kStageGoodCaptures = 0;
constexpr int kStageKiller = 1;
constexpr int kStageOtherCaptures = 2;
constexpr int kStageQuiet = 4;
constexpr int kStageQuietPicks = 5;
constexpr int kStageDone = 11;
} // namespace

// Fills the list of the current ply. Each ply has its own, so picking can go on here after deeper
// plies were searched. In check capturesOnly has no effect, and all legal evasions are offered.
void EngineBoard::BeginPicking(bool capturesOnly, EngineMove hashMove) {
    PlyMoveList& moves = plies[ply];
    moves.capturesOnly = capturesOnly;
    moves.hashMove = hashMove;
    moves.index = 0;
    moves.count = 0;
    moves.captureCount = 0;
    moves.end = 0;
    if (moves.inCheck) {
        GenerateEvasions(moves);
        moves.stage = kStageEvasions;
    } else {
        moves.stage = kStageGoodCaptures;
        moves.captureCount = GenerateCaptures(moves.moves, moves.scores, capturesOnly);
        moves.count = moves.captureCount;
        for (int i = 1; i < moves.count; ++i) {
            const EngineMove m = moves.moves[i];
            const std::int32_t s = moves.scores[i];
            int j = i;
            for (; j > 0 && moves.scores[j - 1] < s; --j) {
                moves.moves[j] = moves.moves[j - 1];
                moves.scores[j] = moves.scores[j - 1];
            }
            moves.moves[j] = m;
            moves.scores[j] = s;
        }
        // Splits the sorted captures into winning ones and the rest: scores 300, 100, 0, -200 give
        // end = 2, so two come before the killer and two after it.
        while (moves.end < moves.count && moves.scores[moves.end] >= 1)
            ++moves.end;
    }
}

// Returns kNoMove when the list is used up, and again on further calls. The hash move is never
// returned, so a caller who passes one has to play it separately.
EngineMove EngineBoard::NextMove(std::int32_t& score) {
    PlyMoveList& moves = plies[ply];
    for (;;) {
        switch (moves.stage) {
        case kStageEvasions:
            while (moves.index < moves.count) {
                const int i = moves.index++;
                if (moves.moves[i] == moves.hashMove)
                    continue;
                score = moves.scores[i];
                return moves.moves[i];
            }
            moves.stage = kStageDone;
            break;
        case kStageGoodCaptures:
            while (moves.index < moves.end) {
                const int i = moves.index++;
                if (moves.moves[i] == moves.hashMove)
                    continue;
                score = moves.scores[i];
                return moves.moves[i];
            }
            moves.stage = kStageKiller;
            break;
        case kStageKiller:
            moves.stage = kStageOtherCaptures;
            // The killer may come from another position at this ply, so it must fit the present
            // board before it can be made. Its score of 30000 is a fixed mark and not an exchange
            // value.
            if (!moves.killer.IsNone() && moves.killer != moves.hashMove &&
                IsPseudoLegal(moves.killer)) {
                score = 30000;
                return moves.killer;
            }
            break;
        case kStageOtherCaptures:
            // The index goes on where the winning captures ended, so just those with a score of 0
            // or less remain.
            while (moves.index < moves.captureCount) {
                const int i = moves.index++;
                if (moves.moves[i] == moves.hashMove || moves.moves[i] == moves.killer)
                    continue;
                score = moves.scores[i];
                return moves.moves[i];
            }
            moves.stage = kStageQuiet;
            break;
        case kStageQuiet:
            if (moves.capturesOnly) {
                moves.stage = kStageDone;
                break;
            }
            // Quiet moves are generated when first needed and placed behind the captures. They are
            // read from the board as it is now, so deeper moves must have been taken back.
            moves.count = moves.captureCount + GenerateQuiet(moves.moves + moves.captureCount,
                                                             moves.scores + moves.captureCount);
            moves.index = moves.captureCount;
            moves.picksLeft = 5;
            moves.stage = kStageQuietPicks;
            break;
        case kStageQuietPicks:
            while (moves.index < moves.count) {
                // The first five steps each bring the best remaining history score to the front;
                // after that the moves come in list order. A step spent on the hash move or killer
                // counts as well.
                if (moves.picksLeft > 0) {
                    --moves.picksLeft;
                    int best = moves.index;
                    for (int i = moves.index + 1; i < moves.count; ++i) {
                        if (moves.scores[i] > moves.scores[best])
                            best = i;
                    }
                    std::swap(moves.moves[best], moves.moves[moves.index]);
                    std::swap(moves.scores[best], moves.scores[moves.index]);
                }
                const int i = moves.index++;
                if (moves.moves[i] == moves.hashMove || moves.moves[i] == moves.killer)
                    continue;
                score = moves.scores[i];
                return moves.moves[i];
            }
            moves.stage = kStageDone;
            break;
        default:
            return kNoMove;
        }
    }
}

// Tells whether a move remembered from another position could be generated here. Like generation
// itself, it does not test whether the own king is left attacked.
bool EngineBoard::IsPseudoLegal(EngineMove move) const {
    if (move.IsNone() || move.IsNull() || !OnBoard(move.to))
        return false;
    const int us = side, them = side ^ 1;
    const int from = move.from, to = move.to;
    if (move.IsCastling()) {
        if (plies[ply].inCheck)
            return false;
        // These conditions must agree with the castling part of GenerateQuiet.
        const int rights = states[ply].castling;
        const int r = us == 0 ? 0 : 7;
        if (move == (us == 0 ? kWhiteShortCastle : kBlackShortCastle))
            return (rights & (us == 0 ? 1 : 4)) && board[0x50 | r] == kEmpty &&
                   board[0x60 | r] == kEmpty && !IsAttacked(0x50 | r, them) &&
                   !IsAttacked(0x60 | r, them);
        if (move == (us == 0 ? kWhiteLongCastle : kBlackLongCastle))
            return (rights & (us == 0 ? 2 : 8)) && board[0x10 | r] == kEmpty &&
                   board[0x20 | r] == kEmpty && board[0x30 | r] == kEmpty &&
                   !IsAttacked(0x30 | r, them) && !IsAttacked(0x20 | r, them);
        return false;
    }
    const int moving = board[from];
    if (moving == kEmpty || moving == kOffBoard || (moving >> 3) != us)
        return false;
    // A promotion names the new piece, so the board must hold a pawn. Any other move must name the
    // piece that stands on the from square now.
    if (move.IsPromotion()) {
        const int type = move.piece & 7;
        if (moving != (kPawn | (us << 3)) || (move.piece >> 3) != us || type == kKing ||
            type == kPawn || type >= 6 || RankOf(to) != LastRank(us))
            return false;
    } else if (move.piece != moving) {
        return false;
    }
    const std::uint16_t bit = static_cast<std::uint16_t>(1 << (indexOf[from] & 15));
    const bool pawn = (moving & 7) == kPawn;
    if (move.IsEnPassant()) {
        return pawn && to == states[ply].enPassant && RankOf(to) == (us == 0 ? 5 : 2) &&
               board[to] == kEmpty && (Attackers(us, to) & bit) &&
               board[to - Forward(us)] == (kPawn | (them << 3)) &&
               move.Captured() == (kPawn | (them << 3));
    }
    if (move.IsCapture()) {
        // The remembered victim must still be the piece on the target. The attack bit then shows
        // that the mover reaches the square past all blockers.
        const int victim = board[to];
        return victim == move.Captured() && victim != kEmpty && victim != kOffBoard &&
               (victim >> 3) == them && (victim & 7) != kKing && (Attackers(us, to) & bit) &&
               (!pawn || move.IsPromotion() == (RankOf(to) == LastRank(us)));
    }
    if (move.Captured() != kEmpty || board[to] != kEmpty)
        return false;
    // Pawn pushes are missing from the attack words, so they are worked out from the squares.
    if (pawn) {
        const int f = Forward(us);
        if (move.IsPromotion() != (RankOf(to) == LastRank(us)))
            return false;
        if (to == from + f)
            return true;
        return to == from + 2 * f && RankOf(from) == (us == 0 ? 1 : 6) && board[from + f] == kEmpty;
    }
    return (Attackers(us, to) & bit) != 0;
}

// ---- history ----

std::uint32_t EngineBoard::History(EngineMove move) const {
    // The colour goes into bit 3 of the from square, which is 0 for squares on the board, so both
    // sides share one table. The highest target, h8 = 0x77, keeps the index below 16384.
    return history[move.to * 128 + move.from + ((move.piece >> 3) << 3)];
}

void EngineBoard::AddHistory(EngineMove move, int bonus) {
    std::uint32_t& counter = history[move.to * 128 + move.from + ((move.piece >> 3) << 3)];
    counter += static_cast<std::uint32_t>(bonus);
}

void EngineBoard::AgeHistory() {
    for (int colour = 0; colour < 2; ++colour) {
        std::uint32_t largest = 0;
        for (int i = 0; i < 16384; ++i) {
            // Bit 3 of the index is the mover's colour, so each side is scaled by its own largest
            // counter.
            if (((i >> 3) & 1) == colour && history[i] > largest)
                largest = history[i];
        }
        if (largest == 0)
            continue;
        int k = 0;
        while ((largest >> (k + 1)) != 0)
            ++k;
        // Shifting by half the bit length brings the largest counter to about its square root:
        // 1000 has k = 9, the shift is 5 and 31 remains.
        const int shift = (k + 1) / 2;
        for (int i = 0; i < 16384; ++i) {
            if (((i >> 3) & 1) == colour)
                history[i] >>= shift;
        }
    }
}

// ---- perft and consistency (tests, benchmarks) ----

std::uint64_t EngineBoard::Perft(int depth) {
    // Counts the legal move sequences of the given length; from the initial position 20 for depth
    // 1 and 400 for depth 2. It goes through the picker and so overwrites the picking state of the
    // plies it visits.
    if (depth <= 0)
        return 1;
    std::uint64_t leaves = 0;
    BeginPicking(false, kNoMove);
    std::int32_t score = 0;
    for (EngineMove move = NextMove(score); !move.IsNone(); move = NextMove(score)) {
        MakeMove(move);
        // Legality is tested after the move is made. At depth 1 a legal move counts as one leaf
        // without going deeper.
        if (!CanCaptureKing())
            leaves += depth == 1 ? 1 : Perft(depth - 1);
        UnmakeMove();
    }
    return leaves;
}

bool EngineBoard::CheckConsistency() const {
    // The copy is scratch space: ComputeAttacks clears its words and refills them from the board,
    // to be compared with those kept up by toggling.
    BoardState fresh = states[ply];
    ComputeAttacks(fresh);
    if (std::memcmp(fresh.attacks, states[ply].attacks, sizeof(fresh.attacks)) != 0)
        return false;
    std::uint64_t pawnKey = 0, kingPawnKey = 0;
    const std::uint64_t sideBit = side ? kSideBit : 0;
    // ComputeKey takes castling rights and en-passant square from the current state, so these two
    // enter the comparison but are not verified themselves.
    const std::uint64_t key = (ComputeKey(pawnKey, kingPawnKey) & ~kSideBit) | sideBit;
    pawnKey = (pawnKey & ~kSideBit) | sideBit;
    kingPawnKey = (kingPawnKey & ~kSideBit) | sideBit;
    const BoardState& state = states[ply];
    if (key != state.key || pawnKey != state.pawnKey || kingPawnKey != state.kingPawnKey)
        return false;
    if (ComputeMaterialKey() != state.materialKey)
        return false;
    for (int colour = 0; colour < 2; ++colour) {
        int previousValue = 0;
        int count = 0;
        for (int e = head[colour]; e != 32; e = list[e].next, ++count) {
            const PieceListEntry& entry = list[e];
            if (board[entry.square] != entry.piece || indexOf[entry.square] != e)
                return false;
            // Values must not fall along the list, because pawn loops stop at the first other
            // piece.
            if (kPieceValue[entry.piece] < previousValue)
                return false;
            if (!(typeMasks[entry.piece] & (1 << (e & 15))))
                return false;
            previousValue = kPieceValue[entry.piece];
        }
        // The code colour << 3 is that side's king, which must be the tail, as GenerateCaptures
        // skips the tail entry.
        if (count != state.pieceCount[colour] || list[tail[colour]].piece != (colour << 3))
            return false;
    }
    return true;
}

} // namespace engine
