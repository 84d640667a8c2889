#pragma once
// The least forms of the commands of a game frame that reach its game window: File > Open,
// Edit > Copy Position and the engine panes' Add Kibitzer and Kibitzer. They bind only in a
// game frame.
#include "app/shell/rzframewndcommandmgr.h"

class CGameFrameWnd;

// A command that acts on the game window of a game frame.
class GameFrameCommand : public AppCommand {
public:
    // Only in a game frame, while no long operation runs.
    bool IsEnabled() const override;

protected:
    using AppCommand::AppCommand;
    // The bound frame as a game frame; null in any other frame.
    CGameFrameWnd* GetGameFrame() const;
};

// Asks for a game file and shows the file's first game in the frame's game window.

class FileOpenCmd : public GameFrameCommand {
public:
    // Message numbers of the menu text and the tool tip.
    static constexpr std::int32_t kText = 1150;
    static constexpr std::int32_t kToolTip = 1151;

    FileOpenCmd() : GameFrameCommand("FileOpen", 57601, kText, kToolTip, 0, true) {}
    // The file chooser, then game 1 of the chosen file in the frame; false when the user
    // cancelled or the file holds no game that loads (the user is told).
    bool Execute() override;
};

// Puts the position of the frame's game on the clipboard (the kernel's CopyPosition).
class EditCopyPositionCmd : public GameFrameCommand {
public:
    EditCopyPositionCmd() : GameFrameCommand("EditCopyPosition", 33068, 1259, 1260, 55, false) {}
    bool Execute() override;
};

// A new engine pane with an engine the user chooses, analysing the current position.
class AddKibitzerCmd : public GameFrameCommand {
public:
    AddKibitzerCmd() : GameFrameCommand("AddKibitzer", 40073, 1292, 1293, 71, true) {}
    // A game frame whose window may add an engine pane.
    bool IsEnabled() const override;
    bool Execute() override;
};

// Closes the main engine's pane when the window has one, else adds a pane with the default
// engine of the game's variant, analysing the current position.
class ToggleDefaultKibitzerCmd : public GameFrameCommand {
public:
    ToggleDefaultKibitzerCmd()
        : GameFrameCommand("ToggleDefaultKibitzer", 40076, 1686, 1687, 74, false) {}
    // A game frame whose window allows engine panes.
    bool IsEnabled() const override;
    bool Execute() override;
};
