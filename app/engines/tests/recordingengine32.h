#pragma once
// A runner engine for the search controller's tests: it records the commands it is given
// instead of posting them, and feeds reply records back through its callbacks.
#include "app/engines/engine32.h"

#include <string>
#include <vector>

namespace enginetest {

class RecordingEngine32 : public Engine32 {
public:
    RecordingEngine32(const SString& path, const SString& companion, int hashKB)
        : Engine32(nullptr, path, companion, hashKB, -1) {
        state = kEngineLoaded; // no engine file: the tests need none
    }

    void EnableChess960() override { commands.push_back("chess960"); }
    void Quit() override { commands.push_back("quit"); }
    void Abort() override { commands.push_back("abort"); }
    void Stop() override { commands.push_back("stop"); }
    void ExcludeBestMove() override { commands.push_back("nextbest"); }
    void PonderHit() override { commands.push_back("ponderhit"); }
    void ClearHash() override { commands.push_back("clearhash"); }
    void SetGameResult(int result) override {
        commands.push_back("result " + std::to_string(result));
    }
    void ResizeHash(int sizeKB, int) override {
        commands.push_back("hash " + std::to_string(sizeKB));
    }
    void SendSearch(std::span<const std::uint8_t> record) override {
        commands.push_back("search");
        sentRecords.emplace_back(record.begin(), record.end());
    }

    // Feeds a reply record back as the engine does: through the callback of its code.
    long Reply(int code, std::vector<std::uint8_t> bytes) {
        RunnerReply reply;
        reply.recordData = std::move(bytes);
        switch (code) {
        case 340:
            return onSearchState.Call(&reply);
        case 341:
            return onSearchStarted.Call(&reply);
        case 342:
            return onCurrentMove.Call(&reply);
        case 343:
            return onNodeCount.Call(&reply);
        case 344:
            return onDepth.Call(&reply);
        case 345:
            return onSearchValue.Call(&reply);
        case 347:
            return onSearchFinished.Call(&reply);
        default:
            return 0;
        }
    }

    std::vector<std::string> commands;
    std::vector<std::vector<std::uint8_t>> sentRecords; // every search record sent
};

} // namespace enginetest
