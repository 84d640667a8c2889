#pragma once
// The mate solver's own board: square sets per side and piece kind beside a 64-byte board
// (square = file * 8 + rank, a1 = 0, h8 = 63), a position key for the table of positions
// already proven, one move list of fixed size shared by all plies, a stack of the positions
// played through, and the move-ordering tables (history, killers and the answers to moves).
// Generation gives legal moves only: pins and checks are known before a move is listed, so no move
// is made to be refuted. Everything is a fixed array: generating, making and taking back moves
// allocate nothing.
#include "mateplugin/squaresets.h"

#include <array>
#include <cstdint>

namespace mate {

// Piece codes: 0 empty; White king 1, queen 2, knight 3, bishop 4, rook 5, pawn 6; Black adds 8.
enum PieceKind : std::uint8_t {
    kKing = 1,
    kQueen = 2,
    kKnight = 3,
    kBishop = 4,
    kRook = 5,
    kPawn = 6
};
// Sides are the colour bit of a piece code.
constexpr int kWhite = 0;
constexpr int kBlack = 8;

// Move flags.
constexpr std::uint8_t kFlagCapture = 0x80;
constexpr std::uint8_t kFlagPromotion = 0x40;
constexpr std::uint8_t kFlagDoubleStep = 0x20;
constexpr std::uint8_t kFlagEnPassant = 0x10;
constexpr std::uint8_t kFlagCastleWhiteLong = 1;
constexpr std::uint8_t kFlagCastleWhiteShort = 2;
constexpr std::uint8_t kFlagCastleBlackLong = 4;
constexpr std::uint8_t kFlagCastleBlackShort = 8;
constexpr std::uint8_t kCastleFlags = 0x0F;
// The moves whose checks the check squares do not tell: promotions, en passant and castling.
constexpr std::uint8_t kSpecialFlags = kFlagPromotion | kFlagEnPassant | kCastleFlags;

// Capacities of the fixed tables. The move list's entry 0 stays unused.
constexpr int kMoveListSize = 5000;
constexpr int kFirstListIndex = 1;
constexpr int kMaxPly = 128;
constexpr int kMaxRootKillers = 256;

// One move: the four bytes exchanged with the host (from, to, flags, promotion kind) and the
// ordering score of the list entry.
struct MateMove {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t flags = 0;
    std::uint8_t promotion = 0;
    std::int32_t score = 0;

    // Same from, to and promotion piece (how killers are compared).
    bool SameAs(const MateMove& other) const {
        return from == other.from && to == other.to && promotion == other.promotion;
    }
};

// What keeps a position from standing in a game, as MateBoard::FindSetUpFault finds it.
enum class SetUpFault { None, MissingKing, SeveralKings, PawnOnEdgeRank, TooManyPieces };

// The two killers of one ply.
struct KillerPair {
    MateMove first;
    MateMove second;
    bool IsEmpty() const { return first.from == first.to; }
};

// Side of a piece code, kind of a piece code, the other side.
inline int SideOf(std::uint8_t piece) {
    return piece & 8;
}
inline int KindOf(std::uint8_t piece) {
    return piece & 7;
}
inline int Opponent(int side) {
    return side ^ 8;
}
inline int FileOf(int square) {
    return square >> 3;
}
inline int RankOf(int square) {
    return square & 7;
}

class MateBoard {
public:
    // What tells at once whether a move of the side to move checks: the other king's square
    // (-1 when it has none), for each piece kind the squares from which it would check that
    // king, and the pieces whose leaving their line uncovers a check.
    struct CheckSquares {
        int king = -1;
        std::array<SquareSet, 8> byKind{};
        SquareSet uncovering = 0;
    };

    MateBoard();

    // --- Set-up -----------------------------------------------------------------------
    // Empties the board, the list, the stack and the killers; White to move, no rights.
    void Clear();
    // Puts a piece code on a square; codes outside 1-6 and 9-14 are stored as empty.
    void SetPiece(int square, std::uint8_t piece);
    // Sets the side to move (kWhite or kBlack), which also becomes the root side.
    void SetSideToMove(int side);
    // Sets the en-passant file (-1 none, else 0-7; anything else counts as none).
    void SetEnPassantFile(int file);
    // Sets the castling rights (bits 1, 2, 4, 8; higher bits ignored).
    void SetCastlingRights(int rights);
    // Builds the square sets and the position key from the pieces put on the board and finds
    // both kings; ply := 0.
    void CountMaterial();
    // The first fault of the position's pieces, in this order: a side without a king, a side
    // with more than one, a pawn on the first or last rank, a side with more than 16 pieces or
    // more than 8 pawns. (That the side not to move stands in check is the searches' own test.)
    SetUpFault FindSetUpFault() const;
    // Makes the current position the bottom of the stack: ply 0 (after set-up moves).
    void ResetPly();
    // Forgets the move list, both killer tables, the root killers and the answers (start of a
    // search).
    void ResetSearchTables();
    // Zeroes the history table (initialisation only).
    void ClearHistory();
    // Enables the capture ordering at odd plies (direct-mate tasks).
    void SetCaptureOrdering(bool enabled) { captureOrdering = enabled; }

