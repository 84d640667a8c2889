#include "app/onlinewin/playerlist/lobbyplayerlistcontrol.h"

#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/messagekind.h"
#include "app/online/groupitem.h"
#include "app/online/lobby/eventdirector.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/startgamedata.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/playerlistitems.h"
#include "app/toolkit/lists/listcontrolkernel.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/toolbar.h"
#include "platform/controls/popupmenu.h"

#include <algorithm>
#include <string>

namespace {

LobbyPlayerListControl::ActionRecorder actionRecorder;

// Catalog texts of the lobby menu.
constexpr std::int32_t kMsgChallenge = 1156;
constexpr std::int32_t kMsgRepeatGame = 2317;
constexpr std::int32_t kMsgWatch = 2382;
constexpr std::int32_t kMsgRatings = 1947;
constexpr std::int32_t kMsgQuery = 502;
constexpr std::int32_t kMsgMap = 1717;
constexpr std::int32_t kMsgMail = 3224;
constexpr std::int32_t kMsgOpponentInfo = 2271;
constexpr std::int32_t kMsgPlayerSubmenu = 666;
constexpr std::int32_t kMsgAddToEvent = 2305;
constexpr std::int32_t kMsgRemoveFromEvent = 2334;
constexpr std::int32_t kMsgInvite = 2582;
constexpr std::int32_t kMsgPay = 2606;
constexpr std::int32_t kMsgDistribution = 530;
constexpr std::int32_t kMsgPair = 2752;
// The challenge button's texts and tips: registered first, registered second, event room not
// registered; a room with games to follow; any other room.
struct ButtonTexts {
    std::int32_t text;
    std::int32_t tip;
};
constexpr ButtonTexts kFirstRegistration{2515, 2629};
constexpr ButtonTexts kSecondRegistration{2516, 2630};
constexpr ButtonTexts kEventRoom{2517, 2631};
constexpr ButtonTexts kFollowRoom{379, 2632};
constexpr ButtonTexts kPlainRoom{1156, 2633};
// The stealth follow: the server statistics request with the followed player's id in aux2.
constexpr std::uint16_t kStealthFollowType = Wire(MessageType::ServerStatisticsRequest);

bool IsLobbyCommand(unsigned long command) {
    switch (command) {
    case LobbyPlayerListControl::kCmdChallenge:
    case LobbyPlayerListControl::kCmdRepeatGame:
    case LobbyPlayerListControl::kCmdMap:
    case LobbyPlayerListControl::kCmdPing:
    case LobbyPlayerListControl::kCmdWatch:
    case LobbyPlayerListControl::kCmdOpponentInfo:
    case LobbyPlayerListControl::kCmdMail:
    case LobbyPlayerListControl::kCmdAddToEvent:
    case LobbyPlayerListControl::kCmdRemoveFromEvent:
    case LobbyPlayerListControl::kCmdInvite:
    case LobbyPlayerListControl::kCmdPay:
    case LobbyPlayerListControl::kCmdPair:
    case PlayerListControl::kCmdLocation:
    case PlayerListControl::kCmdSysopFollow:
    case LobbyPlayerListControl::kCmdCoordinates:
        return true;
    default:
        return command >= LobbyPlayerListControl::kCmdFirstEventEntry &&
               command <= LobbyPlayerListControl::kCmdLastEventEntry;
    }
}

// Whether the opponent information can be had: the name cache knows the player's id and the
// user's own rating results are at hand.
bool HasOpponentInfo(LobbyManager& manager, const PlayerItem& player) {
    return manager.GetPlayerIdCache().FindId(player.GetName()) >= 0 && manager.HasRatingData();
}

} // namespace

LobbyPlayerListControl::LobbyPlayerListControl(CurrentPlayerListWin& pane)
    : PlayerListControl(pane) {}

LobbyPlayerListControl::~LobbyPlayerListControl() = default;

void LobbyPlayerListControl::SetActionRecorder(ActionRecorder recorder) {
    actionRecorder = std::move(recorder);
}

void LobbyPlayerListControl::SelectFirstRow() {
    PlayerListControl::SelectFirstRow();
    AnnounceSelection();
}

