#pragma once
// Test doubles of the outside engine runner: a runner engine that records the commands it
// is given, and a runner that makes such engines and maps its own message numbers to reply
// codes (message 0x8000 + code).
#include "app/engines/engine32.h"
#include "app/engines/ranklet32.h"

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

class RecordingEngine32 : public Engine32 {
public:
    RecordingEngine32(const SString& path, const SString& companion, int hashKB)
        : Engine32(path, companion, hashKB) {
        state = kEngineLoaded; // the runner finds its files itself
    }

    void EnableChess960() override { commands.push_back("chess960"); }
    bool AcceptsNullMoves() const override { return (featureWord & 0x20000) != 0; }
    bool SupportsNextBest() const override { return (featureWord & 0x80) != 0; }
    bool ReportsRefutations() const override { return false; }
    bool HandlesTablebases() const override { return false; }
    bool ReportsCurrentLine() const override { return false; }
    bool SupportsLineNotation() const override { return false; }
    bool HasSearchSettings() const override { return false; }
    bool SupportsSearchBetter() const override { return false; }
    bool SupportsPairing() const override { return false; }
    bool HasCapabilityBit19() const override { return false; }
    SString GetInfoText() const override { return secondText; }
    SString GetCountry() const override { return SString(); }
    EngineLogo GetLogo(int) override { return EngineLogo(); }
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
    bool WaitWhileBusy(int) override { return true; }
    bool WaitUntilReady(int) override { return ready; }
    bool HasOptions() const override { return false; }
    void ApplyOptions() override {}
    int GetMaxThreads() const override { return 1; }
    int GetThreads() const override { return 1; }
    void SetThreads(int) override {}

    std::vector<std::string> commands;
};

// Makes RecordingEngine32 objects numbered from 1; the next one may be given a load state.
class RecordingRanklet32 : public Ranklet32 {
public:
    static constexpr std::uint32_t kMessageBase = 0x8000;

    RecordingRanklet32() : previous(SetRanklet32(this)) {}
    ~RecordingRanklet32() override { SetRanklet32(previous); }

    int Func1(std::uint32_t message) override {
        const int code = static_cast<int>(message) - static_cast<int>(kMessageBase);
        return code >= 304 && code <= 350 ? code : 0;
    }
    Engine32* CreateEngine(plat::HWND, const SString& path, const SString& companion,
                           std::int32_t hashKB) override {
        ++created;
        if (refuseObjects)
            return nullptr;
        auto* engine = new RecordingEngine32(path, companion, hashKB);
        engine->engineId = created;
        engine->state = nextState;
        engine->InUse = nextInUse;
        return engine;
    }
    void Start(Engine32& engine) override {
        engine.threadId = 1000u + static_cast<std::uint32_t>(engine.engineId);
        started.push_back(engine.engineId);
    }

    int created = 0;
    std::vector<int> started;
    bool refuseObjects = false;
    std::int32_t nextState = kEngineLoaded;
    bool nextInUse = false;

private:
    Ranklet32* previous;
};

} // namespace enginetest
