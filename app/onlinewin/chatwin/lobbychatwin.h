#pragma once
// LobbyChatWin: the lobby's chat pane. It answers the lobby manager of its frame, sends with the
// context -1, offers the room entry when the room takes room lines and the user may write them,
// takes the players selected in the lobby or the room's players as recipients, and styles the
// lines it sends and shows.
#include "app/onlinewin/chatwin/chesschatwin.h"

#include <functional>

class LobbyChatWin : public ChessChatWin {
public:
    // The lobby's context of what the pane sends.
    static constexpr std::int32_t kLobbyContext = -1;
    // The lobby event of a selection in the player list.
    static constexpr std::int32_t kEventPlayerSelected = 12;
    // Rank codes above this one may write room lines in any room.
    static constexpr std::int32_t kRoomLineRank = 6;

    // A pane with a recipient chooser; the lobby manager comes from the provider each time.
    LobbyChatWin(Window* parent, std::function<LobbyManager*()> lobbyManager);

    LobbyManager* GetLobbyManager() override { return lobbyManager_ ? lobbyManager_() : nullptr; }
    std::int32_t GetContextId() override { return kLobbyContext; }
    bool CanSendRoomLine() override;
    void FillSelectedPlayers() override;
    void FillRoomPlayers() override;
    void StyleIncoming(ClientChatData& line) override;
    void OnAppEvent(AppEvent& event) override;

private:
    std::function<LobbyManager*()> lobbyManager_;
};
