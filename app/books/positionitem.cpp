/*
 * Converts one book record between a chess position with its items and the packed bytes kept in
 * pages and data buffers. SetPosition normalises the position and remembers the flags; moves are
 * then turned by those flags and coded against the normalised position, so the position has to be
 * set before its moves are. The move coder is prepared on demand and dropped whenever SetPosition
 * or ReadBytes changes the position.
 */
#include "app/books/positionitem.h"

#include "app/books/recordpage.h"
#include "app/chess/booknormalisation.h"
#include "app/chess/position.h"
#include "app/core/data/databuffer.h"

#include <cstring>

namespace {

// A variant that yields no ChessPosition gives null; the object made is then deleted here, as
// nothing else owns it.
std::unique_ptr<ChessPosition> NewPosition(int variant) {
    Position* made = CreatePosition(variant);
    auto* chess = dynamic_cast<ChessPosition*>(made);
    if (chess == nullptr)
        delete made;
    return std::unique_ptr<ChessPosition>(chess);
}

} // namespace

PositionItem::PositionItem(int variant) : variant_(variant), position_(NewPosition(variant)) {
    if (position_)
        EncodeKeyWithVariant(*position_, key_);
}

// Defined here, where ChessPosition is complete; the unique_ptr member cannot delete it where it
// is only forward-declared.
PositionItem::~PositionItem() = default;

bool PositionItem::SetPosition(const ChessPosition& position) {
    if (!position_ || position.GetVariant() != variant_)
        return false;
    position_->AssignChess(position);
    flags_ = position_->NormaliseForBook();
    // The key is taken after normalising, so positions that normalise alike share one record.
    EncodeKeyWithVariant(*position_, key_);
    coderReady_ = false;
    hasMove_ = false;
    return true;
}

// Fills mutable members from a const method, so concurrent calls on one item need a common lock.
const BookMoveCoder& PositionItem::Coder() const {
    if (!coderReady_ && position_) {
        coder_.Prepare(*position_);
        coderReady_ = true;
    }
    return coder_;
}

bool PositionItem::SetCurrentMove(const CompactMove& move, std::uint8_t symbol,
                                  std::uint8_t frequency) {
    const int code = Coder().Encode(BookSquare::ToBook(move.from, flags_),
                                    BookSquare::ToBook(move.to, flags_), move.promotion);
    hasMove_ = code != BookMoveCoder::kNotCodable;
    moveByte_ = BookMoveCoder::ToStored(code);
    // Symbol 3 with frequency 2 gives 3 | (2 << 5) = 0x43.
    annotation_ =
        static_cast<std::uint8_t>((symbol & kSymbolMask) | (frequency << kFrequencyShift));
    return hasMove_;
}

int PositionItem::WriteBytes(std::uint8_t* out) const {
    const int keyLength = PositionKey::LengthOf(key_);
    std::memcpy(out, key_, static_cast<std::size_t>(keyLength));
    int at = keyLength;
    if (hasMove_) {
        out[at++] = 3;
        out[at++] = moveByte_;
        out[at++] = annotation_;
    } else {
        out[at++] = 1;
    }
    at += statistics.WriteBytes(out + at);
    at += learn.WriteBytes(out + at);
    at += evaluation.WriteBytes(out + at);
    return at;
}

int PositionItem::ReadBytes(const std::uint8_t* in) {
    const int keyLength = PositionKey::LengthOf(in);
    std::memcpy(key_, in, static_cast<std::size_t>(keyLength));
    if (position_)
        DecodeKeyWithVariant(*position_, in);
    coderReady_ = false;
    // A stored key is already in book orientation, so no turning applies to its moves.
    flags_ = 0;
    const int movesLength = in[keyLength];
    // The list length counts its own byte: 1 means no move, 3 one move, 7 three. Moves after the
    // first are skipped, so writing the item back would shorten such a record.
    hasMove_ = movesLength >= 3;
    if (hasMove_) {
        moveByte_ = in[keyLength + 1];
        annotation_ = in[keyLength + 2];
    }
    int at = keyLength + movesLength;
    at += statistics.ReadBytes(in + at);
    at += learn.ReadBytes(in + at);
    at += evaluation.ReadBytes(in + at);
    return at;
}

void PositionItem::Write(DataBuffer& buffer) const {
    std::uint8_t record[kMaxRecordSize] = {};
    const int size = WriteBytes(record);
    // Two length bytes are needed because a record can reach 32 + 1 + 254 + 33 = 320 bytes.
    buffer.WriteByte(static_cast<std::uint8_t>(size >> 8));
    buffer.WriteByte(static_cast<std::uint8_t>(size));
    buffer.Write(record, size);
}

bool PositionItem::Read(DataBuffer& buffer) {
    std::uint8_t size[2] = {};
    if (buffer.Read(size, 2) != 2)
        return false;
    const int length = (size[0] << 8) | size[1];
    std::uint8_t record[kMaxRecordSize] = {};
    if (length > kMaxRecordSize || buffer.Read(record, length) != length)
        return false;
    // The record must describe exactly the announced length before ReadBytes, which has no bounds
    // of its own, changes the item.
    if (RecordPage::RecordSize(record, length, kFixedSize) != length)
        return false;
    ReadBytes(record);
    return true;
}

void PositionItem::DecodeMoves(const std::uint8_t* moves, BookMoveList& list) const {
    list = BookMoveList();
    // Length 7 gives three pairs and length 1 none; a length of 0 gives -1 / 2, which truncates to
    // 0.
    const int pairs = (moves[0] - 1) / 2;
    for (int i = 0; i < pairs && list.count < BookMoveList::kMaxMoves; ++i) {
        CompactMove move;
        if (!Coder().Decode(BookMoveCoder::FromStored(moves[1 + 2 * i]), move))
            continue;
        MoveNode node;
        node.from = static_cast<std::uint8_t>(BookSquare::FromBook(move.from, flags_));
        node.to = static_cast<std::uint8_t>(BookSquare::FromBook(move.to, flags_));
        node.promotion = move.promotion;
        const std::uint8_t annotation = moves[2 + 2 * i];
        list.Add(node, annotation & kSymbolMask,
                 static_cast<std::uint8_t>(annotation >> kFrequencyShift));
    }
}

int PositionItem::EncodeMoves(const BookMoveList& list, std::uint8_t* out) const {
    // Byte 0 is left for the length, known once moves without a code have been skipped.
    int at = 1;
    for (int i = 0; i < list.count; ++i) {
        const MoveNode& node = list.moves[i];
        const int code = Coder().Encode(BookSquare::ToBook(node.from, flags_),
                                        BookSquare::ToBook(node.to, flags_), node.promotion);
        if (code == BookMoveCoder::kNotCodable)
            continue;
        out[at++] = BookMoveCoder::ToStored(code);
        out[at++] = static_cast<std::uint8_t>((list.moveSymbols[i] & kSymbolMask) |
                                              (list.secondSymbols[i] << kFrequencyShift));
    }
    out[0] = static_cast<std::uint8_t>(at);
    return at;
}
