#pragma once
// The short threat search the move tutor runs before its analysis: what would the opponent
// play if the side to move passed? TutorThreatSearch is what the tutor needs of it;
// EngineThreatSearch runs it on the tutor's engine, one line to a small depth, and waits for
// it, pumping messages, until it ends or is stopped.
#include "app/engines/enginesearchlistener.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/link.h"

#include <cstdint>

class Position;
namespace ChessEngine64 {
class EngineWrapper;
}

class TutorThreatSearch {
public:
    virtual ~TutorThreatSearch() = default;
    // Searches the threat of the position with the engine and waits for it; false when it was
    // stopped or could not run (then there is no line).
    virtual bool Run(ChessEngine64::EngineWrapper& engine, const Position& position) = 0;
    // Ends a running search at the next message.
    virtual void RequestStop() = 0;
    virtual bool IsRunning() const = 0;
    // The line of the last search; false when it found none.
    virtual bool GetFirstLine(EvaluatedVariation& line) const = 0;
};

class EngineThreatSearch : public TutorThreatSearch, public ChessEngine64::EngineSearchListener {
public:
    // The depth of the threat search and the longest wait for it.
    static constexpr std::int32_t kDepth = 8;
    static constexpr std::uint32_t kLongestWaitMs = 10000;

    bool Run(ChessEngine64::EngineWrapper& engine, const Position& position) override;
    void RequestStop() override { stopRequested = true; }
    bool IsRunning() const override { return running; }
    bool GetFirstLine(EvaluatedVariation& line) const override;

    void SearchFinished(ChessEngine64::EngineWrapper& finishedEngine) override;

private:
    EvaluatedVariation found;
    bool hasLine = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};
