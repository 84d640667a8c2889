#pragma once
// A room or a folder of the playing server's room tree, with its form in the room list, and the
// list of rooms that finds a room by its id.
#include "app/online/pubpointdata.h"
#include "common/pointerlist.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <map>

class DataBuffer;

// Room ids with their user counts, as the server announces them.
using RoomCountPair = std::pair<std::int32_t, std::int32_t>;

// One entry of the room tree. The words and shorts whose meaning the program does not use are
// kept and handed on as received.
class GroupItem {
public:
    // Longest texts a reader takes.
    static constexpr std::int32_t kMaxName = 80;
    static constexpr std::int32_t kMaxWelcomePage = 255;
    static constexpr std::int32_t kMaxExtraText = 512;
    // The flags of a new entry and the bit SetFlag4000 sets.
    static constexpr std::uint32_t kDefaultFlags = 0x818;
    static constexpr std::uint32_t kFlag4000 = 0x4000;

    // The defaults; the welcome page is "Welcome.html" of the program language's HTML folder.
    GroupItem();
    // Copies every member, the media servers' records included.
    GroupItem(const GroupItem& other);
    GroupItem& operator=(const GroupItem& other);
    virtual ~GroupItem() = default;

    // Reads the entry; false when a text is longer than allowed (the entry is then incomplete).
    // What the entry's closing block holds beyond the known fields is skipped.
    bool Read(DataBuffer& buffer);

    virtual std::int32_t GetWord2() const { return word2; }
    // Sets the welcome page and marks it changed.
    virtual void SetWelcomePage(const SString& page);
    // Sets or clears flag bit 0x4000.
    virtual void SetFlag4000(bool on);

    bool IsFolder() const { return folder != 0; }
    bool IsRoom() const { return folder == 0; }
    // True when the other entry has the same room id, display name and kind.
    bool IsSameRoom(const GroupItem& other) const;
    // "(" count ")", or empty when nobody is in the room.
    SString GetCountText() const;
    // Takes the pair's count when the pair names this room.
    void UpdateCount(const RoomCountPair& pair);

    SString name;
    std::int32_t kind = 0;
    std::uint8_t welcomeChanged = 0;
    std::int32_t userCount = 0;
    std::int32_t word3 = 0;
    std::int32_t roomId = 0;
    std::int32_t folder = 0;
    std::int32_t word1 = 0;
    std::int32_t word2 = 1;
    SString welcomePage;
    SString secondText; // never transmitted
    std::uint32_t flags = kDefaultFlags;
    std::uint16_t short1 = 0;
    std::uint16_t short2 = 0;
    std::uint8_t entered = 0; // the user is in this room
    SString extraText;
    PointerList<RZPubPointData> mediaServers{16, true};
    std::int32_t word4 = 0;

private:
    // Reads the closing block: the extra text, the media servers and word 4.
    bool ReadExtension(DataBuffer& buffer);
};

// The entries of the room list (owning), with a cache from room id to position.
class GroupItemList : public PointerList<GroupItem> {
public:
    GroupItemList() : PointerList<GroupItem>(16, true) {}

    // The entry with the room id, or null. Ids found are cached with their position; an id
    // that is absent caches nothing.
    GroupItem* FindById(std::int32_t roomId);

private:
    std::map<std::int32_t, std::int32_t> positions_;
};