    // --- Generation -------------------------------------------------------------------
    // Appends the legal moves of the side to move to the list, each with its ordering score,
    // in the board's generation order: by from square, then for each piece its steps or
    // directions in their fixed order (pawns: double step, single step, captures to the lower
    // then to the higher file, en passant; promotions queen, rook, bishop, knight; short
    // castling before long). Moves beyond the list's capacity are dropped.
    void GenerateMoves();
    // The same without ordering scores or generation order, for the searches that order the
    // moves themselves: each listed move's score is 0.
    void GenerateLegalMoves();
    // Appends the legal moves of the piece on the square (of the side to move), in generation
    // order.
    void GeneratePieceMoves(int square);
    // Appends the legal moves of the side to move that check, and its promotions and
    // en-passant captures whether they check or not, and its castlings that leave the rook on
    // the other king's rank or file (no other castling checks) whether they check or not;
    // scores 0.
    void GenerateCheckCandidates(const CheckSquares& checks);
    // The legal move of the side to move with the wanted move's squares and promotion piece,
    // with its flags, into `found`; false when there is none.
    bool FindLegalMove(const MateMove& wanted, MateMove& found) const;
    // Number of legal moves of the side to move (up to the first `enough`).
    int CountLegalMoves(int enough = 256);
    // True when the side to move has a legal move; king moves are tried first.
    bool HasLegalMove() const;
    // True when the king of the side to move can step to a square the other side does not
    // attack (false without a king).
    bool KingCanStep() const;
    // True when, after the move (legal, of the side to move), the other king could step to a
    // square the move leaves unattacked, so that the move does not mate; false says nothing,
    // and promotions, en passant and castling always answer false.
    bool OtherKingCanStepAfter(const MateMove& move) const;
    // Appends a move (one the board generated or found) to the list; its index, or -1 when the
    // list is full.
    int ListMove(const MateMove& move);
    // Index of the best untaken move in [begin, end), marked taken; -1 when none is left.
    int SelectNext(int begin, int end);
    // Records a cut-off by the move: history and the current ply's killers.
    void RecordCutoff(const MateMove& move);
    // Records the move (of the side to move) as the answer to the move made last, whatever
    // the position; nothing at ply 0 or after a passed move.
    void RecordAnswer(const MateMove& move);
    // True when the move is the answer recorded last to the move made last.
    bool IsAnswerToLast(const MateMove& move) const;

    // --- Making moves -----------------------------------------------------------------
    // Makes the list's move at the index (a move the board generated).
    void MakeMove(int index);
    // Takes back the last move made.
    void UnmakeMove();
    // Makes a move given by its four bytes without a legality test, whatever stands on its
    // squares; false when a square lies off the board, the move goes nowhere or a promotion
    // names no piece, and nothing is made.
    bool MakeOutsideMove(const MateMove& move);
    // Passes the move to the other side; UnmakeNullMove takes it back.
    void MakeNullMove();
    void UnmakeNullMove();

    // --- Tests ------------------------------------------------------------------------
    // True when a piece of the side attacks the square.
    bool IsAttacked(int square, int side) const;
    // The same with other squares occupied (pieces off those squares attack nothing).
    bool IsAttacked(int square, int side, SquareSet occupied) const;
    // True when the side to move is in check.
    bool InCheck() const;
    // True when the side not to move is in check (the position is illegal).
    bool OpponentInCheck() const;
    // True when the move (legal, of the side to move) checks the other king.
    bool GivesCheck(const MateMove& move) const;
    // The check squares of the side to move.
    CheckSquares ChecksOfSideToMove() const;
    // GivesCheck with the side to move's check squares (en passant and castling take the full
    // test).
    bool GivesCheck(const MateMove& move, const CheckSquares& checks) const;
    // True when the last four moves went back and forth.
    bool IsRepetition() const;
    // Number of the legal destinations of the king of the side to move.
    int KingMoveCount() const;

    // --- Killers of root moves --------------------------------------------------------
    // Makes the root move's saved ply-1 killers current, when it has any.
    void InstallRootKillers(int rootIndex);
    // Saves the current ply-1 killers for the root move.
    void SaveRootKillers(int rootIndex);

