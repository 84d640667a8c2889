#pragma once
// ServerStatisticsEx: every member's view of the server's statistics summary (message 41): its
// users, connections, games, visitors, traffic, how long it runs, and the day histogram.
#include "app/dialogs/rzframedialog.h"
#include "app/online/accounts/serverstatistics.h"

#include <cstdint>
#include <memory>

class Window;

// The traffic record behind the summary: a value and two byte counters.
struct ServerTransfer {
    std::int32_t value = 0;
    std::int64_t first = 0;
    std::int64_t second = 0;
};

class ServerStatisticsEx : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 25109;
    static constexpr int kUsers = 5098;
    static constexpr int kPeakConnections = 5101;
    static constexpr int kTotalGames = 5100;
    static constexpr int kVisitors = 5099;
    static constexpr int kFirstCounter = 5103;
    static constexpr int kSecondCounter = 5104;
    static constexpr int kRunningDays = 5111;
    static constexpr int kSince = 5096;
    static constexpr int kHistogramPlace = 5402;

    ServerStatisticsEx(plat::CWnd* parent, ServerStatistics& statistics,
                       const ServerTransfer& transfer, std::uint16_t major, std::uint16_t minor);
    ~ServerStatisticsEx() override;

    plat::BOOL OnInitDialog() override;
    Window* GetHistogramWindow() const { return histogram_.get(); }

private:
    ServerStatistics& statistics_;
    ServerTransfer transfer_;
    std::uint16_t major_;
    std::uint16_t minor_;
    std::unique_ptr<Window> histogram_;
};

// Runs the dialog over the parent.
void ShowServerStatistics(plat::CWnd* parent, ServerStatistics& statistics,
                          const ServerTransfer& transfer, std::uint16_t major, std::uint16_t minor);
