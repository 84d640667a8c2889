#pragma once
// The table of distinct character styles a text's characters point into.
#include "app/editor/ctextstyle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CBuffer;

// The distinct styles of a text by table index, each with the number of characters that use
// it; slots stay where they are once taken, also when no character uses them any more.
class CStyleTable {
public:
    // The slots a full table grows by.
    static constexpr std::size_t kGrowth = 16;

    // A table of capacity free slots, each with use count 0.
    explicit CStyleTable(std::size_t capacity = 0) : slots(capacity), uses(capacity, 0) {}

    // The index of a style equal to the given one (CTextStyle::Equals) with its use count
    // raised by one (a slot whose count fell to 0 is found again); a new style takes the first
    // free slot, a full table grows by 16 slots first, and the slot keeps only the style's
    // present properties.
    std::uint16_t Add(const CTextStyle& style);
    // The index Add gives, without changing the use count.
    std::uint16_t Intern(const CTextStyle& style);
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
    // Sets every use count to 0 (before the uses are counted again).
    void ResetUses() { uses.assign(uses.size(), 0); }

    // Writes the number of occupied slots, then index and style record of each, in ascending
    // order (slots without uses too).
    void Write(CBuffer& writer) const;
    // Reads entries as Write writes them; every style read is interned. Answers the pairs
    // (stored index, index here); false when the entries run past the data.
    bool ReadEntries(CBuffer& reader, std::vector<std::pair<std::uint16_t, std::uint16_t>>& pairs);
    // A style sheet class ".div<index> {<declarations>}" and a line feed for every occupied
    // slot with uses, in ascending order.
    std::string ToCss() const;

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

// The name the text document gives this record: the text document's style table.
using TextStyleTable = CStyleTable;
