#pragma once
// The embedded engine's position: a 0x88 board with piece lists, type masks and attack words
// kept up to date move by move, staged pseudo-legal move generation, making and taking back
// moves with their hash keys, the static exchange score and the check and mate tests.
#include <cstdint>
#include <memory>

#include "app/tactics/enginemove.h"

namespace engine {

// One piece of a side's list (32 = no entry).
struct PieceListEntry {
    std::uint8_t piece = kEmpty;
    std::uint8_t square = 0;
    std::uint8_t prev = 32;
    std::uint8_t next = 32;
};

// Pawn facts of one pawn structure, cached by pawn key.
struct PawnInfo {
    std::uint8_t count[2] = {};       // pawns of White, Black
    std::uint64_t pawns[2] = {};      // bit file × 8 + rank per pawn
    std::uint8_t whiteMost[8] = {};   // per file White's most advanced pawn square, 7 none
    std::uint8_t whiteLeast[8] = {};  // per file White's least advanced pawn square, 7 none
    std::uint8_t blackMost[8] = {};   // per file Black's most advanced pawn square, 0 none
    std::uint8_t blackLeast[8] = {};  // per file Black's least advanced pawn square, 0 none
    std::uint8_t passedFiles[2] = {}; // files holding a passed pawn, bit = file
    std::uint8_t onSeventh[2] = {};   // a pawn on the side's seventh rank
};

// What one ply's position holds beyond the board; making a move copies it to the next ply.
struct BoardState {
    std::uint16_t attacks[128] = {}; // White's word of square s at s, Black's at s + 8
    std::uint64_t key = 0;           // position key, side to move in bit 32
    std::uint64_t pawnKey = 0;       // pawns and en passant
    std::uint64_t kingPawnKey = 0;   // kings, pawns, castling and en passant
    std::uint32_t materialKey = 0;   // piece counts by type
    std::uint8_t castling = 0;       // 1 White short, 2 White long, 4 Black short, 8 Black long
    std::uint8_t enPassant = 0;      // target square, 0 none
    std::uint16_t reversible = 0;    // moves since the last pawn move, capture or castling
    std::int32_t balance = 0;        // material, White minus Black
    std::int32_t material[2] = {};   // piece values without the king
    std::uint8_t pieceCount[2] = {}; // pieces including king and pawns
};

// One ply's moves, the picker's state and the facts of the move played from it.
struct PlyMoveList {
    // Room for every pseudo-legal move of any position (218 legal at most, a few more
    // pseudo-legal ones).
    static constexpr int kCapacity = 256;

    PawnInfo pawnInfo;
    bool inCheck = false;
    EngineMove played = kClearedMove;
    std::uint8_t capturedIndex = 32;
    std::uint8_t promotionPrev = 32; // list entry after which an unpromoted pawn is re-linked
    bool capturesOnly = false;
    int stage = 0;
    int index = 0;
    int end = 0;
    int count = 0;
    int captureCount = 0;
    int picksLeft = 0;
    EngineMove hashMove = kNoMove;
    EngineMove killer = kNoMove;
    int evasions = 0;
    int evasionsPositive = 0;
    int evasionsZero = 0;
    EngineMove moves[kCapacity];
    std::int32_t scores[kCapacity] = {};
};

// The board of a position as the engine's front keeps it between set-ups.
struct BoardCopy {
    std::uint8_t squares[128];
    int side = 0;
    int castling = 0;
    int enPassant = 0;

    BoardCopy();
    // Fills the copy from a FEN text (placement, side, castling, en passant); false when the
    // text is malformed. Castling letters are kept only with king and rook at home.
    bool FromFen(const char* fen);
    // Plays "e2e4"-style text (promotion letter optional) on the copy; answers whether the
    // move was reversible (neither a pawn move nor a capture). False in `ok` on bad text.
    bool PlayText(const char* text, bool& ok);
};

class EngineBoard {
public:
    static constexpr int kPlies = 61;

    EngineBoard();

    // Sets up the position of the copy; false (and the board unchanged) when a side has no
    // king, more than one king or more than 16 pieces, or a pawn stands on its first or last
    // rank. Resets the ply and the counter, clears the killers.
    bool SetUp(const BoardCopy& copy);
    // SetUp from a FEN text; false when the text or the position is refused.
    bool SetUpFen(const char* fen);

    void MakeMove(EngineMove move);
    void UnmakeMove();
    void MakeNullMove();
    void UnmakeNullMove();

    // Starts picking the moves of the current ply (evasions when in check).
    void BeginPicking(bool capturesOnly, EngineMove hashMove);
    // The next move and its ordering score; kNoMove at the end.
    EngineMove NextMove(std::int32_t& score);
    // True when the move could be played in the current position (ignoring own-king safety).
    bool IsPseudoLegal(EngineMove move) const;
    void SetKiller(EngineMove move) { plies[ply].killer = move; }
    // The hash move the picker of the current ply skips (after evasions were generated).
    void SetPickerHashMove(EngineMove move) { plies[ply].hashMove = move; }
    void AddHistory(EngineMove move, int bonus);
    void AgeHistory();
    std::uint32_t History(EngineMove move) const;

