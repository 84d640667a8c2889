#pragma once
// AdminStatisticsDia: the administrators' view of the server's full statistics (answer 414):
// its counters, its users' systems and its client versions, highest count first.
#include "app/dialogs/rzdialog.h"
#include "app/online/accounts/serverstatistics.h"

class AdminStatisticsDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5238;
    static constexpr int kUsers = 2351;
    static constexpr int kMailCount = 2374;
    static constexpr int kFreeRecords = 2375;
    static constexpr int kUpSince = 2352;
    static constexpr int kLastReconnects = 2344;
    static constexpr int kLastLogonTicks = 2345;
    static constexpr int kLastTrafficTicks = 2346;
    static constexpr int kPeakConnections = 2336;
    static constexpr int kStatisticsSince = 2353;
    static constexpr int kTotalGames = 2337;
    static constexpr int kVisitors = 2338;
    static constexpr int kAverageOnline = 2339;
    static constexpr int kTotalLogins = 2340;
    static constexpr int kValidLogins = 2341;
    static constexpr int kTotalMemory = 2342;
    static constexpr int kReconnects = 2343;
    static constexpr int kBytesRead = 2347;
    static constexpr int kBytesWritten = 2348;
    static constexpr int kSystems = 2349;
    static constexpr int kVersions = 2350;

    AdminStatisticsDia(plat::CWnd* parent, ServerStatistics& statistics);

    plat::BOOL OnInitDialog() override;

private:
    ServerStatistics& statistics_;
};

// Runs the dialog over the current frame; true on OK.
bool RunAdminStatisticsDialog(ServerStatistics& statistics);
