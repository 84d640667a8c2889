/*
 * Turns the list's commands into calls on the lobby manager and its session assistant, or into
 * messages to the server. Menu commands and double clicks meet in OnCommand, which records the
 * number, tries RunCommand and leaves what that does not know to the base list. Apart from closing
 * and watching, a command acts on the game GetCommandGame picks, and CreateRowMenu builds its
 * entries from that same game.
 */
#include "app/onlinewin/gamelist/gamelistcontrol.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/sessionaction.h"
#include "app/online/records/gameheaderupdate.h"
#include "app/onlinewin/gamelist/currentgamelistwin.h"
#include "app/onlinewin/gamelist/gamelistitems.h"
#include "app/toolkit/widgets/closemenu.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/bitmap.h"
#include "platform/controls/popupmenu.h"

#include <vector>

namespace {

// Both hooks are shared by all controls, as their setters are static. An empty std::function
// throws when called, so each is tested before use.
GameListControl::ActionRecorder actionRecorder;
GameListControl::HeaderEditor headerEditor;

// Member ranks above these see the publishing point and the operator's entries.
constexpr std::int16_t kPublishingRank = 9;
// Both ranks are compared with >, so rank 9 already gets the operator's entries, while the
// publishing point entry starts at rank 10.
constexpr std::int16_t kOperatorRank = 8;
// Session actions of the game's session.
constexpr std::int16_t kAction12 = 12;
constexpr std::int16_t kAction13 = 13;
constexpr std::int16_t kFeatureOn = 15;
constexpr std::int16_t kFeatureOff = 16;

void AppendEntry(RZPopupMenu& menu, unsigned long command, std::int32_t text,
                 plat::UINT flags = 0) {
    menu.AppendMenu(flags, static_cast<plat::UINT>(command), GetUiMessageText(text, true).GetStr());
}

} // namespace

GameListControl::GameListControl(CurrentGameListWin& pane, GameListItems& items)
    : ItemListControl(&pane, items), pane_(pane), items_(items) {
    // A double click watches the row's game, as the Watch button does.
    items_.activationLink = [this](ItemList&) { OnCommand(kCmdWatch); };
}

GameListControl::~GameListControl() {
    // The link captures this control, and the pane destroys the control before the items, so the
    // link must not outlive it.
    items_.activationLink = nullptr;
}

void GameListControl::SetActionRecorder(ActionRecorder recorder) {
    actionRecorder = std::move(recorder);
}

void GameListControl::SetHeaderEditor(HeaderEditor editor) {
    headerEditor = std::move(editor);
}

LobbyManager* GameListControl::GetLobbyManager() const {
    return pane_.GetLobbyManager();
}

// With nothing selected row 0 is asked for, and GetGame answers null when the list is empty. The
// pointer leads into the model's vector, so it holds only until the games are next listed or
// sorted.
const ClientGameItem* GameListControl::GetCommandGame() {
    const std::vector<std::int32_t>& selected = GetSelection();
    return items_.GetGame(selected.empty() ? 0 : selected.front());
}

bool GameListControl::KeyInput(const KeyEvent& event) {
    if (FeedBackManager* feedback = GetFeedBackManager(); feedback && !feedback->IsReady())
        return true;
    // The base class's KeyInput is named outright because the pane's own override calls back into
    // this method; a plain virtual call would recurse without end.
    return ItemListControl::KeyInput(event) || pane_.ListParentInGridWin::KeyInput(event);
}

bool GameListControl::OnCommand(unsigned long command) {
    if (actionRecorder)
        actionRecorder(SString("GameList=") + SString(static_cast<long>(command)));
    if (RunCommand(command))
        return true;
    return ItemListControl::ProcessMenuCommand(command);
}

