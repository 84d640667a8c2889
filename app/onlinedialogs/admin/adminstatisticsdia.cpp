/*
 * Fills a read-only style summary from a statistics record when the dialog opens: first the single
 * counters and dates, then one list row per system and per client version. The dialog holds a
 * reference to the caller's record, which must outlive it, and sorts the versions in that record
 * before listing them.
 */
#include "app/onlinedialogs/admin/adminstatisticsdia.h"

#include "app/dialogs/entry/resourcehandleswitch.h"
#include "platform/controls/listboxcontrol.h"

#include <string>

namespace {

SString DateAndTime(const PackedDate& date, const PackedTime& time) {
    return date.ToText() + SString(" ") + time.ToText(0, false);
}

SString Number(std::int64_t value) {
    return SString(std::to_string(value).c_str());
}

} // namespace

AdminStatisticsDia::AdminStatisticsDia(plat::CWnd* parent, ServerStatistics& statistics)
    : RZDialog(kTemplate, parent), statistics_(statistics) {}

plat::BOOL AdminStatisticsDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    // A const view of the same record, not a copy, so the sorting further down shows through it.
    const ServerStatistics& s = statistics_;
    // The record's count that no other line shows stands beside "Last Reconnects".
    const std::pair<int, SString> lines[] = {
        {kUsers, Number(s.usersInDatabase)},
        {kMailCount, Number(s.mailDatabaseCount)},
        {kFreeRecords, Number(s.freeRecords)},
        {kUpSince, DateAndTime(s.upSinceDate, s.upSinceTime)},
        {kLastReconnects, Number(s.unshownCount)},
        {kLastLogonTicks, Number(s.lastLogonTicks)},
        {kLastTrafficTicks, Number(s.lastTrafficTicks)},
        {kPeakConnections, Number(s.peakConnections)},
        {kStatisticsSince, DateAndTime(s.statisticsSinceDate, s.statisticsSinceTime)},
        {kTotalGames, Number(s.totalGames)},
        {kVisitors, Number(s.visitors)},
        {kAverageOnline, Number(s.averageOnlineTime)},
        {kTotalLogins, Number(s.totalLogins)},
        {kValidLogins, Number(s.totalValidLogins)},
        {kTotalMemory, Number(s.totalMemory)},
        {kReconnects, Number(s.reconnects)},
        {kBytesRead, Number(s.bytesRead)},
        {kBytesWritten, Number(s.bytesWritten)},
    };
    // The array owns the texts, so each pointer from GetStr stays valid while its control is set.
    for (const auto& [id, text] : lines)
        SetDlgItemText(id, text.GetStr());
    const plat::HWND systems = GetDlgItem(kSystems);
    // Systems keep the record's own order, unlike the versions below. Each element is dereferenced
    // unchecked, so the record must hold no null ones.
    for (const auto& system : s.systems) {
        // The line may be a local because SendMessage returns only after the list box has handled
        // the string. A count of 12 ends the row with " - 12".
        const SString line = system->snapshot.Describe() + SString(" - ") + Number(system->count);
        plat::SendMessage(systems, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(line.GetStr()));
    }
    // Must run before the loop, which lists rows as they stand. The caller's record stays sorted
    // after the dialog closes, on cancel as well.
    statistics_.SortVersions();
    const plat::HWND versions = GetDlgItem(kVersions);
    for (const ServerStatistics::VersionCount& row : s.versions) {
        const SString line = row.version.ToText() + SString(" - ") + Number(row.count);
        plat::SendMessage(versions, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(line.GetStr()));
    }
    // Nonzero leaves the initial focus to the dialog manager.
    return 1;
}

bool RunAdminStatisticsDialog(ServerStatistics& statistics) {
    CurrentFrameParent parent;
    AdminStatisticsDia dialog(parent.Get(), statistics);
    return dialog.DoModal() == plat::IDOK;
}
