#pragma once
// Positions: the state of a game of one chess variant at one moment. `Position` is the
// abstract root every holder talks to; `ChessPosition` carries the whole data model of the
// chess-like variants and their common rules; the six variant classes derive from it.
#include <cstdint>

#include "app/chess/bitboard.h"
#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/chess/moveaction.h"

class ChessPosition;
class ClassicalPosition;
class DataBuffer;
class MoveList;
class MoveNode;
class RetractList;

// Variant numbers: the answer of GetVariant and the argument of CreatePosition.
namespace Variant {
constexpr int kClassical = 0;
constexpr int kGiveaway = 1;
constexpr int kChess960 = 2;
constexpr int kOukChatrang = 3;
constexpr int kTwinChess = 4;
constexpr int kIllegal = 5;
} // namespace Variant

// Castling-rights bits (the castling kinds of the special-flag byte).
namespace Castling {
constexpr std::uint8_t kWhiteLong = 1;
constexpr std::uint8_t kWhiteShort = 2;
constexpr std::uint8_t kBlackLong = 4;
constexpr std::uint8_t kBlackShort = 8;
constexpr std::uint8_t kAll = 15;
} // namespace Castling

// The abstract position of every variant. Holders keep a Position* made by CreatePosition
// and delete it through this class.
class Position {
public:
    std::int32_t plyCount = 0; // half-moves played since the variant's start position

    virtual ~Position() = default;

    // Variant number 0-5.
    virtual int GetVariant() const = 0;
    // This position as a chess position, null for a position of another kind (a virtual call
    // instead of a cast where positions are walked move by move).
    virtual const ChessPosition* AsChessPosition() const { return nullptr; }
    // Whether the position is of the chess family (standard chess, Chess960 and the chess
    // variants), on which a tactics search may run.
    bool IsChessPosition() const { return AsChessPosition() != nullptr; }
    // A new position of the same class copied from this one; the caller owns it.
    virtual Position* Clone() const = 0;
    // Reuses or makes the move list in the holder (replaced when of another variant);
    // when fill, generates it for this position. The holder owns the list.
    virtual MoveList* GetMoveList(MoveList*& holder, bool fill, bool legalOnly) const;
    // A new move list of the variant, generated when fill; the caller owns it.
    virtual MoveList* NewMoveList(bool fill, bool legalOnly) const = 0;
    // As GetMoveList, for take-back lists; the option goes to their generation.
    virtual RetractList* GetRetractList(RetractList*& holder, bool fill, int option) const;
    // A new take-back list of the variant, generated when fill (null when the variant has none).
    virtual RetractList* NewRetractList(bool fill, int option) const = 0;
    // True when a list is present and of this position's variant.
    virtual bool IsOwnList(const RetractList* list) const;
    // True when a list is present and of this position's variant.
    virtual bool IsOwnList(const MoveList* list) const;
    // The board, read-only.
    virtual const Board& GetBoard() const = 0;
    // The board, writable.
    virtual Board& GetBoard() = 0;
    // The piece code on a square; the low 6 bits of the number index the board.
    std::uint8_t GetPieceAt(int square) const { return GetBoard()[square & 63]; }
    // 0 white, 1 black.
    virtual int GetSideToMove() const = 0;
    // Stores the side to move.
    virtual void SetSideToMove(int side) = 0;
    // True when black is to move.
    virtual bool IsBlackToMove() const = 0;
    // Black to move when true, else white.
    virtual void SetBlackToMove(bool black) = 0;
    // Copies another position into this one (the ply count only, when it is of another kind).
    virtual Position& Assign(const Position& other);
    // Strict order: by variant, then by the position's own comparison.
    virtual bool IsLess(const Position& other) const;
    // Same variant, side, en-passant file, castling rights and board (ply count ignored).
    virtual bool IsEqual(const Position& other) const;
    // Not IsEqual.
    virtual bool IsDifferent(const Position& other) const;
    // Squares holding that kind (1-6) in that colour (0 white, 1 black).
    virtual Bitboard GetPieceSquares(int kind, int colour) const = 0;
    // Squares holding a piece of that colour.
    virtual Bitboard GetColourSquares(int colour) const = 0;
    // True when the side to move has a legal move.
    virtual bool HasLegalMove() const = 0;
    // Legality of a move-list entry.
    virtual bool IsLegal(const CompactMove& move) const = 0;
    // Legality of a completed node.
    virtual bool IsLegal(const MoveNode& node) const = 0;
    // Legality of a completed move.
    virtual bool IsLegal(const Move& move) const = 0;
    // True when the board can arise in a game of the variant.
    virtual bool IsValidSetup() const = 0;
    // Plays a node completed against this position.
    virtual void DoMove(const MoveNode& node) = 0;
    // Plays a move by its squares and promotion kind.
    virtual void DoMove(const Move& move) = 0;
    // Plays a move-list entry by its squares and promotion kind.
    virtual void DoMove(const CompactMove& move) = 0;
    // Takes back a node played by DoMove.
    virtual void UndoMove(const MoveNode& node) = 0;
    // The side to move passes.
    virtual void DoNullMove() = 0;
    // Takes a pass back.
    virtual void UndoNullMove() = 0;
    // True when the side to move may pass (not in check).
    virtual bool IsNullMoveAllowed() const = 0;
    // The variant's start position; ply count 0.
    virtual void SetStartPosition();
    // Writes the code into `out` (64 bytes) at every square that holds it.
    virtual void MarkPieceSquares(std::uint8_t* out, int piece) const = 0;
    // True for positions that follow move rules (every chess position).
    virtual bool HasMoveRules() const;
    // Rewrites a king-takes-rook input into the variant's castling move.
    virtual void NormalizeCastling(CompactMove& move) const = 0;
    // Rewrites a king-takes-rook input into the variant's castling move.
    virtual void NormalizeCastling(Move& move) const = 0;
    // Rewrites a king-takes-rook input into the variant's castling move.
    virtual void NormalizeCastling(MoveNode& node) const = 0;