bool GameListControl::RunCommand(unsigned long command) {
    if (command == kCmdClose) {
        pane_.Close();
        return true;
    }
    if (command == kCmdWatch) {
        WatchSelected();
        return true;
    }
    // Unknown commands are turned away before a game is looked up, so the base list gets them even
    // when there are no rows. A new command needs an entry here as well as a case below: without
    // the entry it goes to the base, without the case it is consumed with no effect.
    const bool known = command == kCmdOpen || command == kCmdFollowWhite ||
                       command == kCmdFollowBlack || command == kCmdAction12 ||
                       command == kCmdAction13 || command == kCmdFeature ||
                       command == kCmdPublishingPoint || command == kCmdAddToWatchList ||
                       command == kCmdEditHeader;
    if (!known)
        return false;
    const ClientGameItem* game = GetCommandGame();
    LobbyManager* manager = GetLobbyManager();
    // The command is the pane's own even when there is nothing to act on, so it counts as handled
    // and does not reach the base list.
    if (!game || !manager)
        return true;
    // A copy is taken because a new listing replaces the vector the pointer leads into, and the
    // called code may run for a while, as an editor dialog does.
    const ClientGameItem chosen = *game;
    switch (command) {
    case kCmdOpen:
        OpenGame(chosen);
        break;
    case kCmdFollowWhite:
        manager->FollowPlayer(chosen.whiteId);
        break;
    case kCmdFollowBlack:
        manager->FollowPlayer(chosen.blackId);
        break;
    case kCmdAction12:
        RunAction12(chosen);
        break;
    case kCmdAction13:
        SendSessionAction(chosen, kAction13);
        break;
    case kCmdFeature:
        // The featured bit turns the command into a toggle: a game that has it sends action 16,
        // one without it sends action 15.
        SendSessionAction(chosen,
                          (chosen.gameWord & ClientGameItem::kFeatured) ? kFeatureOff : kFeatureOn);
        break;
    case kCmdPublishingPoint:
        if (chosen.gameWord & ClientGameItem::kShownKind)
            SendPublishingPoint(chosen);
        break;
    case kCmdAddToWatchList:
        // Only a QuarnLobbyManager takes the game here; with another kind of manager the command
        // is consumed without effect.
        if (auto* product = dynamic_cast<QuarnLobbyManager*>(manager))
            product->AddToWatchList(chosen.gameId);
        break;
    case kCmdEditHeader:
        EditHeader(chosen);
        break;
    default:
        break;
    }
    return true;
}

void GameListControl::WatchSelected() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager || !manager->GetSessionAssistant())
        return;
    // Unlike the commands for a single game, this one does not fall back to the first row: with no
    // selection nothing is watched.
    std::vector<std::int32_t> ids;
    for (const std::int32_t row : GetSelection())
        if (const ClientGameItem* game = items_.GetGame(row))
            ids.push_back(game->gameId);
    if (ids.empty())
        return;
    manager->GetSessionAssistant()->AutoWatchGames(ids, manager->GetGameList()->items);
}

void GameListControl::OpenGame(const ClientGameItem& game) {
    LobbyManager* manager = GetLobbyManager();
    if (manager && manager->GetSessionAssistant())
        manager->GetSessionAssistant()->OpenGameOrSayPrivate(game, false);
}

// Relies on RunCommand having ruled out a null manager, as do the senders below. A sysop with
// several rows selected sends no action; the games that have no session yet are watched instead.
// With three selected and one already in a session, two ids are passed on; if all three have one,
// nothing happens.
void GameListControl::RunAction12(const ClientGameItem& game) {
    LobbyManager* manager = GetLobbyManager();
    if (!manager->IsSysop() || GetSelection().size() < 2) {
        SendSessionAction(game, kAction12);
        return;
    }
    LobbySessionAssistant* sessions = manager->GetSessionAssistant();
    if (!sessions)
        return;
    std::vector<std::int32_t> ids;
    for (const std::int32_t row : GetSelection())
        if (const ClientGameItem* selected = items_.GetGame(row);
            selected && !sessions->Find(selected->gameId))
            ids.push_back(selected->gameId);
    if (!ids.empty())
        sessions->AutoWatchGames(ids, manager->GetGameList()->items);
}

