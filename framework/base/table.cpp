#include "framework/base/table.h"

#include <algorithm>
#include <cstdint>

namespace {

// Up to this many pairs an insertion finds its place by walking the keys from the first.
constexpr std::uint32_t LinearInsertLimit = 24;

// Keys are stored in the container as pointer-sized numbers.
void* KeyToSlot(std::uint32_t key) {
    return reinterpret_cast<void*>(std::uintptr_t{key});
}

std::uint32_t SlotToKey(const void* slot) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(slot));
}

// Container places for a number of pairs (the container caps them at its block size anyway).
std::uint16_t PairPlaces(std::uint16_t pairs) {
    return static_cast<std::uint16_t>(std::min(2 * pairs, 0xFFFF));
}

} // namespace

Table::Table(std::uint16_t initSize, std::uint16_t reSize)
    : items(16368, PairPlaces(initSize), PairPlaces(reSize)) {}

std::uint32_t Table::KeyAt(std::uint32_t pair) const {
    return SlotToKey(items.GetCntObject(2 * pair));
}

// Searches by halving; `pair` receives the key's pair, or the pair before which it belongs.
bool Table::Find(std::uint32_t key, std::uint32_t& pair) const {
    pair = 0;
    if (pairCount == 0 || key < KeyAt(0))
        return false;
    std::int64_t low = 0;
    std::int64_t high = std::int64_t{pairCount} - 1;
    std::uint32_t mid = 0;
    std::uint32_t midKey = 0;
    while (low <= high) {
        mid = static_cast<std::uint32_t>((low + high) / 2);
        midKey = KeyAt(mid);
        if (midKey == key) {
            pair = mid;
            return true;
        }
        if (key < midKey)
            high = std::int64_t{mid} - 1;
        else
            low = std::int64_t{mid} + 1;
    }
    pair = midKey < key ? mid + 1 : mid;
    return false;
}

std::uint32_t Table::InsertPosition(std::uint32_t key, bool& exists) const {
    if (pairCount > LinearInsertLimit) {
        std::uint32_t pair = 0;
        exists = Find(key, pair);
        return pair;
    }
    std::uint32_t pair = 0;
    while (pair < pairCount && KeyAt(pair) < key)
        ++pair;
    exists = pair < pairCount && KeyAt(pair) == key;
    return pair;
}

std::uint32_t Table::PairOf(const void* p) const {
    for (std::uint32_t pair = 0; pair < pairCount; ++pair)
        if (items.GetCntObject(2 * pair + 1) == p)
            return pair;
    return EntryNotFound;
}

int Table::Insert(std::uint32_t key, void* p) {
    bool exists = false;
    const std::uint32_t pair = InsertPosition(key, exists);
    if (exists)
        return 0;
    items.Insert(KeyToSlot(key), 2 * pair);
    items.Insert(p, 2 * pair + 1);
    ++pairCount;
    return 1;
}

void* Table::Remove(std::uint32_t key) {
    std::uint32_t pair = 0;
    if (!Find(key, pair))
        return nullptr;
    void* object = items.Remove(2 * pair + 1);
    items.Remove(2 * pair);
    --pairCount;
    // Removing the pair under the cursor may leave it on the previous pair's object.
    if (pairCount > 0 && items.GetCurPos() % 2 == 1)
        items.Prev();
    return object;
}

void* Table::Replace(std::uint32_t key, void* p) {
    std::uint32_t pair = 0;
    return Find(key, pair) ? items.Replace(p, 2 * pair + 1) : nullptr;
}

void* Table::Get(std::uint32_t key) const {
    std::uint32_t pair = 0;
    return Find(key, pair) ? items.GetCntObject(2 * pair + 1) : nullptr;
}

int Table::IsKeyValid(std::uint32_t key) const {
    std::uint32_t pair = 0;
    return Find(key, pair) ? 1 : 0;
}

std::uint32_t Table::GetKey(const void* p) const {
    const std::uint32_t pair = PairOf(p);
    return pair == EntryNotFound ? EntryNotFound : KeyAt(pair);
}

void Table::Clear() {
    items.Clear();
    pairCount = 0;
}

// The table's cursor is the container's cursor on the key of the current pair.
void* Table::Seek(std::uint32_t key) {
    std::uint32_t pair = 0;
    if (!Find(key, pair))
        return nullptr;
    items.Seek(2 * pair);
    return GetCurObject();
}

void* Table::Seek(void* p) {
    const std::uint32_t pair = PairOf(p);
    if (pair == EntryNotFound)
        return nullptr;
    items.Seek(2 * pair);
    return GetCurObject();
}

void* Table::First() {
    items.First();
    return GetCurObject();
}

void* Table::Last() {
    if (pairCount == 0)
        return nullptr;
    items.Last();
    items.Prev();
    return GetCurObject();
}

void* Table::Next() {
    if (pairCount == 0 || items.GetCurPos() + 2 >= items.Count())
        return nullptr;
    items.Next();
    items.Next();
    return GetCurObject();
}

void* Table::Prev() {
    if (pairCount == 0 || items.GetCurPos() < 2)
        return nullptr;
    items.Prev();
    items.Prev();
    return GetCurObject();
}

void* Table::GetCurObject() const {
    return pairCount == 0 ? nullptr : items.GetCntObject(items.GetCurPos() + 1);
}

std::uint32_t Table::GetCurKey() const {
    return pairCount == 0 ? EntryNotFound : SlotToKey(items.GetCurObject());
}