    // Fills moved piece, flags, captured piece, promotion kind and the saved en-passant file
    // and castling rights of a node from the position before the move; its check state becomes
    // unknown.
    static void CompleteMove(const Position& position, MoveNode& node);
    // The exchange started by the capture from -> to, for the mover: both sides go on capturing
    // on the square with their least valuable pieces and may stop whenever stopping is better.
    static std::int16_t StaticExchange(const ChessPosition& position, int from, int to);
};

// The abstract class of every chess-like variant; carries the whole data model and the rules
// of standard chess, which the variant classes adjust.
class ChessPosition : public Position {
public:
    Board board;                       // 64 piece codes
    std::int32_t sideToMove = 0;       // 0 white, 1 black
    std::uint8_t enPassantFile = 0;    // 1-8 file of a pawn that just made a double step, 0 none
    std::uint8_t castlingRights = 15;  // Castling bits
    std::uint8_t whiteKingSquare = 32; // kept in step with the board
    std::uint8_t blackKingSquare = 39; // kept in step with the board

    // Ply 0, empty board, white to move, no en passant, rights 15, kings e1 and e8.
    ChessPosition() = default;
    // Copies ply count, squares (hint 0), side, en-passant file, rights and king squares.
    ChessPosition(const ChessPosition& other) = default;

    // Position operations with the chess behaviour.
    const ChessPosition* AsChessPosition() const override { return this; }
    const Board& GetBoard() const override { return board; }
    Board& GetBoard() override { return board; }
    int GetSideToMove() const override { return sideToMove; }
    void SetSideToMove(int side) override { sideToMove = side; }
    bool IsBlackToMove() const override { return sideToMove == 1; }
    void SetBlackToMove(bool black) override { sideToMove = black ? 1 : 0; }
    Position& Assign(const Position& other) override;
    bool IsLess(const Position& other) const override;
    bool IsEqual(const Position& other) const override;
    bool IsDifferent(const Position& other) const override;
    Bitboard GetPieceSquares(int kind, int colour) const override;
    Bitboard GetColourSquares(int colour) const override;
    // Asks a move list of the variant whether any move is legal.
    bool HasLegalMove() const override;
    bool IsLegal(const CompactMove& move) const override;
    bool IsLegal(const MoveNode& node) const override;
    bool IsLegal(const Move& move) const override;
    bool IsValidSetup() const override;
    void DoMove(const MoveNode& node) override;
    void DoMove(const Move& move) override;
    void DoMove(const CompactMove& move) override;
    void UndoMove(const MoveNode& node) override;
    void DoNullMove() override;
    void UndoNullMove() override;
    bool IsNullMoveAllowed() const override;
    void SetStartPosition() override;
    void MarkPieceSquares(std::uint8_t* out, int piece) const override;
    bool HasMoveRules() const override;
    void NormalizeCastling(CompactMove& move) const override;
    void NormalizeCastling(Move& move) const override;
    void NormalizeCastling(MoveNode& node) const override;

