/*
 * Keeps the friend and foe names in two maps from lower-cased name to number, and mirrors each map
 * in its own text file. Loading feeds the parsed lines through the same add methods as the user's
 * changes, with a flag holding back the saves. Later changes write the affected file at once, and
 * destruction writes both. The sets are independent, so a name may be in both.
 */
#include "app/online/models/friendsfoes.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

namespace {

constexpr std::int32_t kFriendText = 2084;
constexpr std::int32_t kFoeText = 2085;

// Stored keys and looked-up names both pass through here; a key stored otherwise would not be
// found.
std::string Lowered(const SString& name) {
    SString lowered = name;
    lowered.ToLower();
    return lowered.GetStr();
}

std::int32_t Find(const FriendsFoes::NameSet& set, const SString& name) {
    // The -1 is unambiguous because Insert replaces negative numbers before storing.
    const auto found = set.find(Lowered(name));
    return found == set.end() ? -1 : found->second;
}

} // namespace

FriendsFoes::FriendsFoes(std::filesystem::path clientFolder,
                         std::vector<std::filesystem::path> olderFolders)
    : clientFolder_(std::move(clientFolder)), olderFolders_(std::move(olderFolders)) {
    Load();
}

FriendsFoes::~FriendsFoes() {
    // A failed write calls the handler even here, so whatever the handler uses must outlive this
    // object.
    Save();
}

SString FriendsFoes::GetRelationText(const SString& name) const {
    // A name in both sets is shown as a friend.
    if (IsFriend(name))
        return GetMessageText(kFriendText);
    if (IsFoe(name))
        return GetMessageText(kFoeText);
    return SString();
}

SString FriendsFoes::GetFriendLabel() const {
    return GetMessageText(kFriendText);
}

std::int32_t FriendsFoes::GetFriendNumber(const SString& name) const {
    return Find(friends_, name);
}

std::int32_t FriendsFoes::GetFoeNumber(const SString& name) const {
    return Find(foes_, name);
}

bool FriendsFoes::Insert(NameSet& set, std::int32_t& counter, const SString& name,
                         std::int32_t number) {
    const std::string key = Lowered(name);
    if (key.empty() || set.count(key) != 0)
        return false;
    // Given numbers leave the counter alone; ReadSet raises it itself.
    if (number < 0)
        number = ++counter;
    set[key] = number;
    return true;
}

void FriendsFoes::AddFriend(const SString& name, std::int32_t number) {
    if (Insert(friends_, friendCounter_, name, number))
        Changed(false);
}

void FriendsFoes::AddFoe(const SString& name, std::int32_t number) {
    if (!Insert(foes_, foeCounter_, name, number))
        return;
    // Runs after the insertion, so the new foe competes too. With foes numbered 1 to 50, a new one
    // takes 51 and number 1 goes, but one added with number 0 would itself be dropped.
    if (GetFoeCount() > kMaxFoes)
        DropOldestFoe();
    Changed(true);
}

void FriendsFoes::DropOldestFoe() {
    // Among equal numbers the first in name order goes, which matters for names read without a
    // number, as they all have 0.
    const auto oldest =
        std::min_element(foes_.begin(), foes_.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (oldest != foes_.end())
        foes_.erase(oldest);
}

void FriendsFoes::RemoveFriend(const SString& name) {
    if (friends_.erase(Lowered(name)) != 0)
        Changed(false);
}

void FriendsFoes::RemoveFoe(const SString& name) {
    if (foes_.erase(Lowered(name)) != 0)
        Changed(true);
}

std::vector<SString> FriendsFoes::FillNameList(const NameSet& set) {
    std::vector<SString> names;
    for (const auto& entry : set)
        names.emplace_back(entry.first.c_str());
    return names;
}

SocketsMessage FriendsFoes::FriendsToMessage(std::int32_t userId) const {
    SocketsMessage message(kFriendsType, userId, 1);
    DataBuffer& payload = message.GetStream();
    // The count goes out before the names and also bounds the loop: with 130 friends, 100 is
    // written and the last 30 in name order are left out.
    const std::int32_t count = std::min(GetFriendCount(), kMaxFriendsSent);
    payload.WriteInt(count);
    auto name = friends_.begin();
    for (std::int32_t k = 0; k < count; ++k, ++name)
        payload.WriteString(SString(name->first.c_str()));
    payload.BeginBlock();
    payload.EndBlock();
    return message;
}

SocketsMessage FriendsFoes::FoesToMessage() const {
    SocketsMessage message(kFoesType, 1, 0);
    DataBuffer& payload = message.GetStream();
    const std::int32_t count = std::min(GetFoeCount(), kMaxFoes);
    payload.WriteInt(count);
    auto name = foes_.begin();
    for (std::int32_t k = 0; k < count; ++k, ++name)
        payload.WriteString(SString(name->first.c_str()));
    return message;
}

std::pair<std::string, std::int32_t> FriendsFoes::ParseLine(const std::string& line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos || comma == 0)
        return {line, 0};
    const std::string digits = line.substr(comma + 1);
    std::int32_t number = 0;
    // The whole rest of the line must be a number: "bob,12" gives bob and 12, while "bob,12x"
    // stays one name with number 0.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return {line, 0};
    return {line.substr(0, comma), number};
}

