#pragma once
// What the kernel tests share: moves from coordinate texts and a view link that records the
// calls a kernel makes of its view.
#include "app/chess/move.h"
#include "app/game/kernel/gamekernelwinlink.h"

#include <string>
#include <vector>

// The move of a coordinate text such as "e2e4".
inline Move MoveOf(const char* text) {
    return Move((text[0] - 'a') * 8 + (text[1] - '1'), (text[2] - 'a') * 8 + (text[3] - '1'), 0);
}

// A detachable link that writes down each view update that reaches it.
class RecordingLink : public AttachableWinLink {
public:
    void MoveExecuted(const Move&) override { calls.push_back("executed"); }
    void GameLoaded() override { calls.push_back("loaded"); }
    void NewGameStarted() override { calls.push_back("new game"); }
    void EngineSideChanged(bool engineBlack) override {
        calls.push_back(engineBlack ? "engine black" : "engine white");
    }
    void ResetEngineOutputs() override { calls.push_back("reset outputs"); }
    void RefreshEngineOutputs() override { calls.push_back("refresh outputs"); }

    // The number of recorded calls equal to the text.
    int Count(const std::string& text) const {
        int count = 0;
        for (const std::string& call : calls)
            count += call == text ? 1 : 0;
        return count;
    }

    std::vector<std::string> calls;

protected:
    void ShowNotation(bool relayout) override {
        calls.push_back(relayout ? "notation relayout" : "notation");
    }
    void ShowBookPane(const Move* move) override {
        calls.push_back(move == nullptr ? "book" : "book move");
    }
    void ShowPosition(GameCursor&) override { calls.push_back("position"); }
    void ResetRunningEngineOutputs() override { calls.push_back("reset running"); }
    void RefreshRunningEngineOutputs() override { calls.push_back("refresh running"); }
};
