#pragma once
// One record of a position tree in memory: the position in its book orientation with the
// flags that turned it there, its key and hash, the game statistics, learn and evaluation
// items, and at most one current move (the move played from the position in the game being
// added). The page form is key, move list, statistics (30), learn item (2), evaluation (1).
#include "app/books/positionkey.h"
#include "app/chess/bookmovecoder.h"
#include "app/chess/move.h"
#include "app/game/tree/bookmovelist.h"
#include "app/game/tree/postreeitem.h"

#include <cstdint>
#include <memory>

class ChessPosition;

class PositionItem : public PosTreeItem {
public:
    // The bytes of a record besides key and move list.
    static constexpr int kFixedSize = 33;
    // The longest record: key, a full move list and the fixed items.
    static constexpr int kMaxRecordSize = 32 + 1 + 2 * 127 + kFixedSize;
    // The annotation byte: assessment symbol in bits 0-4, frequency class in bits 5-7.
    static constexpr std::uint8_t kSymbolMask = 0x1F;
    static constexpr int kFrequencyShift = 5;

    // An item of that variant, holding its start position.
    explicit PositionItem(int variant);
    ~PositionItem() override;

    // Takes a copy of the position in book orientation; false when it is not of this item's
    // variant.
    bool SetPosition(const ChessPosition& position);
    // The normalisation flags of the position last set.
    int GetFlags() const { return flags_; }
    // The position in book orientation.
    const ChessPosition& GetBookPosition() const { return *position_; }
    const std::uint8_t* GetKey() const { return key_; }
    std::uint32_t GetHash() const { return PositionKey::Hash(key_); }
    int GetVariant() const { return variant_; }

    // Sets the current move, given in the real position's orientation; a move that has no
    // code clears it. false when cleared.
    bool SetCurrentMove(const CompactMove& move, std::uint8_t symbol, std::uint8_t frequency);
    void ClearCurrentMove() { hasMove_ = false; }
    bool HasCurrentMove() const { return hasMove_; }

    // The record's page form: key, move list (the current move or none) and the items.
    int WriteBytes(std::uint8_t* out) const override;
    // Reads a record: decodes its key into the position (book orientation, flags 0) and reads
    // the items; the current move is the first stored one. Answers the record's size.
    int ReadBytes(const std::uint8_t* in) override;
    // The data-buffer form is the page form behind a 16-bit length.
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;

    // Reads a stored move list (its length byte first) into list, turned to the real position
    // of the item's flags; moves without a code are left out, at most 40 are read.
    void DecodeMoves(const std::uint8_t* moves, BookMoveList& list) const;
    // Writes a list given in the real orientation as a stored move list (length byte first)
    // and answers its size; moves without a code are left out.
    int EncodeMoves(const BookMoveList& list, std::uint8_t* out) const;

    StatisticItem statistics;
    QuarnItem learn;
    EvalItem evaluation;

private:
    int variant_;
    std::unique_ptr<ChessPosition> position_;
    // The move codes of the book position, numbered on first use.
    const BookMoveCoder& Coder() const;

    mutable BookMoveCoder coder_;
    mutable bool coderReady_ = false;
    int flags_ = 0;
    std::uint8_t key_[PositionKey::kMaxLength] = {};
    bool hasMove_ = false;
    std::uint8_t moveByte_ = 0;
    std::uint8_t annotation_ = 0;
};
