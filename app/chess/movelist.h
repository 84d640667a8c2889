#pragma once
// Move lists: the moves of one position of one variant, generated into a
// fixed array of four-byte entries without allocating.
#include <cstdint>
#include <optional>

#include "app/chess/bitboard.h"
#include "app/chess/kingsafety.h"
#include "app/chess/move.h"

class ChessPosition;
class MoveNode;
class Position;

// The abstract move list of one variant.
class MoveList {
public:
    // The answer of At for an index outside the list: off-board squares, which no position
    // accepts as a move (Move::IsValid is false, legality tests refuse it).
    static CompactMove InvalidEntry();

    // Deletes the list.
    virtual ~MoveList() = default;
    // 0 classical, 1 giveaway, 2 Chess960, 3 Ouk Chatrang, 4 twin chess, 5 rule-less.
    virtual int GetVariant() const = 0;
    // Fills the list for the position (only legal moves when legalOnly); answers the count.
    virtual int Generate(const Position& position, bool legalOnly) = 0;
    // Generates without the legality filter and answers whether any entry is legal.
    virtual bool HasLegalMove(const Position& position) = 0;
    // The number of legal moves, the count Generate(position, true) answers; the entries are
    // unspecified afterwards. Counting needs no list, which makes the last ply of a perft
    // walk cheap.
    virtual int CountLegal(const Position& position) { return Generate(position, true); }
    // Empties the list.
    virtual void Clear() = 0;
    // Number of entries.
    virtual int GetCount() const = 0;
    // Entry i; InvalidEntry() for an index outside 0 .. count - 1 (asserted in debug builds).
    virtual const CompactMove& At(int i) const = 0;
    // Entry i, writable; a scratch InvalidEntry() for an index outside 0 .. count - 1.
    virtual CompactMove& At(int i) = 0;
    // Entries whose origin is the square.
    virtual int CountFrom(int square) const = 0;
    // Entries whose target is the square.
    virtual int CountTo(int square) const = 0;
    // Stores the target of the first entry from the square; outTo untouched when there is none.
    virtual void FindFrom(int square, int& outTo) const = 0;
    // Stores the origin of the first entry to the square; outFrom untouched when there is none.
    virtual void FindTo(int& outFrom, int square) const = 0;
    // First entry with the same squares (and promotion kind for a promotion), -1 when none.
    virtual int IndexOf(const Move& move) const = 0;
    // The same for a node's squares and promotion kind.
    virtual int IndexOf(const MoveNode& node) const = 0;
    // The same for another entry.
    virtual int IndexOf(const CompactMove& entry) const = 0;
    // IndexOf >= 0.
    virtual bool Contains(const Move& move) const = 0;
    // IndexOf >= 0.
    virtual bool Contains(const MoveNode& node) const = 0;
    // IndexOf >= 0.
    virtual bool Contains(const CompactMove& entry) const = 0;
    // True when any entry's flags share a bit with the mask.
    virtual bool HasFlag(int mask) const = 0;
};

// The generator of the chess-like variants: standard chess rules with
// per-kind generators, castling and promotions that the variants replace.
class ChessMoveList : public MoveList {
public:
    static constexpr int kMaxEntries = 255;

    // Whether CountLegal counts with the processor's population-count instruction, as it does
    // by default where the processor has it; without, it sums bit fields as on any processor.
    static void UsePopcountInstruction(bool use);
    // Whether the counts use the population-count instruction now.
    static bool UsesPopcountInstruction();

    int Generate(const Position& position, bool legalOnly) override;
    bool HasLegalMove(const Position& position) override;
    void Clear() override;
    int GetCount() const override { return count; }
    const CompactMove& At(int i) const override;
    CompactMove& At(int i) override;
    int CountFrom(int square) const override;
    int CountTo(int square) const override;
    void FindFrom(int square, int& outTo) const override;
    void FindTo(int& outFrom, int square) const override;
    int IndexOf(const Move& move) const override;
    int IndexOf(const MoveNode& node) const override;
    int IndexOf(const CompactMove& entry) const override;
    bool Contains(const Move& move) const override;
    bool Contains(const MoveNode& node) const override;
    bool Contains(const CompactMove& entry) const override;
    bool HasFlag(int mask) const override;