void LobbyPlayerListControl::AnnounceSelection() {
    LobbyManager* manager = GetLobbyManager();
    const std::int32_t ownId = manager ? manager->GetOwnId() : 0;
    LobbyEvent event(kSelectionEvent, nullptr, ownId);
    BroadcastAppEvent(event);
}

bool LobbyPlayerListControl::CanShowPhotos() {
    LobbyManager* manager = GetLobbyManager();
    return manager && !manager->IsGuest();
}

std::unique_ptr<RZPopupMenu> LobbyPlayerListControl::CreateRowMenu(int) {
    return BuildMenu();
}

bool LobbyPlayerListControl::GetPairedPlayers(PlayerItem*& first, PlayerItem*& second) {
    LobbyManager* manager = GetLobbyManager();
    const std::vector<std::int32_t>& rows = GetSelection();
    if (!manager || rows.size() != 2)
        return false;
    first = GetItems().GetPlayer(rows[0]);
    second = GetItems().GetPlayer(rows[1]);
    const std::int32_t ownId = manager->GetOwnId();
    return first && second && first->userId != ownId && second->userId != ownId;
}

std::unique_ptr<RZPopupMenu> LobbyPlayerListControl::BuildPairingMenu() {
    LobbyManager* manager = GetLobbyManager();
    PlayerItem* first = nullptr;
    PlayerItem* second = nullptr;
    if (!manager || !manager->IsSysop() || !GetPairedPlayers(first, second))
        return nullptr;
    auto menu = std::make_unique<RZPopupMenu>();
    AppendItem(*menu, kCmdPair, GetUiMessageText(kMsgPair));
    return menu;
}

std::unique_ptr<RZPopupMenu> LobbyPlayerListControl::BuildMenu() {
    LobbyManager* manager = GetLobbyManager();
    const std::size_t selected = manager ? GetSelection().size() : 0;
    if (selected == 0 || selected > 2)
        return nullptr;
    if (selected == 2)
        return BuildPairingMenu();
    const PlayerItem* player = GetSelectedPlayer();
    std::unique_ptr<RZPopupMenu> menu = BuildPlayerMenu(player);
    if (menu->GetMenuItemCount() > 0)
        menu->AddSeparator();
    if (player)
        AppendLobbyItems(*menu, *player);
    menu->AddSeparator();
    AppendItem(*menu, kCmdDistribution, GetUiMessageText(kMsgDistribution) + SString("..."));
    if (manager->IsSysop())
        AppendItem(*menu, kCmdCoordinates, SString("Get User Coordinates"));
    return menu;
}

void LobbyPlayerListControl::AppendLobbyItems(RZPopupMenu& menu, const PlayerItem& player) {
    LobbyManager& manager = *GetLobbyManager();
    const bool guest = manager.IsGuest();
    const bool other = player.userId != manager.GetOwnId();
    if (other) {
        if ((player.GetState() & kBusy) == 0) {
            AppendItem(menu, kCmdChallenge, GetUiMessageText(kMsgChallenge));
            AppendItem(menu, kCmdRepeatGame, GetUiMessageText(kMsgRepeatGame));
        } else {
            AppendItem(menu, kCmdWatch, GetMessageText(kMsgWatch));
        }
        menu.AddSeparator();
    }
    if (IsMember(player)) {
        AppendItem(menu, kCmdRatings, GetMessageText(kMsgRatings), !guest);
        AppendItem(menu, kCmdQuery, GetMessageText(kMsgQuery), !guest);
        AppendItem(menu, kCmdMap, GetMessageText(kMsgMap));
        if (manager.MayUseMessaging())
            AppendItem(menu, kCmdMail, GetUiMessageText(kMsgMail));
    }
    if (other)
        AppendItem(menu, kCmdOpponentInfo, GetMessageText(kMsgOpponentInfo),
                   !guest && HasOpponentInfo(manager, player));
    menu.AddSeparator();
    menu.AddSubMenu(BuildPlayerMenu(&player), GetUiMessageText(kMsgPlayerSubmenu));
    if (manager.CanAddEventPlayers())
        AppendItem(menu, kCmdAddToEvent, GetMessageText(kMsgAddToEvent));
    if (manager.CanRemoveEventPlayers())
        AppendItem(menu, kCmdRemoveFromEvent, GetMessageText(kMsgRemoveFromEvent));
    if (std::unique_ptr<RZPopupMenu> entries = BuildEntryMenu(manager))
        menu.AddSubMenu(std::move(entries), GetMessageText(kMsgAddToEvent));
    if (manager.FindOwnPrivateSession())
        AppendItem(menu, kCmdInvite, GetMessageText(kMsgInvite));
    const LocalPlayerItem* own = manager.GetLocalPlayer();
    if ((player.flagA != 0 && !guest) || (own && own->flagA != 0))
        AppendItem(menu, kCmdPay, GetMessageText(kMsgPay));
}

