#pragma once
// The games and moves in flight between the program's windows: the games clipboard that
// database lists fill when the user copies or drags games and that a paste copies into another
// database, and the moves a notation pane drags. It forgets the games of a database that is
// deleted or rewritten. What it renders for a drag or the clipboard holds paths and numbers by
// value (see dropdata.h), never its own addresses.
#include "app/core/events/appeventbus.h"
#include "app/db/collections/gamecollection.h"

#include <cstdint>
#include <vector>

class GameCursor;
class MovesDropData;

class DragDropServer : public AppEventBusDevice {
public:
    DragDropServer() = default;
    // The games clipboard (owned by the server).
    GameCollection& GetGamesClipboard() { return gamesClipboard; }
    // Empties the games clipboard.
    void Clear() { gamesClipboard.Clear(); }
    // Events 73 and 74 drop the games of the event's database (every game when it carries no
    // path); other events are ignored.
    void OnAppEvent(AppEvent& event) override;

    // The games clipboard as a block of "RZGamesDrop" into data; false (data untouched) when
    // the clipboard is empty.
    bool RenderGames(std::vector<std::uint8_t>& data) const;
    // Starts a drag of moves: the pane's cursor (not owned) is what the drag's blocks stand
    // for until the next drag of moves; null ends it.
    void SetMovesCursor(GameCursor* cursor);
    // The block of "RZMovesDrop" of the current drag of moves into data; false (data
    // untouched) when no moves are dragged.
    bool RenderMoves(std::vector<std::uint8_t>& data) const;
    // The cursor of the dropped moves: null unless the block was made by this program for the
    // drag of moves still current.
    GameCursor* GetDroppedMoves(const MovesDropData& dropped) const;

private:
    GameCollection gamesClipboard;
    GameCursor* movesCursor = nullptr;
    std::uint32_t dragSerial = 0; // the number of the current drag of moves
};

// The program's one drag-and-drop server, made on first use.
DragDropServer& GetDragDropServer();
