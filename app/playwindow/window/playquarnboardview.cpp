/*
 * Answers the kernel's questions about the board by casting the board it drives now to the flat or
 * the accelerated class. GetShownBoard is the root of these lookups and GetAcceleratedBoard
 * narrows its result, so a missing kernel, a missing board or a board of another class all end in
 * a null pointer. Queries then give false or 0 and setters do nothing, while IsReady gives true.
 */
#include "app/playwindow/window/playquarnboardview.h"

#include "app/boards/board/boardsounds.h"
#include "app/boards/board/boardwindow2d.h"
#include "app/boards/boarddx/boardwindow3d.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/playwindow/window/playquarngamewin.h"

BoardWindow* PlayQuarnBoardView::GetShownBoard() const {
    GameDocument::MiniGameKernel* kernel = window.GetKernel();
    return kernel ? dynamic_cast<BoardWindow*>(kernel->GetBoard()) : nullptr;
}

BoardWindow3D* PlayQuarnBoardView::GetAcceleratedBoard() const {
    // Casting a null pointer gives null again, so a missing board needs no test of its own.
    return dynamic_cast<BoardWindow3D*>(GetShownBoard());
}

bool PlayQuarnBoardView::HasCharacter() const {
    const BoardWindow3D* board = GetAcceleratedBoard();
    return board && board->HasCharacter();
}

bool PlayQuarnBoardView::IsDirectXBoard() const {
    const BoardWindow3D* board = GetAcceleratedBoard();
    return board && board->GetScene();
}

void PlayQuarnBoardView::SetBoardText(const SString& text) {
    BoardWindow3D* board = GetAcceleratedBoard();
    BoardDXWin* device = board ? board->GetScene() : nullptr;
    if (device && device->GetBoardFrame())
        device->SetCharacterText(text);
}

std::int16_t PlayQuarnBoardView::GetAnimationSpeed() const {
    BoardWindow* board = GetShownBoard();
    if (const auto* flat = dynamic_cast<const BoardWindow2D*>(board))
        return flat->GetAnimationSpeed();
    // The design may be missing even on an accelerated board; the speed is then 0. A time that is
    // found is narrowed to 16 bits.
    if (const auto* accelerated = dynamic_cast<const BoardWindow3D*>(board))
        if (const D3DesignSettings* design = accelerated->GetDesignSettings())
            return std::int16_t(design->GetAnimationTime());
    return 0;
}

void PlayQuarnBoardView::SetAnimationSpeed(std::int16_t speed) {
    BoardWindow* board = GetShownBoard();
    if (auto* flat = dynamic_cast<BoardWindow2D*>(board))
        flat->SetAnimationSpeed(speed);
    else if (auto* accelerated = dynamic_cast<BoardWindow3D*>(board))
        if (D3DesignSettings* design = accelerated->GetDesignSettings())
            design->SetAnimationTime(speed);
}

bool PlayQuarnBoardView::HasBoardSounds() const {
    const BoardWindow* board = GetShownBoard();
    return board && board->GetSounds();
}

void PlayQuarnBoardView::PlayNewGameSound(int a, int b, int c, int d, int e, int f) {
    // HasBoardSounds has already ruled out a missing board, which is what allows the second lookup
    // to be used without a test.
    if (BoardSounds* sounds = HasBoardSounds() ? GetShownBoard()->GetSounds() : nullptr)
        sounds->PlayNewGame(a, b, c, d, e, f);
}

void PlayQuarnBoardView::SetListenerPosition(int x, int y, int z) {
    if (BoardSounds* sounds = HasBoardSounds() ? GetShownBoard()->GetSounds() : nullptr)
        sounds->SetListenerPosition(x, y, z);
}

bool PlayQuarnBoardView::IsFlipped() const {
    return window.IsBoardFlipped();
}

bool PlayQuarnBoardView::IsReady() const {
    // No board, or one without a device to wait for, counts as ready, so a caller waiting for this
    // answer is not held up by a device that will not be made.
    const BoardWindow3D* board = GetAcceleratedBoard();
    return !board || board->IsStarted();
}
