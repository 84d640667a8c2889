#pragma once
// The game commands that choose how the game window shows its board: flipped or not, in 2D or
// 3D, its design, the electronic board and the control board beside a 3D board.
#include "app/gamewindow/commands/gamecommand.h"

class DirEntry;

namespace GameDocument {

// Whether the folder of the 3D board's models, "3d" in the parent of the program folder,
// exists; without the argument the running program's folder.
bool Has3dFolder(const DirEntry& programFolder);
bool Has3dFolder();

class ViewFlipboardCmd : public GameCommandWithFlags<0> {
public:
    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{"ViewFlipboard", 32931, 1215, 1216, 34, false};
    ViewFlipboardCmd() : GameCommandWithFlags(kDeclaration) {}
    bool IsChecked() const override;
    bool Execute() override;
};

class ViewBoard2dCmd : public GameCommandWithFlags<0> {
public:
    ViewBoard2dCmd() : GameCommandWithFlags("ViewBoard2d", 32812, 1217, 1218, 35, false) {}
    bool IsChecked() const override;
    bool Execute() override;
};

class ViewBoard3dCmd : public GameCommandWithFlags<0> {
public:
    ViewBoard3dCmd() : GameCommandWithFlags("ViewBoard3d", 32813, 2366, 2367, 36, false) {}
    bool IsChecked() const override;
    bool Execute() override;
};

// Enabled exactly while the 3D models' folder exists, whatever the window's flags.
class ViewBoardDirectXCmd : public GameCommandWithFlags<0> {
public:
    ViewBoardDirectXCmd() : GameCommandWithFlags("Board DirectX", 40362, 2318, 2319, 114, false) {}
    bool IsEnabled() const override;
    bool IsChecked() const override;
    bool Execute() override;
};

class ViewBoardFullscreen3DCmd : public GameCommandWithFlags<0> {
public:
    ViewBoardFullscreen3DCmd()
        : GameCommandWithFlags("Board FullScreen3D", 40426, 2771, 2772, 119, false) {}
    bool IsEnabled() const override;
    // Kind 3 with the frame setting of full-screen 3D on.
    bool IsChecked() const override;
    bool Execute() override;
};

class Toggle2D3DCmd : public GameCommandWithFlags<0> {
public:
    Toggle2D3DCmd() : GameCommandWithFlags("Toggle2D3D", 40408, 2618, 2619, 117, true) {}
    bool Execute() override;
};

// Always enabled.
class D3BoardOptionsCmd : public GameCommand {
public:
    D3BoardOptionsCmd() : GameCommand("D3BoardOptions", 40386, 50243, 50244, 116, false) {}
    bool IsEnabled() const override { return true; }
    // Whether a design was applied.
    bool Execute() override;
};

class DesignBoardCmd : public GameCommand {
public:
    DesignBoardCmd() : GameCommand("DesignBoard", 32919, 1245, 1246, 49, true) {}
    bool Execute() override;
};

class ToggleDGTBoardCmd : public GameCommand {
public:
    ToggleDGTBoardCmd() : GameCommand("ToggleDGTBoard", 40425, 2750, 2751, 118, true) {}
    bool IsEnabled() const override;
    bool IsChecked() const override;
    // Whether anything was done.
    bool Execute() override;
};

class ToggleControlBoardCmd : public GameCommandWithFlags<0> {
public:
    ToggleControlBoardCmd()
        : GameCommandWithFlags("ToggleControlBoard", 40471, 3202, 3203, 134, false) {}
    bool IsChecked() const override;
    bool Execute() override;
};

} // namespace GameDocument
