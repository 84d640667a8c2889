#pragma once
// The game frame's File > Open, which the frame adds to its registry beside the game window's
// commands. It binds only in a game frame.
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
