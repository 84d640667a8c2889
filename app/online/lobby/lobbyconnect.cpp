// The lobby manager's connection: connecting through the server list, the log-on outcomes, the
// keep-alive, reconnection, redirects and the end of the connection.
#include "app/online/lobby/lobbymanager.h"

#include "app/core/dates/packeddate.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "platform/system/sysinfo.h"

#include <algorithm>

namespace {

// Socket answers the keep-alive and the writer treat as no error.
constexpr int kSocketOk = 0;
constexpr int kWouldBlock = 10035;

} // namespace

// Returns 0 only when no connection object is left; a socket error found afterwards is reported in
// the output but still returns 1. Neither result says that the log-on succeeded: that comes later
// through OnLogonAccepted.
int LobbyManager::Connect(std::uint32_t logonTimeout) {
    try {
        auto connection = std::make_unique<LobbyClientConnection>(identity_, clientKind_,
                                                                  serverAddress_, logonTimeout);
        connection->UseTls({trustFile_.GetStr(), serverAddress_.GetHostText().GetStr()});
        connection->connectedLink =
            Link(this, static_cast<Link::Function>(&LobbyManager::OnConnectedLink));
        connection->closedLink =
            Link(this, static_cast<Link::Function>(&LobbyManager::OnConnectionClosed));
        // The manager is bound before the first message can arrive: the connect and every event
        // of the socket come later, on this thread.
        connection->SetManager(this);
        // The member is set before connecting, so that handlers which look at connection_, such as
        // OnConnectionClosed with its comparison, already find the new one.
        connection_ = std::move(connection);
        // A new connection reads from the start; the pause was the old one's.
        receivePaused_ = false;
        if (!connection_->Connect()) {
            // Unbound first, so that nothing the connection does while it is destroyed reaches the
            // manager.
            connection_->SetManager(nullptr);
            connection_.reset();
        }
    } catch (...) {
        // An exception from any step above ends in the same failure path as a refused connect.
        connection_.reset();
    }
    if (!connection_) {
        ShowErrorBox("Cannot connect to Server");
        // A reconnection goes on with its next attempt as after a connect that failed later.
        if (reconnecting_)
            OnConnectAttemptEnded();
        return 0;
    }
    const int error = connection_->GetSocketError();
    // These codes don't count as a failed connect, because the socket may still be connecting.
    // HasSocketError, used later by the keep-alive, doesn't make the exception for 10057.
    if (error != kSocketOk && error != kWouldBlock && error != 10057) {
        AddOutputLine(GetMessageText(kMsgConnectError), kColourAlert, kBold);
        connection_->SetManager(nullptr);
        winLink_->OnConnectionStateChanged();
        return 1;
    }
    // The idle time starts with this attempt and not with the last message of an earlier
    // connection.
    lastTraffic_ = LobbyClock::Get().Now();
    AddOutputLine(GetMessageText(kMsgConnecting) + SString(" ") + serverAddress_.Describe(),
                  kColourConnect, kNormal);
    winLink_->OnConnectionStateChanged();
    return 1;
}

void LobbyManager::ConnectCurrentServer() {
    // An empty list or an index moved past the end by ConnectNextServer does nothing here.
    if (serverIndex_ < 0 || serverIndex_ >= static_cast<std::int32_t>(servers_.size()))
        return;
    connectionHandler_.ForgetRedirects();
    const LobbyServerEntry& entry = servers_[serverIndex_];
    serverAddress_ = SocketAddress(entry.host, entry.port);
    Connect(entry.logonTimeout);
}

void LobbyManager::OnConnectAttemptEnded() {
    // The zero delay moves ConnectNextServer out of the current call. It deletes the connection,
    // whose own hook may be calling here, and it calls Connect, which also calls this method when
    // a reconnection fails.
    attemptEndTimer_.Start(
        Link(this, static_cast<Link::Function>(&LobbyManager::OnAttemptEndTimer)), 0);
}

long LobbyManager::OnAttemptEndTimer(void*) {
    ConnectNextServer();
    return 0;
}

void LobbyManager::ConnectNextServer() {
    if (stopCycling_)
        return;
    // The index moves on before the test, so the server that just failed isn't tried again in this
    // round: with three servers and index 0, servers 1 and 2 follow, and index 3 ends the round.
    ++serverIndex_;
    if (serverIndex_ < static_cast<std::int32_t>(servers_.size())) {
        const LobbyServerEntry& entry = servers_[serverIndex_];
        serverAddress_ = SocketAddress(entry.host, entry.port);
        AddOutputLine(GetMessageText(kMsgNextServer), kColourSystem, kBold);
        DeleteConnection();
        Connect(kReconnectLogonTimeout);
    } else if (reconnecting_ && reconnectAttempts_ < kMaxReconnectAttempts) {
        // A reconnection that found no server tries again after the retry delay, so that a
        // server back within the attempts is found; the attempt after the last gives up.
        DeleteConnection();
        serverIndex_ = 0;
        if (!servers_.empty())
            serverAddress_ = SocketAddress(servers_[0].host, servers_[0].port);
        // Cleared so that Reconnect, called by the retry timer, gets past its own test. loggedOn_
        // and the attempt count stay, so the series goes on where it was.
        reconnecting_ = false;
        retryTimer_.Start(Link(this, static_cast<Link::Function>(&LobbyManager::OnRetryTimer)),
                          NextAttemptDelay());
    } else {
        DeleteConnection();
        ShowServerDown();
    }
    winLink_->CloseConnectingPanel();
}

