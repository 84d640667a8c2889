#include "app/editor/cstyletable.h"

std::uint16_t CStyleTable::Intern(const CTextStyle& style) {
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (slots[k] && *slots[k] == style)
            return static_cast<std::uint16_t>(k);
    slots.emplace_back(style);
    uses.push_back(0);
    return static_cast<std::uint16_t>(slots.size() - 1);
}

std::uint16_t CStyleTable::Add(const CTextStyle& style) {
    std::size_t k = 0;
    while (k < slots.size() && slots[k] && !(*slots[k] == style))
        ++k;
    if (k == slots.size()) {
        slots.resize(slots.size() + kGrowth);
        uses.resize(slots.size(), 0);
    }
    if (!slots[k])
        slots[k] = style;
    ++uses[k];
    return static_cast<std::uint16_t>(k);
}

void CStyleTable::AddUses(std::uint16_t index, std::uint32_t n) {
    if (index < uses.size())
        uses[index] += n;
}

std::uint32_t CStyleTable::Release(std::uint16_t index) {
    if (index >= uses.size())
        return 0;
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
