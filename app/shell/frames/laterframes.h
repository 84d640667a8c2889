#pragma once
// The least forms of the document frames whose windows come later: each is a frame of its
// kind with its name and title, so that the frame managers can make, find and count them by
// class. A game frame holds a game but shows no board yet; a database-list frame holds a
// counted reference on its database. Frames made by the managers belong to their windows:
// they delete themselves when the window is destroyed.
#include "app/shell/framemgr/databaseuser.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/framefactory.h"
#include "app/shell/frames/rzitemframewnd.h"

#include <memory>
#include <vector>

class GameKernelWinLink;
class GameSearchMask;
class GameSession;
class RZBaseTextItem;
class RZGame;
namespace GameDocument {
class MiniGameKernel;
}

class CGameFrameWnd;

// The game window of a game frame: until the board and panes exist it only ties the frame to
// its kernel. When it goes it stops being the window that asked for the database list.
class GameWin {
public:
    GameWin(CGameFrameWnd* frame, GameDocument::MiniGameKernel* kernel)
        : frame_(frame), kernel_(kernel) {}
    virtual ~GameWin();
    GameWin(const GameWin&) = delete;
    GameWin& operator=(const GameWin&) = delete;
    // The frame and kernel (null for the invisible play window).
    CGameFrameWnd* GetFrame() const { return frame_; }
    GameDocument::MiniGameKernel* GetKernel() const { return kernel_; }
    // Shows game 1 of the game file of the path (any database kind the program reads); false
    // when the file holds no game that loads.
    bool OpenFile(const SString& path);

private:
    CGameFrameWnd* frame_;
    GameDocument::MiniGameKernel* kernel_;
};

// The play window of a play frame.
class PlayQuarnGameWin : public GameWin {
public:
    using GameWin::GameWin;
};

// The invisible play window the product's manager answers when no play frame shows the
// kernel asked about: it has no frame, no kernel and no board.
class NullPlayQuarnGameWin : public PlayQuarnGameWin {
public:
    NullPlayQuarnGameWin() : PlayQuarnGameWin(nullptr, nullptr) {}
};

// A frame that shows one game, driven by a game kernel of its own (no board yet).
class CGameFrameWnd : public RZItemFrameWnd {
public:
    CGameFrameWnd();
    ~CGameFrameWnd() override;
    // The kernel takes a copy of the game.
    void SetGame(const RZGame& game);
    // The game shown (an empty game before one was given).
    const RZGame& GetGame() const;
    // The kernel of the frame's game; never null.
    GameDocument::MiniGameKernel* GetKernel() const { return kernel_.get(); }
    // The frame's game window.
    GameWin* GetGameWin() const { return gameWin_.get(); }
    // The database path and the game number the game came from (empty and 0 for none).
    void SetSource(const SString& databasePath, int gameNumber);
    const SString& GetDatabasePath() const { return databasePath_; }
    int GetGameNumber() const { return gameNumber_; }
    DirEntry GetItemDatabasePath() const override { return DirEntry(databasePath_); }
    int GetItemNumber() const override { return gameNumber_; }

protected:
    explicit CGameFrameWnd(const SString& name);
    // Puts a game window of the frame's kind in place of the plain one.
    void ReplaceGameWin(std::unique_ptr<GameWin> gameWin);

private:
    std::unique_ptr<GameKernelWinLink> link_;
    std::unique_ptr<GameDocument::MiniGameKernel> kernel_;
    std::unique_ptr<GameWin> gameWin_;
    SString databasePath_;
    int gameNumber_ = 0;
};

// The play window: a game frame where the user plays against the engine.
class PlayQuarnFrameWnd : public CGameFrameWnd {
public:
    PlayQuarnFrameWnd();
    PlayQuarnGameWin* GetPlayGameWin() const;
};

// A game frame of an online session (not owned; the session outlives the frame).
class SessionGameFrameWnd : public CGameFrameWnd {
public:
    SessionGameFrameWnd(const SString& name, GameSession* session)
        : CGameFrameWnd(name), session_(session) {}
    GameSession* GetSession() const { return session_; }

private:
    GameSession* session_;
};

