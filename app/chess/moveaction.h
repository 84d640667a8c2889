#pragma once
// Move actions: the elementary changes of a board (a piece put on a square, taken off it,
// moved sliding or jumping, or changed into another kind) through which a position
// describes how a move is played and taken back.
#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;

// One elementary board change; `kind` | `colour` is the piece it concerns.
class MoveAction {
public:
    std::uint8_t kind = 0;   // piece kind (castling actions of black carry the colour bit too)
    std::uint8_t colour = 0; // 0 white, 8 black
    std::uint8_t square = 0; // 0-63

    MoveAction() = default;
    // An action of the piece on the square.
    MoveAction(int kind, int colour, int square);
    virtual ~MoveAction() = default;

    // Kind code: 0 ChangeSlot, 1 JumpChangeSlot, 2 InsertPiece, 3 RemovePiece, 4 Transfiguration.
    virtual int GetKind() const = 0;
    // A new action of the same class with the same fields.
    virtual MoveAction* Clone() const = 0;
    // Writes the transfer form (the kind code is not part of it).
    virtual void Write(DataBuffer& buffer) const;
    // Reads the transfer form back; always true.
    virtual bool Read(DataBuffer& buffer);
};

// The piece moves from `fromSquare` to `square`, sliding.
class ChangeSlot : public MoveAction {
public:
    std::uint8_t fromSquare = 0;

    ChangeSlot() = default;
    // The piece kind | colour moves from `from` to `to`.
    ChangeSlot(int kind, int colour, int to, int from);

    int GetKind() const override { return 0; }
    MoveAction* Clone() const override { return new ChangeSlot(*this); }
    // The three bytes, then the origin as a 32-bit little-endian integer.
    void Write(DataBuffer& buffer) const override;
    // Reads what Write wrote; always true.
    bool Read(DataBuffer& buffer) override;
    // True when the piece jumps over what stands between (knight moves).
    virtual bool IsJump() const { return false; }
};

// The same move, jumping (knight moves).
class JumpChangeSlot : public ChangeSlot {
public:
    using ChangeSlot::ChangeSlot;

    int GetKind() const override { return 1; }
    MoveAction* Clone() const override { return new JumpChangeSlot(*this); }
    bool IsJump() const override { return true; }
};

// The piece is put on `square`.
class InsertPiece : public MoveAction {
public:
    using MoveAction::MoveAction;

    int GetKind() const override { return 2; }
    MoveAction* Clone() const override { return new InsertPiece(*this); }
};

// The piece is taken off `square`.
class RemovePiece : public MoveAction {
public:
    using MoveAction::MoveAction;

    int GetKind() const override { return 3; }
    MoveAction* Clone() const override { return new RemovePiece(*this); }
};

// The piece on `square` changes from `oldKind` | `oldColour` into `kind` | `colour`.
class Transfiguration : public MoveAction {
public:
    std::uint8_t oldKind = 0;
    std::uint8_t oldColour = 0;

    Transfiguration() = default;
    // The piece on the square becomes kind | colour, having been oldKind | oldColour.
    Transfiguration(int kind, int colour, int square, int oldKind, int oldColour);

    int GetKind() const override { return 4; }
    MoveAction* Clone() const override { return new Transfiguration(*this); }
    // The three bytes, then old kind and old colour as 32-bit little-endian integers.
    void Write(DataBuffer& buffer) const override;
    // Reads what Write wrote; always true.
    bool Read(DataBuffer& buffer) override;
};

// An ordered list of actions held by shared ownership; the caller owns the list.
using MoveActionList = std::vector<std::shared_ptr<MoveAction>>;