    // Rank index from which a white pawn's step or capture promotes (6).
    virtual int WhitePromotionRank() const;
    // Rank index from which a black pawn's step or capture promotes (1).
    virtual int BlackPromotionRank() const;
    // Castling moves of the king on the current square.
    virtual void AddCastlings();
    // The promotion entries of one pawn move: queen, rook, bishop, knight.
    virtual void AddPromotions(int to, int flags);

protected:
    // Adds an entry from the current square; stops the generation when the list is full.
    void AddEntry(int to, int flags, int promotion = 0) {
        if (count >= kMaxEntries) {
            full = true;
            return;
        }
        entries[count] = CompactMove(currentSquare, to, flags, promotion);
        ++count;
        entries[count].promotion = 0;
    }
    // An entry for an empty target, a capture for an enemy piece, nothing for an own piece.
    void AddStep(int to) {
        if (IsEmpty(to))
            AddEntry(to, 0);
        else if (IsEnemy(to))
            AddEntry(to, MoveFlag::kCapture);
    }
    // AddStep when the step stays on the board.
    void AddBoardStep(int stepMask, int delta);
    // Repeated steps along a direction of SquareRays until the edge, an own piece or the
    // first capture, by the board's square sets; only the targets inside `within`.
    void AddRayWithin(int direction, Bitboard within);
    // The bishop's and the rook's rays, each in the order of their generators.
    void AddBishopRaysWithin(Bitboard within);
    void AddRookRaysWithin(Bitboard within);
    // The knight's steps to targets inside `within`, in the order of Steps::kKnight.
    void AddKnightStepsWithin(Bitboard within);
    // The pawn's moves to targets inside `within` (double step, step or promotions,
    // captures by rising square, en passant); with a judge, only the en-passant capture it
    // finds legal.
    void AddPawnMovesWithin(Bitboard within, const ChessPosition* enPassantJudge);
    // An entry to every square of the set (a capture where a piece stands), by rising square.
    void AddTargets(Bitboard targets);
    // The squares of the side to move's pieces.
    Bitboard OwnSquares() const {
        return side == 0 ? occupiedSquares & ~blackSquares : occupiedSquares & blackSquares;
    }
    // Reads board, side, en-passant file and rights from the position.
    virtual void LoadState(const ChessPosition& position);
    // Removes the entries the position rejects, keeping the order of the others.
    void RemoveIllegal(const ChessPosition& position);

    // The legality of generated entries in one position: in standard chess and Chess960 the
    // king's checks and pins answer most entries at once; castling, en passant and the other
    // variants ask the position (ChessPosition::IsLegalMove).
    class LegalityTest {
    public:
        // The square sets are the board's, as Generate found them.
        LegalityTest(const ChessPosition& position, const BoardSquareSets& sets);
        // The answer of position.IsLegalMove for an entry this list generated in the position.
        bool IsLegal(const CompactMove& entry) const {
            if (safety) {
                const int castling = entry.special & MoveFlag::kCastlingMask;
                if ((entry.special & (MoveFlag::kCastlingMask | MoveFlag::kEnPassant)) == 0)
                    return safety->IsSafe(entry.from, entry.to);
                if (castling != 0 && classical)
                    return safety->IsStandardCastlingSafe(castling);
            }
            return IsLegalWhenPlayed(entry);
        }

    private:
        // The position's own test, which plays the entry out.
        bool IsLegalWhenPlayed(const CompactMove& entry) const;

        const ChessPosition& position;
        std::optional<KingSafety> safety; // present when it answers for this position
        bool classical = false;           // standard chess (Chess960 castling is played out)
    };

