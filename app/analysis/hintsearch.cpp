/*
 * Borrows an engine handle for one search: Launch notes the handle's state, installs its own and
 * registers this object as finish listener, and SearchFinished collects the lines, restores the
 * handle and reports. Start searches the position after a pass, StartOnMainEngine the position as
 * it stands. Search wraps Start in a message loop steered by the done, cancelled, finished and
 * running flags. Cancel takes the same way back early.
 */
#include "app/analysis/hintsearch.h"

#include "app/chess/position.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"

using ChessEngine64::EngineWrapper;

namespace {

// The order of these eight values is shared with WriteOptions and kSearchOptions; a change in one
// needs the same change in the others.
HintSearch::OptionBytes ReadOptions(const EngineWrapper& engine) {
    return {engine.bookSwitch,        engine.bookAfterSetUp,   engine.permanentBrain,
            engine.tablebases,        engine.fifthSwitch,      engine.engineSwitches[0],
            engine.engineSwitches[1], engine.engineSwitches[2]};
}

void WriteOptions(EngineWrapper& engine, const HintSearch::OptionBytes& options) {
    engine.bookSwitch = options[0];
    engine.bookAfterSetUp = options[1];
    engine.permanentBrain = options[2];
    engine.tablebases = options[3];
    engine.fifthSwitch = options[4];
    engine.engineSwitches = {options[5], options[6], options[7]};
}

HintSearch::SearchWords ReadWords(const EngineWrapper& engine) {
    return {engine.lineCount, engine.lineWindow, engine.lineWindowOn ? 1 : 0, engine.lineSettingB};
}

void WriteWords(EngineWrapper& engine, const HintSearch::SearchWords& words) {
    engine.lineCount = words[0];
    engine.lineWindow = words[1];
    engine.lineWindowOn = words[2] != 0;
    engine.lineSettingB = words[3];
}

} // namespace

HintSearch::HintSearch(HintSearchHost& host) : host_(host) {}

// A running search has this object installed as the handle's finish listener, so it must be
// withdrawn before the object goes. Cancel also calls the completion, so whatever that uses must
// still exist here.
HintSearch::~HintSearch() {
    if (running_)
        Cancel();
}

bool HintSearch::SaveOptions(bool pauseClock) {
    if (!engine_)
        return false;
    if (pauseClock)
        host_.SetClockPaused(true);
    clockPaused_ = pauseClock;
    savedOptions_ = ReadOptions(*engine_);
    savedWords_ = ReadWords(*engine_);
    // Only the pointer is noted, so the settings object it names must live until RestoreOptions
    // puts it back.
    savedLevel_ = engine_->searchSettings;
    optionsSaved_ = true;
    return true;
}

// Clearing optionsSaved_ makes a second call do nothing, so older values cannot overwrite later
// changes to the handle.
void HintSearch::RestoreOptions() {
    if (!optionsSaved_ || !engine_)
        return;
    WriteOptions(*engine_, savedOptions_);
    WriteWords(*engine_, savedWords_);
    engine_->searchSettings = savedLevel_;
    optionsSaved_ = false;
    if (clockPaused_)
        host_.SetClockPaused(false);
    clockPaused_ = false;
}

void HintSearch::InstallLinks() {
    if (!engine_)
        return;
    savedKernelLink_ = host_.GetEngineLink();
    savedTextLink_ = engine_->engineTextLink;
    savedLinesLink_ = engine_->GetLinesLink();
    savedFinishedLink_ = engine_->GetFinishedLink();
    // With the text and lines links empty, the kernel's listeners there hear nothing of this
    // search; only the finish is reported, to this object.
    engine_->engineTextLink = nullptr;
    engine_->GetLinesLink() = nullptr;
    engine_->GetFinishedLink() = this;
    linksInstalled_ = true;
}

void HintSearch::RestoreLinks() {
    if (!linksInstalled_ || !engine_)
        return;
    host_.GetEngineLink() = savedKernelLink_;
    engine_->engineTextLink = savedTextLink_;
    engine_->GetLinesLink() = savedLinesLink_;
    engine_->GetFinishedLink() = savedFinishedLink_;
    linksInstalled_ = false;
}

void HintSearch::Complete() {
    if (completion_)
        completion_();
}

