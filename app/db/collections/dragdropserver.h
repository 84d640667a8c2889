#pragma once
// The games in flight between the program's windows: the games clipboard that database lists
// fill when the user copies or drags games and that a paste copies into another database. It
// forgets the games of a database that is deleted or rewritten.
#include "app/core/events/appeventbus.h"
#include "app/db/collections/gamecollection.h"

class DragDropServer : public AppEventBusDevice {
public:
    // Event kinds: a database was deleted; a database is about to be rewritten.
    static constexpr std::int32_t kDatabaseDeleted = 73;
    static constexpr std::int32_t kDatabaseRewritten = 74;

    DragDropServer() = default;
    // The games clipboard (owned by the server).
    GameCollection& GetGamesClipboard() { return gamesClipboard; }
    // Empties the games clipboard.
    void Clear() { gamesClipboard.Clear(); }
    // Events 73 and 74 drop the games of the event's database (every game when it carries no
    // path); other events are ignored.
    void OnAppEvent(AppEvent& event) override;

private:
    GameCollection gamesClipboard;
};
