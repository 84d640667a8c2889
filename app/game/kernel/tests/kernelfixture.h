#pragma once
// A game kernel without a window over the moves given, with the symbols and the comment after
// a ply read back: what the editing tests of the kernel and of its notation part share.
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"

#include <cstdint>
#include <initializer_list>
#include <string>

struct KernelFixture {
    using Kernel = GameDocument::MiniGameKernel;

    explicit KernelFixture(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
    }
    int Symbols(int ply) {
        std::int32_t word = 0;
        kernel.GetCursor().GetMove(ply).GetSymbols(word);
        return word;
    }
    std::string TextAfter(int ply) {
        MoveAnnoBlock* block = kernel.GetCursor().GetMove(ply).GetAnnotations();
        return block->GetText(7).GetStr();
    }
    GameKernelWinLink link;
    Kernel kernel{new RZGame, true, &link};
};
