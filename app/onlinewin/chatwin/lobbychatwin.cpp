/*
 * Adds to the online chat pane what the lobby needs: who lines go to, which colours they take,
 * registration for an event by writing "join", and a channel pane that swaps places with the chat.
 * Recipients come from the players selected in another window or from the room's list, and both
 * ways end in SetRecipients. CreateChildren registers the pane as a player listener and the
 * destructor takes it off again, so the manager has to outlive the pane. ShowChannels keeps the
 * visible parts, the title and the button in step with showingChannels_.
 */
#include "app/onlinewin/chatwin/lobbychatwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/channelwin/channellistcontrol.h"
#include "app/onlinewin/channelwin/chatchannelwin.h"
#include "app/panegrid/panes/titlewindow.h"
#include "framework/window/button.h"

#include <algorithm>
#include <string>

namespace {

// The room flag of rooms that take room lines.
constexpr std::uint32_t kLobbyRoomLineFlag = 0x2;
// Rooms of events, where "join" asks for the registration.
constexpr std::uint32_t kEventRoomFlags = 0x8000 | 0x2000 | 0x10000 | 0x20000;
// The own state of a user whose lines take the staff colour.
constexpr std::uint32_t kStaffLineState = 0x8000;
// A player in this state takes no lines.
constexpr std::uint32_t kUnreachableState = 0x1;
// The room's director.
constexpr std::uint32_t kDirectorState = 0x10000 | 0x8000;
// Lines from this sender id keep the colour they arrive with; see StyleIncoming.
constexpr std::int32_t kServerUser = 1;

// The first player of the room who directs its events; null when none.
const PlayerItem* FindDirector(const PlayerItemList& players) {
    // One of the two bits in kDirectorState is enough, so a player with just 0x8000 counts. With
    // several matches the first in list order wins.
    for (std::int32_t row = 0; row < players.GetCount(); ++row)
        if ((players.GetItem(row)->GetState() & kDirectorState) != 0)
            return players.GetItem(row);
    return nullptr;
}

} // namespace

LobbyChatWin::LobbyChatWin(Window* parent, std::function<LobbyManager*()> lobbyManager, int flag)
    : ChessChatWin(parent,
                   flag == kSecondChat ? GetPlainMessageText(kMsgSecondChat) : SString(kTitle),
                   true),
      lobbyManager_(std::move(lobbyManager)), secondChat_(flag == kSecondChat) {}

// Repeats the choice made in the constructor, where this method could not serve: the base is built
// before secondChat_ has its value.
SString LobbyChatWin::ChatTitle() const {
    return secondChat_ ? GetPlainMessageText(kMsgSecondChat) : SString(kTitle);
}

LobbyChatWin::~LobbyChatWin() {
    // Uses the stored manager and not the provider, which might by now return another one than the
    // pane registered with.
    if (playersManager_)
        playersManager_->RemovePlayerListener(*this);
    // The button's link points at this pane, so it is emptied before the pane goes.
    if (channelsButton_)
        channelsButton_->ChangeClickHdl(Link());
}

void LobbyChatWin::CreateChildren() {
    ChessChatWin::CreateChildren();
    // The test keeps a repeated call from registering twice. While there is no manager the pointer
    // stays null, and a later call can still register.
    if (!playersManager_) {
        playersManager_ = GetLobbyManager();
        if (playersManager_)
            playersManager_->AddPlayerListener(*this);
    }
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
    // A call that changes nothing stops here and does not move the focus either. OnChannelChosen
    // relies on this, as it asks for the chat even when the chat already shows.
    if (!channels_ || show == showingChannels_)
        return;
    showingChannels_ = show;
    ShowChatParts(!show);
    if (show) {
        // The same hook LobbyChatTabWin calls when its channels tab shows; here the button takes
        // the part of the tab.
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
    // The channel pane gets the whole client area even while hidden, so its place is right
    // whenever it shows. The test covers a layout that runs before CreateChildren has made it.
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
    SetTitle(showingChannels_ ? ChannelText(kMsgChannels) : ChatTitle());
    if (channelsButton_)
        channelsButton_->SetText(showingChannels_ ? ChannelText(kMsgChat)
                                                  : ChannelText(kMsgChannels));
}

bool LobbyChatWin::CanSendRoomLine() {
    LobbyManager* manager = GetLobbyManager();
    return manager && manager->MayBroadcastChat();
}

void LobbyChatWin::FillSelectedPlayers() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return;
    PlayerItemList selected;
    // The list goes out empty; the loop below takes what the receivers of this call put into it as
    // the selection.
    manager->NotifyWindowLink(selected);
    std::vector<std::int32_t> ids;
    for (std::int32_t row = 0; row < selected.GetCount(); ++row)
        if ((selected.GetItem(row)->GetState() & kUnreachableState) == 0)
            ids.push_back(selected.GetItem(row)->userId);
    // When nobody reachable is selected the earlier recipients stay, unlike in FillRoomPlayers,
    // which also sets an empty list.
    if (!ids.empty())
        SetRecipients(std::move(ids));
}

