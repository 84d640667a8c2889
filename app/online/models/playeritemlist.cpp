/*
 * Holds the players of a list in row order and answers for its columns: title, width, cell text
 * and sort order. The list owns its items through unique pointers, so a sort moves rows but not
 * the items, and pointers handed out last until the item is removed or the list reset. A map from
 * user id to row speeds up lookups; it is only a hint, which IndexOfId checks before use. Whatever
 * moves rows has to rebuild it, as Sort and RemoveById do.
 */
#include "app/online/models/playeritemlist.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/connectionquality.h"
#include "app/online/playerstatustext.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Catalog texts.
constexpr std::int32_t kFriendMarkText = 2084;

struct Column {
    std::int32_t title; // catalog text; 0 the rating category's name, -1 "Internet"
    std::int32_t width;
    bool descending;
};
// Indexed by column number. The entries with title 0 are columns 1, 2 and 9, the ones
// RatingCategoryOf maps to categories 0, 1 and 2; the two have to stay in step.
constexpr Column kColumnTable[PlayerItemList::kColumns] = {
    {174, 100, false}, {0, 40, true},    {0, 40, true},    {175, 35, true},
    {1938, 80, false}, {1323, 40, true}, {1973, 50, true}, {1939, 70, true},
    {1940, 60, true},  {0, 40, true},    {-1, 60, true},   {691, 90, false},
};
// The name of a rating category word: catalog texts, two of them joined by "/" for the mixed
// categories; empty for a word without a name.
SString RatingCategoryName(std::uint32_t word) {
    static constexpr struct {
        std::uint32_t word;
        std::int32_t first;
        std::int32_t second;
    } kNames[] = {{1, 1951, 0},   {2, 1952, 0},    {4, 1953, 0},   {8, 888, 0},
                  {9, 888, 1951}, {12, 888, 1953}, {16, 1892, 0},  {34, 3082, 0},
                  {66, 3081, 0},  {130, 3119, 0},  {4098, 3114, 0}};
    // The whole word is matched, not its single bits: 9 gives text 888, "/" and text 1951, while
    // 66 has a text of its own.
    for (const auto& name : kNames)
        if (name.word == word) {
            SString text = GetPlainMessageText(name.first);
            if (name.second != 0)
                text += SString("/") + GetPlainMessageText(name.second);
            return text;
        }
    return SString();
}

// The rating list category each rating column shows.
int RatingCategoryOf(int column) {
    return column == 1 ? 0 : column == 2 ? 1 : 2;
}

int NameOrder(const PlayerItem& a, const PlayerItem& b) {
    switch (a.GetNameRef().ICompare(b.GetNameRef())) {
    case CompareLess:
        return -1;
    case CompareGreater:
        return 1;
    default:
        return 0;
    }
}

// Comparing instead of subtracting cannot overflow, and the 64-bit parameters take signed and
// unsigned 32-bit values unchanged.
int Order(std::int64_t a, std::int64_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

int RatingThenName(const PlayerItem& a, const PlayerItem& b, int category) {
    const int byRating = Order(a.GetRating(category), b.GetRating(category));
    return byRating != 0 ? byRating : NameOrder(a, b);
}

// Builds on the first category's rating: an unmarked player gets one bonus, a friend another, and
// a player with any other mark keeps the bare rating. Players in the same group are thus ordered
// by rating.
std::int32_t FriendKey(const PlayerItem& player, const SString& friendText) {
    std::int32_t key = player.GetRating(0);
    if (player.friendMarker.Len() == 0)
        key += PlayerItemList::kUnmarkedBonus;
    else if (player.friendMarker.Compare(friendText) == CompareEqual)
        key += PlayerItemList::kFriendBonus;
    return key;
}

// What a sort looks up once rather than at every comparison: the friend mark's text and, for
// the distance column, each player's distance.
struct SortKeys {
    SString friendText = GetMessageText(kFriendMarkText);
    std::unordered_map<const PlayerItem*, std::int32_t> distances;

    std::int32_t Distance(const PlayerItem& player) const {
        // ColumnLess passes no prepared distances, so the fallback computes them on demand.
        const auto known = distances.find(&player);
        return known != distances.end() ? known->second : player.GetDistance();
    }
};

// The ascending three-way order of a column.
int ColumnOrder(int column, const PlayerItem& a, const PlayerItem& b, const SortKeys& keys) {
    int order = 0;
    switch (column) {
    case 1:
    case 2:
    case 9:
        return RatingThenName(a, b, RatingCategoryOf(column));
    case 3:
        order = Order(a.data.titleFlags, b.data.titleFlags);
        break;
    case 4:
        order = Order(PlayerStatusOrder(a.state), PlayerStatusOrder(b.state));
        // The swapped arguments turn the tie-break round: among equal states the higher rank key
        // comes first, then the higher rating. With keys 9 for a and 3 for b, Order(3, 9) is -1
        // and a leads.
        return order != 0 ? order : ColumnOrder(6, b, a, keys);
    case 5:
        order = Order(a.data.geoPosition.nation, b.data.geoPosition.nation);
        break;
    case 6:
        order = Order(a.data.rank.GetSortKey(), b.data.rank.GetSortKey());
        break;
    case 7:
        // No tie-break by rating or name here or in column 8: equal players keep the order they
        // had, since Sort is stable.
        return Order(keys.Distance(a), keys.Distance(b));
    case 8:
        return Order(FriendKey(a, keys.friendText), FriendKey(b, keys.friendText));
    case 10:
        order = Order(a.markPhone, b.markPhone);
        // The phone mark decides first; the connection word counts only between players with the
        // same mark.
        if (order == 0)
            order = Order(ConnectionWord::GetSortValue(a.connection),
                          ConnectionWord::GetSortValue(b.connection));
        break;
    case 11:
        order = a.searchKey.Compare(b.searchKey) == CompareEqual  ? 0
                : a.searchKey.Compare(b.searchKey) == CompareLess ? -1
                                                                  : 1;
        break;
    default:
        return NameOrder(a, b);
    }
    // Columns that break out of the switch settle ties by the first category's rating, then by
    // name.
    return order != 0 ? order : RatingThenName(a, b, 0);
}

} // namespace