// A frame that watches an online game; its session is live until it ends.
class WatchGameFrameWnd : public SessionGameFrameWnd {
public:
    explicit WatchGameFrameWnd(GameSession* session = nullptr)
        : SessionGameFrameWnd(SString("Watch"), session) {}
    bool IsSessionLive() const { return live_; }
    void SetSessionLive(bool live) { live_ = live; }

private:
    bool live_ = true;
};

// The frame of a game played on the server.
class PlayServerFrameWnd : public SessionGameFrameWnd {
public:
    explicit PlayServerFrameWnd(GameSession* session = nullptr)
        : SessionGameFrameWnd(SString("PlayServer"), session) {}
};

// The frame of an online tactics session.
class TacticFrameWnd : public SessionGameFrameWnd {
public:
    explicit TacticFrameWnd(GameSession* session = nullptr)
        : SessionGameFrameWnd(SString("Tactic"), session) {}
};

// The online window: the lobby of the playing server, made by a lobby factory. Marked, it
// closes without asking.
class LobbyFrameWnd : public FrameFactoryWnd {
public:
    explicit LobbyFrameWnd(std::unique_ptr<FrameFactory> factory)
        : FrameFactoryWnd(std::move(factory)) {}
    void SetCloseWithoutQuestion(bool on) { closeWithoutQuestion_ = on; }
    bool ClosesWithoutQuestion() const { return closeWithoutQuestion_; }

private:
    bool closeWithoutQuestion_ = false;
};

// The product's online window, opened for the user who logged on.
class QuarnLobbyFrameWnd : public LobbyFrameWnd {
public:
    QuarnLobbyFrameWnd(std::unique_ptr<FrameFactory> factory, const SString& user)
        : LobbyFrameWnd(std::move(factory)), user_(user) {}
    const SString& GetUser() const { return user_; }

private:
    SString user_;
};

// The text editor's frame: it keeps the text item it shows, where the item came from and the
// language chosen.
class CEditorFrameWnd : public RZItemFrameWnd {
public:
    CEditorFrameWnd();
    ~CEditorFrameWnd() override;
    // Takes the item over (the previous one is deleted).
    void ShowItem(RZBaseTextItem* item);
    // The item shown; null before one was given.
    RZBaseTextItem* GetItem() const { return item_.get(); }
    // The database path and the item number the text came from (empty and 0 for none).
    void SetSource(const SString& databasePath, int itemNumber);
    const SString& GetDatabasePath() const { return databasePath_; }
    DirEntry GetItemDatabasePath() const override { return DirEntry(databasePath_); }
    int GetItemNumber() const override { return itemNumber_; }
    // The language whose text shows (0 to 7).
    void SelectLanguage(int language) { language_ = language; }
    int GetLanguage() const { return language_; }

private:
    std::unique_ptr<RZBaseTextItem> item_;
    SString databasePath_;
    int itemNumber_ = 0;
    int language_ = 0;
};

// The product's text editor frame.
class CQuarnEditorFrameWnd : public CEditorFrameWnd {};

// The table window: the cross table of a tournament, or the table of a list of games, made
// by a table factory.
class TableFrameWnd : public FrameFactoryWnd {
public:
    explicit TableFrameWnd(std::unique_ptr<FrameFactory> factory)
        : FrameFactoryWnd(std::move(factory)) {}
    // Shows the tournament's games (its first game given) of the database path.
    void ShowTournament(const SString& databasePath, int tournament, std::vector<int> games);
    // Shows the listed games of the database path.
    void ShowGames(const SString& databasePath, std::vector<int> games);
    const SString& GetDatabasePath() const { return databasePath_; }
    // The tournament shown; -1 for a list of games.
    int GetTournament() const { return tournament_; }
    const std::vector<int>& GetGames() const { return games_; }
    // The first game shown; 0 without games.
    int GetFirstGame() const { return games_.empty() ? 0 : games_.front(); }

private:
    SString databasePath_;
    int tournament_ = -1;
    std::vector<int> games_;
};
