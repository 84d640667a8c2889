#pragma once
// What the adapter's tests share: a kernel without a view, the play-kernel double, placement
// texts, and pumping the user-interface thread's messages while waiting.
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/game/eboard/dgtplaykernel.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "common/testing/pumpmessages.h"

#include <string>
#include <vector>

// Dispatches what waits now.
inline void PumpPending() {
    ardenix_testing::PumpUntil([] { return false; }, 0);
}

// A kernel of its own game without a view, with moves played from coordinate texts.
class TestKernel : public GameDocument::MiniGameKernel {
public:
    // The view's side through the link when one is given.
    explicit TestKernel(GameKernelWinLink* link = nullptr)
        : MiniGameKernel(new RZGame, true, link != nullptr ? link : &plainLink) {}
    void Play(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            PlayMove(MoveOf(move), GameCursor::kModeAsk);
    }
    void PlayEngineMove() override { ++engineMoves; }
    int LineLength() { return GetCursor().GetLineLength(); }
    const Position& Current() { return *GetCursor().position; }

    int engineMoves = 0;

private:
    GameKernelWinLink plainLink;
};

// The play kernel's side as a double: it records what the adapter asks of it.
class FakePlayKernel : public DGTPlayKernel {
public:
    bool IsEngineToMove() const override { return engineToMove; }
    void SetGameResult(int code) override { results.push_back(code); }
    int GetGameResult() const override { return result; }
    bool HasClock() const override { return true; }
    bool AcceptsOutsideClock() const override { return outsideClock; }
    void StopClock() override { ++clockStops; }
    void ShowTimes(std::int32_t white, std::int32_t black) override {
        shownTimes.push_back({white, black});
    }
    std::int32_t TimeLeftAt(int ply) const override { return 30000 - ply * 100; }

    bool engineToMove = false;
    bool outsideClock = true;
    int result = -1;
    int clockStops = 0;
    std::vector<int> results;
    std::vector<std::pair<std::int32_t, std::int32_t>> shownTimes;
};

// Placement texts as the driver sends them.
inline const char* kStartPlacement = "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR";
inline const char* kAfterE4 = "rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR";
inline const char* kAfterE4E5 = "rnbqkbnrpppp1ppp12p7P11PPPP1PPPRNBQKBNR";
