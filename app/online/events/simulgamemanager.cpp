/*
 * Keeps plain pointers to board sessions whose ownership passes to the lobby, so a pointer here
 * can outlive its session and GetSessions checks each one against the lobby's own list before
 * handing it out.
 */
#include "app/online/events/simulgamemanager.h"

#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/models/playgamesession.h"

#include <algorithm>

SimulGameManager::SimulGameManager(SimulBoardsWindow& boards, LobbyManager* manager)
    : window(boards), lobby(manager) {
    constexpr std::size_t kFirstSessions = 16;
    sessions.reserve(kFirstSessions);
}

SimulGameManager::~SimulGameManager() = default;

PlayGameSession* SimulGameManager::StartGame(const RZStartGameData& start) {
    if (!lobby)
        return nullptr;
    std::unique_ptr<PlayGameSession> made = PlayGameSession::CreateForWindow(
        [this](PlayGameSession& played) {
            return std::make_unique<MultiGameSessionWinLink>(window, played);
        },
        lobby, start);
    // The reference is taken before the move, since made is empty afterwards while the session
    // itself stays at the same address.
    PlayGameSession& session = *made;
    lobby->AddSession(std::move(made));
    sessions.push_back(&session);
    window.AssignBoard(session);
    return &session;
}

std::vector<PlayGameSession*> SimulGameManager::GetSessions() const {
    const LobbySessionAssistant* kept = lobby ? lobby->GetSessionAssistant() : nullptr;
    if (!kept)
        return lobby ? std::vector<PlayGameSession*>() : sessions;
    std::vector<PlayGameSession*> live;
    // Only addresses are compared, because a pointer in sessions may name a session already
    // deleted and must not be dereferenced.
    for (PlayGameSession* session : sessions)
        for (const auto& listed : kept->GetSessionList().GetSessions())
            if (listed.get() == session) {
                live.push_back(session);
                break;
            }
    return live;
}

void SimulGameManager::RemoveSession(PlayGameSession& session) {
    const auto found = std::find(sessions.begin(), sessions.end(), &session);
    if (found == sessions.end())
        return;
    // Forgotten before Close, so GetSessions no longer returns it while the close is running.
    sessions.erase(found);
    session.Close();
}
