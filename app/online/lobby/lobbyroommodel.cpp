/*
 * Keeps the games of a lobby room in one vector and answers how a game list shows and orders them.
 * Entries arrive in bulk through ReadEntries or singly through Add, both bounded by kMostGames,
 * while damaged_ and leftOut_ tell what was cut or dropped. The finders hand out pointers into
 * that vector, so these hold only until it next changes. Sort and SortByViewers both take their
 * order from Less, which settles ties in some columns by another column's order. A bounded call
 * record stands beside the list.
 */
#include "app/online/lobby/lobbyroommodel.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <string>

namespace {

// Catalog texts of the columns, the results and the game kinds.
constexpr std::int32_t kWhiteTitle = 62;
constexpr std::int32_t kBlackTitle = 63;
// Indexed by column. The rating columns 1 and 3 reuse the title of the player column before them,
// and the closing 0 is never looked up, because GetColumnTitle answers the last column itself.
constexpr std::int32_t kColumnTitles[GameItemList::kColumns] = {
    kWhiteTitle, kWhiteTitle, kBlackTitle, kBlackTitle, 244, 3251, 68, 547, 1937, 1324, 433, 0};
constexpr int kColumnWidths[GameItemList::kColumns] = {95, 55, 95, 55, 55, 80,
                                                       90, 60, 60, 50, 60, 60};
// The game word's bits the type column sorts by.
constexpr std::uint16_t kTypeSortMask = 0x3027;

SString Upper(const SString& text) {
    return text.Upper();
}

// Compares character by character, not by numeric value: "1500" sorts before "900".
bool LessText(const SString& a, const SString& b) {
    return std::string(a.GetStr()) < std::string(b.GetStr());
}

bool LessNameNoCase(const ClientGameItem& a, const ClientGameItem& b) {
    return LessText(Upper(a.name), Upper(b.name));
}

std::tm LocalTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

// The local start as the second of its year.
std::int64_t SecondOfYear(const ClientGameItem& game) {
    // tm_yday counts from 0, so 2 January 01:00:00 local time gives (1 * 24 + 1) * 3600 = 90000.
    const std::tm local = LocalTime(game.startTime);
    return ((static_cast<std::int64_t>(local.tm_yday) * 24 + local.tm_hour) * 60 + local.tm_min) *
               60 +
           local.tm_sec;
}

bool LessRating(const ClientGameItem& a, const ClientGameItem& b, bool white) {
    // The rating texts decide only when both entries carry kUserRated; otherwise the numeric
    // ratings do.
    if ((a.gameWord & GameItemList::kUserRated) && (b.gameWord & GameItemList::kUserRated)) {
        const SString left = white ? a.GetWhiteRatingText() : a.GetBlackRatingText();
        const SString right = white ? b.GetWhiteRatingText() : b.GetBlackRatingText();
        return LessText(left, right);
    }
    return white ? a.whiteRating < b.whiteRating : a.blackRating < b.blackRating;
}

} // namespace

void CallRecord::Note(const std::string& call) {
    // A full record drops its older half in one go, so the shifting of the rest comes rarely: the
    // call after the 512th erases 256 texts and leaves 257.
    if (calls.size() >= kKept)
        calls.erase(calls.begin(), calls.begin() + kKept / 2);
    calls.push_back(call);
}

// Matches the whole text of a call. False can also mean that the call was made but has since been
// dropped by Note.
bool CallRecord::Has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

LobbyRoomHelper::LobbyRoomHelper(LobbyManager* manager) : manager_(manager) {}

LobbyRoomHelper::~LobbyRoomHelper() = default;

std::int32_t GameItemList::ReadEntries(DataBuffer& payload) {
    damaged_ = false;
    const std::int32_t count = payload.ReadInt();
    // A negative count ends the reading before leftOut_ is reset, so the earlier number of
    // left-out games stays.
    if (count < 0) {
        damaged_ = true;
        return 0;
    }
    std::int32_t read = 0;
    leftOut_ = 0;
    for (std::int32_t k = 0; k < count && payload.Available() > 0; ++k) {
        // The limit counts the games already listed too. With an empty list and a count of 10005,
        // the stop comes at k = 10000 and leaves out 5. Returning here skips the check for a cut
        // payload below, so a full list does not count as damaged.
        if (items.size() >= kMostGames) {
            leftOut_ = count - k;
            return read;
        }
        ClientGameItem entry(0);
        // With no length to skip by, a failed entry leaves the start of the next one unknown, so
        // the loop cannot go on.
        if (!entry.Read(payload)) {
            damaged_ = true;
            break;
        }
        items.push_back(std::move(entry));
        ++read;
    }
    // A list whose payload ends before its count is cut.
    damaged_ = damaged_ || read < count;
    return read;
}

