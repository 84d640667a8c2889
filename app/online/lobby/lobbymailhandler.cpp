/*
 * Carries mail both ways between the server and the mailbox store, while the host does the
 * sending, the dialogs and the output. Server messages enter through Handle; a mail for the inbox
 * passes the read, the foe check and the full-inbox check in that order, and stopping at one of
 * them means no sound, no event and no receipt. The user's own mails enter through Post. The store
 * may be null, so it is tested before use.
 */
#include "app/online/lobby/lobbymailhandler.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/accountlimits.h"
#include "app/online/mail/mailstore.h"
#include "app/online/mail/messagingitem.h"
#include "app/sound/soundmanager.h"

namespace {

constexpr std::int32_t kMsgLastMail = 2502;
constexpr std::int32_t kMsgNewMail = 2548;
constexpr std::int32_t kMsgReceiptSubject = 3683;
constexpr std::int32_t kMsgReceiptBody = 3684;
// The allowance counter the user's mails count against.
constexpr int kMailCounter = 2;

} // namespace

LobbyMailHandler::LobbyMailHandler(LobbyMailHost& host, std::unique_ptr<MailStore> store)
    : host_(host), store_(std::move(store)) {}

// Defined here because the header only declares MailStore, and the unique_ptr needs the complete
// type to delete it.
LobbyMailHandler::~LobbyMailHandler() = default;

// True means the message was taken, even if its mail turned out damaged, came from a foe or found
// the inbox full.
bool LobbyMailHandler::Handle(SocketsMessage& message) {
    switch (message.Type()) {
    case MessageType::Mail:
        HandleMailMessage(message);
        return true;
    case MessageType::ServerMail:
        CompleteServerMail(message);
        return true;
    default:
        return false;
    }
}

void LobbyMailHandler::HandleMailMessage(SocketsMessage& message) {
    host_.NoteMailHandled("HandleMailMessage", message);
    MessagingItem mail;
    if (!mail.Read(message.GetReadStream())) {
        host_.ReportDamagedMail(message);
        return;
    }
    // The sender is looked up both through Lower() and as it stands; a match on either drops the
    // mail without telling the user.
    if (host_.IsFoeName(mail.sender.Lower()) || host_.IsFoeName(mail.sender))
        return;
    mail.outgoing = 0;
    if (IsInboxFull())
        return;
    // The mail is shown all the same; the user is told that it is not on the disk.
    MailStore* store = store_.get();
    if (store && !store->PostToInbox(mail))
        host_.AddMailLine(store->GetLastError(), kColourStoreError);
    if (SoundManager* sounds = SoundManager::Get())
        sounds->PlayNewMail();
    host_.AddMailLine(GetMessageText(kMsgNewMail), kColourNewMail);
    host_.TellMailboxChanged();
    if (mail.receiptRequested)
        SendReceipt(mail);
}

bool LobbyMailHandler::IsInboxFull() {
    const MailStore* store = store_.get();
    // With 4999 mails there is still room for one, with 5000 there is none. Finding room clears
    // the flag, so the line is said once for each full spell and not for every mail turned away.
    if (!store || store->ChainIds(store->inboxHead).size() < kMostInboxMails) {
        inboxFullSaid_ = false;
        return false;
    }
    if (!inboxFullSaid_) {
        inboxFullSaid_ = true;
        SString text = "The inbox holds ";
        text += static_cast<std::int32_t>(kMostInboxMails);
        text += " mails, the most it keeps: the mails that come now are not kept. Delete mails "
                "to receive new ones.";
        host_.AddMailLine(text, kColourStoreError);
    }
    return true;
}

void LobbyMailHandler::SendReceipt(const MessagingItem& mail) {
    MessagingItem receipt;
    // The names are swapped: the receipt goes out under the name the mail was addressed to.
    receipt.recipient = mail.sender;
    receipt.sender = mail.recipient;
    receipt.subject = GetUiMessageText(kMsgReceiptSubject);
    // The RTF text is built in three pieces: this head leaves bold switched on at 17 half-points
    // (8.5 points), the catalog text follows, and the tail switches bold off and closes the group.
    receipt.text =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 MS "
        "Sans Serif;}}\\viewkind4\\uc1\\pard\\b\\f0\\fs17 ";
    receipt.text += GetUiMessageText(kMsgReceiptBody);
    receipt.text += "\\b0\\par}";
    receipt.autoReceipt = 1;
    host_.SendMail(MailMessage(MessageType::Mail, receipt));
}

void LobbyMailHandler::CompleteServerMail(SocketsMessage& message) {
    host_.NoteMailHandled("CompleteServerMail", message);
    MessagingItem mail;
    if (!mail.Read(message.GetReadStream())) {
        host_.ReportDamagedMail(message);
        return;
    }
    if (host_.ComposeMail(mail, false))
        host_.SendMail(MailMessage(MessageType::ServerMailReply, mail));
}

bool LobbyMailHandler::Post(MessagingItem& mail) {
    // posting_ is tested first, so no dialog opens while another post is under way.
    if (posting_ || !host_.ComposeMail(mail, true))
        return false;
    posting_ = true;
    mail.sender = host_.GetMailUserName();
    host_.SendMail(MailMessage(MessageType::Mail, mail));
    AccountLimits& limits = host_.GetMailLimits();
    // A counter below 0 meets neither condition: nothing is used and the last-mail line is not
    // said.
    if (limits.Get(kMailCounter) > 0)
        limits.UseCounter2();
    if (limits.Get(kMailCounter) == 0)
        host_.AddMailLine(GetUiMessageText(kMsgLastMail), kColourLastMail);
    // Set only after MailMessage has written the mail, so the mark is for the outbox copy and the
    // bytes sent were made before it.
    mail.outgoing = 1;
    MailStore* store = store_.get();
    if (store && !store->PostToOutbox(mail))
        host_.AddMailLine(store->GetLastError(), kColourStoreError);
    host_.TellMailboxChanged();
    posting_ = false;
    return true;
}

void LobbyMailHandler::SendMailboxOpened() {
    SocketsMessage message(MessageType::MailboxOpened, host_.GetMailUserId(), 1);
    message.subType = 1;
    host_.SendMail(message);
}

// The mail is written into the message's own stream, so later changes to the mail do not reach the
// message.
SocketsMessage LobbyMailHandler::MailMessage(MessageType type, const MessagingItem& mail) const {
    SocketsMessage message(type, host_.GetMailUserId(), 1);
    message.subType = 1;
    mail.Write(message.GetStream());
    return message;
}