PlayerItemList::PlayerItemList(const PlayerItemList& other) {
    *this = other;
}

PlayerItemList& PlayerItemList::operator=(const PlayerItemList& other) {
    if (this == &other)
        return *this;
    // Emptied first, since Append adds to what is there and takes row numbers from the current
    // count. The items are deep copies and come without photos.
    Reset();
    for (const auto& player : other.players_)
        Append(std::make_unique<PlayerItem>(*player));
    return *this;
}

SString PlayerItemList::GetColumnTitle(int column) {
    if (column < 0 || column >= kColumns)
        return SString("??");
    const std::int32_t title = kColumnTable[column].title;
    if (title == -1)
        return SString("Internet");
    // Follows the categories in use, so the title changes with the room; a category word without a
    // name gives an empty title.
    if (title == 0)
        return RatingCategoryName(GetPlayerListRatingCategories().words[RatingCategoryOf(column)]);
    return GetPlainMessageText(title);
}

std::int32_t PlayerItemList::GetColumnWidth(int column) {
    return column >= 0 && column < kColumns ? kColumnTable[column].width : 100;
}

bool PlayerItemList::StartsDescending(int column) {
    return column >= 0 && column < kColumns && kColumnTable[column].descending;
}

SString PlayerItemList::GetCellText(std::int32_t row, int column) const {
    const PlayerItem* player = GetItem(row);
    if (!player)
        return SString();
    switch (column) {
    case 0:
        return player->GetName();
    case 1:
    case 2:
    case 9:
        return player->GetRatingText(RatingCategoryOf(column));
    case 3:
        // Shows the title flags as a plain number, the same value the column sorts by.
        return SString(player->data.titleFlags);
    case 4:
        return player->GetStateText();
    case 5:
        return player->GetCountryText();
    case 6:
        return player->GetRankText();
    case 7:
        return player->GetDistanceText();
    case 8:
        return player->friendMarker;
    case 10:
        return ConnectionQuality(player->connection).GetLagText();
    case 11:
        return player->text;
    default:
        return SString("??");
    }
}

bool PlayerItemList::ColumnLess(int column, const PlayerItem& a, const PlayerItem& b) {
    // Builds fresh keys, with a catalog lookup, at every call; Sort builds them once for all
    // comparisons.
    return ColumnOrder(column, a, b, SortKeys()) < 0;
}

void PlayerItemList::Sort(int column, bool descending) {
    SortKeys keys;
    // The distances are keyed by item address, which stays the same while the sort moves the
    // unique pointers.
    if (column == 7)
        for (const auto& player : players_)
            keys.distances.emplace(player.get(), player->GetDistance());
    std::stable_sort(players_.begin(), players_.end(), [&](const auto& a, const auto& b) {
        // Descending swaps the two players instead of negating the result, so equal players still
        // compare as not less, as the sort requires. The tie-breaks are reversed with it.
        return descending ? ColumnOrder(column, *b, *a, keys) < 0
                          : ColumnOrder(column, *a, *b, keys) < 0;
    });
    RebuildIndex();
}