std::filesystem::path FriendsFoes::FindFile(const std::filesystem::path& own,
                                            const char* olderName) const {
    // The error code overload keeps exists from throwing; a path that cannot be examined counts as
    // missing.
    std::error_code ignored;
    if (std::filesystem::exists(own, ignored))
        return own;
    // The client folder comes before the older folders, which follow in the order given.
    std::vector<std::filesystem::path> candidates = {clientFolder_ / olderName};
    for (const auto& folder : olderFolders_)
        candidates.push_back(folder / olderName);
    for (const auto& candidate : candidates)
        if (std::filesystem::exists(candidate, ignored))
            return candidate;
    return {};
}

void FriendsFoes::Load() {
    LoadSet(FindFile(GetFriendsPath(), "Friends.ini"), false);
    LoadSet(FindFile(GetFoesPath(), "Foes.ini"), true);
}

void FriendsFoes::LoadSet(const std::filesystem::path& path, bool foes) {
    if (path.empty())
        return;
    std::ifstream file(path, std::ios::binary);
    ReadSet(file, foes);
}

void FriendsFoes::ReadSet(std::istream& file, bool foes) {
    loading_ = true;
    std::string line;
    while (std::getline(file, line)) {
        // The file is opened in binary mode, so the carriage return of each line end is still
        // there and would become part of the line.
        std::erase(line, '\r');
        if (line.empty())
            continue;
        // Stops before the limit is passed, so reading never drops a foe already held; the rest of
        // the file is ignored.
        if (foes && GetFoeCount() >= kMaxFoes)
            break;
        const auto [name, number] = ParseLine(line);
        std::int32_t& counter = foes ? foeCounter_ : friendCounter_;
        if (foes)
            AddFoe(SString(name.c_str()), number);
        else
            AddFriend(SString(name.c_str()), number);
        // Continues the numbering after the largest number read: after 3 and 7 the next new name
        // gets 8. A negative number in the file has already been replaced by Insert and changes
        // nothing here.
        counter = std::max(counter, number);
    }
    loading_ = false;
}

bool FriendsFoes::SaveSet(const std::filesystem::path& path, const NameSet& set) const {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Written in name order, not by number; binary mode keeps the line ends exactly as given.
    for (const auto& [name, number] : set)
        file << name << ',' << number << "\r\n";
    // Closing flushes the buffered text, so the test below also sees errors that arise only then.
    // A folder that could not be created shows up here as well, because the file fails to open.
    file.close();
    if (file)
        return true;
    if (saveFailed_)
        saveFailed_(path);
    return false;
}

bool FriendsFoes::Save() const {
    const bool friendsSaved = SaveSet(GetFriendsPath(), friends_);
    // The foes are saved first in the expression, so a failure with the friends does not skip
    // them.
    return SaveSet(GetFoesPath(), foes_) && friendsSaved;
}

void FriendsFoes::Changed(bool foes) {
    // Saving truncates the file, which may be the very one being read, and would lose the lines
    // still to come.
    if (loading_)
        return;
    if (foes)
        SaveSet(GetFoesPath(), foes_);
    else
        SaveSet(GetFriendsPath(), friends_);
}
