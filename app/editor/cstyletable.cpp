/*
 * Shares numbered slots between equal styles and counts the uses of each slot in a parallel
 * vector. Add finds or fills a slot and counts one use; Intern takes that use back, so ReadEntries
 * leaves the counting to its caller through AddUses. Releasing the last use keeps the style in its
 * slot, so its index still finds it.
 */
#include "app/editor/cstyletable.h"

#include "app/editor/cbuffer.h"

std::uint16_t CStyleTable::Add(const CTextStyle& style) {
    std::size_t k = 0;
    while (k < slots.size() && slots[k] && !slots[k]->Equals(style))
        ++k;
    // Neither an equal style nor a free slot was found; after the resize slot k is the first free
    // one.
    if (k == slots.size()) {
        slots.resize(slots.size() + kGrowth);
        uses.resize(slots.size(), 0);
    }
    if (!slots[k])
        slots[k] = CTextStyle::CopyPresent(style);
    ++uses[k];
    return static_cast<std::uint16_t>(k);
}

std::uint16_t CStyleTable::Intern(const CTextStyle& style) {
    const std::uint16_t index = Add(style);
    --uses[index];
    return index;
}

void CStyleTable::AddUses(std::uint16_t index, std::uint32_t n) {
    if (index < uses.size())
        uses[index] += n;
}

std::uint32_t CStyleTable::Release(std::uint16_t index) {
    if (index >= uses.size())
        return 0;
    // A count at 0 stays there rather than wrapping to a huge number.
    if (uses[index] > 0)
        --uses[index];
    return uses[index];
}

std::uint32_t CStyleTable::GetUseCount(std::uint16_t index) const {
    return index < uses.size() ? uses[index] : 0;
}

const CTextStyle* CStyleTable::Find(std::uint16_t index) const {
    if (index >= slots.size() || !slots[index])
        return nullptr;
    return &*slots[index];
}

std::vector<std::uint16_t> CStyleTable::Occupied() const {
    std::vector<std::uint16_t> out;
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (slots[k])
            out.push_back(static_cast<std::uint16_t>(k));
    return out;
}

void CStyleTable::Write(CBuffer& writer) const {
    const std::vector<std::uint16_t> occupied = Occupied();
    writer.WriteWord(static_cast<std::uint16_t>(occupied.size()));
    for (std::uint16_t index : occupied) {
        writer.WriteWord(index);
        slots[index]->Write(writer);
    }
}

bool CStyleTable::ReadEntries(CBuffer& reader,
                              std::vector<std::pair<std::uint16_t, std::uint16_t>>& pairs) {
    const int entries = reader.ReadWord();
    for (int k = 0; k < entries && !reader.HasFailed(); ++k) {
        const std::uint16_t stored = reader.ReadWord();
        CTextStyle style;
        if (!style.Read(reader))
            return false;
        // The new index can differ from the stored one: a style stored as 4 that equals slot 1
        // gives the pair (4, 1).
        pairs.emplace_back(stored, Intern(style));
    }
    return !reader.HasFailed();
}

std::string CStyleTable::ToCss() const {
    std::string sheet;
    // The class number is the slot's index, so unused slots leave gaps: with 0 and 2 in use the
    // sheet has .div0 and .div2.
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (slots[k] && uses[k] > 0)
            sheet += ".div" + std::to_string(k) + " {" + slots[k]->ToCss() + "}\n";
    return sheet;
}
