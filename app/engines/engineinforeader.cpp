/*
 * Decodes batches of engine information and passes each known record to the sink set for its kind.
 * Batches arrive either as raw bytes through TakeBatch or as posted buffers through the callback
 * registered with the message filter, and both paths meet in Decode. There a record is read into
 * the member object for its kind, and the sink is called with a pointer to it. The objects are
 * reused, so a sink must copy what it wants to keep past the next record of that kind.
 */
#include "app/engines/engineinforeader.h"

#include "app/engines/enginemessagefilter.h"

#include <cstdint>
#include <memory>

namespace ChessEngine64 {

namespace {

// The kinds of the 26 sinks, in the order of the sink table.
constexpr std::array<std::int32_t, EngineInfoReader::kSinkCount> kSinkKinds = {
    kInfoError,           kInfoInit,           kInfoQuit,
    kInfoResize,          kInfoStartSearch,    kInfoFinishSearch,
    kInfoNodeCount,       kInfoSearchMove,     kInfoDepth,
    kInfoSearchSample,    kInfoMultiSample,    kInfoCurrline,
    kInfoRefutation,      kInfoMainline,       kInfoMultiline,
    kInfoMainlineEx,      kInfoMultilineEx,    kInfoMovelist,
    kInfoMultiRefutation, kInfoHashStat,       kInfoText,
    kInfoHistoryMoves,    kInfoHistoryPieceTo, kInfoHistoryPieceMoves,
    kInfoUnused23,        kInfoUnused24};

} // namespace

EngineInfoReader::EngineInfoReader()
    : callback(this, static_cast<Link::Function>(&EngineInfoReader::OnPostedBatch)) {
    callbackIndex = EngineMessageFilter::Get().RegisterThreadCallback(callback);
}

// Takes the callback out of the filter before the members it belongs to are destroyed.
EngineInfoReader::~EngineInfoReader() {
    EngineMessageFilter::Get().UnregisterThreadCallback(callback);
}

// An unknown kind gets a scratch link, emptied on each such request, so a caller can assign to the
// result without a check and without effect.
Link& EngineInfoReader::Sink(std::int32_t kind) {
    for (std::size_t i = 0; i < kSinkKinds.size(); ++i)
        if (kSinkKinds[i] == kind)
            return sinks[i];
    scratchSink = Link();
    return scratchSink;
}

// Kinds numbered below kInfoDepth keep their sinks.
void EngineInfoReader::ClearSinks() {
    for (std::size_t i = 0; i < kSinkKinds.size(); ++i)
        if (kSinkKinds[i] >= kInfoDepth)
            sinks[i] = Link();
}

// The null result for other kinds makes Decode skip the record. The two unused kinds have no
// object either, so Decode handles them before asking here.
EngInfo* EngineInfoReader::InfoObject(std::int32_t kind) {
    switch (kind) {
    case kInfoError:
        return &error;
    case kInfoInit:
        return &init;
    case kInfoQuit:
        return &quit;
    case kInfoResize:
        return &resize;
    case kInfoStartSearch:
        return &startSearch;
    case kInfoFinishSearch:
        return &finishSearch;
    case kInfoDepth:
        return &depth;
    case kInfoSearchMove:
        return &searchMove;
    case kInfoNodeCount:
        return &nodeCount;
    case kInfoCurrline:
        return &currline;
    case kInfoMainline:
        return &mainline;
    case kInfoMultiline:
        return &multiline;
    case kInfoMultiRefutation:
        return &multiRefutation;
    case kInfoMovelist:
        return &movelist;
    case kInfoHashStat:
        return &hashStat;
    case kInfoText:
        return &text;
    case kInfoHistoryMoves:
        return &historyMoves;
    case kInfoHistoryPieceTo:
        return &historyPieceTo;
    case kInfoHistoryPieceMoves:
        return &historyPieceMoves;
    case kInfoSearchSample:
        return &searchSample;
    case kInfoRefutation:
        return &refutation;
    case kInfoMultiSample:
        return &multiSample;
    case kInfoMainlineEx:
        return &mainlineEx;
    case kInfoMultilineEx:
        return &multilineEx;
    default:
        return nullptr;
    }
}

// Null bytes or a length of 0 or less leave the buffer empty, and the loop in Decode then calls no
// sink.
void EngineInfoReader::TakeBatch(const std::uint8_t* bytes, std::int32_t length) {
    buffer.Clear();
    if (bytes && length > 0)
        buffer.Write(bytes, length);
    Decode(buffer);
}

void EngineInfoReader::Decode(DataBuffer& batch) {
    // A buffer just filled stands at its end, so reading has to start over from the front.
    batch.Rewind();
    batch.EnterBlock();
    const std::int32_t count = batch.ReadInt();
    // Both limits are needed: a count larger than the data holds stops when the bytes run out.
    for (std::int32_t i = 0; i < count && batch.Available() > 0; ++i) {
        const std::int32_t start = batch.GetPosition();
        const std::int32_t length = batch.EnterBlock();
        const std::int32_t kind = batch.ReadInt();
        // Leaving the block moves to the record's end, so the kind can be looked at before the
        // record is read in full.
        batch.LeaveBlock();
        // A record starting at 8 with a block length of 12 should end at 8 + 4 + 12 = 24, the 4
        // being its length field. The sum is taken in 64 bits so that a huge length cannot
        // overflow it.
        const std::int32_t end = batch.GetPosition();
        // A record whose block claims more bytes than were left (cut short by the batch's end)
        // ends the batch: read, it would hand on zeros for its missing fields.
        if (end < std::int64_t{start} + 4 + length)
            break;
        // Back to the length field, because Read takes the record from its beginning.
        batch.SetPosition(start);
        if (kind == kInfoUnused23 || kind == kInfoUnused24) {
            Link sink = Sink(kind);
            sink.Call(nullptr);
        } else if (EngInfo* info = InfoObject(kind)) {
            info->Read(batch);
            // Calls a copy of the link, so a sink that replaces or clears sinks does not change
            // the link being called.
            Link sink = Sink(kind);
            sink.Call(info);
        }
        // Goes to the record's end however much Read took, so unknown kinds and unread fields do
        // not shift the next record.
        batch.SetPosition(end);
    }
    batch.LeaveBlock();
}

long EngineInfoReader::OnPostedBatch(void* data) {
    // Takes ownership, so the batch is freed on every way out; a null batch is ignored.
    std::unique_ptr<DataBuffer> batch(static_cast<DataBuffer*>(data));
    if (batch)
        Decode(*batch);
    return 0;
}

} // namespace ChessEngine64
