#pragma once
// DBChessFrameWinMgr: the database layer of the frame-window manager. It finds the database
// windows and the editor frames, and names the layout file of the tabbed database-list window;
// the product's manager opens them.
#include "app/shell/frames/chessframewinmgr.h"

class CEditorFrameWnd;
class DBListFrameWnd;
class Database;
class TableFrameWnd;

class DBChessFrameWinMgr : public ChessFrameWinMgr {
public:
    // "DBLists.lay" in the folder of the default layout file.
    DirEntry GetDBListsLayoutPath() const;

    // Opens the database window of the database (or of a database found for it when null);
    // none at this layer.
    virtual DBListFrameWnd* OpenDBListFrame(Database*) { return nullptr; }
    // A new database window on the database; none at this layer.
    virtual DBListFrameWnd* NewDBListFrame(Database*) { return nullptr; }
    // A new editor frame; none at this layer.
    virtual CEditorFrameWnd* NewEditorFrame() { return nullptr; }

    // The database window activated last; null without one.
    DBListFrameWnd* FindLastDBListFrame() const;
    // The database window activated last that shows the database.
    DBListFrameWnd* FindDBListFrameOfDatabase(const Database* database) const;
    // The database window activated last whose database has the path; null without one.
    DBListFrameWnd* FindDBListFrameByPath(const SString& path) const;
    // The database window activated before the given one; null when the given one is not
    // listed or is the first.
    DBListFrameWnd* FindPreviousDBListFrame(const DBListFrameWnd* frame) const;
    // The editor frame activated last; null without one.
    CEditorFrameWnd* FindLastEditorFrame() const;
    // The editor frame activated last that shows item n of the database path; null without.
    CEditorFrameWnd* FindEditorFrame(const SString& databasePath, int number) const;
    // The table frame activated last whose first game is the game of the database path.
    TableFrameWnd* FindTableFrame(int firstGame, const SString& databasePath) const;
};
