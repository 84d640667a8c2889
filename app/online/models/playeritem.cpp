/*
 * Fills and updates one player's list item from client records and status records, and derives
 * from it the texts, ratings, distance and rank picture that a player list shows. A full client
 * record replaces the data record and then sets the item's own fields, while a status record
 * changes just the parts its mask names. The name and the rank code are held twice, in the list
 * item and in the data record, so they have to be changed together. The rating categories are one
 * shared setting that GetRating reads at each call.
 */
#include "app/online/models/playeritem.h"

#include "app/core/nations/nationtable.h"
#include "app/online/clientdata.h"
#include "app/online/playerstatusrecord.h"
#include "app/online/playerstatustext.h"

#include <cstdio>

namespace {

PlayerListRatingCategories& Categories() {
    // The one writable instance, shared by all items; a list sorted before a change keeps its
    // order until it is sorted again.
    static PlayerListRatingCategories categories;
    return categories;
}

constexpr std::uint32_t kRoomKindCategories[] = {66, 34, 4098, 130};
// Bits of the rank extra that mark a helper, and the first picture of the extra ranks.
constexpr std::int16_t kHelperBit = 0x40;
constexpr std::int32_t kHelperImage = 22;
constexpr std::int32_t kExtraRankImages = 11;

} // namespace

const PlayerListRatingCategories& GetPlayerListRatingCategories() {
    return Categories();
}

void SetPlayerListRatingCategories(std::int32_t roomKind, bool roomFlag) {
    PlayerListRatingCategories& categories = Categories();
    // The flag wins over the kind, and the range check keeps the table index within 0 to 3: kind 3
    // reads entry 2, which is 4098.
    if (roomFlag)
        categories = {{8, 12, 9}};
    else if (roomKind >= 1 && roomKind <= 4)
        categories = {{kRoomKindCategories[roomKind - 1], 2, 1}};
    else
        categories = PlayerListRatingCategories();
}

PlayerItem::PlayerItem() : ListItem(SString(), 0) {
    Init(SString(), 0);
}

PlayerItem::PlayerItem(std::int32_t id, const SString& playerName) : ListItem(SString(), 0) {
    Init(playerName, id);
}

// The base copies the name and the rank word; the photo is left out, so a copy starts without one.
PlayerItem::PlayerItem(const PlayerItem& other) : ListItem(other), data(other.data) {
    CopyData(other);
}

// The target keeps its own photo, which lets an item be refreshed without losing the picture.
PlayerItem& PlayerItem::operator=(const PlayerItem& other) {
    if (this != &other) {
        ListItem::operator=(other);
        CopyData(other);
    }
    return *this;
}

// The record is taken from the client at once rather than made empty and replaced.
PlayerItem::PlayerItem(const ChessClientData& client)
    : ListItem(client.name, client.GetMemberRank().code), data(client) {
    // Has to run before TakeClientFields, as it resets the state and the marks. The user id is set
    // only here, so UpdateFromClientData leaves it alone.
    Init(client.name, client.userId);
    TakeClientFields(client);
}

void PlayerItem::CopyData(const PlayerItem& other) {
    data = other.data;
    userId = other.userId;
    text = other.text;
    searchKey = other.searchKey;
    connection = other.connection;
    state = other.state;
    flagA = other.flagA;
    flagB = other.flagB;
    markOk = other.markOk;
    markPhone = other.markPhone;
    markSn = other.markSn;
    markSus = other.markSus;
    ownPosition = other.ownPosition;
    friendMarker = other.friendMarker;
}

void PlayerItem::Init(const SString& playerName, std::int32_t id) {
    SetName(playerName);
    userId = id;
    state = 2;
    flagA = flagB = markOk = markPhone = markSn = markSus = 0;
}

void PlayerItem::SetName(const SString& playerName) {
    name = playerName;
    data.SetName(playerName);
}

void PlayerItem::SetModeText(const SString& modeText) {
    SetText(modeText);
}

// "Blitz 5 min" gives the key "blitz5min", so sorting by text ignores letter case and blanks.
void PlayerItem::SetText(const SString& newText) {
    text = newText;
    SString key = newText;
    key.ToLower();
    std::string compact;
    for (const char* c = key.GetStr(); *c; ++c)
        if (*c != ' ')
            compact += *c;
    searchKey = SString(compact.c_str());
}

void PlayerItem::UpdateFromClientData(const ChessClientData& client) {
    // Replaces the whole record, so the name and rank have to be written after it.
    data = RZPlayerData(client);
    TakeClientFields(client);
}

