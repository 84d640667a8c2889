/*
 * Ties the chat pane to the lobby: names, ranks, players and sending are answered by the lobby
 * manager and its chat assistant, which are fetched anew for a call because either may be absent.
 * Without them the answers are neutral and sends report failure, so the text stays in the input.
 * CreateChildren registers the pane for chat lines and, once channels are open, for channel
 * choices; these arrive in OnChatLine and OnChannelChosen, and the destructor ends both
 * registrations. A logon event makes the pane look for the channels again.
 */
#include "app/onlinewin/chatwin/chesschatwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/chat/chatassistant.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/memberrank.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/chatwin/chatlist.h"
#include "app/onlinewin/chatwin/chatsettings.h"
#include "app/onlinewin/chatwin/receiverswinex.h"
#include "app/settings/frameparams.h"
#include "app/settings/gameserverparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"

#include <algorithm>

namespace {

// Both runners are shared by all panes of this class. While they are null, ChooseMinRank answers
// false and the chat settings page is not offered.
ChessChatWin::MinRankRunner minRankRunner = nullptr;
ChessChatWin::ChatSettingsRunner chatSettingsRunner = nullptr;

// The state word of a player who left the room.
constexpr std::uint32_t kLeftState = 1;
// The state bit of a player who cannot be written to.
constexpr std::uint32_t kUnreachableBit = 0x1;
// The room flag of rooms that take room lines and many recipients.
constexpr std::uint32_t kRoomFlagLarge = 0x2;

} // namespace

ChessChatWin::ChessChatWin(Window* parent, const SString& title, bool withChooser, int paneFlags)
    : ChatWin(parent, title, withChooser, paneFlags) {}

ChessChatWin::~ChessChatWin() {
    // Runs before the base class destroys the child windows, so no line or channel choice can
    // reach a half-destroyed pane. A null pointer means the registration never took place.
    if (listenedChannels_)
        listenedChannels_->RemoveListener(*this);
    if (listenedAssistant_)
        listenedAssistant_->RemoveLineListener(*this);
}

void ChessChatWin::SetMinRankRunner(MinRankRunner runner) {
    minRankRunner = runner;
}

void ChessChatWin::SetChatSettingsRunner(ChatSettingsRunner runner) {
    chatSettingsRunner = runner;
}

void ChessChatWin::CreateChildren() {
    // The base call comes first: the tooltip needs the list, and a line arriving after
    // ListenToLines needs somewhere to go.
    ChatWin::CreateChildren();
    const LayoutParams* layout = GetLayoutSettings();
    const FrameParams* frame = GetFrameSettings();
    if (layout && frame && TestOptionalPaneSetting(*layout, *frame))
        GetList()->SetToolTip(GetMessageText(kMsgListTip));
    ListenToLines();
    FollowChannels();
}

void ChessChatWin::ListenToLines() {
    // Keeps a repeated call from registering the pane twice. If there was no assistant, the
    // pointer stays null and a later call tries again.
    if (listenedAssistant_)
        return;
    LobbyManager* manager = GetLobbyManager();
    listenedAssistant_ = manager ? manager->GetChatAssistant() : nullptr;
    if (listenedAssistant_)
        listenedAssistant_->AddLineListener(*this);
}

// Returns the current channels, or null without an assistant or open channels, and can be called
// repeatedly. It runs at creation, at logon and when the user chooses a channel, because the
// channels may not be open yet at the first of these.
ChatChannelKernel* ChessChatWin::FollowChannels() {
    LobbyManager* manager = GetLobbyManager();
    ChatAssistant* assistant = manager ? manager->GetChatAssistant() : nullptr;
    if (!assistant)
        return nullptr;
    if (!assistant->GetChannels() && manager->IsLoggedOn())
        assistant->OpenChannels();
    ChatChannelKernel* channels = assistant->GetChannels();
    // Registers only with channels not yet followed; if the assistant now has another object, the
    // registration moves from the old one to it.
    if (channels && channels != listenedChannels_) {
        if (listenedChannels_)
            listenedChannels_->RemoveListener(*this);
        channels->AddListener(*this);
        listenedChannels_ = channels;
    }
    return channels;
}

