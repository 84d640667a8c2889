#pragma once
// LobbyManager::ConnectionHostAdapter: the lobby manager as its connection handler sees it
// (LobbyConnectionHost). Each request goes to the manager: the record of handled messages, the
// own id, the sending and the output, the log-on outcomes and the keep-alive, the redirects and
// the end of the connection, the open sessions, the user names and the own record.
#include "app/online/lobby/lobbyconnectionhandler.h"
#include "app/online/lobby/lobbymanager.h"

class LobbyManager::ConnectionHostAdapter final : public LobbyConnectionHost {
public:
    explicit ConnectionHostAdapter(LobbyManager& manager) : manager_(manager) {}

    void NoteConnectionHandled(const char* handler, SocketsMessage& message) override;
    void ReportDamagedConnectionMessage(const SocketsMessage& message) override;
    std::int32_t GetConnectionUserId() const override;
    bool HasConnectionUserId() const override;
    int SendConnectionMessage(const SocketsMessage& message, std::int32_t sendFlag) override;
    void AddConnectionLine(const SString& text, std::int16_t colour,
                           std::int32_t replyTarget) override;
    void ShowConnectionOutput() override;
    void ShowConnectionBox(const SString& text) override;
    bool AskConnectionQuestion(const SString& question, bool defaultNo) override;
    void PumpConnectionMessages(std::uint32_t milliseconds) override;
    void TakeLogonOutcome(LogonOutcome outcome) override;
    void NotePingAnswered() override;
    void RunWhileBusy(const std::function<void()>& step) override;
    std::int32_t CloseSessionsForRedirect() override;
    bool IsConfiguredServer(const SocketAddress& address) const override;
    void ConnectRedirected(const SocketAddress& address) override;
    void CloseConnection() override;
    void LeaveConnection() override;
    SString GetConnectionUserName(std::int32_t userId) const override;
    const PlayerItem* FindConnectionPlayer(std::int32_t userId) const override;
    bool HasOpenSession() const override;
    void TellUserAway() override;
    void ForgetUserNames() override;
    void OpenServerPage(const std::string& address) override;
    void TakeOwnRecord(const RZPlayerData& record) override;

private:
    LobbyManager& manager_;
};
