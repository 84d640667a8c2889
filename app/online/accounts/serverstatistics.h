#pragma once
// ServerStatistics: the server's report of its own figures (since when it runs, users, games,
// traffic, its users' systems and client versions, and the day histogram), filled in full from
// the administrators' answer 414 or in summary from message 41; OSStatistics, one row of the
// users' systems.
#include "app/core/dates/packeddate.h"
#include "app/core/system/systeminfo.h"
#include "app/online/accounts/clientversion.h"
#include "app/online/accounts/timehistogram.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;

// The users of one kind of system: its snapshot and their count.
struct OSStatistics {
    SystemSnapshot snapshot;
    std::int32_t count = 0;
};

class ServerStatistics {
public:
    static constexpr std::uint32_t kStatisticsEpoch = 1013793; // 1 January 1980
    static constexpr std::int32_t kMaxSystems = 100;
    static constexpr std::int32_t kMaxVersions = 500;
    static constexpr std::int32_t kMinutesPerSlot = 15;

    // One row of the client versions.
    struct VersionCount {
        ClientVersion version;
        std::int32_t count = 0;
    };

    // Every counter 0, the report time now, the statistics since 1 January 1980, the server
    // version the program's own, empty lists, the histogram of 15-minute slots zeroed.
    ServerStatistics();
    ~ServerStatistics();
    ServerStatistics(const ServerStatistics&) = delete;
    ServerStatistics& operator=(const ServerStatistics&) = delete;

    // The payload of answer 414. A row count above its limit or a payload cut short refuses
    // the whole record (false): the caller shows nothing of it.
    bool ReadFull(DataBuffer& buffer);
    // The summary of message 41, its last three items (version, report time, histogram)
    // inside a block; false when it is cut short or its histogram is refused.
    bool ReadSummary(DataBuffer& buffer);
    // The client versions, highest count first.
    void SortVersions();

    PackedDate upSinceDate{0};
    PackedTime upSinceTime;
    std::int32_t usersInDatabase = 0;
    std::int32_t unshownCount = 0;
    std::int32_t lastLogonTicks = 0;
    std::int32_t lastTrafficTicks = 0;
    PackedDate statisticsSinceDate{kStatisticsEpoch};
    PackedTime statisticsSinceTime;
    std::int32_t totalLogins = 0;
    std::int32_t totalValidLogins = 0;
    std::int32_t totalMemory = 0;
    std::int32_t reconnects = 0;
    std::int32_t peakConnections = 0;
    std::int32_t totalGames = 0;
    std::int32_t visitors = 0;
    std::int32_t averageOnlineTime = 0;
    ClientVersion serverVersion;
    PackedTime reportTime;
    std::int64_t bytesRead = 0;
    std::int64_t bytesWritten = 0;
    std::vector<std::unique_ptr<OSStatistics>> systems;
    std::vector<VersionCount> versions;
    std::int32_t mailDatabaseCount = 0;
    std::int32_t freeRecords = 0;
    TimeHistogram dayHistogram{kMinutesPerSlot};
};