    // Runs the per-kind generators on the side to move's pieces in square order.
    void GeneratePseudoLegal();
    // The legal list of standard chess and Chess960 generated already filtered: with the
    // checks and pins known first, each piece makes only the moves that leave its king safe,
    // in the order of the unfiltered list. Falls back to filtering the generated list when the
    // scan is not usable. The state is loaded.
    void GenerateSafe(const ChessPosition& position);
    // GenerateSafe for the side to move (white when White) with the scan usable: the entries
    // are written through a local pointer while the list has room for any piece's moves.
    template <bool White>
    void GenerateSafeFor(const ChessPosition& position, const KingSafety& safety);
    // The number of entries GenerateSafe makes, counted on square sets without writing them.
    // The state is loaded.
    int CountSafe(const ChessPosition& position);
    // CountSafe for the side to move (white when White) with the scan usable and one king,
    // counting the squares of sets by Bits.
    template <bool White, class Bits>
    int CountSafeFor(const ChessPosition& position, const KingSafety& safety);
    // CountSafeFor compiled for processors with the population-count instruction, which it
    // uses; only on such a processor.
#if defined(__x86_64__) || defined(__i386__)
    [[gnu::target("popcnt")]]
#endif
    int
    CountSafeWithPopcount(const ChessPosition& position, const KingSafety& safety);
    // The castlings of the king on the kept king square that IsCastlingSafe allows.
    virtual int CountSafeCastlings(const KingSafety& safety, const ChessPosition& position);
    // The safe moves of the pieces on the squares, in square order, each entry added with the
    // overflow stop.
    void AddSafePieceMoves(const ChessPosition& position, const KingSafety& safety,
                           Bitboard pieces);
    // The king's steps to safe squares and its castlings that IsCastlingSafe allows (the
    // position's own test for a king off the kept king square).
    void AddSafeKingMoves(const KingSafety& safety, const ChessPosition& position);
    // Whether a castling entry the variant generated for the king on the kept king square is
    // legal; here by the position's own test, which plays it out.
    virtual bool IsCastlingSafe(const KingSafety& safety, const CompactMove& entry,
                                const ChessPosition& position) const;
    // Runs the generator of the piece kind on the current square (kinds 0 and 7 have none).
    void GenerateKind(int kind);
    // The per-kind generators; the variants replace those of their own pieces.
    virtual void GenerateKing();
    virtual void GenerateQueen();
    virtual void GenerateKnight();
    virtual void GenerateBishop();
    virtual void GenerateRook();
    virtual void GeneratePawn();

    bool IsEmpty(int square) const {
        return board[square] == 0;
    }
    bool IsEnemy(int square) const {
        return board[square] != 0 && (board[square] & 8) != side;
    }

    CompactMove entries[kMaxEntries + 1];
    CompactMove outOfRange; // what the writable At answers for an index outside the list
    int count = 0;
    bool full = false; // the overflow stop: later additions are ignored
    const std::uint8_t* board = nullptr;
    std::uint8_t currentSquare = 0;
    std::uint8_t currentKind = 0;
    std::uint8_t side = 0;            // 0 white, 8 black: the side to move
    std::uint8_t enPassantFile = 255; // 0-7, 255 when none
    std::uint8_t castlingRights = 0;
    std::uint8_t promotionRank = 6; // the rank from which the side's pawns promote
    static constexpr std::uint8_t kRankUnknown = 255;
    std::uint8_t promotionRanks[2] = {kRankUnknown, kRankUnknown}; // white's and black's, kept
    Bitboard occupiedSquares = 0;              // the board's pieces, as LoadState found them
    Bitboard blackSquares = 0;                 // the board's black pieces, likewise
    BoardSquareSets squareSets;                // the board's square sets, likewise
    bool wideBoardReads = HasWideBoardReads(); // the sets are read with SquareSetsOfWide
};

// Standard chess.
class ClassicalMoveList : public ChessMoveList {
public:
    int GetVariant() const override { return 0; }
    int Generate(const Position& position, bool legalOnly) override;
    int CountLegal(const Position& position) override;

protected:
    // By the rights, the empty squares between king and rook and the squares the king passes,
    // without writing entries.
    int CountSafeCastlings(const KingSafety& safety, const ChessPosition& position) override;
    // By the squares the king passes.
    bool IsCastlingSafe(const KingSafety& safety, const CompactMove& entry,
                        const ChessPosition& position) const override;
};

// Giveaway chess: promotion to a king, and capturing is compulsory.
class GiveawayMoveList : public ChessMoveList {
public:
    int GetVariant() const override { return 1; }
    int Generate(const Position& position, bool legalOnly) override;
    // The number of entries Generate makes, counted on square sets without writing them: the
    // captures when there are any, else every move.
    int CountLegal(const Position& position) override;
    void AddPromotions(int to, int flags) override;

private:
    // CountLegal with the state loaded, for the side to move (white when White), counting the
    // squares of sets by Bits.
    template <bool White, class Bits> int CountFor(const ChessPosition& position);
#if defined(__x86_64__) || defined(__i386__)
    [[gnu::target("popcnt")]]
#endif
    int
    CountWithPopcount(const ChessPosition& position);
    void KeepCapturesOnly();
    // Removes the castlings the position rejects, keeping the order of the entries.
    void RemoveIllegalCastlings(const ChessPosition& position);
};