std::int32_t GameItemList::ReadFromMessage(SocketsMessage& message) {
    // The kind is checked before anything is cleared, so another message leaves the list as it
    // was.
    if (message.type != UserDataMessage::kType || message.subType != kListSubType)
        return -1;
    DataBuffer& payload = message.GetReadStream();
    // Entries are read from the first byte, even if someone has already read from this payload.
    payload.Rewind();
    items.clear();
    return ReadEntries(payload);
}

ClientGameItem* GameItemList::Add(const ClientGameItem& game) {
    // A listed game is replaced in place, which needs no room and therefore works in a full list
    // too.
    if (ClientGameItem* listed = Find(game.gameId)) {
        *listed = game;
        return listed;
    }
    if (items.size() >= kMostGames) {
        ++leftOut_;
        return nullptr;
    }
    items.push_back(game);
    // The pointer goes into the vector: a later append, removal or sort can leave it dangling or
    // pointing at another game.
    return &items.back();
}

ClientGameItem* GameItemList::Find(std::int32_t gameId) {
    const auto found =
        std::find_if(items.begin(), items.end(),
                     [gameId](const ClientGameItem& item) { return item.gameId == gameId; });
    return found == items.end() ? nullptr : &*found;
}

// Takes the first match in list order, which changes with sorting; FindByPlayer goes by the start
// time instead.
const ClientGameItem* GameItemList::FindOfPlayer(std::int32_t userId) const {
    const auto found =
        std::find_if(items.begin(), items.end(), [userId](const ClientGameItem& item) {
            return item.whiteId == userId || item.blackId == userId;
        });
    return found == items.end() ? nullptr : &*found;
}

bool GameItemList::Remove(std::int32_t gameId) {
    return std::erase_if(
               items, [gameId](const ClientGameItem& item) { return item.gameId == gameId; }) > 0;
}

const ClientGameItem* GameItemList::FindById(std::int32_t gameId) const {
    // Casting const away is sound here because Find changes nothing; it merely returns a mutable
    // pointer.
    return const_cast<GameItemList*>(this)->Find(gameId);
}

const ClientGameItem* GameItemList::FindByPlayer(std::int32_t userId) const {
    const ClientGameItem* latest = nullptr;
    for (const ClientGameItem& game : items)
        if ((game.whiteId == userId || game.blackId == userId) &&
            (!latest || game.startTime > latest->startTime))
            latest = &game;
    return latest;
}

// The colours count: a game with the two players swapped does not match. Zero stands for unknown
// on either side, so a game of round 3 matches the arguments 3 and 0 but not 4.
const ClientGameItem* GameItemList::FindByPlayers(std::int32_t whiteId, std::int32_t blackId,
                                                  std::uint8_t round,
                                                  std::uint8_t subNumber) const {
    const ClientGameItem* latest = nullptr;
    for (const ClientGameItem& game : items) {
        if (game.whiteId != whiteId || game.blackId != blackId)
            continue;
        if (game.roundNumber != 0 && round != 0 && game.roundNumber != round)
            continue;
        if (game.subNumber != 0 && subNumber != 0 && game.subNumber != subNumber)
            continue;
        if (!latest || game.startTime > latest->startTime)
            latest = &game;
    }
    return latest;
}

std::int32_t GameItemList::GetLowestId() const {
    std::int32_t lowest = INT_MAX;
    for (const ClientGameItem& game : items)
        lowest = std::min(lowest, game.gameId);
    return lowest;
}

std::int32_t GameItemList::GetHighestId() const {
    std::int32_t highest = 0;
    for (const ClientGameItem& game : items)
        highest = std::max(highest, game.gameId);
    return highest;
}

std::int32_t GameItemList::RefreshFromLobby(const GameItemList& lobby, std::int32_t gameId) {
    const ClientGameItem* source = lobby.FindById(gameId);
    if (!source)
        return -1;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].gameId == gameId) {
            // The entry is overwritten where it stands. The list is not sorted again, so the
            // returned index is the game's row.
            items[k] = *source;
            return static_cast<std::int32_t>(k);
        }
    return -1;
}

