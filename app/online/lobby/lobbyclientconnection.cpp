/*
 * Sits between the log-on layer and the LobbyManager: a received message is first noted as
 * traffic, then offered to the log-on layer, and goes to the manager's OnReceive if that layer
 * leaves it. The log-on results and refusals reach the manager through the overridden hooks. The
 * manager pointer is tested at each use, because DeleteConnection clears it while the connection
 * may still be inside one of its calls.
 */
#include "app/online/lobby/lobbyclientconnection.h"

#include "app/online/clientdata.h"
#include "app/online/lobby/lobbymanager.h"

LobbyClientConnection::LobbyClientConnection(const LogonIdentity& identity, std::int32_t clientKind,
                                             const SocketAddress& server,
                                             std::uint32_t logonTimeoutSeconds)
    : LogonClientConnection(identity, clientKind, server, logonTimeoutSeconds) {}

LobbyClientConnection::~LobbyClientConnection() = default;

bool LobbyClientConnection::HandleMessage(SocketsMessage& message) {
    // Noted before the log-on layer sees the message, so messages which that layer consumes also
    // restart the idle time KeepAlive measures.
    if (manager_)
        manager_->NoteTraffic();
    if (LogonClientConnection::HandleMessage(message))
        return true;
    if (manager_)
        manager_->OnReceive(message);
    // The message counts as handled even when no manager is bound; it is then dropped.
    return true;
}

std::unique_ptr<ClientData> LobbyClientConnection::CreateClientData(DataBuffer& buffer) {
    auto client = std::make_unique<ChessClientData>();
    // A payload that can't be read gives null, and the partly filled client is freed on return.
    if (!client->ReadPayload(buffer))
        return nullptr;
    return client;
}

void LobbyClientConnection::LogChatLine(SocketsMessage& message) {
    if (manager_)
        manager_->HandleChat(message);
}

void LobbyClientConnection::OnMessage113(SocketsMessage& message) {
    if (manager_)
        manager_->HandleRoomList(message);
}

void LobbyClientConnection::OnConnectFailed() {
    // A connect that failed ends like a log-on that timed out, without waiting for the timer.
    StopLogonTimer();
    if (manager_)
        manager_->OnConnectAttemptEnded();
}

void LobbyClientConnection::OnLogonAccepted(const LogonAnswer& answer) {
    if (manager_)
        manager_->OnLogonAccepted(answer);
}

void LobbyClientConnection::OnLogonTimeout() {
    if (manager_)
        manager_->OnConnectAttemptEnded();
}

void LobbyClientConnection::OnRefused17() {
    if (manager_)
        manager_->OnLogonRefusal17();
}

void LobbyClientConnection::OnRefused23() {
    if (manager_)
        manager_->OnLogonRefusal23();
}

void LobbyClientConnection::OnRefused24() {
    if (manager_)
        manager_->OnLogonRefusal24();
}

void LobbyClientConnection::OnRefused30() {
    if (manager_)
        manager_->OnLogonRefusal30();
}
