/*
 * Carries out the board view commands by forwarding them to the window's command target, which is
 * fetched anew on each call; a command that needs a target returns false without one. Check marks
 * compare the board kind reported by the target with the constants below, so at most one of the
 * four kinds is marked. Some commands pass on the target's own result, while others return true as
 * soon as the target has been called. The two kinds that need 3D models are enabled by a folder
 * test alone.
 */
#include "app/gamewindow/commands/boardviewcommands.h"

#include "app/boards/boarddx/designchooser.h"
#include "app/core/system/systeminfo.h"
#include "app/gamewindow/commands/gamecommandtarget.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/laterframes.h"

namespace GameDocument {

namespace {

// The board kinds of the board area.
constexpr int kBoard2d = 0;
// These numbers are compared with GetBoardKind, so they must stay in step with the kinds the
// target reports.
constexpr int kBoard3d = 1;
constexpr int kBoardAccelerated = 2;
constexpr int kBoardFullScreen = 3;

} // namespace

// The appended text has no leading separator, so GetFull(true) has to supply it: "/opt/app/" gives
// "/opt/app/../3d", which is /opt/3d.
bool Has3dFolder(const DirEntry& programFolder) {
    return DirEntry(programFolder.GetFull(true) + SString("../3d")).Exists();
}

// Without system information the answer is false, which leaves both commands that need the models
// disabled.
bool Has3dFolder() {
    const SystemInfo* system = GetSystemInfo();
    return system && Has3dFolder(system->GetProgramFolder());
}

bool ViewFlipboardCmd::IsChecked() const {
    GameWin* window = GetGameWin();
    return window && window->IsBoardFlipped();
}

bool ViewFlipboardCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->FlipBoard();
    return true;
}

bool ViewBoard2dCmd::IsChecked() const {
    GameCommandTarget* target = GetTarget();
    return target && target->GetBoardKind() == kBoard2d;
}

bool ViewBoard2dCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->SetBoardKind1(false);
    // Comes after the change of kind so that the control board is matched to the new kind, not the
    // previous one.
    target->SyncControlBoard();
    return true;
}

bool ViewBoard3dCmd::IsChecked() const {
    GameCommandTarget* target = GetTarget();
    return target && target->GetBoardKind() == kBoard3d;
}

bool ViewBoard3dCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->SetBoardKind1(true);
    target->SyncControlBoard();
    return true;
}

bool ViewBoardDirectXCmd::IsEnabled() const {
    return Has3dFolder();
}

bool ViewBoardDirectXCmd::IsChecked() const {
    GameCommandTarget* target = GetTarget();
    return target && target->GetBoardKind() == kBoardAccelerated;
}

// Unlike the 2D and 3D commands, this returns what the target reports, so false can also mean that
// the board was not shown.
bool ViewBoardDirectXCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->ShowBoardKind2();
}

bool ViewBoardFullscreen3DCmd::IsEnabled() const {
    return Has3dFolder();
}

// Kind 3 alone is not enough: with the frame setting off, or with no frame settings, the command
// stays unmarked.
bool ViewBoardFullscreen3DCmd::IsChecked() const {
    GameCommandTarget* target = GetTarget();
    const FrameParams* settings = GetFrameSettings();
    return target && target->GetBoardKind() == kBoardFullScreen && settings &&
           settings->fullScreen3D;
}

bool ViewBoardFullscreen3DCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->ShowBoardKind3();
}

bool Toggle2D3DCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->ToggleBoardKind();
}

// Works on the scenery of the board settings and needs no command target, which fits a command
// that is enabled without a game window.
bool D3BoardOptionsCmd::Execute() {
    BoardParams* board = GetBoardSettings();
    return board && RunDesignChooser(board->GetScenery());
}

bool DesignBoardCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->OpenDesignDialog();
    return true;
}

bool ToggleDGTBoardCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanToggleElectronicBoard();
}

bool ToggleDGTBoardCmd::IsChecked() const {
    GameCommandTarget* target = GetTarget();
    return target && target->IsElectronicBoardOn();
}

bool ToggleDGTBoardCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->ToggleElectronicBoard();
}

bool ToggleControlBoardCmd::IsChecked() const {
    GameCommandTarget* target = GetTarget();
    return target && target->IsControlBoardVisible();
}

// True means only that a target was there to call, not that the control board is now visible.
bool ToggleControlBoardCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->ToggleControlBoard();
    return true;
}

} // namespace GameDocument
