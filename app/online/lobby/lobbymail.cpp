// The lobby manager's mail: the requests the windows make, handed to the mail handler, and the
// manager as the handler's host.
#include "app/online/lobby/lobbymanager.h"

#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/models/localplayeritem.h"

namespace {

constexpr std::int32_t kMailboxChanged = 27;

} // namespace

bool LobbyManager::PostMessageItem(MessagingItem& item) {
    return mail_.Post(item);
}

void LobbyManager::SendMailboxOpened() {
    mail_.SendMailboxOpened();
}

void LobbyManager::NoteMailHandled(const char* handler, SocketsMessage& message) {
    Pass(handler, message);
}

void LobbyManager::ReportDamagedMail(const SocketsMessage& message) {
    ReportDamaged(message);
}

std::int32_t LobbyManager::GetMailUserId() const {
    return GetOwnId();
}

SString LobbyManager::GetMailUserName() const {
    return ownPlayer_->GetName();
}

bool LobbyManager::IsFoeName(const SString& name) const {
    return friendsFoes_->IsFoe(name);
}

bool LobbyManager::ComposeMail(MessagingItem& mail, bool modal) {
    const auto& compose = MailDialogs::Get().compose;
    if (!compose)
        return false;
    if (!modal)
        return compose(mail, friendsFoes_->GetFriendNames());
    ModalGuard guard(*this);
    return compose(mail, friendsFoes_->GetFriendNames());
}

MailStore* LobbyManager::GetMailboxStore() {
    return mailStore_.get();
}

AccountLimits& LobbyManager::GetMailLimits() {
    return accountLimits_;
}

void LobbyManager::AddMailLine(const SString& text, std::int16_t colour) {
    AddOutputLine(text, colour, kBold);
}

void LobbyManager::TellMailboxChanged() {
    LobbyEvent event(kMailboxChanged, GetOwnId());
    Broadcast(event);
}

int LobbyManager::SendMail(const SocketsMessage& message) {
    return Send(message);
}
