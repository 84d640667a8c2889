#pragma once
// LobbyChatWin: the lobby's chat pane. It answers the lobby manager of its frame, sends with the
// context -1, offers the room entry when the room takes room lines and the user may write them,
// takes the players selected in the lobby or the room's players as recipients, and styles the
// lines it sends and shows. A button in its title shows the lobby's channel pane in the place of
// the chat and back; talking in a channel there brings the chat back with the channel chosen.
#include "app/onlinewin/chatwin/chesschatwin.h"

#include <functional>
#include <memory>

class ChatChannelWin;
class PushButton;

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
    ~LobbyChatWin() override;

    // The chat's windows, then the channel pane (hidden) and the title's button.
    void CreateChildren() override;
    // The channel pane in the chat's place (true) or the chat (false); the button names the other.
    void ShowChannels(bool show);
    bool IsShowingChannels() const { return showingChannels_; }
    ChatChannelWin* GetChannelPane() const { return channels_.get(); }
    // The title's button; null while the pane has no title.
    PushButton* GetChannelsButton() const { return channelsButton_; }
    // The chat or the channel pane fills the client area.
    void ArrangeClient() override;

    LobbyManager* GetLobbyManager() override { return lobbyManager_ ? lobbyManager_() : nullptr; }
    std::int32_t GetContextId() override { return kLobbyContext; }
    bool CanSendRoomLine() override;
    void FillSelectedPlayers() override;
    void FillRoomPlayers() override;
    void StyleIncoming(ClientChatData& line) override;
    void OnAppEvent(AppEvent& event) override;

    // The pane's title while the chat shows.
    static constexpr const char* kTitle = "Chat";
    // Catalog texts of the button: the channels and the chat.
    static constexpr std::int32_t kMsgChannels = 2509;
    static constexpr std::int32_t kMsgChat = 1157;

private:
    long OnChannelsButton(void*);
    void NameChannelsButton();

    std::function<LobbyManager*()> lobbyManager_;
    std::unique_ptr<ChatChannelWin> channels_;
    // Owned by the title once set there.
    PushButton* channelsButton_ = nullptr;
    bool showingChannels_ = false;
};