    // --- State ------------------------------------------------------------------------
    std::uint8_t PieceAt(int square) const { return now->board[square]; }
    int SideToMove() const { return now->side; }
    int RootSide() const { return rootSide; }
    int EnPassantFile() const { return now->enPassantFile; }
    int CastlingRights() const { return now->castlingRights; }
    // The king's square; 0 when the side has no king.
    int KingSquare(int side) const;
    int Count(std::uint8_t piece) const;
    int Total(int side) const { return CountSquares(now->bySide[side >> 3]); }
    // The squares of the side's pieces of the kind.
    SquareSet Pieces(int side, int kind) const {
        return now->byKind[kind] & now->bySide[side >> 3];
    }
    SquareSet Occupied() const { return now->bySide[0] | now->bySide[1]; }
    // The key of the position (pieces, side to move, rights, en-passant file).
    std::uint64_t Key() const { return now->key; }
    int Ply() const { return ply; }
    int ListTop() const { return listTop; }
    void SetListTop(int top) { listTop = top; }
    MateMove& MoveAt(int index) { return moves[index]; }
    const MateMove& MoveAt(int index) const { return moves[index]; }
    // The move made at the ply (0 = the first move from the problem position).
    const MateMove& MoveMadeAt(int plyIndex) const { return made[plyIndex]; }
    std::uint8_t HistoryValue(int from, int to) const { return history[from][to]; }
    void SetHistoryValue(int from, int to, std::uint8_t value) { history[from][to] = value; }
    const KillerPair& Killers(int plyIndex) const { return killers[plyIndex]; }

    // Edge distance (0 on the edge, 3 in the centre) and corner distance of a square.
    static int EdgeDistance(int square);
    static int CornerDistance(int square);

private:
    // One position: the board, its square sets and key.
    struct Position {
        std::array<SquareSet, 2> bySide{};
        std::array<SquareSet, 8> byKind{};
        std::array<std::uint8_t, 64> board{};
        std::uint64_t key = 0;
        std::uint8_t side = kWhite;
        std::uint8_t castlingRights = 0;
        std::int8_t enPassantFile = -1;
    };
    // What generation needs to know of the side to move: its king, the pieces checking it,
    // its pinned pieces and the squares a non-king move may go to.
    struct MoveContext {
        int us = 0;
        int king = -1;
        SquareSet own = 0;
        SquareSet enemy = 0;
        SquareSet occupied = 0;
        SquareSet checkers = 0;
        SquareSet pinned = 0;
        SquareSet targets = 0;
        // Only the moves of these pieces are listed.
        SquareSet movers = ~SquareSet{0};
        // When set, only the moves that may check are listed: promotions, en passant and
        // castling whatever they do, the others only where they check.
        const CheckSquares* checksOnly = nullptr;
        SquareSet Reach(int kind, int from) const {
            if (checksOnly == nullptr) {
                return ~SquareSet{0};
            }
            const SquareSet uncovered = (checksOnly->uncovering & SquareBit(from))
                                            ? ~AttackTables::Line(checksOnly->king, from)
                                            : 0;
            return checksOnly->byKind[kind] | uncovered;
        }
        // Whether castling that brings the rook to the square is listed. Only the rook can
        // check after castling (the king's new square is one the other king does not attack),
        // and only along its rank or file: the squares the king and the rook leave lie on
        // the edge, so a line they open runs along that rank.
        bool CastlingMayCheck(int rookTo) const {
            if (checksOnly == nullptr) {
                return true;
            }
            const int king = checksOnly->king;
            return king >= 0 && (FileOf(king) == FileOf(rookTo) || RankOf(king) == RankOf(rookTo));
        }
    };

    MoveContext Context() const;
    template <typename Sink> bool ForEachLegalMove(const MoveContext& context, Sink&& sink) const;
    template <typename Reach>
    bool ForEachPieceReach(const MoveContext& context, Reach&& reach) const;
    template <typename Sink> bool ForEachKingMove(const MoveContext& context, Sink&& sink) const;
    template <typename Sink> bool ForEachPawnMove(const MoveContext& context, Sink&& sink) const;
    bool EnPassantIsLegal(const MoveContext& context, int from, int to) const;
    bool PromotionGivesCheck(const MateMove& move, const CheckSquares& checks) const;
    SquareSet AttackersOf(int square, int side, SquareSet occupied) const;
    bool Attacks(int square, int side, SquareSet occupied) const;
    bool AnyAttacked(SquareSet squares, int side, SquareSet occupied) const;
    void AddMove(int from, int to, std::uint8_t flags, std::uint8_t promotion);
    int OrderingScore(const MateMove& move) const;
    void SortByGenerationOrder(int begin, int end);
    void Put(Position& position, int square, std::uint8_t piece) const;
    void Remove(Position& position, int square) const;
    void Rebuild(Position& position) const;
    void PushPosition(const MateMove& move);
    void ApplyMove(Position& position, const MateMove& move) const;
    void ApplyOutsideMove(Position& position, const MateMove& move) const;

    std::array<Position, kMaxPly + 1> stack{};
    Position* now = &stack[0];
    std::array<MateMove, kMaxPly> made{};
    std::array<bool, kMaxPly> nullMade{};
    int rootSide = kWhite;
    int ply = 0;
    bool captureOrdering = false;

    std::array<MateMove, kMoveListSize + kFirstListIndex> moves{};
    int listTop = kFirstListIndex;
    std::array<std::array<std::uint8_t, 64>, 64> history{};
    std::array<KillerPair, kMaxPly> killers{};
    std::array<KillerPair, kMaxRootKillers> rootKillers{};
    // For each move by its squares (from * 64 + to), the move that answered it last.
    std::array<MateMove, 64 * 64> answers{};
};

} // namespace mate