    // Every pseudo-legal move of the side to move (all promotions, castling); the count.
    int GeneratePseudoLegal(EngineMove* out) const;
    // Every legal move of the side to move; the count.
    int GenerateLegal(EngineMove* out);
    // Leaf count of the legal move tree below the position, `depth` plies deep.
    std::uint64_t Perft(int depth);

    // Static exchange score of a move for the mover.
    int Exchange(EngineMove move) const;
    // The exchange on a square seen from the owner of the piece there: 0 when it is safe,
    // negative when the opponent wins it.
    int ExchangeOnSquare(int square) const;

    // The side to move attacks the opponent's king (the previous move was illegal).
    bool CanCaptureKing() const;
    bool InCheck() const { return plies[ply].inCheck; }
    bool GivesDirectCheck(EngineMove move) const;
    bool UncoversCheck(EngineMove move) const;
    // The side to move mates in one move.
    bool HasMateInOne();

    // Read access for the evaluator, the search and the tests.
    int Side() const { return side; }
    int Ply() const { return ply; }
    int PieceAt(int square) const { return board[square]; }
    const BoardState& State() const { return states[ply]; }
    const PlyMoveList& PlyList() const { return plies[ply]; }
    const PlyMoveList& PlyListAt(int p) const { return plies[p]; }
    const BoardState& StateAt(int p) const { return states[p]; }
    std::uint16_t TypeMask(int piece) const { return typeMasks[piece]; }
    const PieceListEntry& Entry(int index) const { return list[index]; }
    int Head(int s) const { return head[s]; }
    int Tail(int s) const { return tail[s]; }
    int KingSquare(int s) const { return kingSquare[s]; }
    std::uint16_t Attackers(int s, int square) const {
        return states[ply].attacks[square | (s << 3)];
    }
    const PawnInfo& Pawns() const { return plies[ply].pawnInfo; }
    std::uint32_t nodes = 0;
    // Sets the reversible-move counter (the front keeps it equal to its key history).
    void SetReversible(int count) { states[ply].reversible = static_cast<std::uint16_t>(count); }
    // A copy of the board (for the tests: set-up from it must give the same position).
    BoardCopy ToCopy() const;
    // Recomputes the attack words and keys from scratch and compares them (tests).
    bool CheckConsistency() const;

private:
    void Clear();
    void Link(int entry);
    void Unlink(int entry);
    void InsertByValue(int entry);
    void TogglePiece(BoardState& state, int entry, int square) const;
    void UpdateRays(BoardState& state, int square) const;
    void RemovePiece(BoardState& state, int square, bool rescan);
    void MovePiece(BoardState& state, int from, int to);
    void Finish(BoardState& state);
    void ComputeAttacks(BoardState& state) const;
    std::uint64_t ComputeKey(std::uint64_t& pawnKey, std::uint64_t& kingPawnKey) const;
    std::uint32_t ComputeMaterialKey() const;
    void LoadPawnInfo(const BoardState& state, PawnInfo& info);
    void ComputePawnInfo(PawnInfo& info) const;
    int SwapOff(int target, int side, std::uint16_t* attackers, int standing, int gain0,
                int vacated) const;
    int GenerateCaptures(EngineMove* out, std::int32_t* scores, bool capturesOnly) const;
    int GenerateQuiet(EngineMove* out, std::int32_t* scores) const;
    void GenerateEvasions(PlyMoveList& moves);
    void AddPromotions(EngineMove* out, std::int32_t* scores, int& n, int from, int to,
                       int captured, bool capturesOnly) const;
    bool IsAttacked(int square, int by) const { return Attackers(by, square) != 0; }
    bool SliderReaches(int from, int to, int direction, int ignore) const;
    bool IsLegalAfter(EngineMove move);
    bool HasLegalMove();

    std::uint8_t board[128];
    std::uint8_t indexOf[128];
    int side = 0;
    int ply = 0;
    PieceListEntry list[32];
    int head[2] = {32, 32};
    int tail[2] = {32, 32};
    int kingSquare[2] = {0, 0};
    std::uint16_t typeMasks[14] = {};
    std::unique_ptr<BoardState[]> states;
    std::unique_ptr<PlyMoveList[]> plies;
    std::unique_ptr<std::uint32_t[]> history;
    struct PawnCacheEntry {
        std::uint64_t key = 0;
        PawnInfo info;
    };
    static constexpr int kPawnCacheSize = 8192;
    std::unique_ptr<PawnCacheEntry[]> pawnCache;
};

// The tables all engines share, built once: key numbers, castling masks, direction lookups.
struct EngineTables {
    std::uint64_t random[1024];
    std::uint8_t castlingMask[128];
    std::int8_t direction[240]; // unit step from a to b at index b - a + 119, 0 when not on a line
    std::uint8_t lowBit[65536];
    std::uint8_t highBit[65536];
    std::uint8_t bitCount[65536];

    EngineTables();
    int Direction(int from, int to) const { return direction[to - from + 119]; }
    std::uint64_t PieceKey(int piece, int square) const {
        return random[((square | ((piece >> 3) << 3)) << 3) + (piece & 7)];
    }
};
// The shared tables (built on first use).
const EngineTables& Tables();

} // namespace engine
