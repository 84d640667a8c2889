#pragma once
// The least forms of the room model that the lobby manager holds until the lobby's model
// classes come: players (with the user's own one), games and challenges of the current room, the
// room helper, the player-list kernel and the user-name cache. Each answers what the manager
// asks of it and writes the calls it received into its `calls`, so that tests and the later
// classes can see what the manager asked.
#include "app/online/connection/logonidentity.h"
#include "app/online/connection/socketsmessage.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What a least form was asked, one text per call; the latest calls only, so that a long
// session does not grow it without end.
struct CallRecord {
    static constexpr std::size_t kKept = 512;
    std::vector<std::string> calls;
    void Note(const std::string& call);
    bool Has(const std::string& call) const;
};

// One player of the room.
class PlayerItem {
public:
    // State bits of the state word.
    static constexpr std::uint32_t kAway = 0x200;
    static constexpr std::uint32_t kBack = 0x100;

    PlayerItem() = default;
    PlayerItem(std::int32_t id, const SString& name) : userId(id), name(name) {}
    virtual ~PlayerItem() = default;

    const SString& GetName() const { return name; }
    std::uint32_t GetState() const { return state; }
    // The rank code of the member rank record: 0 guest, above 8 system operator.
    std::int16_t GetMemberRank() const { return rankCode; }

    std::int32_t userId = 0;
    SString name;
    std::uint32_t state = 0;
    std::int16_t rankCode = 1;
    std::uint8_t away = 0;
    std::uint8_t marks[2] = {0, 0};
    bool gone = false;
    bool privileged = false;
    SString relationText;
    std::uint16_t connectionQuality = 0;
    CallRecord record;
};

// The user's own player, made by the window link from the logon identity.
class LocalPlayerItem : public PlayerItem {
public:
    explicit LocalPlayerItem(const LogonIdentity& identity) : identity(identity) {
        name = identity.userName;
    }
    LogonIdentity identity;
};

// The players of the current room.
class PlayerItemList {
public:
    PlayerItem* FindById(std::int32_t userId) const;
    PlayerItem* FindByName(const SString& name) const;
    void Append(std::unique_ptr<PlayerItem> player) { players_.push_back(std::move(player)); }
    void Reset() { players_.clear(); }
    std::int32_t GetCount() const { return static_cast<std::int32_t>(players_.size()); }
    PlayerItem* operator[](std::int32_t index) const { return players_[index].get(); }

private:
    std::vector<std::unique_ptr<PlayerItem>> players_;
};

// The players list's kernel built for a manager.
class LobbyPlayerListKernel {
public:
    explicit LobbyPlayerListKernel(class LobbyManager* manager) : manager(manager) {}
    LobbyManager* manager;
};

// The games of the current room.
class GameItemList {
public:
    void Clear() { record.Note("Clear"); }
    CallRecord record;
};

// A challenge or an open seek (addressed to 1) of the current room.
struct ChallengeItem {
    static constexpr std::uint32_t kDeclined = 0x1000000;
    std::int32_t id = 0;
    std::int32_t challengerId = 0;
    std::int32_t addresseeId = 0;
    std::int32_t state = 0;
    std::uint32_t flags = 0;
    std::uint16_t connectionQuality = 0;
    SString challengerName;
};

class ChallengeItemList {
public:
    ChallengeItem* FindById(std::int32_t id);
    // Each removal answers whether it removed something.
    bool RemoveByChallenger(std::int32_t userId);
    bool RemoveOpenSeekOf(std::int32_t userId);
    bool RemoveAddressedTo(std::int32_t userId);
    bool Remove(const ChallengeItem* item);
    bool HasOpenSeekFrom(std::int32_t userId) const;
    void Append(const ChallengeItem& item) { items_.push_back(item); }
    std::int32_t GetCount() const { return static_cast<std::int32_t>(items_.size()); }

private:
    std::vector<ChallengeItem> items_;
};

// Room-scoped requests and the four message types it takes before the dispatch.
class LobbyRoomHelper {
public:
    // Takes types 116, 153, 155 and 230; true when it took the message.
    bool PreHandle(const SocketsMessage& message);
    void ResumeRecentGame(PlayerItem* player, std::uint32_t database);
    CallRecord record;
};

// User names by user id, kept in "Elonames2.cache".
class UserNameCache {
public:
    static constexpr const char* kFileName = "Elonames2.cache";
    // The index of the name (case-insensitive); -1 when absent.
    std::int32_t FindByName(const SString& name) const;
    void Add(const SString& name) { names_.push_back(name); }
    // Deletes the file and empties the cache.
    void Reset();
    std::set<std::int32_t> marked;
    CallRecord record;

private:
    std::vector<SString> names_;
};
