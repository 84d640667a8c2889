/*
 * Keeps a room's challenges as separately allocated items and answers for the list windows by row
 * and column. Appending copies the challenge, so the list owns its items; lookups hand out bare
 * pointers that stay valid through sorting and further appends but end with the item's removal, a
 * clear or an assignment. Lookups, removals and replacement go through two first-match scans, so
 * which of several matches they reach follows the current row order, which a sort changes. The
 * switches for text and order and the two tables must agree on the column numbers.
 */
#include "app/online/models/challengeitemlist.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/connectionquality.h"

#include <algorithm>
#include <functional>

namespace {

// Indexed by column, like the widths below. Raising kColumns without adding entries would leave
// zeros at the end of both tables.
constexpr std::int32_t kTitles[ChallengeItemList::kColumns] = {61,   1935, 628,  187,
                                                               1936, 2609, 3244, 1324};
constexpr std::int32_t kWidths[ChallengeItemList::kColumns] = {100, 80, 40, 66, 70, 60, 60, 60};

// The clock column's order: whole expected minutes, counted in 64 bits, so that the server's
// largest minutes and increments still order.
std::int64_t ClockSortValue(const ChallengeItem& item) {
    // Forty increments are added to the base time: 3 minutes with 2 seconds gives (180 + 80) / 60
    // = 4, the same as 4 minutes without increment.
    return (60 * std::int64_t(item.clock.minutes) +
            40 * std::int64_t(item.clock.incrementSeconds)) /
           60;
}

bool NameLess(const ChallengeItem& a, const ChallengeItem& b) {
    return a.GetName().ICompare(b.GetName()) == CompareLess;
}

// The less-than of a column.
std::function<bool(const ChallengeItem&, const ChallengeItem&)> ColumnLess(int column) {
    // Each order must be strict, answering false for equal items, because std::stable_sort
    // requires it.
    switch (column) {
    case 1:
        return [](const auto& a, const auto& b) { return a.challengeFlags < b.challengeFlags; };
    case 2: // higher ratings first
        return [](const auto& a, const auto& b) { return a.GetRatingValue() > b.GetRatingValue(); };
    case 3:
        return [](const auto& a, const auto& b) { return ClockSortValue(a) < ClockSortValue(b); };
    case 4:
        return [](const auto& a, const auto& b) { return a.colour < b.colour; };
    case 5:
        return [](const auto& a, const auto& b) {
            return a.GetStakesSortValue() < b.GetStakesSortValue();
        };
    case 6:
        return [](const auto& a, const auto& b) {
            return ConnectionWord::GetSortValue(a.connectionWord) <
                   ConnectionWord::GetSortValue(b.connectionWord);
        };
    case 7:
        return [](const auto& a, const auto& b) {
            // The state decides first; names order the items within one state.
            if (a.GetState() != b.GetState())
                return a.GetState() < b.GetState();
            return NameLess(a, b);
        };
    // Column 0 and unknown columns share the name order, so the caller gets a usable function for
    // any number.
    default:
        return NameLess;
    }
}

} // namespace

ChallengeItemList::ChallengeItemList(const ChallengeItemList& other) {
    *this = other;
}

ChallengeItemList& ChallengeItemList::operator=(const ChallengeItemList& other) {
    // Without this test the clear below would destroy the source's items before they are copied.
    if (this == &other)
        return *this;
    items_.clear();
    for (const auto& item : other.items_)
        Append(*item);
    return *this;
}

SString ChallengeItemList::GetColumnTitle(int column) {
    if (column < 0 || column >= kColumns)
        return SString("??");
    return GetPlainMessageText(kTitles[column]);
}

std::int32_t ChallengeItemList::GetColumnWidth(int column) {
    return column >= 0 && column < kColumns ? kWidths[column] : 100;
}

