#pragma once
// PlayQuarnFirstChildWin: the client window of the product's play frame. It hosts the product's
// play window, through which every product command reaches the game.
#include "app/shell/frames/gameframewnd.h"

class PlayQuarnGameWin;

class PlayQuarnFirstChildWin : public GameFirstChildWin {
public:
    PlayQuarnFirstChildWin(Window* parent, CGameFrameWnd* frame)
        : GameFirstChildWin(parent, frame) {}

    // The hosted play window as the product's; null before the frame put one in or when it
    // hosts a game window of another kind.
    PlayQuarnGameWin* GetPlayQuarnGameWin() const;
};
