/*
 * Shows a room's players as a sortable report list with rank pictures, flags and connection bars.
 * The model works on its own copies of the source's players, and a second list of pointers into
 * those copies serves as the control's rows. Player events don't touch the list directly: they
 * start a timer, and its handler has the control refill and sort the model. Whatever replaces or
 * reorders the copies must rebuild the rows afterwards.
 */
#include "app/shell/frames/lobbyplayerlist.h"

#include "app/core/nations/nationtable.h"

#include "app/online/connectionquality.h"
#include "app/online/lobby/lobbyevent.h"
#include "app/online/memberrank.h"
#include "framework/draw/outputdevice.h"
#include "platform/system/resources.h"
#include "platform/window/imagelist.h"

#include <string>

namespace {

// The lobby events after which the list shows the players anew.
bool ChangesPlayers(std::int32_t kind) {
    return kind == LobbyEvent::kPlayersListed || kind == LobbyEvent::kPlayerAdded ||
           kind == LobbyEvent::kPlayerRefreshed || kind == LobbyEvent::kPlayersLeft;
}

// A rank's picture: the rank pictures are a set of their own in the resources' "ranks" folder,
// since the ids of the ranks with plus marks name the chat's emoticons among the bitmaps.
Bitmap RankPicture(unsigned id) {
    Bitmap picture;
    const std::string path = plat::GetResourceFolder() + "/ranks/" + std::to_string(id) + ".bmp";
    picture.Load(DirEntry(SString(path.c_str())));
    return picture;
}

} // namespace

LobbyPlayerItems::LobbyPlayerItems() : ItemList(PlayerItemList::kColumns) {
    name = SString(PlayerItemList::GetName());
    for (int column = 0; column < PlayerItemList::kColumns; ++column)
        SetSortDescending(column, PlayerItemList::StartsDescending(column));
}

MinListItem* LobbyPlayerItems::GetItem(int row) {
    return players_.GetItem(row);
}

SString LobbyPlayerItems::GetColumnTitle(int column) {
    return PlayerItemList::GetColumnTitle(column);
}

int LobbyPlayerItems::GetDefaultColumnWidth(int column) {
    return PlayerItemList::GetColumnWidth(column);
}

SString LobbyPlayerItems::GetCellText(int row, int column) {
    return players_.GetCellText(row, column);
}

bool LobbyPlayerItems::DrawCell(plat::HDC__* dc, int row, int column, const CRectangle& rect,
                                const Color& color) {
    // A missing player or a text column returns false, so past this check the column is the flag's
    // or the connection's, and the plain else below is enough.
    const PlayerItem* player = players_.GetItem(row);
    if (!player || (column != kConnectionColumn && column != kFlagColumn))
        return false;
    OutputDevice device(dc);
    if (column == kFlagColumn)
        Nation(player->data.geoPosition.nation).DrawFlag(device, rect, color);
    else
        ConnectionWord(player->connection).Draw(device, rect);
    return true;
}

void LobbyPlayerItems::Refill() {
    // The copy keeps the shown rows steady while the source changes; its changes appear at the
    // next refill.
    if (source_)
        players_ = *source_;
    else
        players_.Reset();
    RebuildRows();
}

bool LobbyPlayerItems::Sort(int column, bool toggle) {
    if (column < 0 || column >= PlayerItemList::kColumns)
        return false;
    // A toggle flips the direction stored for this column alone, and the sort then reads it back.
    // A column stored as descending sorts ascending after one toggle and descending after two.
    if (toggle)
        SetSortDescending(column, !IsSortDescending(column));
    players_.Sort(column, IsSortDescending(column));
    RebuildRows();
    return true;
}

void LobbyPlayerItems::RebuildRows() {
    // The rows point at the players inside players_, so they are taken again after each copy or
    // sort; otherwise they could keep the old order or point at replaced players.
    rows_.RemoveAll();
    for (std::int32_t row = 0; row < players_.GetCount(); ++row)
        rows_.Append(players_.GetItem(row));
}

LobbyPlayerListControl::LobbyPlayerListControl(Window* parent) : ItemListControl(parent, items_) {
    SetSortColumn(kStartColumn);
    Fill();
}

void LobbyPlayerListControl::SetSource(const PlayerItemList* source) {
    items_.SetSource(source);
    Resort();
}

void LobbyPlayerListControl::CreateImages() {
    CreateImageLists();
    // The order of adding fixes the picture indexes. If kServerStaff were 9, the plain icons would
    // take 0 to 9, the plus icons 10 to 19 and the helper 20.
    for (const int selector : {MemberRank::kPlainIcon, MemberRank::kPlusIcon})
        for (std::int32_t code = 0; code <= MemberRank::kServerStaff; ++code) {
            const Bitmap icon =
                RankPicture(static_cast<unsigned>(MemberRank::GetIconId(code, selector)));
            AddImagePair(icon, icon);
        }
    const Bitmap helper =
        RankPicture(static_cast<unsigned>(MemberRank::GetIconId(0, MemberRank::kHelperIcon)));
    AddImagePair(helper, helper);
}

int LobbyPlayerListControl::GetItemImage(int row) {
    const MinListItem* item = items_.GetItem(row);
    if (!item || !GetSmallImages())
        return 0;
    const int picture = item->GetImageIndex();
    // An index past the loaded pictures falls back to the first one: with 21 pictures, 20 stays
    // and 21 becomes 0.
    return picture < GetSmallImages()->GetImageCount() ? picture : 0;
}

void LobbyPlayerListControl::OnAppEvent(AppEvent& appEvent) {
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    // Events that come while the timer runs can be dropped, because the pending refill copies the
    // whole source and so picks up their changes too.
    if (!event || !event->IsLobbyEvent() || !ChangesPlayers(event->lobbyKind) ||
        refresh_.IsActive())
        return;
    refresh_.Start(Link(this, static_cast<Link::Function>(&LobbyPlayerListControl::OnRefreshTimer)),
                   kRefreshDelay);
}

long LobbyPlayerListControl::OnRefreshTimer(void*) {
    Resort();
    return 0;
}
