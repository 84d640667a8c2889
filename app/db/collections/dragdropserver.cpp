/*
 * Games travel as a full block of paths and numbers, but moves travel only as a serial that is
 * turned back into the cursor held here. The Render methods report whether there is something to
 * offer, and GetDroppedMoves accepts a block only while its serial is current. Database events
 * prune the clipboard between a copy and its paste.
 */
#include "app/db/collections/dragdropserver.h"

#include "app/core/events/appevent.h"
#include "app/db/collections/dropdata.h"
#include "app/db/libraries/dbchangeevent.h"

void DragDropServer::OnAppEvent(AppEvent& event) {
    if (event.kind != DBChangeEvent::kDatabaseDeleted &&
        event.kind != DBChangeEvent::kDatabaseRewritten)
        return;
    const DirEntry path = event.GetDirEntry();
    if (path.GetFull().Len() == 0)
        gamesClipboard.Clear();
    else
        gamesClipboard.RemoveDatabase(path);
}

bool DragDropServer::RenderGames(std::vector<std::uint8_t>& data) const {
    if (gamesClipboard.GetCount() == 0)
        return false;
    data = gamesClipboard.RenderDropData();
    return true;
}

void DragDropServer::SetMovesCursor(GameCursor* cursor) {
    movesCursor = cursor;
    // A block rendered under serial 4 is refused once this makes it 5, even if the same cursor is
    // set again.
    ++dragSerial;
}

bool DragDropServer::RenderMoves(std::vector<std::uint8_t>& data) const {
    if (movesCursor == nullptr)
        return false;
    data = MovesDropData(dragSerial).GetBytes();
    return true;
}

GameCursor* DragDropServer::GetDroppedMoves(const MovesDropData& dropped) const {
    std::uint32_t serial = 0;
    if (movesCursor == nullptr || !dropped.Read(serial) || serial != dragSerial)
        return nullptr;
    return movesCursor;
}

DragDropServer& GetDragDropServer() {
    static DragDropServer server;
    return server;
}
