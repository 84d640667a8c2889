#include "app/playwindow/sessionwin/observerpaneset.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/models/gamesession.h"
#include "app/playwindow/sessionwin/sessionchatwin.h"
#include "app/playwindow/sessionwin/watchwinplayerlistcontrol.h"

namespace {

// The pane's title: catalog text 3251.
constexpr std::int32_t kMsgWatchers = 3251;

} // namespace

SessionObserverListWin::SessionObserverListWin(Window* parent, GameSession* session)
    : ListParentInGridWin(parent, GetMessageText(kMsgWatchers)),
      list_(std::make_unique<WatchWinPlayerListControl>(this, session)) {
    GetListSlot() = list_.get();
    GetItemsSlot() = &list_->GetItems();
    UpdateList();
}

SessionObserverListWin::~SessionObserverListWin() {
    GetListSlot() = nullptr;
    GetItemsSlot() = nullptr;
}

void SessionObserverListWin::FillItems() {
    list_->Resort();
}

void SessionObserverListWin::CopyAllPlayers(std::vector<std::int32_t>& ids) const {
    const PlayerItemList& players = list_->GetItems().GetPlayers();
    for (std::int32_t row = 0; row < players.GetCount(); ++row)
        if (const PlayerItem* player = players.GetItem(row))
            ids.push_back(player->userId);
}

void SessionObserverListWin::CopySelectedPlayers(std::vector<std::int32_t>& ids) const {
    for (const std::int32_t row : list_->GetSelection())
        if (const auto* player = dynamic_cast<const PlayerItem*>(list_->GetItems().GetItem(row));
            player && (player->state & PlayerItem::kLeft) == 0)
            ids.push_back(player->userId);
}

ObserverPaneSet::ObserverPaneSet(std::unique_ptr<ObserverWinLink> link)
    : link_(std::move(link)), chat_(link_->CreateChatPane()),
      observers_(
          std::make_unique<SessionObserverListWin>(link_->GetWindow(), link_->GetSession())) {}

ObserverPaneSet::~ObserverPaneSet() = default;
