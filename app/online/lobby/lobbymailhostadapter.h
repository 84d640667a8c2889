#pragma once
// LobbyManager::MailHostAdapter: the lobby manager as its mail handler sees it (LobbyMailHost).
// Each request goes to the manager: the record of handled messages, the own name, the foes, the
// compose dialog over the friends, the allowances, the output and the sending.
#include "app/online/lobby/lobbymailhandler.h"
#include "app/online/lobby/lobbymanager.h"

class LobbyManager::MailHostAdapter final : public LobbyMailHost {
public:
    explicit MailHostAdapter(LobbyManager& manager) : manager_(manager) {}

    void NoteMailHandled(const char* handler, SocketsMessage& message) override;
    void ReportDamagedMail(const SocketsMessage& message) override;
    std::int32_t GetMailUserId() const override;
    SString GetMailUserName() const override;
    bool IsFoeName(const SString& name) const override;
    bool ComposeMail(MessagingItem& mail, bool modal) override;
    AccountLimits& GetMailLimits() override;
    void AddMailLine(const SString& text, std::int16_t colour) override;
    void TellMailboxChanged() override;
    int SendMail(const SocketsMessage& message) override;

private:
    // Lobby event 27: the mailbox changed.
    static constexpr std::int32_t kMailboxChanged = 27;

    LobbyManager& manager_;
};
