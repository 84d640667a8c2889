#pragma once
// Helpers of the search controller, coordinator and wrapper tests: a search clock moved by
// hand, an engine that records what it is told, and waiting with messages flowing.
#include "app/chess/setupposition.h"
#include "app/core/events/pumpingwait.h"
#include "app/engines/engine.h"
#include "app/engines/searchclock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace searchtest {

// A search clock that stands still until a test moves it; due timers fire while it moves.
class ManualSearchClock : public ChessEngine64::SearchClock {
public:
    ManualSearchClock() { ChessEngine64::SetSearchClock(this); }
    ~ManualSearchClock() override { ChessEngine64::SetSearchClock(nullptr); }
    ManualSearchClock(const ManualSearchClock&) = delete;
    ManualSearchClock& operator=(const ManualSearchClock&) = delete;

    std::uint32_t GetTickCount() override { return now; }
    std::uint32_t PreciseMilliseconds() override { return now; }
    std::uint64_t StartTimer(std::uint32_t ms, std::function<void()> fire) override {
        timers[++lastId] = {now + ms, std::move(fire)};
        return lastId;
    }
    void StopTimer(std::uint64_t id) override { timers.erase(id); }
    void WaitPumping(std::uint32_t ms) override { Advance(ms); }

    // Moves the clock on by ms, firing every timer that falls due on the way, in order.
    void Advance(std::uint32_t ms) {
        const std::uint32_t end = now + ms;
        for (;;) {
            auto due = timers.end();
            for (auto it = timers.begin(); it != timers.end(); ++it)
                if (it->second.first <= end &&
                    (due == timers.end() || it->second.first < due->second.first))
                    due = it;
            if (due == timers.end())
                break;
            now = std::max(now, due->second.first);
            auto fire = std::move(due->second.second);
            timers.erase(due);
            fire();
        }
        now = end;
    }
    std::size_t PendingTimers() const { return timers.size(); }

    std::uint32_t now = 100000;

private:
    std::map<std::uint64_t, std::pair<std::uint32_t, std::function<void()>>> timers;
    std::uint64_t lastId = 0;
};

// An engine of the library kind in name only: answers from fields and counts what it is told.
class RecordingEngine : public Engine {
public:
    explicit RecordingEngine(const char* name = "Recorder 1.0", int elo = 0)
        : Engine(SString(""), SString(""), 0, 0), name(name), elo(elo) {
        state = kEngineLoaded;
    }
    int GetKind() const override { return 2; }
    bool SupportsFeature(int kind) const override { return kind == kVariantClassical; }
    void EnableChess960() override {}
    bool AcceptsNullMoves() const override { return false; }
    bool SupportsNextBest() const override { return true; }
    bool ReportsRefutations() const override { return false; }
    bool HandlesTablebases() const override { return false; }
    bool ReportsCurrentLine() const override { return false; }
    bool SupportsLineNotation() const override { return false; }
    bool HasSearchSettings() const override { return false; }
    bool SupportsSearchBetter() const override { return false; }
    bool SupportsPairing() const override { return false; }
    bool HasCapabilityBit19() const override { return false; }
    SString GetName() const override { return name; }
    SString GetShortName() const override { return name; }
    SString GetAuthor() const override { return SString(); }
    SString GetInfoText() const override { return SString(); }
    SString GetCountry() const override { return SString(); }
    int GetElo() const override { return elo; }
    EngineLogo GetLogo(int) override { return EngineLogo(); }
    void Quit() override {}
    void Abort() override { ++aborts; }
    void Stop() override { ++stops; }
    void ExcludeBestMove() override { ++nextBest; }
    void PonderHit() override { ++ponderHits; }
    void ClearHash() override { ++hashClears; }
    void SetGameResult(int) override {}
    void ResizeHash(int, int) override {}
    bool WaitWhileBusy(int) override { return true; }
    bool WaitUntilReady(int) override { return true; }
    bool HasOptions() const override { return false; }
    void ApplyOptions() override {}
    int GetMaxThreads() const override { return 1; }
    int GetThreads() const override { return 1; }
    void SetThreads(int) override {}

    SString name;
    int elo;
    int aborts = 0;
    int stops = 0;
    int nextBest = 0;
    int ponderHits = 0;
    int hashClears = 0;
};

// A position read from a FEN text, freed with the helper (a set-up owns its position until
// freed).
class FenPosition {
public:
    explicit FenPosition(const char* fen) : setup(SString(fen), kFenPieceLetters) {}
    ~FenPosition() { setup.Free(); }
    FenPosition(const FenPosition&) = delete;
    FenPosition& operator=(const FenPosition&) = delete;
    const Position& Get() const { return *setup.position; }

private:
    SetupPosition setup;
};

// Waits (real time) with messages flowing until the condition holds or ms have passed.
inline bool PumpUntil(const std::function<bool()>& condition, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition() && std::chrono::steady_clock::now() < end)
        WaitPumpingMessages(5, false);
    return condition();
}

} // namespace searchtest