PlayerItem* PlayerItemList::GetItem(std::int32_t row) const {
    if (row < 0 || row >= GetCount())
        return nullptr;
    return players_[static_cast<std::size_t>(row)].get();
}

PlayerItem* PlayerItemList::FindById(std::int32_t userId) const {
    return GetItem(IndexOfId(userId));
}

void PlayerItemList::Append(std::unique_ptr<PlayerItem> player) {
    // Has to come before push_back: the count is then still the new player's row, 0 in an empty
    // list. For an id already listed emplace changes nothing, so the earlier row stays.
    rowOfId_.emplace(player->userId, GetCount());
    players_.push_back(std::move(player));
}

void PlayerItemList::Reset() {
    rowOfId_.clear();
    players_.clear();
}

std::int32_t PlayerItemList::IndexOfId(std::int32_t userId) const {
    const auto known = rowOfId_.find(userId);
    if (known != rowOfId_.end()) {
        const PlayerItem* player = GetItem(known->second);
        // The user id is a public field and may change behind the map's back, so a remembered row
        // counts only if its player still has the id. Otherwise the rows are scanned.
        if (player && player->userId == userId)
            return known->second;
    }
    return SearchRowOfId(userId);
}

std::int32_t PlayerItemList::SearchRowOfId(std::int32_t userId) const {
    for (std::int32_t row = 0; row < GetCount(); ++row)
        if (players_[static_cast<std::size_t>(row)]->userId == userId) {
            // Corrects the map even from a const lookup, so the next search for this id is direct.
            // An id not in the list costs a full scan each time.
            rowOfId_[userId] = row;
            return row;
        }
    return -1;
}

void PlayerItemList::RebuildIndex() {
    rowOfId_.clear();
    for (std::int32_t row = 0; row < GetCount(); ++row)
        rowOfId_.emplace(players_[static_cast<std::size_t>(row)]->userId, row);
}

bool PlayerItemList::RemoveById(std::int32_t userId) {
    const std::int32_t row = IndexOfId(userId);
    if (row < 0)
        return false;
    players_.erase(players_.begin() + row);
    // Every row behind the removed one has moved up by one, so the remembered rows no longer fit.
    RebuildIndex();
    return true;
}

PlayerItem* PlayerItemList::FindByName(const SString& name) const {
    // Names are not indexed; the length test rejects most rows before the costlier comparison
    // without letter case.
    for (const auto& player : players_)
        if (player->GetNameRef().Len() == name.Len() &&
            player->GetNameRef().ICompare(name) == CompareEqual)
            return player.get();
    return nullptr;
}

bool PlayerItemList::HasOtherStaff(std::int32_t userId) const {
    return std::any_of(players_.begin(), players_.end(), [&](const auto& player) {
        // Looks at kStaffA alone, whereas FindStaffId accepts kStaffB as well.
        return player->userId != userId && (player->state & PlayerItem::kStaffA);
    });
}

// Answers the first match in the current row order, so sorting can change which of several staff
// members is found; 0 means none.
std::int32_t PlayerItemList::FindStaffId() const {
    for (const auto& player : players_)
        if (player->state & (PlayerItem::kStaffA | PlayerItem::kStaffB))
            return player->userId;
    return 0;
}

std::int32_t PlayerItemList::GetAveragePing() const {
    if (players_.empty())
        return 0;
    std::int64_t sum = 0;
    for (const auto& player : players_)
        sum += ConnectionQuality(player->connection).GetLagMs();
    // The empty list has returned already, so the count is not 0. The division drops the fraction:
    // lags of 50, 51 and 51 sum to 152 and give 50.
    return static_cast<std::int32_t>(sum / GetCount());
}

std::vector<std::int32_t> PlayerItemList::CollectIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& player : players_)
        ids.push_back(player->userId);
    return ids;
}

// Overwrites the item in place, so its row, its address and its photo remain. The list is not
// sorted again, even if the new values would belong elsewhere. Answers the row, or -1 without a
// source or a listed player.
std::int32_t PlayerItemList::RefreshFromKernel(std::int32_t userId, const PlayerItem* current) {
    PlayerItem* player = FindById(userId);
    if (!current || !player)
        return -1;
    *player = *current;
    return IndexOfId(userId);
}
