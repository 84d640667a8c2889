#pragma once
// PlayQuarnFirstChildWin: the client window of the product's play frame. It hosts the product's
// play window, through which every product command reaches the game.
#include "app/shell/frames/gameframewnd.h"

#include <cstdint>

class PlayQuarnGameWin;

class PlayQuarnFirstChildWin : public GameFirstChildWin {
public:
    PlayQuarnFirstChildWin(Window* parent, CGameFrameWnd* frame)
        : GameFirstChildWin(parent, frame) {}

    // While a long operation runs the frame stays: the operation is asked to stop and, when it
    // has a name, an information box says that it still runs. Otherwise the base's answer.
    bool CanClose() override;
    // The message after the operation's name.
    static constexpr std::int32_t kMsgOperationRuns = 39;

    // The hosted play window as the product's; null before the frame put one in or when it
    // hosts a game window of another kind.
    PlayQuarnGameWin* GetPlayQuarnGameWin() const;
};
