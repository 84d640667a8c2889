/*
 * Holds the known players in a plain vector and carries them between program runs in one binary
 * file. The constructor loads that file and the destructor saves it, so what AddPlaces changes
 * reaches the disk only when Save runs. ToBytes and FromBytes have to mirror each other field by
 * field: user id, name, position. Lookups scan from the front, so the first entry of an id or name
 * wins.
 */
#include "app/online/models/playeridcache.h"

#include "app/core/data/databuffer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// The bytes of a position in the file: latitude, longitude and nation.
constexpr std::int32_t kPositionBytes = 12;

std::int32_t GetLE32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

} // namespace

PlayerIdCache::PlayerIdCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    Load();
}

PlayerIdCache::~PlayerIdCache() {
    Save();
}

void PlayerIdCache::Load() {
    std::ifstream file(GetFilePath(), std::ios::binary);
    if (!file)
        return;
    std::vector<std::uint8_t> bytes;
    char chunk[4096];
    // The last chunk is usually short: read then fails, but gcount still tells how many bytes
    // arrived, and they are kept.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + file.gcount());
        // The 4 is the length prefix; FromBytes takes at most kMaxFileData bytes after it, so
        // reading further would gain nothing.
        if (bytes.size() > static_cast<std::size_t>(kMaxFileData) + 4)
            break;
    }
    FromBytes(bytes);
}

bool PlayerIdCache::FromBytes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4)
        return false;
    const std::int32_t length = GetLE32(bytes.data());
    if (length < 0 || length > kMaxFileData)
        return false;
    const auto available = static_cast<std::int32_t>(bytes.size() - 4);
    // A file cut short still yields its whole entries: only the bytes at hand are parsed, and the
    // final return answers false when the prefix promised more.
    DataBuffer buffer(bytes.data() + 4, std::min(length, available));
    buffer.Rewind();
    const std::int32_t count = buffer.ReadInt();
    for (std::int32_t k = 0; k < count; ++k) {
        DatabaseIdItem item;
        item.userId = buffer.ReadInt();
        // A count larger than the data holds ends here, with the entries already appended kept; a
        // negative count skips the loop.
        if (!buffer.ReadString(item.name, kMaxNameLength) || buffer.Available() < kPositionBytes)
            return false;
        item.position.Read(buffer);
        items_.push_back(item);
    }
    return length <= available;
}

std::vector<std::uint8_t> PlayerIdCache::ToBytes() const {
    DataBuffer buffer(192);
    buffer.WriteInt(static_cast<std::int32_t>(items_.size()));
    for (const DatabaseIdItem& item : items_) {
        buffer.WriteInt(item.userId);
        buffer.WriteString(item.name);
        item.position.Write(buffer);
    }
    const std::int32_t length = buffer.GetDataLength();
    // Lowest byte first, as GetLE32 reads it: a length of 300 becomes 44, 1, 0, 0, and 44 + 1 *
    // 256 is 300 again.
    std::vector<std::uint8_t> bytes = {
        static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
        static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    bytes.insert(bytes.end(), buffer.GetData(), buffer.GetData() + length);
    return bytes;
}

bool PlayerIdCache::Save() const {
    std::error_code ignored;
    std::filesystem::remove(GetFilePath(), ignored);
    std::ofstream file(GetFilePath(), std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    const std::vector<std::uint8_t> bytes = ToBytes();
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so a write that fails only at that point still shows in the
    // result.
    file.close();
    return static_cast<bool>(file);
}

// The destructor saves even after this, so a cleared cache leaves a file with an entry count of 0.
void PlayerIdCache::Clear() {
    std::error_code ignored;
    std::filesystem::remove(GetFilePath(), ignored);
    items_.clear();
}

SString PlayerIdCache::GetName(std::int32_t userId) const {
    for (const DatabaseIdItem& item : items_)
        if (item.userId == userId)
            return item.name;
    return SString();
}

GeoPosition PlayerIdCache::GetPosition(std::int32_t userId) const {
    for (const DatabaseIdItem& item : items_)
        if (item.userId == userId)
            return item.position;
    return GeoPosition();
}

std::int32_t PlayerIdCache::FindId(const SString& name) const {
    for (const DatabaseIdItem& item : items_)
        if (item.name.ICompare(name) == CompareEqual)
            return item.userId;
    return -1;
}

void PlayerIdCache::AddPlaces(const std::vector<DatabaseIdItem>& places) {
    for (const DatabaseIdItem& place : places) {
        if (place.userId == 0)
            continue;
        // The server's answer is the player's name now: a log-on hands out new ids, so that
        // his old id may be another's and his name may have stood under another id.
        std::erase_if(items_, [&place](const DatabaseIdItem& item) {
            return item.userId != place.userId && place.name.Len() > 0 &&
                   item.name.Len() == place.name.Len() &&
                   item.name.ICompare(place.name) == CompareEqual;
        });
        // Searched only after the erasing, which would invalidate the iterator. With entries 5
        // "Ann" and 8 "Bob", the place 8 "ann" removes entry 5 and then overwrites entry 8.
        const auto known = std::find_if(items_.begin(), items_.end(), [&place](const auto& item) {
            return item.userId == place.userId;
        });
        if (known == items_.end())
            items_.push_back(place);
        else
            *known = place;
    }
}
