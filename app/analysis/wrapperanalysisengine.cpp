#include "app/analysis/wrapperanalysisengine.h"

#include "app/chess/position.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchclock.h"

#include <memory>

using ChessEngine64::EngineWrapper;

WrapperAnalysisEngine::WrapperAnalysisEngine(EngineWrapper& engine) : engine_(engine) {
    engine_.Stop();
    savedLevel_ = engine_.searchSettings;
    savedBookSwitch_ = engine_.bookSwitch;
    savedLineCount_ = engine_.lineCount;
    savedTextLink_ = engine_.engineTextLink;
    savedFinishedLink_ = engine_.GetFinishedLink();
    // The engine's lines still reach whoever shows them (the window's engine pane): the user
    // follows the analysis as it goes.
    engine_.engineTextLink = nullptr;
    if (savedLevel_)
        level_.CopyFrom(*savedLevel_);
}

WrapperAnalysisEngine::~WrapperAnalysisEngine() {
    engine_.Stop();
    engine_.searchSettings = savedLevel_;
    engine_.bookSwitch = savedBookSwitch_;
    engine_.lineCount = savedLineCount_;
    engine_.engineTextLink = savedTextLink_;
    engine_.GetFinishedLink() = savedFinishedLink_;
}

void WrapperAnalysisEngine::SearchFinished(EngineWrapper&) {
    finished_ = true;
}

void WrapperAnalysisEngine::Stop() {
    stopped_ = true;
    engine_.Stop();
}

SString WrapperAnalysisEngine::GetName() const {
    SString name = engine_.GetDisplayName();
    while (name.Len() > 0 && name[name.Len() - 1] == ' ')
        name = name.Copy(0, name.Len() - 1);
    return name;
}

bool WrapperAnalysisEngine::IsBookPosition(const Position& position) {
    ChessEngine64::OpeningsBook* book = engine_.GetBook();
    return book && book->LookupPosition(position);
}

bool WrapperAnalysisEngine::WaitForSearch(std::uint32_t timeout) {
    ChessEngine64::SearchClock& clock = ChessEngine64::GetSearchClock();
    const std::uint32_t start = clock.GetTickCount();
    while (!finished_ && !stopped_ && engine_.IsSearching()) {
        if (clock.GetTickCount() - start > timeout)
            return false;
        clock.WaitPumping(kWaitStepMs);
    }
    return true;
}

std::vector<EvaluatedVariation> WrapperAnalysisEngine::Search(const Position& position, int value,
                                                              bool depth, int lines,
                                                              const Move* only) {
    depth_ = 0;
    if (!engine_.GetEngine() || stopped_ || value < 1)
        return {};
    std::unique_ptr<Position> target(position.Clone());
    if (only) {
        // The search after the move stands for the search restricted to it.
        if (!target->IsLegal(*only))
            return {};
        target->DoMove(*only);
    }
    if (depth)
        level_.SetPlies(value);
    else
        level_.SetAnalysisSeconds(value);
    engine_.SetSearchSettings(&level_);
    engine_.bookSwitch = false;
    engine_.lineCount = lines < 1 ? 1 : lines;
    finished_ = false;
    engine_.GetFinishedLink() = this;
    engine_.PreparePositionSearch(*target);
    if (!engine_.PlayBookOrSearch())
        return {};
    // The engine shares a timed search's seconds out as a clock and may think longer on a
    // position than it was given: at the end of its time its lines are taken as they stand.
    const bool ended =
        WaitForSearch(depth ? kDepthSearchTimeoutMs : static_cast<std::uint32_t>(value) * 1000u);
    timedOut_ = depth && !ended;
    engine_.GetFinishedLink() = nullptr;
    depth_ = engine_.GetSearchDepth();

    std::vector<EvaluatedVariation> found;
    ChessEngine64::EvaluatedVariationVector all;
    if (lines >= 2 && engine_.GetLines(all))
        for (int i = 0; i < all.GetCount(); ++i)
            found.push_back(all.At(i));
    if (found.empty()) {
        EvaluatedVariation main;
        if (engine_.GetMainLine(main) && !main.moves.empty())
            found.push_back(main);
    }
    // The lines are read first: stopping lets go of the search and what it found.
    if (!ended)
        engine_.Stop();
    if (only)
        for (EvaluatedVariation& line : found)
            line.moves.insert(line.moves.begin(), *only);
    return found;
}
