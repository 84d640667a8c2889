#pragma once
// The table of distinct character styles a text's characters point into.
#include "app/editor/ctextstyle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The distinct styles of a text by table index, each with the number of characters that use
// it; slots stay where they are once taken, also when no character uses them any more.
class CStyleTable {
public:
    // The slots a full table grows by.
    static constexpr std::size_t kGrowth = 16;

    // A table of capacity free slots, each with use count 0.
    explicit CStyleTable(std::size_t capacity = 0) : slots(capacity), uses(capacity, 0) {}

    // The index of a style equal to the given one, taking a new slot when none is; the use
    // count does not change.
    std::uint16_t Intern(const CTextStyle& style);
    // The index of a style equal to the given one with its use count raised by one (a slot
    // whose count fell to 0 is found again); a new style takes the first free slot, a full
    // table grows by 16 slots first.
    std::uint16_t Add(const CTextStyle& style);
    // Raises the use count of the index by n more.
    void AddUses(std::uint16_t index, std::uint32_t n);
    // Lowers the use count of the index by one (not below 0) and answers the new count; the
    // slot keeps its style, also at count 0.
    std::uint32_t Release(std::uint16_t index);
    std::uint32_t GetUseCount(std::uint16_t index) const;
    // The number of slots, taken or free.
    std::size_t GetCapacity() const { return slots.size(); }
    // The style at the index, or null for an unoccupied slot.
    const CTextStyle* Find(std::uint16_t index) const;
    // The occupied slots in ascending order.
    std::vector<std::uint16_t> Occupied() const;
    // Forgets every style.
    void Clear() {
        slots.clear();
        uses.clear();
    }

private:
    std::vector<std::optional<CTextStyle>> slots;
    std::vector<std::uint32_t> uses;
};

using CFormatTable = CStyleTable;
