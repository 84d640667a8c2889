#pragma once
// A game kernel double over a real game and its cursor: it records what the dialogs ask of
// it and does the symbol operations on the cursor as the game window's kernel would.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/entry/minigamekernel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The square of a text such as "e4".
inline int SquareOf(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

class KernelDouble : public MiniGameKernel {
public:
    // Adds "e2e4"-style moves at the cursor with the mode (a bare index opens a variation).
    void Add(std::initializer_list<const char*> moves, int mode = GameCursor::kModeOverwrite) {
        for (const char* move : moves)
            ASSERT_EQ(cursor.AddMove(SquareOf(move), SquareOf(move + 2), 0, mode), 0) << move;
    }

    GameCursor& GetGameCursor() override { return cursor; }
    void SetMoveSymbol(int code) override { SetSymbol(0, code); }
    void SetEvalSymbol(int code) override { SetSymbol(1, code); }
    void SetExtraSymbol(int code) override { SetSymbol(2, code); }
    void EditAnnotationText(int kind) override { calls.push_back("text " + std::to_string(kind)); }
    void StepBack() override { calls.push_back("back"); }
    void PromoteVariation() override { calls.push_back("promote"); }
    void DeleteVariation() override { calls.push_back("delete"); }
    void LeaveVariationAndForward() override { calls.push_back("leave"); }
    void FocusGameWindow() override { calls.push_back("focus"); }
    int GetReplayDelay() const override { return delay; }
    void SetReplayDelay(int value) override { delay = value; }
    void ReplayTakeBack() override { calls.push_back("replay back"); }
    void ReplayForward() override { calls.push_back("replay forward"); }

    // The symbol byte (0 move, 1 evaluation, 2 further) of the move at the ply.
    int SymbolAt(int ply, int family) {
        std::int32_t word = 0;
        cursor.GetMove(ply).GetSymbols(word);
        return static_cast<int>((static_cast<std::uint32_t>(word) >> (8 * family)) & 0xFF);
    }

    RZGame game;
    GameCursor cursor{&game};
    std::vector<std::string> calls;
    int delay = 0;

private:
    // The move that led to the position, or at a line's start its first move.
    void SetSymbol(int family, int code) {
        int ply = cursor.GetPly() - 1;
        if (ply < 0) {
            if (cursor.GetLineLength() == 0)
                return;
            ply = 0;
        }
        if (family == 0)
            cursor.SetMoveAnnotation(ply, code);
        else if (family == 1)
            cursor.SetPositionAnnotation(ply, code);
        else
            cursor.SetPrefixAnnotation(ply, code);
    }
};