std::uint32_t LobbyManager::NextAttemptDelay() const {
    // A connect that is refused fails at once; the attempt still takes the time its log-on
    // may take, so that the attempts together wait as long for the server as attempts that
    // each waited for their log-on's answer.
    const std::uint32_t spent = LobbyClock::Get().Now() - attemptStartedAt_;
    const std::uint32_t logonWindow = kReconnectLogonTimeout * 1000;
    // The test before the subtraction keeps the unsigned value from wrapping once the window has
    // passed. With a log-on timeout of 20 seconds and 3000 ms spent, 17000 ms remain, and the
    // larger of that and kRetryDelay is used.
    return std::max(kRetryDelay, spent < logonWindow ? logonWindow - spent : 0u);
}

// The common end for a lost server and an abandoned log-on. With loggedOn_ false, Reconnect does
// nothing more, and the next GetConnectionOrRetry starts a fresh log-on.
void LobbyManager::GoOffline() {
    StopTimers();
    DeleteConnection();
    loggedOn_ = false;
    reconnecting_ = false;
    reconnectAttempts_ = 0;
    connectionHandler_.ForgetMissedKeepAlives();
    winLink_->OnConnectionGone();
}

void LobbyManager::LogOnAgain() {
    connectionGivenUp_ = false;
    serverIndex_ = 0;
    ConnectCurrentServer();
}

void LobbyManager::ShowServerDown() {
    AddOutputLine(GetMessageText(kMsgServerDown), kColourAlert, kBold);
    GoOffline();
    // Back to the first server, since the failed round left the index past the end of the list.
    serverIndex_ = 0;
    if (!servers_.empty())
        serverAddress_ = SocketAddress(servers_[0].host, servers_[0].port);
    winLink_->ShowPage(GetOutagePageAddress(), false);
}

void LobbyManager::OnLogonAccepted(const LogonAnswer& answer) {
    loggedOn_ = true;
    // The next loss gets the full number of attempts again, and its first one tells the played
    // games, which Reconnect does only at a count of 0.
    reconnectAttempts_ = 0;
    logonValue_ = static_cast<std::int32_t>(answer.words[0]);
    ownPlayer_->userId = answer.ownUserId;
    // Taken after the accepted user id has been stored in the own player.
    ownIdForThreads_ = GetOwnId();
    rooms_.SetRoomToEnter(answer.roomToEnter);
    winLink_->OnLogonSucceeded();
    AddOutputLine(GetMessageText(kMsgLoggedOn), kColourConnect, kBold);
    ReenterRoom();
    // The flag is still set while ReenterRoom runs. It must be cleared before a keep-alive tick,
    // which would otherwise not restart its timer.
    reconnecting_ = false;
    keepAliveTimer_.Start(Link(this, static_cast<Link::Function>(&LobbyManager::OnKeepAliveTimer)),
                          kKeepAlivePeriod);
    accountLimits_ = answer.limits;
    LobbyEvent event(LobbyEvent::kLoggedOn, GetOwnId());
    Broadcast(event);
    if (geoData_)
        geoData_->OnOnline();
}

// Lets the user correct the refused account data and offers it again. Cancelling the first dialog
// leaves the connection as it is; failing or cancelling the new member step disconnects it.
void LobbyManager::RequestAccountData() {
    ModalGuard guard(*this);
    ownPlayer_->SetName(identity_.userName);
    const auto& dialog = LobbyDialogs::Get().userData;
    if (!dialog || !dialog(*ownPlayer_))
        return;
    identity_.userName = ownPlayer_->GetName();
    identity_.userName.EraseTrailingChars(' ');
    if (!CompleteNewMemberData() && connection_)
        connection_->Disconnect();
}

bool LobbyManager::CompleteNewMemberData() {
    const auto& dialog = LobbyDialogs::Get().newMember;
    if (!dialog || !dialog(*ownPlayer_))
        return false;
    SocketsMessage message(MessageType::AccountLogon, 0, 1);
    message.GetStream().WriteString(ownPlayer_->GetName());
    Send(message);
    return true;
}

