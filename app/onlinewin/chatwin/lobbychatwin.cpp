#include "app/onlinewin/chatwin/lobbychatwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/chat/chatassistant.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/lobby/lobbyevent.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/channelwin/channellistcontrol.h"
#include "app/onlinewin/channelwin/chatchannelwin.h"
#include "app/panegrid/panes/titlewindow.h"
#include "framework/window/button.h"

namespace {

// The room flag of rooms that take room lines.
constexpr std::uint32_t kLobbyRoomLineFlag = 0x2;
// The colour of the server's own lines in the lobby's chat.
constexpr std::int16_t kServerColour = 10;

} // namespace

LobbyChatWin::LobbyChatWin(Window* parent, std::function<LobbyManager*()> lobbyManager)
    : ChessChatWin(parent, SString(kTitle), true), lobbyManager_(std::move(lobbyManager)) {}

LobbyChatWin::~LobbyChatWin() {
    if (channelsButton_)
        channelsButton_->ChangeClickHdl(Link());
}

void LobbyChatWin::CreateChildren() {
    ChessChatWin::CreateChildren();
    channels_ = std::make_unique<ChatChannelWin>(this, lobbyManager_);
    channels_->Hide();
    if (TitleWindow* title = GetTitleWindow()) {
        channelsButton_ = new PushButton(title, 0);
        channelsButton_->ChangeClickHdl(
            Link(this, static_cast<Link::Function>(&LobbyChatWin::OnChannelsButton)));
        title->SetRightWindow(channelsButton_);
        NameChannelsButton();
        title->Resize();
    }
}

void LobbyChatWin::ShowChannels(bool show) {
    if (!channels_ || show == showingChannels_)
        return;
    showingChannels_ = show;
    ShowChatParts(!show);
    if (show) {
        channels_->OnBroughtIntoView();
        channels_->Show();
    } else {
        channels_->Hide();
    }
    NameChannelsButton();
    ArrangeClient();
    if (!show)
        FocusInput();
}

void LobbyChatWin::ArrangeClient() {
    if (channels_)
        channels_->SetPosSizePixel(GetClientOrigin(), GetClientSize());
    ChessChatWin::ArrangeClient();
}

long LobbyChatWin::OnChannelsButton(void*) {
    ShowChannels(!showingChannels_);
    return 0;
}

void LobbyChatWin::NameChannelsButton() {
    // The title names what shows, the button the other.
    SetTitle(showingChannels_ ? ChannelText(kMsgChannels) : SString(kTitle));
    if (channelsButton_)
        channelsButton_->SetText(showingChannels_ ? ChannelText(kMsgChat)
                                                  : ChannelText(kMsgChannels));
}

bool LobbyChatWin::CanSendRoomLine() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return false;
    if ((manager->GetCurrentRoom().flags & kLobbyRoomLineFlag) != 0 && !manager->IsGuest())
        return true;
    return GetOwnRankCode() > kRoomLineRank;
}

void LobbyChatWin::FillSelectedPlayers() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return;
    PlayerItemList selected;
    manager->NotifyWindowLink(selected);
    std::vector<std::int32_t> ids;
    for (std::int32_t row = 0; row < selected.GetCount(); ++row)
        ids.push_back(selected.GetItem(row)->userId);
    if (!ids.empty())
        SetRecipients(std::move(ids));
}

void LobbyChatWin::FillRoomPlayers() {
    PlayerItemList players;
    FillPlayerList(players);
    const std::int32_t own = GetOwnId();
    std::vector<std::int32_t> ids;
    for (std::int32_t row = 0; row < players.GetCount(); ++row)
        if (players.GetItem(row)->userId != own)
            ids.push_back(players.GetItem(row)->userId);
    SetRecipients(std::move(ids));
}

void LobbyChatWin::StyleIncoming(ClientChatData& line) {
    if (line.colour != RZChatStreamData::kDefaultColour)
        return;
    // Server lines in green, private lines of players in the private colour, so that they
    // stand out from the room's lines.
    if (line.IsFromServer())
        line.colour = kServerColour;
    else if ((line.flags & RZStreamData::kKindGroup) == 0 && line.isOwnLine == 0)
        line.colour = kSentColour;
}

void LobbyChatWin::OnAppEvent(AppEvent& appEvent) {
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    if (event && event->IsLobbyEvent() && event->lobbyKind == kEventPlayerSelected) {
        UseSelectedPlayers();
        return;
    }
    ChessChatWin::OnAppEvent(appEvent);
    // The user chose a channel to talk in on the channel pane: the chat took it and shows.
    const ChatAssistant* assistant = GetChatAssistant();
    if (event && event->IsLobbyEvent() && event->lobbyKind == kEventChannelChosen && assistant &&
        assistant->GetChannels() && event->sender == assistant->GetChannels())
        ShowChannels(false);
}