SString ChallengeItemList::GetCellText(std::int32_t row, int column) const {
    const ChallengeItem* item = GetItem(row);
    // The row is tested before the column, so a missing row gives empty text even for an unknown
    // column.
    if (!item)
        return SString();
    switch (column) {
    case 0:
        return item->GetName();
    case 1:
        return item->GetTypeText();
    case 2:
        return item->GetRatingText();
    case 3:
        return item->GetClockText();
    case 4:
        return item->GetColourText();
    case 5:
    case 6:
        return SString();
    case 7:
        return item->GetStateText();
    default:
        return SString("??");
    }
}

void ChallengeItemList::Sort(int column, bool ascending) {
    const auto less = ColumnLess(column);
    std::stable_sort(items_.begin(), items_.end(), [&](const auto& a, const auto& b) {
        // Descending swaps the arguments instead of negating the result, since a negation would be
        // true for equal items and break the strict order. With ratings 1500 and 1800, ascending
        // puts 1800 first, because the rating order is itself reversed.
        return ascending ? less(*a, *b) : less(*b, *a);
    });
}

ChallengeItem* ChallengeItemList::GetItem(std::int32_t row) const {
    // Must come before the cast below, which would turn a negative row into a huge index.
    if (row < 0 || row >= GetCount())
        return nullptr;
    return items_[static_cast<std::size_t>(row)].get();
}

void ChallengeItemList::Append(const ChallengeItem& challenge) {
    items_.push_back(std::make_unique<ChallengeItem>(challenge));
}

// Scans from row 0 and returns a pointer the list still owns, or null when nothing matches.
template <typename Match> ChallengeItem* ChallengeItemList::FindFirst(Match match) const {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return match(*item); });
    return found == items_.end() ? nullptr : found->get();
}

template <typename Match> bool ChallengeItemList::RemoveFirst(Match match) {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return match(*item); });
    if (found == items_.end())
        return false;
    // Destroys the item and moves the later rows up by one, so row numbers held by a caller may no
    // longer fit.
    items_.erase(found);
    return true;
}

ChallengeItem* ChallengeItemList::FindByChallenger(std::int32_t challengerId) const {
    return FindFirst([&](const ChallengeItem& c) { return c.challengerId == challengerId; });
}

ChallengeItem* ChallengeItemList::FindByTargetId(std::int32_t targetId) const {
    return FindFirst([&](const ChallengeItem& c) { return c.targetId == targetId; });
}

ChallengeItem* ChallengeItemList::FindByChallengerAndTarget(std::int32_t challengerId,
                                                            std::int32_t targetId) const {
    return FindFirst([&](const ChallengeItem& c) {
        return c.challengerId == challengerId && c.targetId == targetId;
    });
}

bool ChallengeItemList::RemoveByChallenger(std::int32_t challengerId) {
    return RemoveFirst([&](const ChallengeItem& c) { return c.challengerId == challengerId; });
}

bool ChallengeItemList::RemoveByTargetId(std::int32_t targetId) {
    return RemoveFirst([&](const ChallengeItem& c) { return c.targetId == targetId; });
}

bool ChallengeItemList::RemoveOpenSeekOf(std::int32_t challengerId) {
    // Passes over direct challenges: if the challenger has a direct challenge in row 0 and an open
    // seek in row 1, row 1 goes.
    return RemoveFirst(
        [&](const ChallengeItem& c) { return c.challengerId == challengerId && c.IsOpenSeek(); });
}

// The argument may be an item of this list, as comparing ends before the erase, but the reference
// is then dead on return.
bool ChallengeItemList::RemoveSame(const ChallengeItem& challenge) {
    return RemoveFirst([&](const ChallengeItem& c) { return c.IsSameChallenge(challenge); });
}

bool ChallengeItemList::ReplaceSame(const ChallengeItem& challenge) {
    ChallengeItem* same =
        FindFirst([&](const ChallengeItem& c) { return c.IsSameChallenge(challenge); });
    if (!same)
        return false;
    // Overwriting in place keeps the row and the pointers to the item, which a removal and an
    // append would not.
    same->Assign(challenge);
    return true;
}

bool ChallengeItemList::HasMirrorOf(const ChallengeItem& challenge) const {
    return FindFirst([&](const ChallengeItem& c) { return c.IsMirrorOf(challenge); }) != nullptr;
}
