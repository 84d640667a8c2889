/*
 * Answers the clock-input window's questions straight from the game kernel, so nothing is cached
 * here. BindClockInput gives the kernel a view, and that view makes one new KernelClockInputGame
 * for each window.
 */
#include "app/gamewindow/window/kernelclockinputgame.h"

#include "app/chess/gamecursor.h"
#include "app/clocks/dialogs/clockinput.h"
#include "app/game/gamekernel/gamekernel.h"

#include <memory>

int KernelClockInputGame::CursorPly() const {
    return kernel.GetCurrentPly();
}

bool KernelClockInputGame::CursorAtMainLineEnd() const {
    GameCursor& cursor = kernel.GetCursor();
    return cursor.GetDepth() == 0 && cursor.GetPly() >= cursor.GetLineLength();
}

bool KernelClockInputGame::IsBlackToMove() const {
    return kernel.IsBlackToMove();
}

void KernelClockInputGame::SetExternalClock(std::int32_t white, std::int32_t black,
                                            bool blackToMove) {
    // A plain game kernel shows no external clock; the times are only kept in the window.
    (void)white;
    (void)black;
    (void)blackToMove;
}

void KernelClockInputGame::ForgetToolWindow(void* window) {
    (void)window;
    // The kernel must be told first: after the delete no member may be touched.
    kernel.CloseClockInput();
    delete this;
}

ClockInputWindow* KernelClockInputView::CreateClockInput(GameDocument::GameKernel& kernel) {
    return ::CreateClockInput(new KernelClockInputGame(kernel));
}

void BindClockInput(GameDocument::GameKernel& kernel) {
    kernel.SetClockInputView(std::make_unique<KernelClockInputView>());
}