// True means that the user confirmed the log-on dialog, not that the server accepted. The new
// identity goes out over the existing connection, if there is one.
bool LobbyManager::RetryLogon() {
    ModalGuard guard(*this);
    const auto& dialog = LobbyDialogs::Get().serverLogin;
    if (!dialog || !dialog(identity_))
        return false;
    ownPlayer_->ApplyLogonIdentity(identity_);
    if (connection_)
        connection_->SendLogon(identity_);
    return true;
}

void LobbyManager::OnAccountNameRefused() {
    ShowErrorBox(identity_.userName + SString("\n") + GetMessageText(kMsgNameRefused));
    RequestAccountData();
}

void LobbyManager::OnAccountDataRefused() {
    ShowErrorBox(identity_.userName + SString("\n") + GetMessageText(kMsgDataRefused));
    RequestAccountData();
}

void LobbyManager::OnAccountCreateFailed() {
    ShowInfoBox("Server problem. Could not create new account");
    if (connection_)
        connection_->Disconnect();
}

void LobbyManager::OnLogonRefusal17() {
    handled_.push_back({"OnLogonRefusal17", 17, 0, 0});
    if (connection_)
        connection_->ShowRefusalText(0);
    // Must come before RetryOrGiveUp, whose dialog is given identity_ and so opens with an empty
    // password. The other refusals keep the password.
    ForgetStoredPassword();
    RetryOrGiveUp();
}

void LobbyManager::ForgetStoredPassword() {
    // The password is held twice, in the frame settings and in the identity. The settings may be
    // missing; the identity is cleared in either case.
    if (FrameParams* frame = GetFrameSettings())
        frame->password.Set(SString());
    identity_.password = SString();
}

void LobbyManager::RetryOrGiveUp() {
    if (RetryLogon())
        return;
    if (connection_)
        connection_->Disconnect();
    GoOffline();
    // Set after GoOffline and cleared by LogOnAgain, so it marks the time between a log-on the
    // user gave up and the next one.
    connectionGivenUp_ = true;
    winLink_->CloseConnectingPanel();
}

void LobbyManager::OnLogonRefusal23() {
    handled_.push_back({"OnLogonRefusal23", 23, 0, 0});
    if (connection_)
        connection_->ShowRefusalText(1);
    RetryOrGiveUp();
}

void LobbyManager::OnLogonRefusal24() {
    handled_.push_back({"OnLogonRefusal24", 24, 0, 0});
    if (connection_)
        connection_->ShowRefusalText(2);
    RetryOrGiveUp();
}

void LobbyManager::OnLogonRefusal30() {
    handled_.push_back({"OnLogonRefusal30", 30, 0, 0});
    if (connection_)
        connection_->ShowRefusalText(3);
    RetryOrGiveUp();
}

void LobbyManager::NoteTraffic() {
    lastTraffic_ = LobbyClock::Get().Now();
}

// Needs a connection: KeepAlive calls it only after testing connection_. A socket that merely
// would block is no error.
bool LobbyManager::HasSocketError() const {
    if (!connection_->IsConnected())
        return true;
    const int error = connection_->GetSocketError();
    return error != kSocketOk && error != kWouldBlock;
}

long LobbyManager::OnKeepAliveTimer(void*) {
    KeepAlive();
    return 0;
}

// One tick of the keep-alive. It checks the connection, sends a message if nothing has arrived for
// too long, reconnects when too many of those stayed unanswered, and restarts its timer only while
// logged on and not reconnecting.
void LobbyManager::KeepAlive() {
    LobbyClock& clock = LobbyClock::Get();
    if (connection_) {
        const auto limit = static_cast<std::uint32_t>(GetIdleLimit());
        // The division drops the milliseconds: with a limit of 60, an age of 60999 ms gives 60 and
        // isn't idle yet, while 61000 ms is.
        const bool idle = (clock.Now() - lastTraffic_) / 1000 > limit;
        // Errors are tested before idleness, so no keep-alive goes out on a broken socket.
        if (HasSocketError()) {
            OnLostConnection();
        } else if (idle) {
            Send(SocketsMessage(MessageType::KeepAlive, GetOwnId(), 1), 0);
            connectionHandler_.NoteKeepAliveSent();
        } else {
            // Traffic within the limit proves the server alive, so earlier unanswered keep-alives
            // no longer count.
            connectionHandler_.ForgetMissedKeepAlives();
        }
        UpdateAutoAway();
    }
    if (connectionHandler_.HasLostKeepAlives() && reconnectAttempts_ < kMaxReconnectAttempts)
        Reconnect();
    if (clock.Now() - lastTimeLine_ > kTimeLinePeriod) {
        lastTimeLine_ = clock.Now();
        ShowLocalTime();
    }
    // A reconnection stopped the keep-alive; it starts again with the next accepted log-on.
    if (!reconnecting_ && loggedOn_ && connection_)
        keepAliveTimer_.Start();
}

