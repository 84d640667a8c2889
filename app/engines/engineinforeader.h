#pragma once
// The readers of info batches: a batch is a block holding an int32 record count and that
// many info records. EngineInfoReader decodes a batch on the user-interface thread and hands
// each record to the sink bound for its kind, with a pointer to its own info object of that
// kind (overwritten by the next record of the kind: a sink that keeps data copies it).
// Batches from an engine's threads reach it through the engine-message filter.
#include "app/core/data/databuffer.h"
#include "app/engines/enginfo.h"
#include "framework/base/link.h"

#include <array>
#include <cstdint>

namespace ChessEngine64 {

// Takes a batch of bytes (without the buffer's length word).
class EngineMessageReader {
public:
    virtual ~EngineMessageReader() = default;
    virtual void TakeBatch(const std::uint8_t* bytes, std::int32_t length) = 0;
};

class EngineInfoReader : public EngineMessageReader, public LinkHdl {
public:
    static constexpr int kSinkCount = 26;

    // Builds the info objects, unbinds the sinks and registers the reader's thread callback
    // (index -1 when the table is full: batches posted for the reader are then dropped).
    EngineInfoReader();
    // Unregisters the thread callback.
    ~EngineInfoReader() override;
    EngineInfoReader(const EngineInfoReader&) = delete;
    EngineInfoReader& operator=(const EngineInfoReader&) = delete;

    // Copies the bytes into the reader's buffer and decodes them.
    void TakeBatch(const std::uint8_t* bytes, std::int32_t length) override;
    // Decodes a batch from its start: each record of a known kind is read into its object and
    // its sink called; kinds 23 and 24 call their sink with no data; others are skipped.
    void Decode(DataBuffer& batch);
    // The sink of an info kind (1-9, 12-15, 17-29); a scratch link for any other kind.
    Link& Sink(std::int32_t kind);
    // Unbinds the sinks of kinds 7 and above; those of kinds 1 to 6 stay.
    void ClearSinks();
    // The index of the reader's thread callback, -1 without one.
    int CallbackIndex() const { return callbackIndex; }

    EngErrorInfo error;
    EngInitInfo init;
    EngQuitInfo quit;
    EngResizeInfo resize;
    EngStartSearchInfo startSearch;
    EngFinishSearchInfo finishSearch;
    EngSearchDepthInfo depth;
    EngSearchMoveInfo searchMove;
    EngNodeCountInfo nodeCount;
    EngCurrlineInfo currline;
    EngMainlineInfo mainline;
    EngMultilineInfo multiline;
    EngMultiRefutationInfo multiRefutation;
    EngMovelistInfo movelist;
    EngHashStatInfo hashStat;
    EngTextInfo text;
    EngHistoryMovesInfo historyMoves;
    EngHistoryPieceToInfo historyPieceTo;
    EngHistoryPieceMovesInfo historyPieceMoves;
    EngSearchSampleInfo searchSample;
    EngRefutationInfo refutation;
    EngMultiSampleInfo multiSample;
    EngMainlineInfoEx mainlineEx;
    EngMultilineInfoEx multilineEx;

private:
    // The thread callback: decodes the posted batch, then frees it.
    long OnPostedBatch(void* batch);
    // The object of a kind, or null for kinds without one.
    EngInfo* InfoObject(std::int32_t kind);

    DataBuffer buffer{192};
    std::array<Link, kSinkCount> sinks{};
    Link scratchSink;
    Link callback;
    int callbackIndex = -1;
};

} // namespace ChessEngine64
