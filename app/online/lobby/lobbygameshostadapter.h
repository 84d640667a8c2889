#pragma once
// LobbyManager::GamesHostAdapter: the lobby manager as its games handler sees it (LobbyGamesHost).
// Each request goes to the manager: the record of handled messages, the room's
// flags, the sessions and their windows, the tournament assistant, the tactics
// samples, the own player, the questions, the output, the private chat and the sending.
#include "app/online/lobby/lobbygameshandler.h"
#include "app/online/lobby/lobbymanager.h"

class LobbyManager::GamesHostAdapter final : public LobbyGamesHost {
public:
    explicit GamesHostAdapter(LobbyManager& manager) : manager_(manager) {}

    void NoteGameHandled(const char* handler, SocketsMessage& message) override;
    void ReportDamagedGame(const SocketsMessage& message) override;
    std::int32_t GetGamesOwnId() const override;
    SString GetGamesUserName(std::int32_t userId) const override;
    int SendGameMessage(const SocketsMessage& message) override;
    void TellGameChallengesChanged() override;
    void AddGameLine(const SString& text) override;
    bool AskGameQuestion(const SString& question) override;
    LobbySessionAssistant* GetGameSessions() override;
    TournamentAssistant* GetGameTournament() override;
    bool IsGamesSysop() const override;
    std::uint32_t GetGamesRoomFlags() const override;
    bool IsGameFoe(const SString& name) const override;
    bool IsOwnPlayerPlaying() const override;
    bool HasRunningGame() const override;
    void SendOwnGameStatus() override;
    void SendGameFriendsList() override;
    void SendGameChat(std::int32_t userId, const SString& text) override;
    void AwaitGamePeerLink(PlayGameSession& session) override;
    void UpdateGameSessionPlayer(std::int32_t sessionId, std::int32_t userId) override;
    void RequestRoomGames() override;
    void JoinGameSession(std::int32_t sessionId) override;
    WatchSession* OpenBroadcastWatch(const RZStartBroadcastData& record) override;
    LobbySessionHost* GetWatchSessionHost() override;
    void OpenGameWindow(WatchSession& session) override;

private:
    // A player's state bit: he plays.
    static constexpr std::uint32_t kPlayingState = 0x4;

    LobbyManager& manager_;
};
