#pragma once
// QuarnWinMgr: the frame-window manager the program creates. It opens the play, online and
// database windows for the start portal, starts with a game or database that a sibling
// program handed over, resets only the default layout file (to the edition's design), and
// when the last document frame closes lets the edition decide whether the main window comes
// back or the program ends.
#include "app/shell/dbchessframewinmgr.h"

#include <memory>

class GameWin;
class LogonIdentity;
class QuarnLobbyFrameWnd;

// How the start portal's play frames are made and recognised. The play library above the shell
// installs it; without it the manager opens no play frame, knows none, and its invisible play
// window is a plain game window.
struct PlayFrameKind {
    // Makes a play frame and opens it with the title; null when its window cannot be made.
    CGameFrameWnd* (*open)(const SString& title) = nullptr;
    // Whether the frame is a play frame.
    bool (*isPlayFrame)(const RZFrameWnd* frame) = nullptr;
    // The play window a play frame shows; null while it shows a window of another kind.
    GameWin* (*playWindow)(const CGameFrameWnd* frame) = nullptr;
    // Makes the invisible play window: no frame, no kernel, no board.
    std::unique_ptr<GameWin> (*makeInvisibleWindow)() = nullptr;
};
void SetPlayFrameKind(const PlayFrameKind& kind);
const PlayFrameKind& GetPlayFrameKind();

class QuarnWinMgr : public DBChessFrameWinMgr {
public:
    // The saved game that a game from a database replaces when the first play frame opens.
    static constexpr const char* kAutoSavedGame = "Saved.game";

    QuarnWinMgr();
    ~QuarnWinMgr() override;
    // With move sounds silenced meanwhile: the list-requesting frame gets the game; without
    // one and without any game frame an open lobby must agree to close first (nothing shows
    // when it refuses), the saved game goes when the game comes from a database, and a new
    // play frame opens; otherwise the last game frame gets it.
    CGameFrameWnd* ShowGame(const RZGame& game) override;
    // The first listed play frame whose kernel is the given one; null without one.
    CGameFrameWnd* FindPlayFrameOfKernel(const GameDocument::MiniGameKernel* kernel) const;
    // That frame's play window, else the invisible one (never null).
    GameWin* GetPlayGameWin(const GameDocument::MiniGameKernel* kernel) const;
    // The last listed play frame; null without one.
    CGameFrameWnd* FindLastPlayFrame() const;
    // How many play frames are listed.
    int CountPlayFrames() const;
    // Takes the frame out of the list; when it was the last one beside the main frame, the
    // main frame shows again (editions that keep it) or is asked to close.
    void RemoveFrame(RZFrameWnd* frame) override;
    // Deletes "Default.lay" only, then sets the edition's default design.
    void ResetLayouts() override;
    // A new play frame, built and listed; null when it cannot be made.
    CGameFrameWnd* NewPlayFrame() override;
    // The chess layer's game file opening with move sounds silenced meanwhile.
    CGameFrameWnd* OpenGameFile(const SString& path) override;
    // A new editor frame, built and listed; null when it cannot be made.
    CEditorFrameWnd* NewEditorFrame() override;
    // A new table frame made by the table factory; null when it cannot be made.
    TableFrameWnd* NewTableFrame() override;
    // A new database window on the database, built and listed.
    DBListFrameWnd* NewDBListFrame(Database* database) override;
    // The window that shows the database (without a database: the last database window)
    // comes to the front; without one a new window opens on the database, or on the last
    // opened database when none is given. Null when there is no database to show.
    DBListFrameWnd* OpenDBListFrame(Database* database) override;
    // Post the work of the start words "PasteGame" and "PasteDatabase"; true.
    bool StartWithPastedGame() override;
    bool StartWithPastedDatabase() override;

    // Hides the main frame and brings the last play frame to the front, or makes one; null
    // while a switch runs.
    CGameFrameWnd* SwitchToPlayFrame();
    // Brings the last online window to the front, or hides the main frame and opens one whose
    // lobby manager logs on with the identity; null while a switch runs.
    QuarnLobbyFrameWnd* OpenLobbyFrame(const LogonIdentity& identity);

private:
    // Asks an open lobby to close for a game; false when it refuses.
    bool CloseLobbyForGame();
    long OnPastedGame(void*);
    long OnPastedDatabase(void*);
    void HideMainFrame();

    // The invisible play window, made when first asked for.
    mutable std::unique_ptr<GameWin> nullPlayWin;
};
