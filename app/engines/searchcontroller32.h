#pragma once
// DeepEngine32, the search controller of runner engines: the search goes to the engine as the
// 2192-byte search record, and the engine's progress comes back as fixed-layout records (the
// full search reply record and small records for the current move, depth, nodes and hash
// usage), each merged into the result (ThinkResult32) and passed on to the session.
#include "app/engines/searchcontroller.h"

namespace ChessEngine64 {

class ThinkData32;
class ThinkResult32;

class DeepEngine32 : public DeepEngine {
public:
    // Makes the result and the request of this kind.
    DeepEngine32(EngineSession* owner, EngineWrapper& wrapper);
    ~DeepEngine32() override;

    int GetKind() const override { return 1; }
    void AttachEngine(Engine* engine) override;

protected:
    bool SendRequest() override;
    // A runner engine confirms the ponder hit through its progress records.
    bool DefersPonderHit() const override { return true; }

private:
    ThinkResult32& Result() const;
    ThinkData32& Request() const;
    // Whether a record may change the result: a live (not cancelled) current request.
    bool Accepts() const;
    // Passes a ponder hit on that waited for the engine's progress.
    void ApplyDeferredPonderHit();

    // Each gets the manager's RunnerReply; 0 when the controller has no result or the record
    // is too short, and then nothing changes.
    long OnResultRecord(void* reply);
    long OnSearchStartedRecord(void* reply);
    long OnCurrentMoveRecord(void* reply);
    long OnNodeRecord(void* reply);
    long OnDepthRecord(void* reply);
    long OnHashRecord(void* reply);
    long OnRequestDoneRecord(void* reply);
};

} // namespace ChessEngine64
