#pragma once
// RZItemFrameWnd: the frame of one numbered item of a database, a game or a text. It knows
// where its item is stored, steps to the neighbouring item of the list it was opened from
// (through the item source registry), and closes without the busy and lock checks of other
// frames. Its options are the program's options with the board settings.
#include "app/shell/frames/laterframewnd.h"

class RZItemFrameWnd : public LaterFrameWnd {
public:
    using LaterFrameWnd::LaterFrameWnd;
    // Leaves the item source registry.
    ~RZItemFrameWnd() override;

    // The path of the database that holds the shown item.
    virtual DirEntry GetItemDatabasePath() const = 0;
    // The number of the shown item in that database (0 for none).
    virtual int GetItemNumber() const = 0;
    // Whether a next (previous) item exists: the item has a number in a database, whose list
    // steps round from its last item to its first.
    virtual bool HasNextItem() const;
    virtual bool HasPreviousItem() const { return HasNextItem(); }
    // Loads the next (previous) item of the item's list; true when a window shows it.
    virtual bool LoadNextItem();
    virtual bool LoadPreviousItem();
    // Whether the next (previous) item may be loaded: true here.
    virtual bool CanLoadNextItem() { return true; }
    virtual bool CanLoadPreviousItem() { return true; }

    // Agrees at once: an item frame closes even while the program is busy.
    bool QueryClose() override { return true; }
    // The program's options with the "Board" settings; true when confirmed.
    bool ShowOptions() override;
    // The item commands beside the application-wide ones.
    std::unique_ptr<CommandManager> CreateCommandManager() override;
};