void LobbyChatWin::FillRoomPlayers() {
    PlayerItemList players;
    FillPlayerList(players);
    LobbyManager* manager = GetLobbyManager();
    // Without a manager this is false and self is null, so no player passes the test below and the
    // recipients end up empty.
    const bool wholeRoom = manager && (manager->GetCurrentRoom().flags & kLobbyRoomLineFlag) != 0;
    const LocalPlayerItem* self = manager ? manager->GetLocalPlayer() : nullptr;
    const std::int32_t own = GetOwnId();
    std::vector<std::int32_t> ids;
    for (std::int32_t row = 0; row < players.GetCount(); ++row) {
        const PlayerItem& player = *players.GetItem(row);
        if (player.userId == own)
            continue;
        // Outside a room that takes room lines, a line reaches the ranks near the user's own.
        if (wholeRoom || (self && self->data.rank.IsWithinReach(player.data.rank)))
            ids.push_back(player.userId);
    }
    SetRecipients(std::move(ids));
}

void LobbyChatWin::StyleOutgoing(ClientChatData& line) {
    LobbyManager* manager = GetLobbyManager();
    const LocalPlayerItem* self = manager ? manager->GetLocalPlayer() : nullptr;
    // The weight is set for staff lines alone; other lines keep the weight the caller gave them.
    // Without a local player the ordinary colour applies.
    if (self && (self->GetState() & kStaffLineState) != 0) {
        line.colour = kStaffColour;
        line.weight = RZChatStreamData::kNormalWeight;
    } else {
        line.colour = kSentColour;
    }
}

void LobbyChatWin::StyleIncoming(ClientChatData& line) {
    if ((line.flags & kStyledLineFlags) != 0 || line.senderId == kServerUser || line.IsFromServer())
        return;
    // Two colours pass unchanged and any other becomes kReplacedColour, so a colour picked by the
    // sender does not show. Lines with a styled flag and the server's own lines have left above.
    if (line.colour != kFriendColour && line.colour != kPlainColour)
        line.colour = kReplacedColour;
}

void LobbyChatWin::AfterSend(const SString& text) {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return;
    // A missing tournament assistant counts as having no event; one that already has an event ends
    // the matter here.
    const TournamentAssistant* tournament = manager->GetTournamentAssistant();
    if (tournament && !tournament->HasNoEvent())
        return;
    // The whole text has to be the word, in any case: "Join" and "JOIN" match, "join " with its
    // five characters does not.
    if ((manager->GetCurrentRoom().flags & kEventRoomFlags) == 0 || text.Len() != 4 ||
        SString(text).ToLower() != SString("join"))
        return;
    const PlayerItem* director = FindDirector(*manager->GetPlayerList());
    // Among chosen players the word counts just when the director is one of them; written to the
    // room it counts even if no director is found. In the remaining modes it is an ordinary line.
    if (GetMode() == kModePlayers) {
        const std::vector<std::int32_t>& chosen = GetRecipients();
        if (!director || std::find(chosen.begin(), chosen.end(), director->userId) == chosen.end())
            return;
    } else if (GetMode() != kModeRoom) {
        return;
    }
    manager->RegisterForEvent();
}

void LobbyChatWin::OnPlayerRefreshed(const PlayerItem& player) {
    // Recipients are checked again just when the refreshed player can no longer take lines; other
    // refreshes leave the choice alone.
    if ((player.GetState() & kUnreachableState) != 0)
        ValidateRecipients();
}

void LobbyChatWin::OnAppEvent(AppEvent& appEvent) {
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    if (event && event->IsLobbyEvent() && event->lobbyKind == kEventPlayerSelected) {
        // The selection of this chat's lobby, told by another window.
        const bool ownLobby = !event->data || event->data == GetLobbyManager();
        // An event without data is taken as meant for this lobby. The sender test keeps the pane
        // from reacting to a selection it announced itself.
        if (ownLobby && event->sender != this)
            UseSelectedPlayers();
        // The event ends here even when it belongs to another lobby, so the base class does not
        // get events of this kind.
        return;
    }
    ChessChatWin::OnAppEvent(appEvent);
}

void LobbyChatWin::OnChannelChosen(const ClientChannelItem& channel) {
    // The base goes first, so that the chat is already set to the channel when ShowChannels brings
    // it back and gives its input the focus.
    ChessChatWin::OnChannelChosen(channel);
    // The user chose the channel on a channel pane: the chat took it and shows.
    ShowChannels(false);
}