    // Clone typed as a chess position; the caller owns it.
    virtual ChessPosition* CloneChess() const = 0;
    // A classical copy of this position, or null when the variant has no classical form.
    virtual ClassicalPosition* ToClassical() const;
    // Copies ply count, board, side, en-passant file, rights and king squares.
    virtual ChessPosition& AssignChess(const ChessPosition& other);
    // Board square by square, then side, en-passant file, rights, variant.
    virtual bool IsLessChess(const ChessPosition& other) const;
    // Not IsEqualChess.
    virtual bool IsDifferentChess(const ChessPosition& other) const;
    // Same variant, side, en-passant file, rights and 64 squares.
    virtual bool IsEqualChess(const ChessPosition& other) const;
    // Sets up from a 64-byte board, side, allowed rights and en-passant file; corrects the
    // rights, the en-passant file and the side to move to what the board supports.
    virtual void SetUp(const std::uint8_t* squares, int side, std::uint8_t castlingMask,
                       std::uint8_t enPassant);
    // Sets up from a 64-byte board: white to move (or black when only black stands in check),
    // rights from the board, no en passant.
    virtual void SetBoard(const std::uint8_t* squares);
    // side := 1 - side; answers the new side.
    virtual int ToggleSideToMove();
    // The white king's castling start square (e1); written into `out`, which is answered.
    virtual std::uint8_t& GetWhiteKingStart(std::uint8_t& out) const;
    // The black king's castling start square (e8).
    virtual std::uint8_t& GetBlackKingStart(std::uint8_t& out) const;
    // The white short-castling rook's start square (h1).
    virtual std::uint8_t& GetWhiteShortRookStart(std::uint8_t& out) const;
    // The white long-castling rook's start square (a1).
    virtual std::uint8_t& GetWhiteLongRookStart(std::uint8_t& out) const;
    // The black short-castling rook's start square (h8).
    virtual std::uint8_t& GetBlackShortRookStart(std::uint8_t& out) const;
    // The black long-castling rook's start square (a8).
    virtual std::uint8_t& GetBlackLongRookStart(std::uint8_t& out) const;
    // Start-square setters: no effect here; Chess960 stores the square.
    virtual void SetWhiteKingStart(std::uint8_t square);
    virtual void SetBlackKingStart(std::uint8_t square);
    virtual void SetWhiteShortRookStart(std::uint8_t square);
    virtual void SetWhiteLongRookStart(std::uint8_t square);
    virtual void SetBlackShortRookStart(std::uint8_t square);
    virtual void SetBlackLongRookStart(std::uint8_t square);
    // In check and no legal move.
    virtual bool IsMate() const;
    // Not in check and no legal move.
    virtual bool IsStalemate() const;
    // The king of the side to move is attacked by the other side.
    virtual bool IsInCheck() const;
    // More than one piece of the other side attacks the king of the side to move.
    virtual bool IsDoubleCheck() const;
    // The king of the side not to move is attacked (the position cannot arise).
    virtual bool IsOpponentInCheck() const;
    // True for kinds that may be captured (2-6).
    virtual bool IsCapturableKind(int kind) const;
    // A pawn stands on `from` and `to` lies on rank 1 or 8.
    virtual bool IsPromotion(int from, int to) const;
    // True for kinds a pawn may become (2-5).
    virtual bool IsPromotionKind(int kind) const;
    // Bit set of the allowed promotion kinds, bit = 1 << kind (60).
    virtual int GetPromotionKinds() const;
    // The kind every promotion becomes, 0 when the player chooses.
    virtual std::uint8_t GetForcedPromotionKind() const;
    // Kind given to a promotion whose kind is missing or not allowed (2).
    virtual std::uint8_t GetDefaultPromotionKind() const;
    // True when a side may hold several kings.
    virtual bool AllowsSeveralKings() const;
    // True for queens, bishops and rooks.
    virtual bool IsSlidingKind(int piece) const;
    // Both king squares from the board (the last king found of each colour wins).
    virtual void FindKings();
    // Swaps the colours: side, rights, board mirrored rank-wise with colours flipped.
    virtual void MirrorColours();
    // Brings the position into its canonical orientation; answers the flags (1 colours
    // swapped, 2 files mirrored, 4 ranks mirrored, 8 transposed).
    virtual int Normalize();
    // Brings the position into the orientation an opening book stores: White to move, then the
    // mirrors of Normalize; answers the same flags, with which BookSquare turns moves.
    int NormaliseForBook();
    // The castling rights that the board allows (kings and rooks on their start squares).
    virtual void SetCastlingFromBoard();
    // Clears every right whose king or rook has left its start square.
    virtual void DropImpossibleCastling();
    // Plays a move by squares, recognising castling and en passant from the board.
    virtual void MakeMove(int from, int to, int promotion);
    // Value of a piece kind in centipawns.
    virtual int GetPieceValue(int kind) const;
    // Value of a piece code, negative for black.
    virtual int GetSignedValue(int piece) const;
    // Stored form: 64 board bytes, side (32-bit LE), en-passant file, rights (70 bytes).
    virtual void Write(DataBuffer& buffer) const;
    // Reads the stored form; false when it is short (board empty) or no valid setup (start).
    virtual bool Read(DataBuffer& buffer);
    // The Chess960 start-position number, -1 when none.
    virtual std::int16_t GetChess960Number() const;
    // Stores the Chess960 start-position number (no effect outside Chess960).
    virtual void SetChess960Number(std::int16_t number);
    // The rook's part of a castling king move.
    virtual void GetCastlingRookMove(Move& kingMove, Move& rookMove) const;
    // Appends the actions that play a completed move.
    virtual void GetMoveActions(const Move& move, MoveActionList& actions) const;
    // Appends the actions that take a completed move back.
    virtual void GetUndoActions(const Move& move, MoveActionList& actions) const;
    // Ownership and the man's own way of moving: the squares between free, a pawn straight
    // onto empty squares and diagonally only to take (Cambodian men by their geometry alone).
    virtual bool IsPseudoLegal(int from, int to, int special) const;
    // The mover's king is not attacked after the move.
    virtual bool IsKingSafeAfter(int from, int to, int special) const;
    // Castling of that kind (1, 2, 4 or 8) is possible now.
    virtual bool CanCastle(int kind) const;