void GameItemList::SortByViewers() {
    std::stable_sort(items.begin(), items.end(),
                     [](const ClientGameItem& a, const ClientGameItem& b) {
                         // Swapping the arguments gives the descending order. Games with equal
                         // viewers fall to the white rating, also highest first, and full ties
                         // keep their order.
                         return Less(kViewersColumn, b, a);
                     });
}

SString GameItemList::GetColumnTitle(int column) {
    if (column < 0 || column >= kColumns)
        return SString("??");
    if (column == kColumns - 1)
        return SString("ECO");
    const SString title = GetPlainMessageText(kColumnTitles[column]);
    // The two rating columns put "Elo" directly before the player's title, without a space.
    return column == 1 || column == 3 ? SString("Elo") + title : title;
}

int GameItemList::GetColumnWidth(int column) {
    return column >= 0 && column < kColumns ? kColumnWidths[column] : kColumnWidths[0];
}

SString GameItemList::GetCellText(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(items.size()))
        return SString("??");
    return GetCellText(items[static_cast<std::size_t>(row)], column);
}

SString GameItemList::GetCellText(const ClientGameItem& game, int column) {
    switch (column) {
    case 0:
        return game.name;
    case 1:
        return game.GetWhiteRatingText();
    case 2:
        return game.secondName;
    case 3:
        return game.GetBlackRatingText();
    case 4:
        return game.GetResultText();
    case 5:
        return game.GetViewersText();
    case 6:
        return game.eventText;
    case 7:
        return game.GetClockText();
    case 8:
        return game.GetStartText();
    case 9:
        return game.GetTypeText();
    case 10:
        return game.GetRoundText();
    case 11:
        return game.GetEcoText();
    default:
        return SString("??");
    }
}

// Columns 10 and 11 have a descending order in Less, so starting them reversed shows the lowest
// round or ECO word first.
bool GameItemList::IsReversedAtStart(int column) {
    return column != 0 && column != 2 && column != 4 && column >= 0 && column < kColumns;
}

// A strict order: for equal games it must give false both ways, as std::stable_sort requires. The
// tie-breaks form chains that end, such as result, clock, name; a new one must not lead back to
// its own column.
bool GameItemList::Less(int column, const ClientGameItem& a, const ClientGameItem& b) {
    switch (column) {
    case 0:
        return LessNameNoCase(a, b);
    case 1:
        return LessRating(a, b, true);
    case 2:
        return LessText(Upper(a.secondName), Upper(b.secondName));
    case 3:
        return LessRating(a, b, false);
    case 4:
        return a.result != b.result ? a.result < b.result : Less(7, a, b);
    case 5:
        return a.viewerCount != b.viewerCount ? a.viewerCount < b.viewerCount : Less(1, a, b);
    case 6: {
        const SString left = Upper(a.eventText);
        const SString right = Upper(b.eventText);
        if (left != right)
            return LessText(left, right);
        return LessNameNoCase(a, b);
    }
    case 7: {
        const std::int32_t difference = a.clock.DurationDifference(b.clock);
        return difference != 0 ? difference < 0 : LessNameNoCase(a, b);
    }
    case 8:
        return SecondOfYear(a) < SecondOfYear(b);
    case 9:
        return (a.gameWord & kTypeSortMask) < (b.gameWord & kTypeSortMask);
    case 10:
        // Higher rounds come first, then higher sub-numbers: round 3 stands before round 2, and
        // 2.5 before 2.1.
        return a.roundNumber != b.roundNumber ? a.roundNumber > b.roundNumber
                                              : a.subNumber > b.subNumber;
    case 11:
        return a.ecoWord != b.ecoWord ? a.ecoWord > b.ecoWord : Less(1, a, b);
    default:
        return false;
    }
}

bool GameItemList::Sort(int column, bool reversed) {
    if (column < 0 || column >= kColumns)
        return false;
    std::stable_sort(items.begin(), items.end(),
                     [column, reversed](const ClientGameItem& a, const ClientGameItem& b) {
                         // Reversing swaps the arguments instead of negating the result. A negated
                         // Less would be true for equal games in both directions, which breaks the
                         // order std::stable_sort relies on.
                         return reversed ? Less(column, b, a) : Less(column, a, b);
                     });
    return true;
}
