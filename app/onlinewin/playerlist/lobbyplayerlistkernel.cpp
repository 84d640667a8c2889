/*
 * Connects a player list to the lobby manager, which holds the real player data. Refill copies the
 * manager's players into the list's model, while FindPlayer and FindItem search the manager's own
 * list. Bus events are only judged here, by tests that answer whether the list must be refilled or
 * updated. Without a manager the kernel acts as an empty list: look-ups give null, Refill clears
 * the model and a double click does nothing.
 */
#include "app/onlinewin/playerlist/lobbyplayerlistkernel.h"

#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/lobbyplayerlistcontrol.h"
#include "app/onlinewin/playerlist/playerlistitems.h"
#include "framework/window/commandids.h"
#include "framework/window/toolbar.h"

#include <cstdlib>

namespace {

// The tool bar's buttons: command, caption (a catalog text, 0 for "Ping"), picture, tip.
struct ToolButton {
    unsigned long command;
    std::int32_t caption;
    unsigned picture;
    std::int32_t tip;
};
// CreateToolBar adds the buttons in the order of these rows.
constexpr ToolButton kButtons[] = {
    {LobbyPlayerListKernel::kCmdChallenge, 1156, 5016, 2633},
    {LobbyPlayerListKernel::kCmdWatch, 2382, 25123, 2646},
    {LobbyPlayerListKernel::kCmdQuery, 502, 5102, 2647},
    {LobbyPlayerListKernel::kCmdRatings, 738, 5134, 2648},
    {LobbyPlayerListKernel::kCmdMap, 1717, 5136, 2649},
    {LobbyPlayerListKernel::kCmdPing, 0, 25005, 2650},
};
// The challenge button's reserve pictures: an event room's and a room with flag 0x1000's.
constexpr unsigned kFirstReservePicture = 5172;
constexpr unsigned kSecondReservePicture = 1368;

} // namespace

PlayerItem* LobbyPlayerListKernel::FindPlayer(std::int32_t userId) const {
    return manager_ && manager_->GetPlayerList() ? manager_->GetPlayerList()->FindById(userId)
                                                 : nullptr;
}

// The copy shares the manager pointer, so the manager must outlive the clones too.
std::unique_ptr<ListControlKernel> LobbyPlayerListKernel::Clone() const {
    return std::make_unique<LobbyPlayerListKernel>(*this);
}

int LobbyPlayerListKernel::OnDoubleClick(MinListItem* item) {
    // The cast gives null for a null item as well as for an item of another class.
    auto* player = dynamic_cast<PlayerItem*>(item);
    if (!player || !manager_)
        return 1;
    // One common bit is enough: state 0x20 shares 0x20 with the mask, so that player is watched or
    // followed. State 0 passes the mask, and then MayChallenge decides.
    if ((player->GetState() & kNotChallenged) != 0 || !manager_->MayChallenge())
        manager_->WatchOrFollowPlayer(player->userId);
    else
        manager_->ChallengePlayer(player);
    return 1;
}

int LobbyPlayerListKernel::OnClick(MinListItem*) {
    // The clicked item is not passed on; listeners learn only which manager the click concerns.
    LobbyEvent event(kRowClickedEvent, manager_, 0, true);
    BroadcastAppEvent(event);
    return 1;
}

ListControl* LobbyPlayerListKernel::CreateListControl(Window* pane) {
    auto* playerPane = dynamic_cast<CurrentPlayerListWin*>(pane);
    return playerPane ? new LobbyPlayerListControl(*playerPane) : nullptr;
}

ToolBar* LobbyPlayerListKernel::CreateToolBar(Window* pane) {
    auto* bar = new ToolBar(pane, 0);
    CommandIds ids;
    for (const ToolButton& button : kButtons) {
        const SString caption =
            button.caption != 0 ? GetPlainMessageText(button.caption) : SString("Ping");
        ids.Add(static_cast<unsigned>(button.command), caption, Bitmap(button.picture),
                GetMessageText(button.tip));
    }
    bar->AddCommandIds(ids);
    // The stored numbers are one below what AddReserveBitmap returns, so a returned 1 is kept as
    // 0.
    firstReserve = bar->AddReserveBitmap(Bitmap(kFirstReservePicture)) - 1;
    secondReserve = bar->AddReserveBitmap(Bitmap(kSecondReservePicture)) - 1;
    state = 0;
    return bar;
}

void LobbyPlayerListKernel::Refill(ItemList& model) {
    auto* items = dynamic_cast<PlayerListItems*>(&model);
    if (!items)
        return;
    // Without a manager the old rows must go, or the list would keep showing them.
    if (manager_)
        manager_->CopyPlayerList(items->GetPlayers());
    else
        items->GetPlayers().Reset();
}

MinListItem* LobbyPlayerListKernel::FindItem(const SString& key) {
    // Reading stops at the first character that is not a digit, and text without a number gives id
    // 0.
    return FindPlayer(static_cast<std::int32_t>(std::strtol(key.GetStr(), nullptr, 10)));
}

bool LobbyPlayerListKernel::NeedsRefill(const AppEvent& event) {
    return IsLobbyEventOf(event, LobbyEvent::kPlayersListed) ||
           IsLobbyEventOf(event, LobbyEvent::kRoomEntered);
}

bool LobbyPlayerListKernel::NeedsUpdate(const AppEvent& event) {
    return IsLobbyEventOf(event, LobbyEvent::kOwnStatusChanged);
}

SString LobbyPlayerListKernel::GetName() const {
    SString name("LobbyPlayerList: ");
    if (manager_ && manager_->GetLocalPlayer())
        name += manager_->GetLocalPlayer()->Describe();
    return name;
}

bool LobbyPlayerListKernel::IsForOwnUser(const AppEvent& event) const {
    const LobbyEvent* lobby = AsLobbyEvent(event);
    return lobby && manager_ && lobby->secondValue == manager_->GetOwnId();
}

// The kernel keeps this manager's bare pointer, so it must not be used after the manager is gone.
std::unique_ptr<LobbyPlayerListKernel> LobbyManager::CreatePlayerListKernel() {
    return std::make_unique<LobbyPlayerListKernel>(this);
}
