#pragma once
// Take-back lists: every candidate last move that could have led to a position,
// generated generously; callers keep the entries whose predecessor is a valid
// setup in which the entry is legal.
#include <cstdint>

#include "app/chess/movenode.h"

class ChessPosition;
class Position;

// The abstract take-back list of one variant. Each entry describes the forward
// move that led to the examined position, with the state before it.
class RetractList {
public:
    // Deletes the list.
    virtual ~RetractList() = default;
    // Variant number of the list class (0-4).
    virtual int GetVariant() const = 0;
    // Fills the list for the position (the option is not used); answers the count.
    virtual int Generate(const Position& position, int option) = 0;
    // Number of finished entries.
    virtual int GetCount() const = 0;
    // Entry i; entry 0 for an index above 1022.
    virtual const MoveNode& GetEntry(int index) const = 0;
    // Entry i, writable; entry 0 for an index above 1022.
    virtual MoveNode& GetEntry(int index) = 0;
};

// The take-back generator of the chess-like variants.
class ChessRetractList : public RetractList {
public:
    static constexpr int kEntries = 1028;
    static constexpr int kFullCount = 1023;

    // Every entry starts as a fresh node (special byte 63).
    ChessRetractList();

    int Generate(const Position& position, int option) override;
    int GetCount() const override { return count; }
    const MoveNode& GetEntry(int index) const override;
    MoveNode& GetEntry(int index) override;

    // Adds the entry whose piece comes back from the origin, with the castling rights the
    // position before it may have had as further entries.
    virtual void AddRetraction(int origin, int special, int captured);
    // The un-promotions of the examined piece, which stands on its promotion rank.
    virtual void AddUnpromotions(int kind);
    // Rank index on which a white pawn promotes (7).
    virtual int GetWhitePromotionRank() const;
    // Rank index on which a black pawn promotes (0).
    virtual int GetBlackPromotionRank() const;
    // Retractions from the origin that bring back an enemy piece on the examined square.
    virtual void AddUncaptures(int origin);
    // Capturing un-promotions from the origin.
    virtual void AddUncapturePromotions(int origin, int kind);
    // Castling moves taken back.
    virtual void AddUncastlings();
    // Further retractions of a king (none in chess).
    virtual void AfterKing();
    // Un-promotion check of a queen.
    virtual void AfterQueen();
    // Un-promotion check of a rook.
    virtual void AfterRook();
    // Un-promotion check of a bishop.
    virtual void AfterBishop();
    // Un-promotion check of a knight.
    virtual void AfterKnight();

protected:
    // Loads the examined position's state into the list.
    virtual void LoadState(const ChessPosition& position);
    // A single step back: the origin must lie on the board and be empty.
    void StepBack(int stepMask, int delta);
    // Steps back repeatedly over empty squares.
    void SlideBack(int stepMask, int delta);
    // Starts the next entry with no promotion, no en-passant file and the current rights.
    void PresetEntry(int index);
    // The moved piece of an entry: the piece on the examined square, or the pawn it was.
    std::uint8_t MovedPiece(int special) const;
    // Un-promotion check shared by the piece generators.
    void CheckUnpromotion(int kind);

    // Runs the generator of the examined piece's kind (kinds 0 and 7 have none).
    void RetractKind(int kind);
    // The per-kind generators; the variants replace those of their own pieces.
    virtual void KingRetractions();
    virtual void QueenRetractions();
    virtual void KnightRetractions();
    virtual void BishopRetractions();
    virtual void RookRetractions();
    virtual void PawnRetractions();

    bool IsEmpty(int square) const { return board[square] == 0; }
    int Enemy() const { return colour ^ 8; }

    MoveNode entries[kEntries];
    int count = 0;
    bool full = false; // the generation stops once the list is full
    const std::uint8_t* board = nullptr;
    std::uint8_t square = 0; // the examined piece's square
    std::uint8_t kind = 0;   // its kind
    std::uint8_t colour = 0; // its colour: 0 white, 8 black (the last mover)
    std::uint8_t enPassantFile = 255;
    std::uint8_t castlingRights = 0;
    std::uint8_t whiteKingStart = 32;
    std::uint8_t whiteShortRook = 56;
    std::uint8_t whiteLongRook = 0;
    std::uint8_t blackKingStart = 39;
    std::uint8_t blackShortRook = 63;
    std::uint8_t blackLongRook = 7;
    int whitePawns = 0;
    int blackPawns = 0;
};

// Standard chess.
class ClassicalRetractList : public ChessRetractList {
public:
    int GetVariant() const override { return 0; }
};

// Giveaway: kings come back from captures and un-promote.
class GiveawayRetractList : public ChessRetractList {
public:
    int GetVariant() const override { return 1; }
    void AddUncaptures(int origin) override;
    void AddUncapturePromotions(int origin, int kind) override;
    void AfterKing() override;
};

// Chess960: castling taken back by the position's start squares.
class Chess960RetractList : public ChessRetractList {
public:
    int GetVariant() const override { return 2; }
    void AddUncastlings() override;

private:
    bool WalkIsClear(int from, int to, int allowed) const;
};

// Ouk Chatrang: its own Met, Khon and pawn moves, first moves instead of castling.
class OukChatrangRetractList : public ChessRetractList {
public:
    int GetVariant() const override { return 3; }
    void AddRetraction(int origin, int special, int captured) override;
    int GetWhitePromotionRank() const override;
    int GetBlackPromotionRank() const override;
    void AddUncastlings() override;
    void AfterRook() override {}
    void AfterBishop() override {}
    void AfterKnight() override {}
    // The Met's steps back and its first double step taken back.
    void QueenRetractions() override;
    // The Khon's steps back.
    virtual void ElephantRetractions();
    // Pawn steps and captures back, without double steps or en passant.
    void PawnRetractions() override;

protected:
    // The bishop kind is the Khon.
    void BishopRetractions() override { ElephantRetractions(); }
};

// Twin chess: two kings a side that can be captured, castling of both kings.
class TwinChessRetractList : public ChessRetractList {
public:
    int GetVariant() const override { return 4; }
    void AddRetraction(int origin, int special, int captured) override;
    void AddUncaptures(int origin) override;
    void AddUncapturePromotions(int origin, int kind) override;
    void AddUncastlings() override;
    void AfterKing() override {}
    void AfterQueen() override {}

protected:
    void LoadState(const ChessPosition& position) override;

private:
    bool EnemyMayRegainKing() const;

    int whiteKings = 2;
    int blackKings = 2;
    std::uint8_t whiteSecondKingStart = 24;
    std::uint8_t blackSecondKingStart = 31;
};
