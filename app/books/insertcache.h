#pragma once
// The insert cache of a position tree: compact records of the positions being added (key, one
// move with its annotation, learn flags, evaluation symbol and one game's statistics in four
// bytes), collected in memory and written to the book ordered by bucket, so that a large
// import visits each page in turn instead of at random.
#include "app/books/positionkey.h"
#include "app/game/tree/postreeitem.h"

#include <cstdint>
#include <functional>
#include <vector>

class PositionItem;

class InsertCache {
public:
    // The fewest records a cache holds before it is written.
    static constexpr std::size_t kMinLimit = 131072;

    // One compact record.
    struct Record {
        std::uint8_t key[PositionKey::kMaxLength];
        std::uint32_t hash;
        std::uint8_t moveByte;
        std::uint8_t annotation;
        bool hasMove;
        std::uint8_t learnFlags;
        std::uint8_t evaluation;
        std::uint16_t game;  // White's rating | counts 0x8000 | White won 0x4000 | Black won
                             // 0x2000 | draw 0x1000
        std::uint16_t score; // score (0-15) << 12 | Black's rating
    };

    // The compact form of an item with a single game's statistics (ratings above 4095 are
    // capped, as is a score above 15 tenths).
    static Record Compact(const PositionItem& item, const std::uint8_t* itemRecord);
    // A full record (key, move list of the one move or none, items) from a compact one; answers
    // its size.
    static int Expand(const Record& record, std::uint8_t* out);

    // Makes room for limit records; false when the memory cannot be had.
    bool Allocate(std::size_t limit);
    bool IsFull() const { return records_.size() >= limit_; }
    bool IsEmpty() const { return records_.empty(); }
    std::size_t GetCount() const { return records_.size(); }
    void SetLimit(std::size_t limit) { limit_ = limit; }
    void Add(const Record& record) { records_.push_back(record); }
    // Orders the records by their hash bits from bit 0 upwards (records of one bucket together
    // at every depth of the trie).
    void SortByHashBits();
    // Orders the records by a key each one is given (its page), keeping equal keys in order.
    void SortBy(const std::function<std::uint32_t(const Record&)>& keyOf);
    const std::vector<Record>& GetRecords() const { return records_; }
    void Clear() { records_.clear(); }

private:
    std::vector<Record> records_;
    std::size_t limit_ = 0;
};
