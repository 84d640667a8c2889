#pragma once
// LobbyMailHandler: the lobby's mail. It takes the mail the server delivers (type Mail): a mail
// from a foe is dropped, any other goes into the inbox with the new-mail sound and line, and a
// mail that asks for a receipt is answered with one. It completes the mail the server hands
// over (ServerMail) in the compose dialog and sends it back (ServerMailReply). It posts the
// user's mails (Mail, sub-type 1, from the own name) against allowance counter 2, keeping a
// copy in the outbox, and tells the server that the inbox was shown (MailboxOpened). The lobby
// manager routes these messages here and is its LobbyMailHost.
#include "app/online/connection/socketsmessage.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class AccountLimits;
class MailStore;
class MessagingItem;

class LobbyMailHost {
public:
    // Notes the handler that took the message in the manager's record of handled messages.
    virtual void NoteMailHandled(const char* handler, SocketsMessage& message) = 0;
    // A payload that did not read: logged and counted.
    virtual void ReportDamagedMail(const SocketsMessage& message) = 0;
    virtual std::int32_t GetMailUserId() const = 0;
    virtual SString GetMailUserName() const = 0;
    virtual bool IsFoeName(const SString& name) const = 0;
    // The compose dialog over the mail with the friends as recipients, under the manager's
    // modal guard when asked; true on OK.
    virtual bool ComposeMail(MessagingItem& mail, bool modal) = 0;
    virtual AccountLimits& GetMailLimits() = 0;
    // A bold line of the lobby's output in the colour.
    virtual void AddMailLine(const SString& text, std::int16_t colour) = 0;
    // Lobby event 27: the mailbox changed.
    virtual void TellMailboxChanged() = 0;
    virtual int SendMail(const SocketsMessage& message) = 0;

protected:
    ~LobbyMailHost() = default;
};

class LobbyMailHandler {
public:
    // The output colours of the mail's lines.
    static constexpr std::int16_t kColourNewMail = 11;
    static constexpr std::int16_t kColourLastMail = 3;
    static constexpr std::int16_t kColourStoreError = 12;
    // The most mails the inbox keeps: a mail that comes while it holds them is not kept (and
    // gets no receipt), so that a server that never stops sending cannot fill the memory and
    // the disk. The user is told once, and again after the inbox took a mail once more.
    static constexpr std::size_t kMostInboxMails = 5000;

    // The handler keeps the mail on the disk in the mailbox store, which it owns; without one
    // the mails are shown and not kept.
    explicit LobbyMailHandler(LobbyMailHost& host, std::unique_ptr<MailStore> store = nullptr);
    ~LobbyMailHandler();
    LobbyMailHandler(const LobbyMailHandler&) = delete;
    LobbyMailHandler& operator=(const LobbyMailHandler&) = delete;

    // The mailbox on the disk; null without one.
    MailStore* GetStore() const { return store_.get(); }

    // Takes the messages of the mail (Mail and ServerMail); false for any other.
    bool Handle(SocketsMessage& message);
    // Runs the compose dialog on the mail and, on OK, sends it from the own name; false when
    // cancelled or while another mail is being posted.
    bool Post(MessagingItem& mail);
    void SendMailboxOpened();

private:
    void HandleMailMessage(SocketsMessage& message);
    void SendReceipt(const MessagingItem& mail);
    void CompleteServerMail(SocketsMessage& message);
    // The mail as a message of the type, sub-type 1, from the own id.
    SocketsMessage MailMessage(MessageType type, const MessagingItem& mail) const;

    // Whether the inbox holds kMostInboxMails; says so the first time.
    bool IsInboxFull();

    LobbyMailHost& host_;
    std::unique_ptr<MailStore> store_;
    bool posting_ = false;
    bool inboxFullSaid_ = false;
};