void PlayerItem::TakeClientFields(const ChessClientData& client) {
    SetName(client.name);
    SetText(client.statusText);
    connection = client.statusValue;
    state = client.stateBits;
    // The low byte is the rank code and the upper 16 bits go in as the second value: 0x00400003
    // gives 3 and 64.
    const MemberRank rank(static_cast<std::int32_t>(client.rankWord & 0xFF),
                          static_cast<std::int32_t>(client.rankWord) >> 16);
    data.rank = rank;
    data.rank.code = static_cast<std::int16_t>(client.rankWord & 0xFF);
    imageIndex = data.rank.code;
    flagA = client.flagWordA & 0x1;
    flagB = (client.flagWordA >> 1) & 0x1;
    // Bits 0, 4, 6 and 7 are picked out: option bits 0x91 set markOk, markPhone and markSus and
    // leave markSn at 0.
    markOk = client.optionBits & 0x1;
    markPhone = (client.optionBits >> 4) & 0x1;
    markSn = (client.optionBits >> 6) & 0x1;
    markSus = (client.optionBits >> 7) & 0x1;
}

std::uint32_t PlayerItem::ApplyStatusRecord(const PlayerStatusRecord& status) {
    const std::uint32_t flags = status.mask;
    if (flags & PlayerStatusRecord::kHasState) {
        // State 0x402 with new bits 0x800 touches only kGroupB, so 0x400 goes, 0x2 stays and the
        // result is 0x802. Both staff bits lie in kGroupA, so new group A bits without them end
        // the staff state. kLeft is in no group and is never cleared here.
        for (std::uint32_t group : {kGroupA, kGroupB, kGroupC, kGroupD})
            if (status.stateBits & group)
                state &= ~group;
        state |= status.stateBits;
    }
    if (flags & PlayerStatusRecord::kHasText)
        SetText(status.text);
    if ((flags & PlayerStatusRecord::kHasKind) &&
        status.updateKind == PlayerStatusRecord::kRatingUpdate)
        data.ratings.Set(static_cast<std::uint32_t>(status.updateValue >> 16),
                         status.updateValue & 0xFFFF);
    if (flags & PlayerStatusRecord::kHasStatusValue)
        connection = status.statusValue;
    return flags >> 5;
}

// Reads the record's rank, not the list word, so SetMemberRank alone does not change the picture.
// Code 3 with extra 1 gives 14; the helper bit gives 22 whatever the code.
std::int32_t PlayerItem::GetImageIndex() const {
    if (data.rank.extra == 0)
        return data.rank.code;
    if (data.rank.extra & kHelperBit)
        return kHelperImage;
    return data.rank.code + kExtraRankImages;
}

SString PlayerItem::Describe() const {
    SString line = "'";
    line += name;
    line += "', Id=";
    line += userId;
    line += ", Status=";
    line += GetStateText();
    return line;
}

SString PlayerItem::GetStateText() const {
    return PlayerStatusText(state);
}

SString PlayerItem::GetShortStateText() const {
    return PlayerStatusShortText(state);
}

SString PlayerItem::GetRankText() const {
    SString text = data.rank.GetListName();
    data.rank.GetExtraMarks(text);
    return text;
}

SString PlayerItem::GetCountryText() const {
    return GetNationText(data.geoPosition.nation);
}

std::int32_t PlayerItem::GetRating(int category) const {
    if (category < 0 || category > 2)
        return 0;
    return data.ratings.Get(GetPlayerListRatingCategories().words[category]);
}

SString PlayerItem::GetRatingText(int category) const {
    const std::int32_t rating = GetRating(category);
    return rating > 0 ? SString(rating) : SString();
}

std::int32_t PlayerItem::GetDistance() const {
    if (!data.geoPosition.IsSet())
        return kUnknownDistance;
    const GeoPosition home =
        ownPosition.IsSet() ? ownPosition : GeoPosition{kHomeLatitude, kHomeLongitude, 0};
    // Adding 0.5 before the cut rounds to the nearest kilometre: 12.6 becomes 13.
    return static_cast<std::int32_t>(data.geoPosition.DistanceKm(home) + 0.5);
}

SString PlayerItem::GetDistanceText(bool inKm) const {
    if (!data.geoPosition.IsSet())
        return SString("---");
    char text[48];
    const double km = GetDistance();
    if (inKm)
        std::snprintf(text, sizeof text, "%4.0f km", km);
    else
        std::snprintf(text, sizeof text, "%4.0f miles", km * 3963 / 6378);
    return SString(text);
}

bool PlayerItem::IsStaff() const {
    const std::int16_t code = data.rank.code;
    // Codes above 9 are staff by rank alone; code 9 counts only while the state carries kStaffA.
    if (code != 9)
        return code > 9;
    return (state & kStaffA) != 0;
}

void RZPlayerData::ApplyToPlayer(PlayerItem& player) const {
    player.data = *this;
    // The list item's copies of rank and name follow the new record; user id, state and text stay
    // as they were.
    player.SetMemberRank(rank.code);
    player.SetName(name);
}
