#pragma once
// The user's two personal name sets of the online lobby: friends (marked in the player lists,
// sent to the server as type 150) and foes (at most 50, sent as type 152). Names are kept
// lower-cased with the number of the order in which they were added, each set in a small text
// file of the client's folder ("FriendsEx.ini", "FoesEx.ini"); older installations' files are
// read when the own file is missing. A set is saved whenever it changes.
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

class SocketsMessage;

class FriendsFoes {
public:
    static constexpr std::int32_t kMaxFoes = 50;
    // Most names a friends message carries.
    static constexpr std::int32_t kMaxFriendsSent = 100;
    static constexpr std::uint16_t kFriendsType = Wire(MessageType::FriendsFoes);
    static constexpr std::uint16_t kFoesType = Wire(MessageType::FriendsList);

    using NameSet = std::map<std::string, std::int32_t>;

    // Reads the sets from the client folder, or else from the older files in the client folder
    // and the given older folders (each with the older file names).
    explicit FriendsFoes(std::filesystem::path clientFolder,
                         std::vector<std::filesystem::path> olderFolders = {});
    // Saves both sets.
    ~FriendsFoes();
    FriendsFoes(const FriendsFoes&) = delete;
    FriendsFoes& operator=(const FriendsFoes&) = delete;

    // Told of every file that could not be written, so that the lobby can say so.
    void SetSaveFailedHandler(std::function<void(const std::filesystem::path&)> handler) {
        saveFailed_ = std::move(handler);
    }

    bool IsFriend(const SString& name) const { return GetFriendNumber(name) >= 0; }
    bool IsFoe(const SString& name) const { return GetFoeNumber(name) >= 0; }
    bool IsNotFoe(const SString& name) const { return !IsFoe(name); }
    // The friend text for a friend, the foe text for a foe, else empty.
    SString GetRelationText(const SString& name) const;
    SString GetFriendLabel() const;
    // The stored number; -1 when the name is not in the set.
    std::int32_t GetFriendNumber(const SString& name) const;
    std::int32_t GetFoeNumber(const SString& name) const;
    std::int32_t GetFriendCount() const { return static_cast<std::int32_t>(friends_.size()); }
    std::int32_t GetFoeCount() const { return static_cast<std::int32_t>(foes_.size()); }
    static std::int32_t GetMaxFoes() { return kMaxFoes; }

    // Adds the name with the number (a negative number takes the next one); an empty name or a
    // name already in the set changes nothing.
    void AddFriend(const SString& name, std::int32_t number = -1);
    // As AddFriend; beyond kMaxFoes names the foe of the smallest number is dropped.
    void AddFoe(const SString& name, std::int32_t number = -1);
    void RemoveFriend(const SString& name);
    void RemoveFoe(const SString& name);

    // The names of a set, in name order.
    static std::vector<SString> FillNameList(const NameSet& set);
    // The friends' names in name order, as the compose dialog offers them for the recipient.
    std::vector<SString> GetFriendNames() const { return FillNameList(friends_); }
    const NameSet& GetFriends() const { return friends_; }
    const NameSet& GetFoes() const { return foes_; }

    // Type 150 with the user id and value 1: a count of at most kMaxFriendsSent, the first names
    // in name order, an empty block.
    SocketsMessage FriendsToMessage(std::int32_t userId) const;
    // Type 152 (user id 1, value 0): a count of at most kMaxFoes and the names in name order.
    SocketsMessage FoesToMessage() const;

    // A file line's name and number: a line without a comma, or with a part after the first
    // comma that is empty or not a number, or with nothing before it, is a name with number 0.
    static std::pair<std::string, std::int32_t> ParseLine(const std::string& line);

    void Load();
    // Adds the entries of a stream of the file's form to the friends or the foes.
    void ReadSet(std::istream& stream, bool foes);
    // Writes both files; false when either could not be written (each failure is told).
    bool Save() const;

    std::filesystem::path GetFriendsPath() const { return clientFolder_ / "FriendsEx.ini"; }
    std::filesystem::path GetFoesPath() const { return clientFolder_ / "FoesEx.ini"; }

private:
    bool Insert(NameSet& set, std::int32_t& counter, const SString& name, std::int32_t number);
    void DropOldestFoe();
    // The own file, else the first older one that exists; empty when none does.
    std::filesystem::path FindFile(const std::filesystem::path& own, const char* olderName) const;
    void LoadSet(const std::filesystem::path& path, bool foes);
    bool SaveSet(const std::filesystem::path& path, const NameSet& set) const;
    // Saves the changed set unless the files are being read.
    void Changed(bool foes);

    std::filesystem::path clientFolder_;
    std::vector<std::filesystem::path> olderFolders_;
    NameSet friends_;
    NameSet foes_;
    std::int32_t friendCounter_ = 0;
    std::int32_t foeCounter_ = 0;
    bool loading_ = false;
    std::function<void(const std::filesystem::path&)> saveFailed_;
};