bool LobbyPlayerListControl::OnCommand(unsigned long command) {
    if (actionRecorder)
        actionRecorder(SString("LobbyPlayer=") + SString(std::to_string(command).c_str()));
    if (command == kCmdRefresh) {
        GetPane().RefreshKeepingSelection();
        return true;
    }
    if (command == kCmdNothing)
        return true;
    if (!IsLobbyCommand(command))
        return PlayerListControl::OnCommand(command);
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return true;
    if (command == kCmdPair) {
        PairSelectedPlayers(*manager);
        return true;
    }
    if (PlayerItem* player = GetSelectedPlayer())
        RunLobbyCommand(command, *manager, *player);
    return true;
}

void LobbyPlayerListControl::RunLobbyCommand(unsigned long command, LobbyManager& manager,
                                             PlayerItem& player) {
    const std::int32_t userId = player.userId;
    switch (command) {
    case kCmdChallenge:
        manager.ChallengePlayer(&player);
        break;
    case kCmdRepeatGame:
        manager.RepeatRecentGame(&player);
        break;
    case kCmdMap:
        if (LobbyWin* lobby = GetPane().GetLobbyWindow())
            lobby->SelectWorldMapAt(player.data.geoPosition);
        break;
    case kCmdPing:
        manager.PingPlayer(userId, 0);
        break;
    case kCmdWatch:
        manager.WatchOrFollowPlayer(userId);
        break;
    case kCmdOpponentInfo:
        manager.ShowOpponentInfo(userId);
        break;
    case kCmdMail:
        manager.MailPlayer(userId);
        break;
    case kCmdInvite:
        manager.InviteToSession(userId);
        break;
    case kCmdPay:
        manager.PaySelectedPlayer(userId);
        break;
    case kCmdLocation:
        PlayerListControl::OnCommand(command);
        break;
    case kCmdSysopFollow:
        if (manager.IsSysop())
            SendStealthFollow(manager, player);
        break;
    case kCmdCoordinates:
        if (manager.IsSysop())
            manager.SendValue921(userId);
        break;
    case kCmdAddToEvent:
    case kCmdRemoveFromEvent:
        DirectSelectedPlayers(command, manager);
        break;
    default:
        AssignToEntry(command, manager, player);
        break;
    }
}

EventDirector* LobbyPlayerListControl::GetEventDirector(const LobbyManager& manager) {
    TournamentAssistant* assistant = manager.GetTournamentAssistant();
    return assistant ? assistant->GetEventDirector() : nullptr;
}

std::unique_ptr<RZPopupMenu> LobbyPlayerListControl::BuildEntryMenu(const LobbyManager& manager) {
    EventDirector* director = GetEventDirector(manager);
    if (!director || !manager.CanAssignEventPlayers())
        return nullptr;
    const std::vector<EventDirector::Entry> entries = director->GetEntries();
    const std::size_t shown =
        std::min(entries.size(), std::size_t{kCmdLastEventEntry - kCmdFirstEventEntry + 1});
    if (shown == 0)
        return nullptr;
    auto menu = std::make_unique<RZPopupMenu>();
    for (std::size_t i = 0; i < shown; ++i)
        AppendItem(*menu, kCmdFirstEventEntry + i, entries[i].text, entries[i].free);
    return menu;
}

