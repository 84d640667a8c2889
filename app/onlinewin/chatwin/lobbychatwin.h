#pragma once
// LobbyChatWin: the lobby's chat pane. It answers the lobby manager of its frame, sends with the
// context -1, offers the room entry when the room takes room lines and the user may write them,
// takes the players selected in the lobby or the room's players as recipients, and styles the
// lines it sends and shows. A button in its title shows the lobby's channel pane in the place of
// the chat and back; talking in a channel there brings the chat back with the channel chosen.
// Incoming lines of other users keep only the plain chat colours; typing "join" in an event room
// asks the room's director to register the user. It hears its lobby manager's players: a
// recipient who became unreachable leaves the recipients.
#include "app/online/lobby/lobbyplayerlistener.h"
#include "app/onlinewin/chatwin/chesschatwin.h"

#include <functional>
#include <memory>

class ChatChannelWin;
class PushButton;

class LobbyChatWin : public ChessChatWin, public LobbyPlayerListener {
public:
    // The lobby's context of what the pane sends.
    static constexpr std::int32_t kLobbyContext = -1;
    // The lobby event of a selection in the player list.
    static constexpr std::int32_t kEventPlayerSelected = 12;
    // Rank codes above this one may write room lines in any room.
    static constexpr std::int32_t kRoomLineRank = 6;
    // The flag of the second chat, which takes its own caption.
    static constexpr int kSecondChat = 2;
    static constexpr std::int32_t kMsgSecondChat = 3541;
    // Chat colours: the two a player's line may use, and what any other becomes.
    static constexpr std::int16_t kPlainColour = 15;
    static constexpr std::int16_t kFriendColour = 8;
    static constexpr std::int16_t kReplacedColour = 10;
    static constexpr std::int16_t kStaffColour = 11;
    // Line flags that keep their colour.
    static constexpr std::uint32_t kStyledLineFlags = 0x2e000;

    // A pane with a recipient chooser; the lobby manager comes from the provider each time. The
    // second chat (flag kSecondChat) is titled with catalog text 3541.
    LobbyChatWin(Window* parent, std::function<LobbyManager*()> lobbyManager, int flag = 0);
    ~LobbyChatWin() override;

    // The chat's windows, then the channel pane (hidden) and the title's button; the pane hears
    // the players of its lobby manager from now on (the manager outlives the pane).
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
    // Colour 11 and weight 400 for a user with state 0x8000, else colour 14.
    void StyleOutgoing(ClientChatData& line) override;
    // A line of another user without the styled kinds keeps colour 8 or 15, any other becomes 10.
    void StyleIncoming(ClientChatData& line) override;
    // The "join" rule: typed to everybody, or to receivers among them the room's director, in an
    // event room, the lobby asks the director to register the user (once a room).
    void AfterSend(const SString& text) override;
    void OnAppEvent(AppEvent& event) override;
    bool IsSecondChat() const { return secondChat_; }

    // The chat follows the channel chosen on a channel pane and shows in the channel pane's place.
    void OnChannelChosen(const ClientChannelItem& channel) override;

    // ---- LobbyPlayerListener ----
    // A changed record that makes the player unreachable checks the recipients again.
    void OnPlayerRefreshed(const PlayerItem& player) override;
    // Arrivals and departures leave the recipients as they are.
    void OnPlayerAdded(const PlayerItem&) override {}
    void OnPlayersLeft(const std::vector<std::int32_t>&) override {}

    // The pane's title while the chat shows.
    static constexpr const char* kTitle = "Chat";
    // Catalog texts of the button: the channels and the chat.
    static constexpr std::int32_t kMsgChannels = 2509;
    static constexpr std::int32_t kMsgChat = 1157;

private:
    long OnChannelsButton(void*);
    void NameChannelsButton();

    SString ChatTitle() const;

    std::function<LobbyManager*()> lobbyManager_;
    // The manager whose players the pane hears; none before CreateChildren or outside a lobby.
    LobbyManager* playersManager_ = nullptr;
    bool secondChat_ = false;
    std::unique_ptr<ChatChannelWin> channels_;
    // Owned by the title once set there.
    PushButton* channelsButton_ = nullptr;
    bool showingChannels_ = false;
};

// The second lobby chat: the same window under a class of its own.
class LobbyChatWinEx : public LobbyChatWin {
public:
    LobbyChatWinEx(Window* parent, std::function<LobbyManager*()> lobbyManager)
        : LobbyChatWin(parent, std::move(lobbyManager), kSecondChat) {}
};