void HintSearch::Start(int lines, int value, int mode, EngineWrapper* engine, bool pauseClock) {
    optionsSaved_ = linksInstalled_ = done_ = false;
    const ChessPosition* current = host_.GetPosition();
    if (!current)
        return;
    std::unique_ptr<ChessPosition> copy(current->CloneChess());
    engine_ = engine;
    if (copy->IsInCheck()) {
        // No pass is possible: the answer comes at once, without an evaluation.
        if (!lines_.empty())
            lines_.front().score = EvalScore();
        Complete();
        return;
    }
    copy->DoNullMove();
    // The stored position is also one after the pass, so like is compared with like. An equal
    // request, say 1 line for 5 seconds asked twice, is answered from lines_ without using the
    // engine.
    if (storedPosition_ && !storedPosition_->IsDifferent(*copy) && lines == linesWanted_ &&
        value == value_ && mode == mode_) {
        Complete();
        return;
    }
    storedPosition_ = std::move(copy);
    linesWanted_ = lines;
    value_ = value;
    mode_ = mode;
    if (!engine_)
        engine_ = host_.GetMainEngine();
    if (!engine_ || !engine_->engine)
        return;
    Launch(lines, value, mode, pauseClock);
    engine_->PreparePositionSearch(*storedPosition_);
    engine_->PlayBookOrSearch();
}

void HintSearch::StartOnMainEngine(int lines, int value, int mode) {
    const ChessPosition* current = host_.GetPosition();
    engine_ = host_.GetMainEngine();
    if (!current || !engine_ || !engine_->engine)
        return;
    linesWanted_ = lines;
    // The lines of this direct search will replace those of the stored threat position. With
    // value_ at 0, a later Start asking for 5 seconds does not match and searches anew.
    value_ = 0;
    mode_ = mode;
    Launch(lines, value, mode, true);
    engine_->PreparePositionSearch(*current);
    engine_->PlayBookOrSearch();
}

void HintSearch::Launch(int lines, int value, int mode, bool pauseClock) {
    // Must come before the handle is changed below, or the search's own settings would be noted as
    // the ones to restore.
    SaveOptions(pauseClock);
    if (const ChessEngine64::SearchSettings* kernelLevel = host_.GetLevel())
        level_.CopyFrom(*kernelLevel);
    // The same value counts plies in fixed-depth mode and seconds otherwise: 8 means eight plies
    // or eight seconds.
    if (mode == kFixedDepth)
        level_.SetPlies(value);
    else
        level_.SetAnalysisSeconds(value);
    engine_->SetSearchSettings(&level_);
    WriteOptions(*engine_, kSearchOptions);
    WriteWords(*engine_, {lines, 0, 0, 0});
    InstallLinks();
    host_.SetFeedPaused(true);
    running_ = true;
}

void HintSearch::SearchFinished(ChessEngine64::EngineWrapper&) {
    running_ = false;
    lines_.clear();
    if (engine_ && linesWanted_ >= 2) {
        ChessEngine64::EvaluatedVariationVector all;
        if (engine_->GetLines(all)) {
            for (int i = 0; i < all.GetCount(); ++i)
                lines_.push_back(all.At(i));
        }
    }
    // Serves single-line requests, and also a multi-line request that yielded no lines.
    if (engine_ && lines_.empty()) {
        EvaluatedVariation main;
        if (engine_->GetMainLine(main))
            lines_.push_back(main);
    }
    // Both restores need engine_, which is therefore cleared only at the end; they run before the
    // completion so that it finds the handle given back.
    RestoreOptions();
    RestoreLinks();
    if (!lines_.empty() && completion_)
        Complete();
    else
        finished_ = true;
    // Without lines the completion is not called, and finished_ alone ends the wait in Search.
    host_.SetFeedPaused(false);
    engine_ = nullptr;
}

void HintSearch::Search(int lines, int value, int mode, EngineWrapper* engine, bool pauseClock) {
    const std::function<void()> previous = completion_;
    // The caller's completion is set aside for the wait, so it is not called for this search; the
    // caller reads GetLines afterwards.
    completion_ = [this] { done_ = true; };
    // Start resets done_ but not these two, and a flag left from an earlier cancel would end the
    // wait at once.
    cancelled_ = finished_ = false;
    Start(lines, value, mode, engine, pauseClock);
    while (!done_ && !cancelled_ && !finished_) {
        // Nothing was started, or the handle stopped searching.
        if (!running_ || (engine_ && !engine_->IsSearching()))
            break;
        if (!host_.PumpMessages())
            break;
    }
    // If the message pump ended the wait while the engine still searches, running_ stays true, so
    // a later Cancel or the destructor still stops it and restores the handle.
    running_ = running_ && !done_;
    completion_ = previous;
}

void HintSearch::Cancel() {
    // Set even when nothing runs, so that a waiting Search leaves its loop.
    cancelled_ = finished_ = true;
    if (!running_)
        return;
    if (engine_)
        engine_->Stop();
    RestoreOptions();
    RestoreLinks();
    host_.SetFeedPaused(false);
    running_ = false;
    busy = false;
    engine_ = nullptr;
    Complete();
}
