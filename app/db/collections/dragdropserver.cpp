#include "app/db/collections/dragdropserver.h"

#include "app/core/events/appevent.h"

void DragDropServer::OnAppEvent(AppEvent& event) {
    if (event.kind != kDatabaseDeleted && event.kind != kDatabaseRewritten)
        return;
    const DirEntry path = event.GetDirEntry();
    if (path.GetFull().Len() == 0)
        gamesClipboard.Clear();
    else
        gamesClipboard.RemoveDatabase(path);
}
