/*
 * Turns the stored results of one rating category into list rows and answers the list view's
 * questions about them. Fill copies the results from the history into rows_, newest first, and
 * Rename later refreshes only names and places. Sorting goes through the comparator pairs
 * registered in the constructor, while cell texts, lookups and double clicks address a row by its
 * current index.
 */
#include "app/onlinewin/ratings/eloresultlist.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/ratings/ratinghistory.h"

#include <memory>

namespace {

// The order fixes the indices into kTitles and kWidths, and kCountry has to stay equal to
// EloResultListItem::kCountryColumn.
enum Column { kOpponent, kResult, kRating, kColour, kNumber, kCountry };

const EloResultListItem& Row(const MinListItem* item) {
    return *static_cast<const EloResultListItem*>(item);
}

// The first comparator of a pair puts the greater value first: a win (2), a draw (1), a loss (0).
// It stays strict, so of two equal rows neither comes before the other.
bool ByResult(const MinListItem* a, const MinListItem* b) {
    return Row(a).result.result > Row(b).result.result;
}
bool ByResultReversed(const MinListItem* a, const MinListItem* b) {
    return Row(a).result.result < Row(b).result.result;
}
bool ByRating(const MinListItem* a, const MinListItem* b) {
    return Row(a).result.opponentRating > Row(b).result.opponentRating;
}
bool ByRatingReversed(const MinListItem* a, const MinListItem* b) {
    return Row(a).result.opponentRating < Row(b).result.opponentRating;
}
bool ByColour(const MinListItem* a, const MinListItem* b) {
    return Row(a).result.playedWhite > Row(b).result.playedWhite;
}
bool ByColourReversed(const MinListItem* a, const MinListItem* b) {
    return Row(a).result.playedWhite < Row(b).result.playedWhite;
}
bool ByNumber(const MinListItem* a, const MinListItem* b) {
    return Row(a).number > Row(b).number;
}
bool ByNumberReversed(const MinListItem* a, const MinListItem* b) {
    return Row(a).number < Row(b).number;
}
bool ByCountry(const MinListItem* a, const MinListItem* b) {
    return Row(a).position.nation > Row(b).position.nation;
}
bool ByCountryReversed(const MinListItem* a, const MinListItem* b) {
    return Row(a).position.nation < Row(b).position.nation;
}

SString ResultText(std::uint8_t result) {
    switch (result) {
    case 0:
        return SString("0");
    case 1:
        // The one-half sign as a single Latin-1 byte; results count half points, so 1 is a draw.
        return SString("\xBD");
    case 2:
        return SString("1");
    default:
        return SString("??");
    }
}

} // namespace

EloResultItemList::EloResultItemList() : ItemList(kColumns) {
    name = SString(kSettingsName);
    SetComparators(kResult, ByResult, ByResultReversed);
    SetComparators(kRating, ByRating, ByRatingReversed);
    SetComparators(kColour, ByColour, ByColourReversed);
    SetComparators(kNumber, ByNumber, ByNumberReversed);
    SetComparators(kCountry, ByCountry, ByCountryReversed);
}

EloResultItemList::~EloResultItemList() {
    rows_.RemoveAll();
}

void EloResultItemList::ClearItems() {
    rows_.RemoveAll();
}

void EloResultItemList::Fill(const RatingHistory& history, std::uint32_t flags,
                             const EloNamesCache* names) {
    ClearItems();
    const std::int32_t total = history.GetTotalGames(flags);
    // A higher n is a newer game, so counting down lists the newest first.
    for (std::int32_t n = history.CountGames(flags) - 1; n >= 0; --n) {
        auto row = std::make_unique<EloResultListItem>();
        if (!history.GetNthOfCategory(flags, n, row->result))
            continue;
        row->category = GetRatingCategory(static_cast<std::uint32_t>(row->result.gameFlags));
        // Numbered by the rows added, not by n, so a skipped result leaves no gap: a total of 200
        // with 120 results gives 200 down to 81.
        row->number = total - rows_.GetCount();
        if (names != nullptr) {
            row->name = names->GetName(row->result.opponentId);
            row->position = names->GetPosition(row->result.opponentId);
        }
        // Ownership passes to the list only here; a row skipped above is freed by its unique_ptr.
        rows_.Append(row.release());
    }
}

void EloResultItemList::Rename(const EloNamesCache& names) {
    for (std::int32_t k = 0; k < rows_.GetCount(); ++k) {
        EloResultListItem& row = *rows_[k];
        row.name = names.GetName(row.result.opponentId);
        row.position = names.GetPosition(row.result.opponentId);
    }
}

EloResultListItem* EloResultItemList::GetRow(int row) const {
    return row >= 0 && row < rows_.GetCount() ? rows_[row] : nullptr;
}

SString EloResultItemList::GetColumnTitle(int column) {
    // Asked before the catalog lookup, as the entry in kTitles for this column is only a
    // placeholder 0.
    if (column == kNumber)
        return SString("#");
    if (column < 0 || column >= kColumns)
        return SString("??");
    return GetPlainMessageText(kTitles[column]);
}

int EloResultItemList::GetDefaultColumnWidth(int column) {
    return column >= 0 && column < kColumns ? kWidths[column] : kOtherWidth;
}

SString EloResultItemList::GetCellText(int row, int column) {
    const EloResultListItem* item = GetRow(row);
    if (item == nullptr)
        return SString();
    // Text from the member part wins over the switch below, so a country cell can show something
    // although its case there is empty.
    const SString own = item->MemberListItem::GetCellText(column);
    if (own.Len() > 0)
        return own;
    switch (column) {
    case kOpponent:
        return item->name;
    case kResult:
        return ResultText(item->result.result);
    case kRating:
        return SString(static_cast<int>(item->result.opponentRating));
    case kColour:
        return SString(item->result.playedWhite != 0 ? "White" : "Black");
    case kNumber:
        return SString(static_cast<int>(item->number)) + ".";
    case kCountry:
        return SString();
    default:
        return SString("??");
    }
}

void EloResultItemList::OnDoubleClick(int row) {
    // Calling an empty std::function throws, so a list without a listener ignores the click.
    if (doubleClickLink)
        doubleClickLink(row);
}
