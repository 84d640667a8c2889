/*
 * Carries out the connection handler's requests on the LobbyManager, so that the handler needs no
 * knowledge of the manager's members. Many calls only pass on to one manager method; the others
 * fix an order of steps, above all when a connection is left or replaced. The manager's
 * connection_ and sessions_ may be null, and the steps that use them check for it first. Ending a
 * connection finishes with GoOffline, whereas a redirect deletes the old connection and connects
 * at once.
 */
#include "app/online/lobby/lobbyconnectionhostadapter.h"

#include "app/core/events/pumpingwait.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "platform/system/sysinfo.h"

void LobbyManager::ConnectionHostAdapter::NoteConnectionHandled(const char* handler,
                                                                SocketsMessage& message) {
    manager_.Pass(handler, message);
}

void LobbyManager::ConnectionHostAdapter::ReportDamagedConnectionMessage(
    const SocketsMessage& message) {
    manager_.ReportDamaged(message);
}

std::int32_t LobbyManager::ConnectionHostAdapter::GetConnectionUserId() const {
    return manager_.GetOwnId();
}

bool LobbyManager::ConnectionHostAdapter::HasConnectionUserId() const {
    return manager_.HasOwnId();
}

int LobbyManager::ConnectionHostAdapter::SendConnectionMessage(const SocketsMessage& message,
                                                               std::int32_t sendFlag) {
    return manager_.Send(message, sendFlag);
}

void LobbyManager::ConnectionHostAdapter::AddConnectionLine(const SString& text,
                                                            std::int16_t colour,
                                                            std::int32_t replyTarget) {
    // The handler's lines are all bold; it chooses only the colour and the reply target.
    manager_.AddOutputLine(text, colour, kBold, replyTarget);
}

void LobbyManager::ConnectionHostAdapter::ShowConnectionOutput() {
    manager_.winLink_->ShowOutputTab();
}

void LobbyManager::ConnectionHostAdapter::ShowConnectionBox(const SString& text) {
    manager_.ShowInfoBox(text);
}

bool LobbyManager::ConnectionHostAdapter::AskConnectionQuestion(const SString& question,
                                                                bool defaultNo) {
    // The two questions differ only in the preselected answer. FollowRedirect asks with No
    // preselected, the upgrade offer with Yes.
    return defaultNo ? manager_.AskYesNoDefaultNo(question) : manager_.AskYesNo(question);
}

void LobbyManager::ConnectionHostAdapter::PumpConnectionMessages(std::uint32_t milliseconds) {
    WaitPumpingMessages(milliseconds, false);
}

void LobbyManager::ConnectionHostAdapter::TakeLogonOutcome(LogonOutcome outcome) {
    // Stopped before the outcome's step, so the log-on timer cannot run out while the user is busy
    // with a dialog.
    if (manager_.connection_)
        manager_.connection_->StopLogonTimer();
    switch (outcome) {
    case LogonOutcome::AccountDataWanted:
        manager_.RequestAccountData();
        break;
    case LogonOutcome::PasswordRejected:
        manager_.OnPasswordRejected();
        break;
    case LogonOutcome::NameRefused:
        manager_.OnAccountNameRefused();
        break;
    case LogonOutcome::AccountCreated:
        manager_.OnAccountCreated();
        break;
    case LogonOutcome::CreateFailed:
        manager_.OnAccountCreateFailed();
        break;
    case LogonOutcome::DataRefused:
        manager_.OnAccountDataRefused();
        break;
    // An unknown answer only stops the timer.
    case LogonOutcome::Other:
        break;
    }
}

void LobbyManager::ConnectionHostAdapter::NotePingAnswered() {
    manager_.retryTimer_.Stop();
}

void LobbyManager::ConnectionHostAdapter::RunWhileBusy(const std::function<void()>& step) {
    // The guard lasts until the step has returned, by whichever of its returns, so the manager
    // stays busy through the questions asked inside it.
    BusyGuard guard(manager_);
    step();
}