// Appends copies to what the list already holds, so the result does not depend on the lobby's own
// list afterwards. The state is compared as a whole: 1 is left out, while 3 is copied and dropped
// only by the bit test in ValidateRecipients.
void ChessChatWin::FillPlayerList(PlayerItemList& list) {
    LobbyManager* manager = GetLobbyManager();
    const PlayerItemList* players = manager ? manager->GetPlayerList() : nullptr;
    if (!players)
        return;
    for (std::int32_t row = 0; row < players->GetCount(); ++row)
        if (const PlayerItem* player = players->GetItem(row);
            player && player->GetState() != kLeftState)
            list.Append(std::make_unique<PlayerItem>(*player));
}

// Unknown names are skipped silently: of "A+B+C" with B unknown, the ids of A and C remain, in
// that order. A name given twice yields its id twice. The old recipients are gone even when there
// is no lobby manager.
void ChessChatWin::SelectRecipientsByText(const SString& text) {
    mode_ = kModePlayers;
    recipients_.clear();
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return;
    const unsigned count = text.GetTokenCount('+');
    for (unsigned part = 0; part < count; ++part)
        if (const std::int32_t id = manager->FindUserIdByName(text.GetToken(part, '+')); id != 0)
            recipients_.push_back(id);
}

// The minimum rank applies only to what is left after private lines, channel lines and the
// server's have passed. The low four bits of the rank word count: 0x25 gives 5, enough for a
// minimum of 5 but not of 6. A writer the lobby cannot find is refused.
bool ChessChatWin::AcceptLine(const ClientChatData& line) {
    if ((line.flags & (RZStreamData::kToRecipients | RZStreamData::kKindTextA)) != 0 ||
        line.IsFromServer())
        return true;
    LobbyManager* manager = GetLobbyManager();
    const PlayerItem* writer = manager ? manager->FindPlayer(line.senderId) : nullptr;
    return writer && (writer->GetMemberRank() & 0xF) >= minRank_;
}

bool ChessChatWin::ChooseMinRank() {
    return minRankRunner && minRankRunner(minRank_, GetMessageText(kMsgMinRankTitle));
}

const ChannelItem* ChessChatWin::SelectChannelByName(const SString& name) {
    ChannelInquiry inquiry(ChannelInquiry::kByName, GetOwnId(), 0, name);
    // A failed inquiry leaves mode, channel and recipients as they were.
    if (!inquiry.Ask() || !inquiry.answer)
        return nullptr;
    // The cast relies on an inquiry by name answering with a ClientChannelItem.
    auto* channel = static_cast<ClientChannelItem*>(inquiry.answer);
    SetChannel(channel->channelId, channel->name);
    mode_ = kModeChannel;
    recipients_.clear();
    // The user's own choice here; a choice on a channel pane the channels know already.
    if (ChatChannelKernel* channels = choosingChannel_ ? nullptr : FollowChannels())
        channels->TakeChatChoice(channel->channelId);
    return channel;
}

void ChessChatWin::ValidateRecipients() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return;
    // A large room has its own limit; elsewhere the user's rank decides how many may be written
    // to.
    const bool largeRoom = (manager->GetCurrentRoom().flags & kRoomFlagLarge) != 0;
    const std::int32_t most =
        largeRoom ? kRoomRecipients : MemberRank(GetOwnRankCode(), 0).GetReceiverAllowance();
    // Cuts from the end and before the reachability test: with 7 chosen and 5 allowed the last two
    // go, and if one of the first five is unreachable, 4 remain and nobody moves up.
    if (static_cast<std::int32_t>(recipients_.size()) > most)
        recipients_.resize(static_cast<std::size_t>(most));
    PlayerItemList players;
    FillPlayerList(players);
    // Drops those who are no longer in the player list or have the unreachable bit set; the others
    // keep their order.
    std::erase_if(recipients_, [&players](std::int32_t id) {
        const PlayerItem* player = players.FindById(id);
        return !player || (player->GetState() & kUnreachableBit) != 0;
    });
    RefreshChooserEntry();
}

