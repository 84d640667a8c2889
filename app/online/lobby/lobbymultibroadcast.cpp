#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/online/models/watchsession.h"

bool LobbyManager::StartMultiBroadcast(const std::vector<SString>& files) {
    if (files.empty() || !winLink_)
        return false;
    // The first broadcast's session opens the window; the window puts the files on its boards.
    std::unique_ptr<WatchSession> made = WatchSession::CreateOwnBroadcast(watchHost_.get());
    WatchSession* session = made.get();
    sessions_->AddSession(std::move(made));
    winLink_->OpenSessionWindow(*session);
    GameSessionWinLink* window = session->GetWinLink();
    return window && window->MultiWatchRecord(files);
}