std::int32_t LobbyManager::ConnectionHostAdapter::CloseSessionsForRedirect() {
    // Without a session assistant there is nothing to close and the count is 0, which lets the
    // redirect go on. A count above 0 makes FollowRedirect stop before it reads the address.
    if (manager_.sessions_)
        manager_.sessions_->CloseWatchSessions();
    const std::int32_t open = manager_.sessions_ ? manager_.sessions_->GetOpenCount() : 0;
    WaitPumpingMessages(0, false);
    return open;
}

// Port and host text must both match one entry, letter case aside: "Lobby" matches "LOBBY" on the
// same port but not on another. With no servers configured the answer is false, so the user is
// asked about each redirect that gets this far.
bool LobbyManager::ConnectionHostAdapter::IsConfiguredServer(const SocketAddress& address) const {
    const SString host = address.GetHostText();
    for (const LobbyServerEntry& entry : manager_.servers_)
        if (entry.port == address.GetPort() && entry.host.Len() == host.Len() &&
            entry.host.ICompare(host) == CompareEqual)
            return true;
    return false;
}

void LobbyManager::ConnectionHostAdapter::ConnectRedirected(const SocketAddress& address) {
    // Stored before Connect, which is given only a timeout and no address.
    manager_.serverAddress_ = address;
    manager_.serverIndex_ = 0;
    // The log-off travels over the old connection, so it must go out before DeleteConnection. It
    // is skipped while the server has not yet assigned an id.
    if (manager_.connection_ && manager_.connection_->IsIdKnown())
        manager_.connection_->SendLogoff();
    manager_.DeleteConnection();
    manager_.Connect(kReconnectLogonTimeout);
}

void LobbyManager::ConnectionHostAdapter::CloseConnection() {
    // No log-off is sent here, unlike in LeaveConnection. GoOffline runs even when there is no
    // connection.
    if (manager_.connection_)
        manager_.connection_->Disconnect();
    manager_.GoOffline();
}

void LobbyManager::ConnectionHostAdapter::LeaveConnection() {
    if (manager_.connection_) {
        // The log-off needs the open connection, so it comes before Disconnect; without a known id
        // only the disconnect happens.
        if (manager_.connection_->IsIdKnown())
            manager_.connection_->SendLogoff();
        manager_.connection_->Disconnect();
    }
    manager_.GoOffline();
}

SString LobbyManager::ConnectionHostAdapter::GetConnectionUserName(std::int32_t userId) const {
    return manager_.GetUserName(userId);
}

const PlayerItem*
LobbyManager::ConnectionHostAdapter::FindConnectionPlayer(std::int32_t userId) const {
    // Null for a user who is not listed; HandlePingReply then leaves out the line breaks.
    return manager_.FindPlayer(userId);
}

bool LobbyManager::ConnectionHostAdapter::HasOpenSession() const {
    return !manager_.HasNoSession();
}

void LobbyManager::ConnectionHostAdapter::TellUserAway() {
    // The cast passes the 1 as a byte instead of an int, which matters for the constructor that is
    // chosen.
    LobbyEvent away(LobbyEvent::kSetAway, manager_.GetOwnId(), static_cast<std::uint8_t>(1));
    manager_.Broadcast(away);
}

void LobbyManager::ConnectionHostAdapter::ForgetUserNames() {
    manager_.ResetUserNameCache();
}

void LobbyManager::ConnectionHostAdapter::OpenServerPage(const std::string& address) {
    // A registered opener takes precedence over the desktop's. The handler passes only http and
    // https addresses, so xdg-open cannot take the text for an option, and it receives it as one
    // argument.
    if (const auto& opener = LobbyDialogs::Get().openAddress)
        opener(address);
    else
        plat::StartDetachedProcess("xdg-open", {address});
}

void LobbyManager::ConnectionHostAdapter::TakeOwnRecord(const RZPlayerData& record) {
    // Stored before the dialog is considered, so the dialog finds the new record. When NoteRecord
    // answers false, the record is kept and no dialog opens.
    manager_.ownPlayer_->data = record;
    if (manager_.ownDataRequest_.NoteRecord())
        manager_.ShowOwnDataDialog();
}
