#pragma once
// LobbyClientConnection: the lobby manager's connection to the playing server. It notes every
// received message for the keep-alive, lets the log-on layer take its own messages, and hands
// every other message and each notification of the connection to its manager. Until the
// manager's connect step bound it, it forwards nothing.
#include "app/online/connection/logonclientconnection.h"

class LobbyManager;

class LobbyClientConnection : public LogonClientConnection {
public:
    LobbyClientConnection(const LogonIdentity& identity, std::int32_t clientKind,
                          const SocketAddress& server, std::uint32_t logonTimeoutSeconds);
    ~LobbyClientConnection() override;

    void SetManager(LobbyManager* manager) { manager_ = manager; }
    LobbyManager* GetManager() const { return manager_; }

    // The log-on layer first; every message it leaves goes to the manager's receive path.
    bool HandleMessage(SocketsMessage& message) override;
    // A client of the server's client lists, with the chess fields of a player.
    std::unique_ptr<ClientData> CreateClientData(DataBuffer& buffer) override;
    void LogChatLine(SocketsMessage& message) override;
    void OnMessage113(SocketsMessage& message) override;
    // Shows the refusal's catalog text (0 to 3 for refusals 17, 23, 24 and 30).
    void ShowRefusalText(int index) { ShowRefusal(index); }

protected:
    void OnConnectFailed() override;
    void OnLogonAccepted(const LogonAnswer& answer) override;
    void OnLogonTimeout() override;
    void OnRefused17() override;
    void OnRefused23() override;
    void OnRefused24() override;
    void OnRefused30() override;

private:
    LobbyManager* manager_ = nullptr;
};
