#include "app/onlinedialogs/admin/serverstatisticsex.h"

#include "app/core/texts/messagecatalog.h"
#include "app/onlinedialogs/admin/timehistogramwindow.h"

#include <string>

namespace {

constexpr std::int32_t kSummaryCaptionText = 2543;
constexpr std::int32_t kSummarySinceText = 2544;
constexpr std::int32_t kSummaryCloseText = 2;
constexpr std::int32_t kBytesReadText = 3722;
constexpr std::int32_t kBytesWrittenText = 3723;

SString Decimal(std::int64_t value) {
    return SString(std::to_string(value).c_str());
}

} // namespace

ServerStatisticsEx::ServerStatisticsEx(plat::CWnd* parent, ServerStatistics& statistics,
                                       const ServerTransfer& transfer, std::uint16_t major,
                                       std::uint16_t minor)
    : RZChessDialog(kTemplate, parent), statistics_(statistics), transfer_(transfer), major_(major),
      minor_(minor) {}

ServerStatisticsEx::~ServerStatisticsEx() = default;

plat::BOOL ServerStatisticsEx::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    const ServerStatistics& s = statistics_;
    const std::int32_t running = PackedDate::DaysBetween(PackedDate(), s.upSinceDate);
    for (const auto& [id, value] :
         {std::pair{kUsers, std::int64_t{s.usersInDatabase}},
          std::pair{kPeakConnections, std::int64_t{s.peakConnections}},
          std::pair{kTotalGames, std::int64_t{s.totalGames}},
          std::pair{kVisitors, std::int64_t{s.visitors}}, std::pair{kFirstCounter, transfer_.first},
          std::pair{kSecondCounter, transfer_.second},
          std::pair{kRunningDays, std::int64_t{running}}})
        SetDlgItemText(id, Decimal(value).GetStr());
    // The labels: users, peak connections, total games, visitors, running time and the two
    // traffic counters.
    for (const auto& [id, text] :
         {std::pair{5097, 2539}, std::pair{5095, 2540}, std::pair{5093, 2541},
          std::pair{5094, 2542}, std::pair{5110, 2559}, std::pair{2098, kBytesReadText},
          std::pair{2099, kBytesWrittenText}})
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    SetDlgItemText(plat::IDOK, GetUiMessageText(kSummaryCloseText).GetStr());
    SString since = GetUiMessageText(kSummarySinceText);
    since += ": ";
    since += s.statisticsSinceDate.ToText();
    since += " ";
    since += s.statisticsSinceTime.ToText(0, false);
    SetDlgItemText(kSince, since.GetStr());
    SString caption = GetUiMessageText(kSummaryCaptionText);
    caption += ". Server Version = ";
    caption += static_cast<int>(major_);
    caption += ".";
    caption += static_cast<int>(minor_);
    plat::SetWindowText(m_hWnd, caption.GetStr());
    CreateWindowWrap();
    histogram_ = std::make_unique<TimeHistogramWindow>(GetWindowWrap(), statistics_.dayHistogram);
    ReplaceControlByWindow(GetDlgItem(kHistogramPlace), histogram_);
    histogram_->Show();
    return 1;
}

void ShowServerStatistics(plat::CWnd* parent, ServerStatistics& statistics,
                          const ServerTransfer& transfer, std::uint16_t major,
                          std::uint16_t minor) {
    ServerStatisticsEx dialog(parent, statistics, transfer, major, minor);
    dialog.DoModal();
}
