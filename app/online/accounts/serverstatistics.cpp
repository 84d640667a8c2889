/*
 * Fills one statistics record from either of two payloads, reading fixed words in wire order.
 * ReadFull takes the long form with its system and version rows; ReadSummary takes a short form
 * that repeats eight of those fields and adds the server version, report time and histogram, which
 * ReadFull leaves alone. Sizes and counts are checked before the reads that rely on them, but a
 * refusal leaves the fields read so far changed. SortVersions orders the rows that ReadFull stored
 * in the order received.
 */
#include "app/online/accounts/serverstatistics.h"

#include "app/core/data/databuffer.h"

#include <algorithm>

namespace {

PackedDate ReadStatisticsDate(DataBuffer& buffer) {
    return PackedDate(static_cast<std::uint32_t>(buffer.ReadInt()));
}

PackedTime ReadStatisticsTime(DataBuffer& buffer) {
    return PackedTime(static_cast<std::uint32_t>(buffer.ReadInt()));
}

// Bytes of one system row: seven snapshot words and the count.
constexpr std::int32_t kSystemRowBytes = 32;
// Bytes of the fixed fields before the system rows and of the two after the version rows.
constexpr std::int32_t kFullHeadBytes = 16 * 4 + 2 * 8 + 4;
constexpr std::int32_t kFullTailBytes = 8;
// Eight words before the block plus the version and report time inside it; the block's own length
// word makes the 44 bytes ReadSummary asks for.
constexpr std::int32_t kSummaryHeadBytes = 10 * 4;

} // namespace

ServerStatistics::ServerStatistics() : serverVersion(ClientVersion::Own()) {
    reportTime.SetNow();
    // A reservation, not a limit: ReadFull accepts up to kMaxVersions rows.
    versions.reserve(80);
}

ServerStatistics::~ServerStatistics() = default;

bool ServerStatistics::ReadFull(DataBuffer& buffer) {
    // Emptied before the first check, so a repeated read does not append to old rows and a refused
    // one does not keep them.
    systems.clear();
    versions.clear();
    if (buffer.Available() < kFullHeadBytes)
        return false;
    upSinceDate = ReadStatisticsDate(buffer);
    upSinceTime = ReadStatisticsTime(buffer);
    usersInDatabase = buffer.ReadInt();
    unshownCount = buffer.ReadInt();
    lastLogonTicks = buffer.ReadInt();
    lastTrafficTicks = buffer.ReadInt();
    statisticsSinceDate = ReadStatisticsDate(buffer);
    statisticsSinceTime = ReadStatisticsTime(buffer);
    peakConnections = buffer.ReadInt();
    totalGames = buffer.ReadInt();
    visitors = buffer.ReadInt();
    averageOnlineTime = buffer.ReadInt();
    totalLogins = buffer.ReadInt();
    totalValidLogins = buffer.ReadInt();
    totalMemory = buffer.ReadInt();
    reconnects = buffer.ReadInt();
    bytesRead = buffer.ReadInt64();
    bytesWritten = buffer.ReadInt64();
    const std::int32_t systemCount = buffer.ReadInt();
    // The count is bounded before it is multiplied, so the product is at most 3200. The 4 extra
    // bytes are the version count that follows the rows.
    if (systemCount < 0 || systemCount > kMaxSystems ||
        buffer.Available() < systemCount * kSystemRowBytes + 4)
        return false;
    for (std::int32_t row = 0; row < systemCount; ++row) {
        auto system = std::make_unique<OSStatistics>();
        system->snapshot.Read(buffer);
        system->count = buffer.ReadInt();
        systems.push_back(std::move(system));
    }
    const std::int32_t versionCount = buffer.ReadInt();
    if (versionCount < 0 || versionCount > kMaxVersions)
        return false;
    for (std::int32_t row = 0; row < versionCount; ++row) {
        VersionCount line;
        // A version checks its own bytes, so the rows are tested one by one instead of by a total
        // size.
        if (!line.version.Read(buffer) || buffer.Available() < 4)
            return false;
        line.count = buffer.ReadInt();
        versions.push_back(line);
    }
    if (buffer.Available() < kFullTailBytes)
        return false;
    mailDatabaseCount = buffer.ReadInt();
    freeRecords = buffer.ReadInt();
    return true;
}

bool ServerStatistics::ReadSummary(DataBuffer& buffer) {
    if (buffer.Available() < kSummaryHeadBytes + 4)
        return false;
    usersInDatabase = buffer.ReadInt();
    statisticsSinceDate = ReadStatisticsDate(buffer);
    statisticsSinceTime = ReadStatisticsTime(buffer);
    peakConnections = buffer.ReadInt();
    totalGames = buffer.ReadInt();
    visitors = buffer.ReadInt();
    upSinceDate = ReadStatisticsDate(buffer);
    upSinceTime = ReadStatisticsTime(buffer);
    const std::int32_t length = buffer.EnterBlock();
    // 8 bytes are the version and the report time; the histogram judges the rest itself.
    const bool whole = length >= 8 && length <= buffer.Available();
    bool read = false;
    if (whole) {
        serverVersion = ClientVersion(static_cast<std::uint32_t>(buffer.ReadInt()));
        reportTime = ReadStatisticsTime(buffer);
        read = dayHistogram.Read(buffer);
    }
    // Left on both paths, so entering and leaving stay paired when the content is refused.
    buffer.LeaveBlock();
    return read;
}

void ServerStatistics::SortVersions() {
    // Stable, so versions with equal counts keep the order in which they arrived.
    std::stable_sort(
        versions.begin(), versions.end(),
        [](const VersionCount& a, const VersionCount& b) { return a.count > b.count; });
}
