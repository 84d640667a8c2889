#pragma once
// LobbyChatTabWin: the lobby's chat pane, a tab pane of the user's written communication: the
// lobby chat, the chat channels, the mailbox's two views and a second lobby chat, which the
// lobby window shows in the tab strip or in a pane of its own. The two chats take their filter
// switches from the stored online settings ("Chat1..." and "Chat2...") and give them back when
// the pane goes, also when the second chat was never shown.
#include "app/panegrid/panes/tabingridwindow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class ChatChannelWin;
class ChatWin;
class GameServerParams;
class LobbyChatWin;
class LobbyChatWinEx;
class LobbyManager;

class LobbyChatTabWin : public TabInGridWindow {
public:
    // The tabs.
    static constexpr int kChatTab = 0;
    static constexpr int kChannelsTab = 1;
    static constexpr int kMailTab = 2;
    static constexpr int kSentMailTab = 3;
    // Catalog texts of the captions.
    static constexpr std::int32_t kMsgChat = 1157;
    static constexpr std::int32_t kMsgChannels = 2509;
    static constexpr std::int32_t kMsgMail = 2272;
    static constexpr std::int32_t kMsgSentMail = 2342;
    // The mailbox views.
    static constexpr int kInbox = 0;
    static constexpr int kOutbox = 1;

    // Makes the mailbox window of a mode over the parent; none makes an empty pane.
    using MailboxMaker = std::function<std::unique_ptr<Window>(Window* parent, int mode)>;
    // Asks the lobby to fetch the user's mail.
    using MailFetcher = std::function<void(LobbyManager&)>;

    // The pane with an empty caption over the parent lobby window; the lobby manager comes from
    // the provider each time. Tab 0 shows.
    LobbyChatTabWin(Window* parent, std::function<LobbyManager*()> lobbyManager,
                    int paneNumber = 0);
    // Stores both chats' filters, then deletes the windows.
    ~LobbyChatTabWin() override;

    static void SetMailboxMaker(MailboxMaker maker);
    static void SetMailFetcher(MailFetcher fetcher);

    LobbyChatWin& GetFirstChat() const { return *firstChat_; }
    LobbyChatWinEx& GetSecondChat() const { return *secondChat_; }
    ChatChannelWin& GetChannels() const { return *channels_; }
    Window& GetMailbox(int mode) const { return *mailboxes_[static_cast<std::size_t>(mode)]; }

    // The line in both chats.
    void AddLineToBoth(const SString& text, std::int16_t weight, std::int16_t colour);
    // The first chat offers writing to the whole room or not.
    void SetBroadcastAllowed(bool allowed);
    // Whether the tab strip shows one of the two chats.
    bool IsChatShown();
    // The room changed: the chats choose their receivers again.
    void OnRoomChanged();

    // The tab strip and all five windows take the texture.
    void ChangeBackgroundTexture(const Texture& texture) override;

    // The tab hooks: the channels asked for when old, the mail fetched the first time.
    long OnChannelsShown(void* = nullptr);
    long OnMailShown(void* = nullptr);

private:
    void ReadFilters(ChatWin& chat, const std::array<bool, 4>& filters);
    static void WriteFilters(const ChatWin& chat, std::array<bool, 4>& filters);

    std::function<LobbyManager*()> lobbyManager_;
    std::unique_ptr<LobbyChatWin> firstChat_;
    std::unique_ptr<ChatChannelWin> channels_;
    std::array<std::unique_ptr<Window>, 2> mailboxes_;
    std::unique_ptr<LobbyChatWinEx> secondChat_;
    bool mailFetched_ = false;
};