SString ChessChatWin::GetPlayerName(std::int32_t id) {
    LobbyManager* manager = GetLobbyManager();
    return manager ? manager->GetUserName(id) : SString();
}

void ChessChatWin::IgnorePlayer(std::int32_t id) {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return;
    // Foes are kept by name, so an id without a known name cannot be ignored.
    const SString name = manager->GetUserName(id);
    if (name.Len() == 0)
        return;
    manager->GetFriendsFoes().AddFoe(name, -1);
    // The relation is refreshed before the broadcast, so that receivers who look the player up
    // find the new one.
    manager->RefreshRelation(id);
    LobbyEvent event(kEventPlayerChanged, id);
    manager->Broadcast(event);
    manager->ReportFriendsLimit();
}

bool ChessChatWin::CanEvaluate() {
    LobbyManager* manager = GetLobbyManager();
    return manager && manager->MayEvaluatePlayers();
}

void ChessChatWin::EvaluatePlayer(std::int32_t id) {
    // CanEvaluate has already tested the lobby manager for null, so it is used here without
    // another test.
    if (CanEvaluate())
        GetLobbyManager()->EvaluatePlayer(id);
}

void ChessChatWin::SendPresetEvaluation(std::int32_t id) {
    if (CanEvaluate())
        GetLobbyManager()->SendPresetEvaluation(id);
}

void ChessChatWin::ShowPlayerInfo() {
    LobbyManager* manager = GetLobbyManager();
    const ChatList* list = GetList();
    if (!manager || !list)
        return;
    // The writer's name is preferred; a row without one falls back on the partner's id. A negative
    // row counts as partner 0, and nothing is asked.
    const int row = list->GetSelectedRow();
    const ClientChatData* line = list->GetRowLine(row);
    if (line && line->senderName.Len() > 0)
        manager->QueryPlayer(line->senderName);
    else if (const std::int32_t partner = row >= 0 ? list->GetLinePartner(row) : 0; partner != 0)
        manager->QueryPlayerById(partner);
}

void ChessChatWin::PrepareChannelLine(ClientChatData& line) {
    ChatWin::PrepareChannelLine(line);
    LobbyManager* manager = GetLobbyManager();
    if (const LocalPlayerItem* own = manager ? manager->GetLocalPlayer() : nullptr)
        line.senderName = own->GetName();
}

std::int32_t ChessChatWin::GetOwnId() {
    LobbyManager* manager = GetLobbyManager();
    return manager ? manager->GetLocalPlayerId() : 0;
}

// Without a local player the code is 0, and ValidateRecipients then takes the receiver allowance
// of rank 0.
std::int32_t ChessChatWin::GetOwnRankCode() {
    LobbyManager* manager = GetLobbyManager();
    const LocalPlayerItem* own = manager ? manager->GetLocalPlayer() : nullptr;
    return own ? (own->GetMemberRank() & 0xF) : 0;
}

bool ChessChatWin::RoomAllowsRoomLines() {
    LobbyManager* manager = GetLobbyManager();
    return manager && (manager->GetCurrentRoom().flags & kRoomFlagLarge) != 0;
}

void ChessChatWin::OnRoomLineAnswered(std::int32_t writerId) {
    LobbyEvent event(kEventRoomLineAnswered, writerId);
    // Marks the event as this pane's own, so that OnAppEvent ignores it should it come back.
    event.sender = this;
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(event, this);
}

bool ChessChatWin::IsFriend(const SString& name) {
    LobbyManager* manager = GetLobbyManager();
    return manager && manager->GetFriendsFoes().IsFriend(name);
}

bool ChessChatWin::HasChatSettings() {
    return chatSettingsRunner != nullptr;
}

void ChessChatWin::OpenChatSettings() {
    if (chatSettingsRunner)
        chatSettingsRunner(GetPCWnd());
}

