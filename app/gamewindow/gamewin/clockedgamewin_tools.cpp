// The game window's tool dialogs: the annotation-symbol palette and the board design chooser.
#include "app/core/window/deferredcall.h"
#include "app/dialogs/entry/symbolpalette.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/gamewin/boarddesignchooser.h"
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/looks/boardsettings/boardparams.h"
#include "platform/system/messagequeue.h"

#include <utility>

namespace {

// One asker shared by all game windows, set to the standard chooser on first use.
ClockedGameWin::DesignAsker& DesignAskerSlot() {
    static ClockedGameWin::DesignAsker asker = &RunBoardDesignChooser;
    return asker;
}

} // namespace

// True is also returned when a palette is already open or there is no kernel, so it does not prove
// that a new one was opened.
bool ClockedGameWin::OpenSymbolPalette() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (!IsSymbolPaletteClosed() || kernel == nullptr)
        return true;
    paletteOwner.m_hWnd = GetFrame() ? GetFrame()->GetHwnd() : nullptr;
    // The owner is passed only when the frame has a window handle; otherwise the palette opens
    // without one.
    symbolPalette =
        ::OpenSymbolPalette(paletteOwner.m_hWnd ? &paletteOwner : nullptr, kernel->GetEntryView());
    RaiseSymbolPalette();
    return true;
}

void ClockedGameWin::RaiseSymbolPalette() {
    if (const plat::HWND palette = GetSymbolPalette())
        plat::BringWindowToTop(palette);
}

bool ClockedGameWin::IsSymbolPaletteClosed() const {
    return GetSymbolPalette() == nullptr;
}

plat::HWND ClockedGameWin::GetSymbolPalette() const {
    // The palette can be destroyed while the handle is still stored, so the handle counts only
    // while the system knows it as a window. The other palette methods ask here and do not read
    // the member directly.
    return symbolPalette != nullptr && plat::IsWindow(symbolPalette) ? symbolPalette : nullptr;
}

void ClockedGameWin::CloseSymbolPalette() {
    if (const plat::HWND palette = GetSymbolPalette())
        plat::DestroyWindow(palette);
    symbolPalette = nullptr;
}

void ClockedGameWin::SetDesignAsker(DesignAsker asker) {
    // An empty asker brings the standard chooser back, so the slot can be called without a check.
    DesignAskerSlot() = asker ? std::move(asker) : DesignAsker(&RunBoardDesignChooser);
}

bool ClockedGameWin::ChooseBoardDesign() {
    BoardParams* board = GetBoardSettings();
    if (board == nullptr)
        return false;
    // The asker works on a copy, so a cancelled choice leaves the remembered design as it was.
    std::int32_t kind = lastDesign;
    if (!DesignAskerSlot()(kind))
        return false;
    lastDesign = kind;
    ApplyBoardDesign(*board, kind);
    return true;
}

void ClockedGameWin::OpenDesignDialog() {
    if (!designDialogCall)
        designDialogCall = std::make_unique<DeferredCall>();
    designDialogCall->Schedule(
        Link(this, static_cast<Link::Function>(&ClockedGameWin::OnDesignDialogDue)), 0,
        kDesignDialogDelayMs);
}

long ClockedGameWin::OnDesignDialogDue(void*) {
    // The window may have begun to close during the delay, so this is asked when the call is due
    // and not when it is scheduled.
    if (!closing)
        ChooseBoardDesign();
    return 0;
}
