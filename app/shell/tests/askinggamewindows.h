#pragma once
// Game frames whose kernel is the program's game kernel, which asks before a changed game is
// dropped (the plain game window of the shell's tests holds a kernel that never asks).
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/shell/frames/laterframes.h"

#include <memory>

namespace shelltest {

class AskingGameWin : public GameWin {
public:
    using GameWin::GameWin;
    void CreateKernel(RZGame* game, bool ownsGame) override {
        auto link = std::make_unique<GameKernelWinLink>();
        auto kernel = std::make_unique<GameDocument::GameKernel>(game, ownsGame, link.get());
        SetKernel(std::move(link), std::move(kernel));
    }
};

inline std::unique_ptr<GameWin> MakeAskingGameWin(Window* parent, CGameFrameWnd* frame) {
    return std::make_unique<AskingGameWin>(parent, frame);
}

// Game frames made while it lives hold an AskingGameWin, as the program's frames hold its game
// windows.
class AskingGameWindows {
public:
    AskingGameWindows() : previous_(GetGameWinFactory()) { SetGameWinFactory(&MakeAskingGameWin); }
    ~AskingGameWindows() { SetGameWinFactory(previous_); }
    AskingGameWindows(const AskingGameWindows&) = delete;
    AskingGameWindows& operator=(const AskingGameWindows&) = delete;

private:
    GameWinFactory previous_;
};

} // namespace shelltest
