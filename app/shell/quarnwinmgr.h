#pragma once
// QuarnWinMgr: the frame-window manager the program creates. It opens the play, online and
// database windows for the start portal, starts with a game or database that a sibling
// program handed over, resets only the default layout file (to the edition's design), and
// when the last document frame closes lets the edition decide whether the main window comes
// back or the program ends.
#include "app/shell/dbchessframewinmgr.h"

class QuarnLobbyFrameWnd;

class QuarnWinMgr : public DBChessFrameWinMgr {
public:
    // Takes the frame out of the list; when it was the last one beside the main frame, the
    // main frame shows again (editions that keep it) or is asked to close.
    void RemoveFrame(RZFrameWnd* frame) override;
    // Deletes "Default.lay" only, then sets the edition's default design.
    void ResetLayouts() override;
    // A new play frame, built and listed; null when it cannot be made.
    CGameFrameWnd* NewPlayFrame() override;
    // A new editor frame, built and listed; null when it cannot be made.
    CEditorFrameWnd* NewEditorFrame() override;
    // A new table frame, built and listed; null when it cannot be made.
    TableFrameWnd* NewTableFrame() override;
    // A new database window on the database, built and listed.
    DBListFrameWnd* NewDBListFrame(Database* database) override;
    // The last database window (switched to the database when one is given and it shows
    // another) comes to the front; without one a new window opens on the database, or on the
    // last opened database when none is given. Null when there is no database to show.
    DBListFrameWnd* OpenDBListFrame(Database* database) override;
    // Post the work of the start words "PasteGame" and "PasteDatabase"; true.
    bool StartWithPastedGame() override;
    bool StartWithPastedDatabase() override;

    // Hides the main frame and brings the last play frame to the front, or makes one; null
    // while a switch runs.
    CGameFrameWnd* SwitchToPlayFrame();
    // Brings the last online window to the front, or hides the main frame and opens one for
    // the user; null while a switch runs.
    QuarnLobbyFrameWnd* OpenLobbyFrame(const SString& user);

private:
    long OnPastedGame(void*);
    long OnPastedDatabase(void*);
    void HideMainFrame();
};
