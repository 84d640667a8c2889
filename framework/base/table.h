#pragma once
// Table: a map from unsigned 32-bit keys to pointers, kept sorted by key in a Container.
// Like the container it never owns the objects it maps to.
#include "framework/base/container.h"

#include <cstdint>

class Table {
public:
    // An empty table whose container grows in steps of 2 * reSize places.
    explicit Table(std::uint16_t initSize = 16, std::uint16_t reSize = 16);

    // Inserts the pair; 1 when inserted, 0 (nothing changed) when the key exists.
    int Insert(std::uint32_t key, void* p);
    // Removes the pair and returns its object, or null when the key is absent.
    void* Remove(std::uint32_t key);
    // Stores p under the key and returns the previous object; null (no change) when absent.
    void* Replace(std::uint32_t key, void* p);
    // The object of the key, or null.
    void* Get(std::uint32_t key) const;
    // Whether the key is present.
    int IsKeyValid(std::uint32_t key) const;
    // The key of the first pair holding p, or EntryNotFound.
    std::uint32_t GetKey(const void* p) const;

    // Removes every pair.
    void Clear();
    // The number of pairs.
    std::uint32_t Count() const { return pairCount; }

    // Places the cursor on the key's pair and returns its object; null (cursor kept) when absent.
    void* Seek(std::uint32_t key);
    // Places the cursor on the first pair holding p and returns p; null (cursor kept) when absent.
    void* Seek(void* p);
    // Places the cursor on the first pair and returns its object (null when empty).
    void* First();
    // Places the cursor on the last pair and returns its object (null when empty).
    void* Last();
    // Moves the cursor one pair on and returns its object; null (cursor kept) at the end.
    void* Next();
    // Moves the cursor one pair back and returns its object; null (cursor kept) at the start.
    void* Prev();
    // The object of the pair at the cursor, or null when empty.
    void* GetCurObject() const;
    // The key of the pair at the cursor, or EntryNotFound when empty.
    std::uint32_t GetCurKey() const;

    // Same pairs in the same order.
    bool operator==(const Table& other) const { return items == other.items; }
    // Not equal.
    bool operator!=(const Table& other) const { return !(*this == other); }

private:
    std::uint32_t KeyAt(std::uint32_t pair) const;
    bool Find(std::uint32_t key, std::uint32_t& pair) const;
    std::uint32_t InsertPosition(std::uint32_t key, bool& exists) const;
    std::uint32_t PairOf(const void* p) const;

    Container items; // key of pair k at position 2k, its object at 2k + 1
    std::uint32_t pairCount = 0;
};
