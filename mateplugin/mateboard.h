#pragma once
// The mate solver's own board: a 64-byte mailbox (square = file * 8 + rank, a1 = 0, h8 = 63)
// with edge masks instead of a border, piece counts, one move list of fixed size shared by
// all plies, an undo stack and the move-ordering tables (history and killers). Everything is
// a fixed array: generating, making and taking back moves allocate nothing.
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

// Capacities of the fixed tables. The move list's entry 0 stays unused: an undo entry names a
// null move by the index 0.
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
    MateBoard();

    // --- Set-up -----------------------------------------------------------------------
    // Empties the board, the list, the undo stack and the killers; White to move, no rights.
    void Clear();
    // Puts a piece code on a square; codes outside 1-6 and 9-14 are stored as empty.
    void SetPiece(int square, std::uint8_t piece);
    // Sets the side to move (kWhite or kBlack), which also becomes the root side.
    void SetSideToMove(int side);
    // Sets the en-passant file (-1 none, else 0-7; anything else counts as none).
    void SetEnPassantFile(int file);
    // Sets the castling rights (bits 1, 2, 4, 8; higher bits ignored).
    void SetCastlingRights(int rights);
    // Finds both kings, counts every piece code and each side's total; ply := 0.
    void CountMaterial();
    // Sets the ply counter back to 0 and empties the undo stack (after set-up moves).
    void ResetPly();
    // Forgets the move list, both killer tables and the root killers (start of a search).
    void ResetSearchTables();
    // Zeroes the history table (initialisation only).
    void ClearHistory();
    // Enables the capture ordering at odd plies (direct-mate tasks).
    void SetCaptureOrdering(bool enabled) { captureOrdering = enabled; }

    // --- Generation -------------------------------------------------------------------
    // Appends the pseudo-legal moves of the side to move to the list with their ordering
    // scores; moves beyond the list's capacity are dropped.
    void GenerateMoves();
    // Appends the moves of the piece on the square (flight-square tests).
    void GeneratePieceMoves(int square);
    // Index of the best untaken move in [begin, end), marked taken; -1 when none is left.
    int SelectNext(int begin, int end);
    // Records a cut-off by the move: history and the current ply's killers.
    void RecordCutoff(const MateMove& move);

    // --- Making moves -----------------------------------------------------------------
    // Makes the list's move at the index without a legality test.
    void MakeMove(int index);
    // Takes back the last move made by MakeMove.
    void UnmakeMove();
    // Makes a move given by its four bytes (appended to the list); false when a square lies
    // off the board, the move goes nowhere or a promotion names no piece, and nothing is made.
    bool MakeOutsideMove(const MateMove& move);
    // Passes the move to the other side; UnmakeNullMove takes it back.
    void MakeNullMove();
    void UnmakeNullMove();

    // --- Tests ------------------------------------------------------------------------
    // True when a piece of the side attacks the square.
    bool IsAttacked(int square, int side) const;
    // True when the side to move is in check.
    bool InCheck() const;
    // True when the side not to move is in check (its last move was illegal).
    bool OpponentInCheck() const;
    // False when the move of the side to move cannot give check (the last-ply filter).
    bool CouldGiveCheck(const MateMove& move) const;
    // True when the last four moves went back and forth.
    bool IsRepetition() const;

    // --- Killers of root moves --------------------------------------------------------
    // Makes the root move's saved ply-1 killers current, when it has any.
    void InstallRootKillers(int rootIndex);
    // Saves the current ply-1 killers for the root move.
    void SaveRootKillers(int rootIndex);

    // --- State ------------------------------------------------------------------------
    std::uint8_t PieceAt(int square) const { return board[square]; }
    int SideToMove() const { return sideToMove; }
    int RootSide() const { return rootSide; }
    int EnPassantFile() const { return enPassantFile; }
    int CastlingRights() const { return castlingRights; }
    int KingSquare(int side) const { return kingSquare[side >> 3]; }
    int Count(std::uint8_t piece) const { return counts[piece & 15]; }
    int Total(int side) const { return totals[side >> 3]; }
    int Ply() const { return ply; }
    int ListTop() const { return listTop; }
    void SetListTop(int top) { listTop = top; }
    MateMove& MoveAt(int index) { return moves[index]; }
    const MateMove& MoveAt(int index) const { return moves[index]; }
    // The move made at the ply (0 = the first move from the problem position).
    const MateMove& MoveMadeAt(int plyIndex) const { return moves[undo[plyIndex].moveIndex]; }
    std::uint8_t HistoryValue(int from, int to) const { return history[from][to]; }
    void SetHistoryValue(int from, int to, std::uint8_t value) { history[from][to] = value; }
    const KillerPair& Killers(int plyIndex) const { return killers[plyIndex]; }
    // Lifts a piece off its square / puts it back (flight-square tests).
    void Lift(int square) { board[square] = 0; }
    void PutBack(int square, std::uint8_t piece) { board[square] = piece; }

    // Steps and whether a step from a square stays on the board.
    static bool CanStep(int square, int step);
    // Edge distance (0 on the edge, 3 in the centre) and corner distance of a square.
    static int EdgeDistance(int square);
    static int CornerDistance(int square);

private:
    struct UndoEntry {
        int moveIndex = 0;
        int enPassantFile = -1;
        int castlingRights = 0;
        std::uint8_t captured = 0;
    };

    void AddMove(int from, int to, std::uint8_t flags, std::uint8_t promotion);
    int OrderingScore(const MateMove& move) const;
    void GenerateKing(int square);
    void GenerateCastling(int square);
    void GenerateSlider(int square, const int* steps, int count);
    void GenerateKnight(int square);
    void GeneratePawn(int square);
    void AddPawnMove(int from, int to, std::uint8_t flags, bool promotes);
    bool AttackedByKing(int square, int side) const;
    bool AttackedByKnight(int square, int side) const;
    bool AttackedAlong(int square, int side, const int* steps, std::uint8_t kind) const;
    bool AttackedByPawn(int square, int side) const;
    void MoveRookForCastling(std::uint8_t flags, bool back);
    void PushUndo(int moveIndex);

    std::array<std::uint8_t, 64> board{};
    std::array<int, 16> counts{};
    std::array<int, 2> totals{};
    std::array<int, 2> kingSquare{};
    int sideToMove = kWhite;
    int rootSide = kWhite;
    int enPassantFile = -1;
    int castlingRights = 0;
    int ply = 0;
    int targetKing = 0;
    bool captureOrdering = false;

    std::array<MateMove, kMoveListSize + kFirstListIndex> moves{};
    int listTop = kFirstListIndex;
    std::array<UndoEntry, kMaxPly> undo{};
    std::array<std::array<std::uint8_t, 64>, 64> history{};
    std::array<KillerPair, kMaxPly> killers{};
    std::array<KillerPair, kMaxRootKillers> rootKillers{};
};

} // namespace mate
