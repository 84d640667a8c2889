/*
 * Answers the mail handler's requests from the lobby manager's state and holds only a reference to
 * it. The adapter is made before the manager's own player and friends and foes exist, so the name,
 * foe and compose requests need a finished manager.
 */
#include "app/online/lobby/lobbymailhostadapter.h"

#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/models/localplayeritem.h"

void LobbyManager::MailHostAdapter::NoteMailHandled(const char* handler, SocketsMessage& message) {
    manager_.Pass(handler, message);
}

void LobbyManager::MailHostAdapter::ReportDamagedMail(const SocketsMessage& message) {
    manager_.ReportDamaged(message);
}

std::int32_t LobbyManager::MailHostAdapter::GetMailUserId() const {
    return manager_.GetOwnId();
}

SString LobbyManager::MailHostAdapter::GetMailUserName() const {
    return manager_.ownPlayer_->GetName();
}

bool LobbyManager::MailHostAdapter::IsFoeName(const SString& name) const {
    return manager_.friendsFoes_->IsFoe(name);
}

// With no dialog installed the answer is false, just as for a cancelled one, so the mail handler
// sends nothing.
bool LobbyManager::MailHostAdapter::ComposeMail(MessagingItem& mail, bool modal) {
    const auto& compose = MailDialogs::Get().compose;
    if (!compose)
        return false;
    if (!modal)
        return compose(mail, manager_.friendsFoes_->GetFriendNames());
    // A named local, so that the guard lasts until the dialog has returned.
    ModalGuard guard(manager_);
    return compose(mail, manager_.friendsFoes_->GetFriendNames());
}

AccountLimits& LobbyManager::MailHostAdapter::GetMailLimits() {
    return manager_.accountLimits_;
}

void LobbyManager::MailHostAdapter::AddMailLine(const SString& text, std::int16_t colour) {
    manager_.AddOutputLine(text, colour, kBold);
}

// Broadcast sets sendingEvent_ for the duration of the call, so the manager's own OnAppEvent
// passes over this event.
void LobbyManager::MailHostAdapter::TellMailboxChanged() {
    LobbyEvent event(kMailboxChanged, manager_.GetOwnId());
    manager_.Broadcast(event);
}

int LobbyManager::MailHostAdapter::SendMail(const SocketsMessage& message) {
    return manager_.Send(message);
}
