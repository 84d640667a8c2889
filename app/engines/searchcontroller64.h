#pragma once
// DeepEngine64, the search controller of engine libraries and UCI engines: their progress
// arrives as decoded info records, one kind per notification, each copied into the result
// (ThinkResult64) and passed on to the session. Next best without the engine's own support
// searches again with the best move left out of the root moves.
#include "app/engines/searchcontroller.h"

namespace ChessEngine64 {

class ThinkData64;
class ThinkResult64;

class DeepEngine64 : public DeepEngine {
public:
    // Makes the result and the request of this kind.
    DeepEngine64(EngineSession* owner, EngineWrapper& wrapper);
    ~DeepEngine64() override;

    int GetKind() const override { return 2; }
    bool CanSearchNextBest() const override;
    void SearchNextBest() override;
    void SearchNextBestWithin(std::int32_t margin) override;
    void AttachEngine(Engine* engine) override;

protected:
    bool SendRequest() override;

private:
    ThinkResult64& Result() const;
    ThinkData64& Request() const;
    // A live current request, for the callbacks that need one (current line, samples).
    bool HasLiveRequest() const;
    // Whether the callback may look at its record at all.
    bool Accepts() const;

    long OnSearchStartedRecord(void* record);
    long OnRequestDoneRecord(void* record);
    long OnHashStat(void* record);
    long OnSearchDepth(void* record);
    long OnSearchMove(void* record);
    long OnNodeCount(void* record);
    long OnCurrline(void* record);
    long OnMainline(void* record);
    long OnMultiline(void* record);
    long OnMultiRefutation(void* record);
    long OnMovelist(void* record);
    long OnHistoryPieceTo(void* record);
    long OnHistoryPieceMoves(void* record);
    long OnSearchSample(void* record);
    long OnRefutation(void* record);
    long OnMultiSample(void* record);
    long OnMainlineEx(void* record);
    long OnMultilineEx(void* record);
    // The notifications of a line record: depth, nodes and lines changed.
    void NotifyLineRecord();
    void NotifySampleChanged();
};

} // namespace ChessEngine64
