#pragma once
// Direct-attack tables: which squares a piece attacks and which pieces attack a square,
// answered from geometric step tables on a private copy of a position.
#include <cstdint>
#include <memory>

#include "app/chess/bitboard.h"
#include "app/chess/directattacksteps.h"

class Position;

// The attack questions of one position. Colours are offsets of the piece codes: 0 white, 8 black.
class DirectAttacksImpl {
public:
    // Keeps a clone of the position; later changes to the original are not seen.
    explicit DirectAttacksImpl(const Position& position);
    DirectAttacksImpl(const DirectAttacksImpl&) = delete;
    DirectAttacksImpl& operator=(const DirectAttacksImpl&) = delete;
    // Deletes the clone.
    virtual ~DirectAttacksImpl();

    // The squares diagonally forward of the square (the board is ignored).
    virtual Bitboard PawnAttacks(int square, int colour) const = 0;
    // The knight-jump squares (the board is ignored).
    virtual Bitboard KnightAttacks(int square) const = 0;
    // Along the diagonals up to and including the first occupied square (Cambodian: the Khon's
    // steps of the colour).
    virtual Bitboard BishopAttacks(int square, int colour) const = 0;
    // Along the lines up to and including the first occupied square.
    virtual Bitboard RookAttacks(int square) const = 0;
    // Rook and bishop attacks together (Cambodian: the Met's four diagonal steps).
    virtual Bitboard QueenAttacks(int square) const = 0;
    // The neighbouring squares (the board is ignored).
    virtual Bitboard KingAttacks(int square) const = 0;
    // Squares of the colour's pawns that attack the square.
    virtual Bitboard PawnAttackers(int square, int colour) const = 0;
    // Squares of the colour's knights a jump away.
    virtual Bitboard KnightAttackers(int square, int colour) const = 0;
    // The colour's king when it attacks the square.
    virtual Bitboard KingAttackers(int square, int colour) const = 0;
    // First piece on each line when it is a rook or queen of the colour.
    virtual Bitboard RookQueenAttackers(int square, int colour) const = 0;
    // First piece on each diagonal when it is a bishop or queen of the colour.
    virtual Bitboard BishopQueenAttackers(int square, int colour) const = 0;

    // The position the tables look at.
    const Position& GetPosition() const { return *position; }

protected:
    // Piece code on a square of the clone.
    std::uint8_t PieceAt(int square) const;
    // The squares a slide from the square reaches in the given directions.
    Bitboard Slide(int square, const BoardStep* steps, int count) const;
    // The first occupied square of each slide that holds one of two codes.
    Bitboard FirstPieces(int square, const BoardStep* steps, int count, int codeA, int codeB) const;
    // The squares one step away that hold the code.
    Bitboard StepPieces(int square, const BoardStep* steps, int count, int code) const;

    std::unique_ptr<Position> position;
};

// The tables of the chess-like variants.
class ChessDirectAttacks : public DirectAttacksImpl {
public:
    using DirectAttacksImpl::DirectAttacksImpl;
    Bitboard PawnAttacks(int square, int colour) const override;
    Bitboard KnightAttacks(int square) const override;
    Bitboard BishopAttacks(int square, int colour) const override;
    Bitboard RookAttacks(int square) const override;
    Bitboard QueenAttacks(int square) const override;
    Bitboard KingAttacks(int square) const override;
    Bitboard PawnAttackers(int square, int colour) const override;
    Bitboard KnightAttackers(int square, int colour) const override;
    Bitboard KingAttackers(int square, int colour) const override;
    Bitboard RookQueenAttackers(int square, int colour) const override;
    Bitboard BishopQueenAttackers(int square, int colour) const override;
};

// The tables of Cambodian chess: the Met, the Khon and the first moves of king and Met.
class OukChatrangDirectAttacks : public ChessDirectAttacks {
public:
    using ChessDirectAttacks::ChessDirectAttacks;
    Bitboard BishopAttacks(int square, int colour) const override;
    Bitboard QueenAttacks(int square) const override;
    Bitboard KingAttackers(int square, int colour) const override;
    Bitboard RookQueenAttackers(int square, int colour) const override;
    Bitboard BishopQueenAttackers(int square, int colour) const override;

private:
    std::uint8_t FirstMoveRights() const;
};

// A new table of the position's variant (Cambodian chess has its own); the caller owns it.
DirectAttacksImpl* CreateDirectAttacks(const Position& position);

struct SquareArray;

// The owning handle through which callers ask a position's attack questions.
class DirectAttacksPtr {
public:
    // Makes the table for the position's variant.
    explicit DirectAttacksPtr(const Position& position);

    // The attack set of the piece code standing on the square; empty for no piece.
    Bitboard PieceAttacks(int piece, int square) const;
    // PieceAttacks of whatever stands on the square.
    Bitboard AttacksFrom(int square) const;
    // Every square attacked by a piece of the side (0 white, 1 black).
    Bitboard SideAttacks(int side) const;
    // Every piece of the side that attacks the square.
    Bitboard AllAttackers(int square, int side) const;
    // The enemy pieces that attack any piece of the side.
    Bitboard AttackersOfSide(int side) const;
    // For every square of the set, the number of the side's pieces that attack it; 0 elsewhere.
    void CountAttackers(int side, Bitboard squares, int counts[64]) const;
    // Appends the targets of the legal moves from the square (while the list holds fewer than 128).
    void MoveTargets(int square, SquareArray& list) const;
    // The table itself.
    const DirectAttacksImpl& Get() const { return *impl; }

private:
    std::unique_ptr<DirectAttacksImpl> impl;
};

// The attack scan of a position: what each piece and each side of its variant attacks.
using AttackScan = DirectAttacksPtr;
