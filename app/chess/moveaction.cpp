/*
 * Stores board changes in a data buffer and reads them back. The base class handles the three
 * bytes common to all actions, and the derived classes call it first and then add their own
 * fields, so Read must keep the order of Write. The kind code is not written, so a reader must
 * already have made an object of the right class.
 */
#include "app/chess/moveaction.h"

#include "app/core/data/databuffer.h"

MoveAction::MoveAction(int kind, int colour, int square)
    : kind(static_cast<std::uint8_t>(kind)), colour(static_cast<std::uint8_t>(colour)),
      square(static_cast<std::uint8_t>(square)) {}

void MoveAction::Write(DataBuffer& buffer) const {
    buffer.WriteByte(kind);
    buffer.WriteByte(colour);
    buffer.WriteByte(square);
}

bool MoveAction::Read(DataBuffer& buffer) {
    kind = buffer.ReadByte();
    colour = buffer.ReadByte();
    square = buffer.ReadByte();
    return true;
}

// The target comes before the origin here: (6, 8, 36, 52) moves a black pawn from 52 to 36.
ChangeSlot::ChangeSlot(int kind, int colour, int to, int from)
    : MoveAction(kind, colour, to), fromSquare(static_cast<std::uint8_t>(from)) {}

void ChangeSlot::Write(DataBuffer& buffer) const {
    MoveAction::Write(buffer);
    buffer.WriteInt(fromSquare);
}

bool ChangeSlot::Read(DataBuffer& buffer) {
    MoveAction::Read(buffer);
    // The origin fills four bytes in the buffer, seven for the whole action, and is cut back to
    // one byte here.
    fromSquare = static_cast<std::uint8_t>(buffer.ReadInt());
    return true;
}

Transfiguration::Transfiguration(int kind, int colour, int square, int oldKind, int oldColour)
    : MoveAction(kind, colour, square), oldKind(static_cast<std::uint8_t>(oldKind)),
      oldColour(static_cast<std::uint8_t>(oldColour)) {}

void Transfiguration::Write(DataBuffer& buffer) const {
    MoveAction::Write(buffer);
    buffer.WriteInt(oldKind);
    buffer.WriteInt(oldColour);
}

bool Transfiguration::Read(DataBuffer& buffer) {
    MoveAction::Read(buffer);
    oldKind = static_cast<std::uint8_t>(buffer.ReadInt());
    oldColour = static_cast<std::uint8_t>(buffer.ReadInt());
    return true;
}