void LobbyPlayerListControl::DirectSelectedPlayers(unsigned long command, LobbyManager& manager) {
    // The test again: the event may have moved on while the menu was open.
    const bool adding = command == kCmdAddToEvent;
    EventDirector* director = GetEventDirector(manager);
    if (!director || !(adding ? manager.CanAddEventPlayers() : manager.CanRemoveEventPlayers()))
        return;
    const std::vector<std::int32_t> rows = GetSelection();
    for (const std::int32_t row : rows) {
        const PlayerItem* player = GetItems().GetPlayer(row);
        if (!player || (player->GetState() & kLeft) != 0)
            continue;
        if (adding)
            director->AddPlayer(player->GetName());
        else
            director->RemovePlayer(player->GetName());
    }
}

void LobbyPlayerListControl::AssignToEntry(unsigned long command, LobbyManager& manager,
                                           const PlayerItem& player) {
    EventDirector* director = GetEventDirector(manager);
    if (command < kCmdFirstEventEntry || command > kCmdLastEventEntry || !director ||
        !manager.CanAssignEventPlayers() || (player.GetState() & kLeft) != 0)
        return;
    director->AssignPlayer(player.GetName(), static_cast<int>(command - kCmdFirstEventEntry));
}

void LobbyPlayerListControl::SendStealthFollow(LobbyManager& manager, const PlayerItem& player) {
    SocketsMessage request(kStealthFollowType, manager.GetOwnId(), 1);
    request.aux2 = player.userId;
    manager.Send(request);
    WriteOutputLine(SString("Stealth follow: ") + player.GetName());
}

void LobbyPlayerListControl::PairSelectedPlayers(LobbyManager& manager) {
    PlayerItem* first = nullptr;
    PlayerItem* second = nullptr;
    if (!manager.IsSysop() || !GetPairedPlayers(first, second))
        return;
    PlayerPairingDia dialog(first->GetName(), second->GetName());
    if (!dialog.DoModal())
        return;
    RZStartTournamentGameData start;
    // The dialog hands the names back in playing order, White first.
    start.firstPlayerName = dialog.first;
    start.secondPlayerName = dialog.second;
    start.clock = ClockParams(dialog.minutes, dialog.seconds, 0);
    if (dialog.firstOption)
        start.flags |= kPairTimedBit;
    if (dialog.secondOption && IsMember(*first) && IsMember(*second))
        start.flags |= kPairRatedBit;
    SocketsMessage message = start.ToMessage();
    message.userId = manager.GetOwnId();
    message.value = 1;
    manager.Send(message);
}

void LobbyPlayerListControl::OnRoomChanged(const GroupItem& room) {
    if (ToolBar* bar = GetPane().GetToolBar()) {
        const ListControlKernel& kernel = GetItems().GetKernel();
        int picture = 0;
        if ((room.flags & kEventRoomBits) != 0)
            picture = kernel.firstReserve;
        else if ((room.flags & kFollowRoomBit) != 0)
            picture = kernel.secondReserve;
        bar->ChangeImageIndex(static_cast<unsigned>(kCmdChallenge), picture);
    }
    RefreshChallengeButton();
}

void LobbyPlayerListControl::RefreshChallengeButton() {
    LobbyManager* manager = GetLobbyManager();
    ToolBar* bar = GetPane().GetToolBar();
    if (!manager || !bar)
        return;
    const GroupItem& room = manager->GetCurrentRoom();
    ButtonTexts texts = kPlainRoom;
    if ((room.flags & kEventRoomBits) != 0) {
        if (manager->GetRegistrationRoom(0) == room.roomId)
            texts = kFirstRegistration;
        else if (manager->GetRegistrationRoom(1) == room.roomId)
            texts = kSecondRegistration;
        else
            texts = kEventRoom;
    } else if ((room.flags & kFollowRoomBit) != 0) {
        texts = kFollowRoom;
    }
    bar->ChangeButtonText(static_cast<unsigned>(kCmdChallenge), GetPlainMessageText(texts.text));
    bar->SetToolTipText(static_cast<unsigned>(kCmdChallenge), GetMessageText(texts.tip));
}
