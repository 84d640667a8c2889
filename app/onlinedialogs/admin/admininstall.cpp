#include "app/onlinedialogs/admin/admininstall.h"

#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/mail/messagingitem.h"
#include "app/onlinedialogs/admin/adminbroadcasts.h"
#include "app/onlinedialogs/admin/adminstatisticsdia.h"
#include "app/onlinedialogs/admin/cadmingreetingdia.h"
#include "app/onlinedialogs/admin/ceventitemdia.h"
#include "app/onlinedialogs/admin/cmanageusersdia.h"
#include "app/onlinedialogs/admin/cstartonlinegamedia.h"
#include "app/onlinedialogs/admin/rankinfodialog.h"
#include "app/onlinedialogs/admin/serverstatisticsex.h"
#include "app/onlinewin/calendar/eventcalendarwin.h"

namespace {

constexpr std::int32_t kAdministrators = 0;
constexpr std::int32_t kOperatorsFull = 1;
constexpr std::int32_t kAccountDamagedText = 3719;
constexpr std::int32_t kStatisticsDamagedText = 3720;

// A server record that could not be read: the log keeps the message's type, the user hears
// of it; nothing of the record is shown.
void ReportDamaged(std::int32_t text, const SocketsMessage& message) {
    if (ProgramLog* log = ProgramLog::Global())
        log->Add(SString("Damaged server record refused: type ") +
                 SString(static_cast<int>(message.type)));
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(GetMessageText(text));
}

bool OpenUsersDialog(QuarnLobbyManager& manager, std::int32_t kind) {
    if (kind == kAdministrators)
        return OpenAdminUsersDialog(&manager) != nullptr;
    return OpenSysopUsersDialog(&manager, kind != kOperatorsFull) != nullptr;
}

// An account the server sent goes to the newest users dialog; a damaged one is reported and
// leaves the dialog as it was.
void ShowUserRecord(SocketsMessage& message) {
    CManageUsersDia* dialog = CManageUsersDia::CurrentUserDialog();
    if (!dialog)
        return;
    RZPlayerDataEx account;
    if (!account.Read(message.GetReadStream())) {
        ReportDamaged(kAccountDamagedText, message);
        return;
    }
    dialog->ShowUser(account);
}

// The administrators' full statistics (answer 414).
void ShowFullStatistics(SocketsMessage& message) {
    ServerStatistics statistics;
    if (!statistics.ReadFull(message.GetReadStream())) {
        ReportDamaged(kStatisticsDamagedText, message);
        return;
    }
    RunAdminStatisticsDialog(statistics);
}

// Every member's summary (message 41): the summary, the server's version as two 16-bit
// numbers and the traffic record.
void ShowStatisticsSummary(SocketsMessage& message) {
    DataBuffer& payload = message.GetReadStream();
    ServerStatistics statistics;
    const bool read = statistics.ReadSummary(payload) && payload.Available() >= 4 + 20;
    if (!read) {
        ReportDamaged(kStatisticsDamagedText, message);
        return;
    }
    const auto major = static_cast<std::uint16_t>(payload.ReadShort());
    const auto minor = static_cast<std::uint16_t>(payload.ReadShort());
    ServerTransfer transfer;
    transfer.value = payload.ReadInt();
    transfer.first = payload.ReadInt64();
    transfer.second = payload.ReadInt64();
    CurrentFrameParent parent;
    ShowServerStatistics(parent.Get(), statistics, transfer, major, minor);
}

// The server's message to every user: the server hands over its mailbox entry, the compose
// dialog edits it, and on OK the edited entry goes back in the buffer.
bool RunServerMessageDialog(DataBuffer& entry) {
    MessagingItem item;
    entry.Rewind();
    item.Read(entry);
    const auto& compose = MailDialogs::Get().compose;
    if (!compose || !compose(item, {}))
        return false;
    DataBuffer edited;
    item.Write(edited);
    entry = edited;
    return true;
}

} // namespace

void InstallAdminDialogs() {
    auto& staff = QuarnLobbyManager::StaffDialogs::Get();
    staff.openUsers = &OpenUsersDialog;
    staff.userRecord = &ShowUserRecord;
    staff.statistics = &ShowFullStatistics;
    staff.greeting = &RunGreetingDialog;
    staff.broadcasts = &RunBroadcastsDialog;
    staff.serverMessage = &RunServerMessageDialog;
    LobbyDialogs::Get().serverStatistics = &ShowStatisticsSummary;
    LobbyDialogs::Get().rankInfo = &ShowRankInfo;
    // The calendar's entries are edited in the event editor; its other questions keep the
    // calendar's own boxes.
    EventCalendarWin::Dialogs calendar;
    calendar.editEntry = &RunEventItemDialog;
    EventCalendarWin::SetDialogs(std::move(calendar));
    // The director's game start between two selected players: the clock is the pairing's first
    // option, rated its second.
    PlayerPairingDia::SetRunner([](PlayerPairingDia& pairing) {
        return RunStartOnlineGameDialog(pairing.first, pairing.second, pairing.minutes,
                                        pairing.seconds, pairing.firstOption, pairing.secondOption);
    });
}