void GameListControl::SendSessionAction(const ClientGameItem& game, std::int16_t action) {
    LobbyManager* manager = GetLobbyManager();
    if (!manager->GetLocalPlayer())
        return;
    SessionAction record;
    record.actionType = static_cast<SessionActionType>(action);
    SocketsMessage message;
    // The record fills the message first; the game id, the sender and the value are then set on
    // top of it.
    record.ToMessage(message);
    message.aux2 = game.gameId;
    message.userId = manager->GetLocalPlayerId();
    message.value = 1;
    manager->Send(message);
}

void GameListControl::SendPublishingPoint(const ClientGameItem& game) {
    LobbyManager* manager = GetLobbyManager();
    if (!manager->GetLocalPlayer())
        return;
    UserDataMessage message(kPublishingPointSubType);
    // This request names the game by its name, where the session actions carry its id.
    message.GetStream().WriteString(game.name);
    message.userId = manager->GetLocalPlayerId();
    message.value = 1;
    manager->Send(message);
}

void GameListControl::EditHeader(const ClientGameItem& game) {
    LobbyManager* manager = GetLobbyManager();
    if (!headerEditor || !manager->GetLocalPlayer())
        return;
    // The update is bound to the game's id before the editor fills it, and an editor that returns
    // false leaves nothing sent.
    GameHeaderUpdate update(game.gameId);
    if (!headerEditor(game, update))
        return;
    SocketsMessage message = update.ToMessage();
    message.userId = manager->GetLocalPlayerId();
    message.value = 1;
    manager->Send(message);
}

void GameListControl::AfterSort() {
    if (items_.GetItemCount() > 0)
        EnsureVisible(0);
}

void GameListControl::CreateImages() {
    // The lists must exist before pictures are added, and the order of adding matters: an image
    // index from GetImageIndex is a position in kPictures, so index 8 shows picture 10052.
    CreateImageLists();
    for (const unsigned picture : kPictures)
        AddMaskedBitmap(Bitmap(picture));
}

std::unique_ptr<RZPopupMenu> GameListControl::CreateRowMenu(int) {
    auto menu = std::make_unique<RZPopupMenu>();
    AppendEntry(*menu, kCmdWatch, kMsgWatch);
    LobbyManager* manager = GetLobbyManager();
    const ClientGameItem* game = GetCommandGame();
    // Without a game, a lobby or a local player the menu ends with the Watch entry alone, since
    // the entries below need the game's word and the player's rank.
    if (!game || !manager || !manager->GetLocalPlayer())
        return menu;
    const std::uint16_t word = game->gameWord;
    const std::int16_t rank = manager->GetLocalPlayer()->GetMemberRank();
    AppendEntry(*menu, kCmdOpen, kMsgOpen);
    menu->AddSeparator();
    if (word & ClientGameItem::kPlayedGame) {
        AppendEntry(*menu, kCmdFollowWhite, kMsgFollowWhite);
        AppendEntry(*menu, kCmdFollowBlack, kMsgFollowBlack);
    }
    if (word & ClientGameItem::kOpenGame) {
        AppendEntry(*menu, kCmdAction12, kMsgAction12);
        AppendEntry(*menu, kCmdAction13, kMsgAction13);
    }
    if (rank > kPublishingRank && (word & ClientGameItem::kShownKind))
        menu->AppendMenu(0, static_cast<plat::UINT>(kCmdPublishingPoint),
                         "Publishing Point Settings");
    // An operator sees one of two sets: for an open game the feature entry, checked when already
    // featured, and the header entry; for any other game only the watch list entry.
    if (rank > kOperatorRank && (word & ClientGameItem::kOpenGame)) {
        AppendEntry(*menu, kCmdFeature, kMsgFeature,
                    (word & ClientGameItem::kFeatured) ? plat::MF_CHECKED : 0);
        AppendEntry(*menu, kCmdEditHeader, kMsgEditHeader);
    } else if (rank > kOperatorRank) {
        menu->AppendMenu(0, static_cast<plat::UINT>(kCmdAddToWatchList), "Add To Watchlist");
    }
    return menu;
}

std::unique_ptr<RZPopupMenu> GameListControl::CreateBackgroundMenu(int) {
    return std::make_unique<CloseMenu>();
}