bool ChessChatWin::CanSpeak() {
    ChatAssistant* assistant = GetChatAssistant();
    // The settings are required too, because the on/off switch is stored there: with none bound,
    // ToggleSpeech could change nothing.
    return assistant && GetChatSettings() && assistant->CanSpeak();
}

bool ChessChatWin::IsSpeaking() {
    const GameServerParams* settings = GetChatSettings();
    return settings && settings->GetChatToSpeech();
}

void ChessChatWin::ToggleSpeech() {
    GameServerParams* settings = GetChatSettings();
    if (!settings)
        return;
    settings->SetChatToSpeech(!settings->GetChatToSpeech());
    // Reads the stored value back; switching off also silences a line that is being spoken,
    // instead of only the ones to come.
    if (!settings->GetChatToSpeech())
        if (ChatAssistant* assistant = GetChatAssistant())
            assistant->StopSpeaking();
}

// ---- Sending ----
// The chat assistant packs every chat line and notice, so that each record has one form, and
// refuses what the user may not send (a guest's line to a member or a prepared line).

ChatAssistant* ChessChatWin::GetChatAssistant() {
    LobbyManager* manager = GetLobbyManager();
    return manager ? manager->GetChatAssistant() : nullptr;
}

bool ChessChatWin::SendRecord(ClientChatData& line) {
    ChatAssistant* assistant = GetChatAssistant();
    // No assistant counts as not sent, unlike the base class, which answers true; Send then
    // neither echoes the text nor clears the input.
    return assistant && assistant->SendChatRecord(line);
}

bool ChessChatWin::SendPrivate(const SString& text, std::int32_t id, std::int32_t count) {
    ChatAssistant* assistant = GetChatAssistant();
    return assistant && assistant->SendPrivateChat(id, text, count, GetContextId());
}

bool ChessChatWin::SendToMany(const SString& text, const std::vector<std::int32_t>& ids) {
    ChatAssistant* assistant = GetChatAssistant();
    return assistant && assistant->SendChatToMany(ids, text, GetContextId());
}

void ChessChatWin::SendTypingNotice(bool started, std::int32_t id) {
    if (ChatAssistant* assistant = GetChatAssistant())
        assistant->SendTypingNotice(started, id);
}

void ChessChatWin::SendReport(const SString& text, std::int32_t id) {
    // Type 910: user id the own id, value 1 (the server); payload the transcript (int32 length
    // and its characters) and the reported player's id (int32).
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return;
    SocketsMessage message(kReport, GetOwnId(), RZStreamData::kServerId);
    message.GetStream().WriteString(text);
    message.GetStream().WriteInt(id);
    manager->Send(message);
}

void ChessChatWin::ShowPlayer(std::int32_t id) {
    LobbyEvent event(kEventShowPlayer, id);
    event.sender = this;
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(event, this);
    StopTypingNotice();
}

// ---- Events ----

void ChessChatWin::OnAppEvent(AppEvent& appEvent) {
    // Events that are not the lobby's go to the grid window; lobby events end here and are not
    // passed on.
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    if (!event || !event->IsLobbyEvent()) {
        InGridWindow::OnAppEvent(appEvent);
        return;
    }
    if (event->sender == this)
        return;
    // A pane made before the logon could not open the channels, so it gets its chance here.
    if (event->lobbyKind == LobbyEvent::kLoggedOn)
        FollowChannels();
}

void ChessChatWin::OnChatLine(const ClientChatData& line) {
    // Takes only lines addressed to the user's own id.
    if (line.addresseeId == GetOwnId())
        AddChatLine(line);
}

void ChessChatWin::OnChannelChosen(const ClientChannelItem& channel) {
    if (choosingChannel_)
        return;
    // Copied first, so the steps below do not depend on the passed item, which the chooser or the
    // inquiry might affect.
    const SString name = channel.name;
    if (GetChooser())
        GetChooser()->SelectChannel(name);
    // While this is set, SelectChannelByName does not report the choice back to the channels it
    // came from, and a nested call of this method returns at once. Without it the two could call
    // each other in a circle.
    choosingChannel_ = true;
    SelectChannelByName(name);
    choosingChannel_ = false;
    FocusInput();
}
