#pragma once
// The least forms of the document frames whose windows come later: each is a frame of its
// kind with its name and title, so that the frame managers can make, find and count them by
// class. A game frame holds a game but shows no board yet; a database-list frame holds a
// counted reference on its database. Frames made by the managers belong to their windows:
// they delete themselves when the window is destroyed.
#include "app/shell/framemgr/databaseuser.h"
#include "app/shell/rzframewnd.h"

#include <memory>

class RZGame;

// A frame that deletes itself once its window is gone.
class LaterFrameWnd : public RZFrameWnd {
public:
    using RZFrameWnd::RZFrameWnd;
    // Builds the frame parts with the title and lists the frame in the frame-window manager;
    // false when the window cannot be made.
    bool Open(const SString& title);

protected:
    void OnDestroyed() override { delete this; }
};

// A frame that shows one game.
class CGameFrameWnd : public LaterFrameWnd {
public:
    CGameFrameWnd();
    ~CGameFrameWnd() override;
    // Takes a copy of the game.
    void SetGame(const RZGame& game);
    // The game shown; null before one was given.
    const RZGame* GetGame() const { return game_.get(); }
    // The database path and the game number the game came from (empty and 0 for none).
    void SetSource(const SString& databasePath, int gameNumber);
    const SString& GetDatabasePath() const { return databasePath_; }
    int GetGameNumber() const { return gameNumber_; }

protected:
    explicit CGameFrameWnd(const SString& name);

private:
    std::unique_ptr<RZGame> game_;
    SString databasePath_;
    int gameNumber_ = 0;
};

// The play window: a game frame where the user plays against the engine.
class PlayQuarnFrameWnd : public CGameFrameWnd {
public:
    PlayQuarnFrameWnd() : CGameFrameWnd(SString("Play")) {}
};

// A frame that watches an online game.
class WatchGameFrameWnd : public CGameFrameWnd {
public:
    WatchGameFrameWnd() : CGameFrameWnd(SString("Watch")) {}
};

// The online window: the lobby of the playing server.
class LobbyFrameWnd : public LaterFrameWnd {
public:
    LobbyFrameWnd() : LaterFrameWnd(SString("Lobby")) {}
};

// The product's online window, opened for the user who logged on.
class QuarnLobbyFrameWnd : public LobbyFrameWnd {
public:
    explicit QuarnLobbyFrameWnd(const SString& user) : user_(user) {}
    const SString& GetUser() const { return user_; }

private:
    SString user_;
};

// The database window: the list of a database's games.
class DBListFrameWnd : public LaterFrameWnd, public DatabaseUser {
public:
    explicit DBListFrameWnd(Database* database)
        : LaterFrameWnd(SString("DBList")), DatabaseUser(database) {}
};

// The product's database window.
class QuarnDBListFrameWnd : public DBListFrameWnd {
public:
    using DBListFrameWnd::DBListFrameWnd;
};

// The text editor's frame.
class CEditorFrameWnd : public LaterFrameWnd {
public:
    CEditorFrameWnd() : LaterFrameWnd(SString("Editor")) {}
};

// The product's text editor frame.
class CQuarnEditorFrameWnd : public CEditorFrameWnd {};

// The cross table of a tournament.
class TableFrameWnd : public LaterFrameWnd {
public:
    TableFrameWnd() : LaterFrameWnd(SString("Table")) {}
};