    // The common legality test: squares on the board, pseudo-legal, then castling or king safety.
    bool IsLegalMove(int from, int to, int special) const;
    // A pawn of the side to move may go from one square to the other: one or two steps ahead
    // onto empty squares, or one step diagonally to take a man or a pawn en passant.
    bool IsPawnStep(int from, int to) const;
    // The square a pawn capturing en passant would move to, or 255.
    std::uint8_t GetEnPassantTarget() const;
    // Clears the en-passant file when no pawn of the side to move can capture there.
    void ValidateEnPassant();
    // The castling-rights mask of a square under standard rules (15 except a1, a8, e1, e8, h1, h8).
    static std::uint8_t CastlingMaskOf(int square);

    using Position::CompleteMove;
    // Fills piece, flags, captured piece and promotion kind of a move from this position and
    // marks it completed.
    static void CompleteMove(const ChessPosition& position, Move& move);
    // Position::CompleteMove for a position known to be a chess position (no virtual call).
    static void CompleteMove(const ChessPosition& position, MoveNode& node);
};

// Makers of the variant classes, each defined beside its class; the result is the variant's
// start position and belongs to the caller.
Position* NewClassicalPosition();
Position* NewGiveawayPosition();
Position* NewChess960Position();
Position* NewOukChatrangPosition();
Position* NewTwinChessPosition();
Position* NewIllegalChessPosition();

// A new start position of the variant (numbers outside 1-5 give classical chess).
Position* CreatePosition(int variant);
// Copies the source into the holder: in place when of the same variant, else the holder's
// position is replaced by a clone. Answers the held position.
ChessPosition* AssignPosition(ChessPosition*& holder, const ChessPosition& source);
// The same for any position.
Position* AssignPosition(Position*& holder, const Position& source);
// Sum of the signed piece values of the board, negated when black is to move.
int MaterialBalance(const ChessPosition& position);
// Sum of the piece values of one colour, kings included, pawns only when asked.
int CountMaterial(const ChessPosition& position, int colour, bool withPawns);