// Chess960: castling by the position's rook squares, written with from = to = the king's
// destination.
class Chess960MoveList : public ChessMoveList {
public:
    int GetVariant() const override { return 2; }
    int Generate(const Position& position, bool legalOnly) override;
    int CountLegal(const Position& position) override;
    void AddCastlings() override;

    // What castling with one right asks of the board, worked out for a king square and a
    // rook start square: the rook's start stays for a whole game and the king stands on its
    // start while the right lasts, so the list keeps the plans of the side to move and works
    // them out again only when either square differs. The two-ply counter of perft walks uses
    // them too.
    struct CastlingPlan {
        std::uint8_t king = 64; // the squares the plan is for (64: none)
        std::uint8_t rook = 64;
        std::uint8_t kingTarget = 64;
        std::uint8_t rookTarget = 64;
        bool onOneRank = false;   // king, rook and both targets stand on one rank
        Bitboard mustBeEmpty = 0; // the squares both pieces pass and land on, but their own
        Bitboard kingPasses = 0;  // the squares the king crosses and lands on, but its own
    };
    // The plan of the right with the bit number `index` (1 << index is the right) for the king
    // on `king` and the rook from `rook`.
    static CastlingPlan MakePlan(int index, int king, int rook);

protected:
    void LoadState(const ChessPosition& position) override;
    // By the squares the king passes and the king's safety once king and rook stand on their
    // targets.
    bool IsCastlingSafe(const KingSafety& safety, const CompactMove& entry,
                        const ChessPosition& position) const override;
    // Counted right by right without writing entries.
    int CountSafeCastlings(const KingSafety& safety, const ChessPosition& position) override;

private:
    // Whether the plan was made for the king on `king` and the right's rook start square.
    bool IsPlanFor(const CastlingPlan& plan, int index, int king) const {
        return plan.king == king && plan.rook == rookStarts[index];
    }
    // The kept plan of the right with the bit number `index` for the king on `king`, made
    // again first when it was made for other squares.
    const CastlingPlan& KeptPlan(int index, int king) {
        CastlingPlan& plan = plans[index];
        if (!IsPlanFor(plan, index, king))
            plan = MakePlan(index, king, rookStarts[index]);
        return plan;
    }
    // Whether the plan's squares are free of pieces but king and rook (on their rank).
    bool IsPathFree(const CastlingPlan& plan) const {
        return plan.onOneRank && (occupiedSquares & plan.mustBeEmpty) == 0;
    }
    // Whether the plan's rook stands on its start and the king, on the kept king square,
    // passes and lands on no attacked square, the king safe once castled.
    bool IsPlanSafe(const KingSafety& safety, const CastlingPlan& plan) const;
    void AddCastling(int right);

    // The rooks' start squares by the bit number of their right: white's long and short,
    // black's long and short; read for the side to move when it has a right.
    std::uint8_t rookStarts[4] = {0, 56, 7, 63};
    CastlingPlan plans[4]; // of the side to move's king, by the bit number of the right
};

// Ouk Chatrang (Cambodian chess): the Met, the Khon, the king's and the Met's first moves.
class OukChatrangMoveList : public ChessMoveList {
public:
    int GetVariant() const override { return 3; }
    int WhitePromotionRank() const override;
    int BlackPromotionRank() const override;
    void AddCastlings() override;
    void AddPromotions(int to, int flags) override;

protected:
    // The Met: one diagonal step, and its first double step.
    void GenerateQueen() override;
    // The Khon: one diagonal step or one step forward.
    void GenerateBishop() override;
};

// Twin chess: no queens, two kings a side, castling of both kings.
class TwinChessMoveList : public ChessMoveList {
public:
    int GetVariant() const override { return 4; }
    void AddCastlings() override;
    void AddPromotions(int to, int flags) override;

protected:
    // There are no queens.
    void GenerateQueen() override {}
};

// The rule-less variant: generates nothing and accepts every move.
class IllegalChessMoveList : public ChessMoveList {
public:
    int GetVariant() const override { return 5; }
    int Generate(const Position& position, bool legalOnly) override;
    int CountFrom(int square) const override;
    int CountTo(int square) const override;
    void FindFrom(int square, int& outTo) const override;
    void FindTo(int& outFrom, int square) const override;
    int IndexOf(const Move& move) const override;
    int IndexOf(const MoveNode& node) const override;
    int IndexOf(const CompactMove& entry) const override;
    bool Contains(const Move& move) const override;
    bool Contains(const MoveNode& node) const override;
    bool Contains(const CompactMove& entry) const override;
};
