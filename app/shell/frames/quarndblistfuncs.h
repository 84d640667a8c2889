#pragma once
// The product's game list and its list operations: the list opens games in game frames
// through the general functions and enters each opened frame in the item source registry, so
// that next and previous game follow the list.
#include "app/dbwindow/dblistfuncs.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/keylistwindow.h"
#include "app/dbwindow/tabbeddblistwin.h"

class DBListFrameWnd;

class QuarnDBListFuncs : public DBListFuncs {
public:
    // The operations of the list in the frame (neither owned).
    QuarnDBListFuncs(DBListWin* list, DBListFrameWnd* frame) : DBListFuncs(list), frame_(frame) {}
    // Opens the game in a game frame (an open frame of the game comes forward), at the
    // position the mask found when given; false when no frame opened.
    bool OpenGame(int game, GameSearchMask* mask) override;
    // Opens the game in a new game frame at the ply and brings it to the top.
    bool OpenGameAtPly(int game, int ply) override;
    // Opens the first game with the others merged into it as variations.
    bool LoadSelectedGames(const SelectedGameArr& games) override;
    // Edits the item's header in the header dialog (refused for a database that is not native).
    bool EditHeader(int item) override;
    // Opens the text item in the editor frame.
    bool OpenText(int item) override;
    // Records "DBListFuncs=" and the code as the last action, then runs the command of the
    // code, toggles a key list's counts ('l') or closes the frame ('w'); false for an unknown
    // code.
    bool ExecuteMenuCode(int code) override;
    // Whether the command of the code is enabled in the frame now ('l' and 'w' always are).
    bool IsMenuCodeEnabled(int code) override;

private:
    DBListFrameWnd* frame_;
};

// The product's game list: a game list whose operations are the product's.
class QuarnSequentialGameListWindow : public GameListWindow {
public:
    QuarnSequentialGameListWindow(Window* parent, DBListFrameWnd* frame, Database* database,
                                  const Font& font)
        : GameListWindow(parent, database, font), frame_(frame) {}
    std::unique_ptr<DBListFuncs> MakeFuncs() override;

private:
    DBListFrameWnd* frame_;
};

// The product's key list: a key list whose operations are the product's.
class QuarnKeyListWindow : public KeyListWindow {
public:
    QuarnKeyListWindow(Window* parent, DBListFrameWnd* frame, Database* database,
                       std::uint64_t kind, std::int32_t key, const Font& font)
        : KeyListWindow(parent, database, kind, key, false, font), frame_(frame) {}
    std::unique_ptr<DBListFuncs> MakeFuncs() override;

private:
    DBListFrameWnd* frame_;
};

// The product's list container: its lists are the frame's product lists.
class QuarnTabbedDBListWin : public TabbedDBListWin {
public:
    QuarnTabbedDBListWin(Window* parent, DBListFrameWnd* frame)
        : TabbedDBListWin(parent), frame_(frame) {}

protected:
    std::unique_ptr<DBListWin> CreateGameList(Database* database) override;
    std::unique_ptr<KeyListWindow> CreateKeyList(std::uint64_t kind, std::int32_t line) override;

private:
    DBListFrameWnd* frame_;
};
