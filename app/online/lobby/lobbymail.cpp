// The lobby manager's mail: the requests the windows make, handed to the mail handler.
#include "app/online/lobby/lobbymanager.h"

bool LobbyManager::PostMessageItem(MessagingItem& item) {
    return mail_.Post(item);
}

void LobbyManager::SendMailboxOpened() {
    mail_.SendMailboxOpened();
}
