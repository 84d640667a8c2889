#pragma once
// One player of the current room as the lobby keeps it: the player's data record, connection
// word, free text, server user id and state word, the marks of the client record, the own
// position the distance is measured from and the friend or foe mark. The list-item word holds
// the member rank code.
#include "app/core/lists/listitem.h"
#include "app/core/nations/geoposition.h"
#include "app/online/rzplayerdata.h"

#include <cstdint>
#include <vector>

class ChessClientData;
class PlayerStatusRecord;

// The three rating category words that columns 1, 2 and 9 of every player list show.
struct PlayerListRatingCategories {
    std::uint32_t words[3] = {2, 1, 4};
};
// The categories in use.
const PlayerListRatingCategories& GetPlayerListRatingCategories();
// The categories of a room: 8, 12, 9 with the room flag; else by the room kind 1 to 4 the first
// category 66, 34, 4098 or 130 with 2 and 1; any other kind 2, 1, 4.
void SetPlayerListRatingCategories(std::int32_t roomKind, bool roomFlag);

class PlayerItem : public ListItem {
public:
    // State-word groups: a state update clears each group it touches before setting its bits.
    static constexpr std::uint32_t kGroupA = 0x10FA03E;
    static constexpr std::uint32_t kGroupB = 0x1C00;
    static constexpr std::uint32_t kGroupC = 0xD040C0;
    static constexpr std::uint32_t kGroupD = 0x300;
    static constexpr std::uint32_t kLeft = 0x1;
    static constexpr std::uint32_t kGroupAState = 0x2000;
    static constexpr std::uint32_t kStaffA = 0x8000;
    static constexpr std::uint32_t kStaffB = 0x10000;
    // The distance of a player without a valid position.
    static constexpr std::int32_t kUnknownDistance = 3000;
    // Where distances are measured from without an own position.
    static constexpr double kHomeLatitude = 53.60428;
    static constexpr double kHomeLongitude = 10.0238;

    PlayerItem();
    PlayerItem(const PlayerItem& other);
    PlayerItem& operator=(const PlayerItem& other);
    // A player of a client record.
    explicit PlayerItem(const ChessClientData& client);
    PlayerItem(std::int32_t id, const SString& playerName);

    // Everything but the name, the rank word and the photo.
    void CopyData(const PlayerItem& other);
    // The name, the user id, state 2 and the six marks cleared.
    void Init(const SString& playerName, std::int32_t id);
    // The list name and the record's name.
    virtual void SetName(const SString& playerName);
    // The list name without a copy, for the comparisons of sorts and lookups.
    const SString& GetNameRef() const { return name; }
    // The text and its search key (lower case without blanks).
    void SetText(const SString& newText);
    // The own player's playing-mode text (the robot's engine, the assisted mode, none for a
    // human player): the item's text.
    void SetModeText(const SString& modeText);
    void UpdateFromClientData(const ChessClientData& client);
    // Applies a status record by its mask; answers the mask shifted right by 5.
    std::uint32_t ApplyStatusRecord(const PlayerStatusRecord& status);

    // The rank picture: the code, or with rank extra bits 22 for a helper, else code + 11.
    std::int32_t GetImageIndex() const override;
    std::int16_t GetMemberRank() const { return imageIndex; }
    void SetMemberRank(std::int16_t code) { imageIndex = code; }
    std::uint32_t GetState() const { return state; }

    // "'name', Id=7, Status=…".
    SString Describe() const;
    SString GetStateText() const;
    SString GetShortStateText() const;
    // The rank's list name and its marks.
    SString GetRankText() const;
    SString GetCountryText() const;
    SString GetFingerNote() const { return data.GetFingerText(); }
    // The rating of list category 0, 1 or 2; empty when not above 0.
    SString GetRatingText(int category) const;
    std::int32_t GetRating(int category) const;
    // Whole kilometres to the player (kUnknownDistance without a valid position).
    std::int32_t GetDistance() const;
    // "---" without a position, else "%4.0f km" (or miles).
    SString GetDistanceText(bool inKm = true) const;

    // Clears the group-A bits and sets kGroupAState.
    void SetGroupAState() { state = (state & ~kGroupA) | kGroupAState; }
    bool IsAvailable() const { return (state & (0x108200 | 0x25)) == 0; }
    bool IsStaff() const;
    // The event director's name of the same: who may report a result with a reason.
    bool IsEventSupervisor() const { return IsStaff(); }
    bool HasPhoto() const { return !photo.empty(); }

    RZPlayerData data;
    std::uint16_t connection = 0;
    SString text;
    SString searchKey;
    std::int32_t userId = 0;
    std::uint32_t state = 2;
    // The player's photo (encoded picture bytes); never copied.
    std::vector<std::uint8_t> photo;
    std::uint8_t flagA = 0;
    std::uint8_t flagB = 0;
    std::uint8_t markOk = 0;
    std::uint8_t markPhone = 0;
    std::uint8_t markSn = 0;
    std::uint8_t markSus = 0;
    GeoPosition ownPosition;
    SString friendMarker;

private:
    // Everything of the client record but the player data record.
    void TakeClientFields(const ChessClientData& client);
};
