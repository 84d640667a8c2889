#pragma once
// The lobby frame's list of the room's players: a report list over copies of the lobby
// manager's players, with each player's rank icon beside his name, his ratings, distance,
// friend or foe mark and a connection bar in the colour of his connection. It follows the
// manager's player events and keeps its sort order (at first friends first, then by rating).
#include "app/core/events/appeventbus.h"
#include "app/online/models/playeritemlist.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "common/pointerlist.h"
#include "framework/window/timer.h"

class ListItem;

// The list model: copies of the source's players, in the shown order.
class LobbyPlayerItems : public ItemList {
public:
    // The column drawn as a bar rather than as text.
    static constexpr int kConnectionColumn = 10;
    // The column that draws the country's flag over its name.
    static constexpr int kFlagColumn = 5;

    LobbyPlayerItems();

    // The players the list shows (not owned; null for none).
    void SetSource(const PlayerItemList* source) { source_ = source; }
    const PlayerItemList& GetPlayers() const { return players_; }

    MinListItem* GetItem(int row) override;
    RZListBase* GetItems() override { return &rows_; }
    SString GetColumnTitle(int column) override;
    int GetDefaultColumnWidth(int column) override;
    SString GetCellText(int row, int column) override;
    bool HasCustomDrawCells() override { return true; }
    bool IsColumnCustomDrawn(int column) override {
        return column == kConnectionColumn || column == kFlagColumn;
    }
    bool DrawCell(plat::HDC__* dc, int row, int column, const CRectangle& rect,
                  const Color& color) override;
    // Copies the source's players anew (empty without a source).
    void Refill() override;
    // Sorts the copies by the column's order.
    bool Sort(int column, bool toggle) override;

private:
    void RebuildRows();

    const PlayerItemList* source_ = nullptr;
    PlayerItemList players_;
    // The copies as the list control's rows (not owned).
    PointerList<ListItem> rows_{16, false};
};

// Holds the control's model, so that the model is made before the control that uses it.
struct LobbyPlayerItemsHolder {
    LobbyPlayerItems items_;
};

// The control: the model's rows with the rank pictures. Lobby events about the players refill
// and sort it again, at most every kRefreshDelay milliseconds: a room sends status records by
// the thousand.
class LobbyPlayerListControl : private LobbyPlayerItemsHolder,
                               public ItemListControl,
                               public AppEventBusDevice {
public:
    // Friends first, then by rating, foes last.
    static constexpr int kStartColumn = 8;
    static constexpr unsigned long kRefreshDelay = 200;

    explicit LobbyPlayerListControl(Window* parent);

    void SetSource(const PlayerItemList* source);
    LobbyPlayerItems& GetItems() { return items_; }
    // The rank pictures in the order of PlayerItem::GetImageIndex: each rank code without
    // marks, each with plus marks, then the helper's.
    void CreateImages() override;
    // The row's rank picture from the small pictures, which the report view draws (the rank
    // icons have no large form).
    int GetItemImage(int row) override;
    void OnAppEvent(AppEvent& event) override;
    // Whether a refill waits for its turn.
    bool IsRefreshPending() const { return refresh_.IsActive(); }

private:
    long OnRefreshTimer(void*);

    Timer refresh_;
};