void LobbyManager::ShowLocalTime() {
    PackedTime now;
    now.SetNow();
    AddOutputLine(now.ToText(0, false), kColourSystem, kBold);
}

long LobbyManager::OnConnectionClosed(void* closed) {
    const auto* connection = static_cast<const Connection*>(closed);
    // Only the current connection counts, so a late notice from one already replaced is ignored.
    // Other ways of closing are left to the keep-alive and the log-on hooks.
    if (!connection || connection != connection_.get() || !connection->ClosedAfterUnreadableFrame())
        return 0;
    // Said once, here; the reconnection starts once the connection's own call has returned.
    AddOutputLine(GetMessageText(kMsgUnreadableFrame), kColourAlert, kBold);
    PostToUiThread([](LobbyManager& manager) { manager.OnLostConnection(); });
    return 0;
}

void LobbyManager::OnLostConnection() {
    if (reconnectAttempts_ < kMaxReconnectAttempts)
        Reconnect();
}

long LobbyManager::OnRetryTimer(void*) {
    Reconnect();
    return 0;
}

// Starts one attempt of a reconnection. Both timers stop even if the call then does nothing, which
// is the case when an attempt is running or the user isn't logged on.
int LobbyManager::Reconnect() {
    keepAliveTimer_.Stop();
    retryTimer_.Stop();
    if (reconnecting_ || !loggedOn_)
        return 0;
    // The first attempt after the loss tells the games under way.
    if (reconnectAttempts_ == 0)
        gamesHandler_.TellPlayedGamesConnectionLost();
    ++reconnectAttempts_;
    reconnecting_ = true;
    connectionHandler_.ForgetMissedKeepAlives();
    DeleteConnection();
    // NextAttemptDelay measures from here how much of the log-on window this attempt has used.
    attemptStartedAt_ = LobbyClock::Get().Now();
    // The count was raised above, so the last attempt no longer connects: with a maximum of 5,
    // attempts 1 to 4 connect and the fifth shows that the server is down.
    if (reconnectAttempts_ < kMaxReconnectAttempts)
        return Connect(kReconnectLogonTimeout);
    ShowServerDown();
    return 0;
}

LobbyClientConnection* LobbyManager::GetConnectionOrRetry() {
    if (connection_ && connection_->IsConnected() && !connection_->IsIdKnown())
        return connection_.get();
    // Offline (the attempts given up, the server's end, a stopped log-on): a new log-on.
    if (!loggedOn_ && !reconnecting_ && !connection_) {
        // The log-on has only begun when this returns, so the caller gets null and can't send yet.
        LogOnAgain();
        return nullptr;
    }
    SendPing();
    keepAliveTimer_.Stop();
    // The retry timer takes over from the keep-alive stopped above and calls Reconnect, which
    // stops both timers itself.
    retryTimer_.Start(Link(this, static_cast<Link::Function>(&LobbyManager::OnRetryTimer)),
                      kRetryDelay);
    return nullptr;
}

// Logs off, gives the message time to leave, then disconnects and deletes the connection.
void LobbyManager::DropConnection() {
    closing_ = true;
    keepAliveTimer_.Stop();
    if (connection_) {
        if (connection_->IsIdKnown())
            connection_->SendLogoff();
        WaitPumpingMessages(kDropWait, false);
        // The wait pumps messages, and a handler run by it may have deleted the connection, so the
        // pointer is tested again.
        if (connection_)
            connection_->Disconnect();
        DeleteConnection();
    }
}

void LobbyManager::DeleteConnection() {
    if (!connection_)
        return;
    // Destruction may be delayed, so the connection is unbound now and forwards nothing more to
    // the manager in the meantime.
    connection_->SetManager(nullptr);
    // The connection may be inside one of its own calls (a message it is handling): it then
    // goes once that call returns.
    Connection::Destroy(connection_.release());
}

void LobbyManager::StopTimers() {
    keepAliveTimer_.Stop();
    retryTimer_.Stop();
}

long LobbyManager::OnConnectedLink(void*) {
    OnSocketConnected();
    return 0;
}

void LobbyManager::OnSocketConnected() {
    AddOutputLine(GetMessageText(kMsgSocketConnected), kColourConnect, kBold);
}

void LobbyManager::HandleClientsEntered(SocketsMessage& message) {
    // This and the next two handlers only hand the message to Pass under their own name; they read
    // nothing from it and change no player list here.
    Pass("HandleClientsEntered", message);
}

void LobbyManager::HandleRoomClients(SocketsMessage& message) {
    Pass("HandleRoomClients", message);
}

void LobbyManager::HandleClientsLeft(SocketsMessage& message) {
    Pass("HandleClientsLeft", message);
}
