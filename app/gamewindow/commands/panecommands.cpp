/*
 * Carries out the pane, notation tab and layout commands by passing each one to the game window,
 * which GetTarget() looks up anew on every call and which may be null. The commands keep no pane
 * state: enabled and checked states are read from the window, or in one case from the kernel,
 * whenever they are asked for. The layout commands share one Execute() and differ only in what
 * their constructors pass down, above all the window method to run.
 */
#include "app/gamewindow/commands/panecommands.h"

#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/gamecommandtarget.h"

namespace GameDocument {

bool WindowNotationCmd::IsChecked() const {
    GameCommandTarget* target = GetTarget();
    return target && target->IsNotationPaneVisible();
}

// True means that a window was there to take the request, not that the pane is now visible.
bool WindowNotationCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->ToggleNotationPane();
    return true;
}

bool ToggleBookPaneCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanToggleBookPane();
}

// Leaves out GameCommand::IsEnabled(), so a visible book pane keeps its check mark while the item
// is disabled. The encoder and streaming commands do include it and lose the mark then.
bool ToggleBookPaneCmd::IsChecked() const {
    GameCommandTarget* target = GetTarget();
    return target && target->IsBookPaneVisible();
}

bool ToggleBookPaneCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->ToggleBookPane();
    return true;
}

bool ToggleEncoderCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanToggleRecorder();
}

bool ToggleEncoderCmd::IsChecked() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->IsRecorderPaneVisible();
}

bool ToggleEncoderCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    // A window without a recorder pane takes the Show path instead of the toggle. Either way the
    // window's own answer becomes the result, unlike in the book pane command.
    return target->HasRecorderPane() ? target->ToggleRecorderPane() : target->ShowRecorderPane();
}

bool ToggleStreamingCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->CanShowMediaPlayer();
}

bool ToggleStreamingCmd::IsChecked() const {
    GameCommandTarget* target = GetTarget();
    return target && GameCommand::IsEnabled() && target->IsMediaPlayerPaneVisible();
}

// False stands for two cases the caller can't tell apart: no window, or a window whose toggle
// returned false.
bool ToggleStreamingCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->ToggleMediaPlayerPane();
}

bool NextNotaTabCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->SelectNextNotationTab();
    return true;
}

bool PrevNotaTabCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->SelectPreviousNotationTab();
    return true;
}

bool NotationTabCommand::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    // The command number is itself the message to the tab, so the derived classes need only a
    // constructor: NotaShowToolTipsCmd sends 630. Changing a number there also changes what the
    // tab receives.
    target->SendCommandToCurrentTab(static_cast<int>(GetCommandId()));
    return true;
}

// Asks the kernel, while the inherited Execute() works on the window. Being enabled therefore
// doesn't replace the null check of the target there.
bool NotaShowPosTutorCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->IsNotationShown();
}

bool LoadLayoutCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->LoadLayoutDialog();
}

bool SaveLayoutCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    return target && target->SaveLayoutDialog();
}

// Runs the method stored at construction, so one body serves all the presets. preset_ is called
// without a null test; each constructor must pass a real method.
bool LayoutCommand::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    (target->*preset_)();
    return true;
}

// Only the first text number is given, and the base constructor adds one for the second: 1986
// brings 1987 with it. The two texts of a layout must therefore stay adjacent.
LayoutStandardCmd::LayoutStandardCmd()
    : LayoutCommand("LayoutStandard", 40306, 1986, 103, 0x10000,
                    &GameCommandTarget::LayoutMaximizedDefault) {}

LayoutBigNotationCmd::LayoutBigNotationCmd()
    : LayoutCommand("LayoutBigNotation", 32992, 1520, 82, 0x10080,
                    &GameCommandTarget::LayoutBoardAndNotation) {}

LayoutBigBoardCmd::LayoutBigBoardCmd()
    : LayoutCommand("LayoutBigBoard", 32915, 1522, 84, 0x10080,
                    &GameCommandTarget::LayoutSquareBoard) {}

LayoutBoardOnlyCmd::LayoutBoardOnlyCmd()
    : LayoutCommand("LayoutBoardOnly", 32921, 1524, 85, 0x10000,
                    &GameCommandTarget::LayoutBoardOnly) {}

LayoutBigEngineCmd::LayoutBigEngineCmd()
    : LayoutCommand("LayoutBigEngine", 33081, 1526, 86, 0x14000,
                    &GameCommandTarget::LayoutWithOneEngine) {}

LayoutBigAnalysisCmd::LayoutBigAnalysisCmd()
    : LayoutCommand("LayoutBigAnalysis", 40291, 1528, 87, 0x11000,
                    &GameCommandTarget::LayoutAnalysis) {}

LayoutTreeBrowseCmd::LayoutTreeBrowseCmd()
    : LayoutCommand("LayoutTreeBrowse", 32930, 1530, 88, 0x10010,
                    &GameCommandTarget::LayoutBookBesideBoard) {}

// The mask is 0x41898, which the load and save layout commands also use, plus the bit 0x10000 that
// all the layout commands here carry.
LayoutAllWindowsCmd::LayoutAllWindowsCmd()
    : LayoutCommand("LayoutAllWindows", 32993, 1532, 89, 0x51898,
                    &GameCommandTarget::LayoutBoardChatNotation) {}

LayoutBoardAndClockCmd::LayoutBoardAndClockCmd()
    : LayoutCommand("LayoutBoardAndClock", 40249, 1534, 90, 0x10000,
                    &GameCommandTarget::LayoutBoardAndClock) {}

LayoutMiniQuarnCmd::LayoutMiniQuarnCmd()
    : LayoutCommand("LayoutMiniQuarn", 32999, 1536, 91, 0x10000,
                    &GameCommandTarget::LayoutNarrowWindow) {}

} // namespace GameDocument
