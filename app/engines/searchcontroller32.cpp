/*
 * Sends a search request to a runner engine and turns the records that come back into changes of
 * the result. Once AttachEngine has set the links, a progress record is length-checked and decoded
 * first, then tested against the current request word, and only then merged; most merges are
 * followed by a notification. The request ring decides whose records count, so a late record of a
 * cancelled search leaves the result alone. Progress handlers return 0 for a record they cannot
 * read and 1 for a readable one, even when it is ignored. Start and done records go straight to
 * the base class, which the two controller kinds share.
 */
#include "app/engines/searchcontroller32.h"

#include "app/engines/engine32.h"
#include "app/engines/searchreplyrecord.h"
#include "app/engines/thinkdata.h"
#include "app/engines/thinkresult32.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace ChessEngine64 {

namespace {

// Field offsets of the runner's small progress records (after a 20-byte head whose word at 4
// is the sender's lock).
constexpr std::size_t kProgressField0 = 20;
// The offsets overlap by layout: depth and current move records hold 16-bit values at 20 and 22,
// while a node record has one 32-bit value across 20 to 23.
constexpr std::size_t kProgressField1 = 22;
constexpr std::size_t kProgressField2 = 24;
constexpr std::size_t kProgressField3 = 28;

// Reply flags that let a deferred ponder hit through: main line, lines, move list, score,
// current move, depth.
constexpr std::uint32_t kPonderHitReplyFlags = 0x1117;

// The reference points into the reply, so it must not be kept after the handler returns.
const std::vector<std::uint8_t>& RunnerBytes(void* reply) {
    return static_cast<const RunnerReply*>(reply)->recordData;
}

// Little-endian fields of a runner record; nothing when the record is too short.
std::optional<std::uint32_t> RunnerU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    if (bytes.size() < at + 4)
        return std::nullopt;
    // Each byte is widened to unsigned before its shift, since a high byte of 0x80 or more shifted
    // by 24 would not fit a signed int. Bytes 01 02 00 00 give 513.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::optional<std::int16_t> RunnerI16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    if (bytes.size() < at + 2)
        return std::nullopt;
    // The cast restores the sign: bytes FE FF join to 65534 and become -2.
    return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

Link RunnerControllerLink(DeepEngine32* controller, long (DeepEngine32::*function)(void*)) {
    return Link(controller, static_cast<Link::Function>(function));
}

} // namespace

DeepEngine32::DeepEngine32(EngineSession* owner, EngineWrapper& wrapper)
    : DeepEngine(owner, wrapper) {
    // Result() and Request() downcast without a check, so these two pointers must always hold the
    // 32 kinds made here.
    result = std::make_unique<ThinkResult32>();
    request = std::make_unique<ThinkData32>(wrapper);
}

DeepEngine32::~DeepEngine32() = default;

ThinkResult32& DeepEngine32::Result() const {
    return static_cast<ThinkResult32&>(*result);
}

ThinkData32& DeepEngine32::Request() const {
    return static_cast<ThinkData32&>(*request);
}

void DeepEngine32::AttachEngine(Engine* attached) {
    // SetEngine has to come first: an engine other than the stored one is ignored, and no link is
    // changed.
    if (!attached || attached != engine || !attached->AsEngine32())
        return;
    Engine32& runner = *attached->AsEngine32();
    runner.onSearchState = RunnerControllerLink(this, &DeepEngine32::OnResultRecord);
    runner.onSearchStarted = RunnerControllerLink(this, &DeepEngine32::OnSearchStartedRecord);
    runner.onCurrentMove = RunnerControllerLink(this, &DeepEngine32::OnCurrentMoveRecord);
    runner.onNodeCount = RunnerControllerLink(this, &DeepEngine32::OnNodeRecord);
    runner.onDepth = RunnerControllerLink(this, &DeepEngine32::OnDepthRecord);
    // The link named onSearchValue delivers the hash usage record here.
    runner.onSearchValue = RunnerControllerLink(this, &DeepEngine32::OnHashRecord);
    runner.onSearchFinished = RunnerControllerLink(this, &DeepEngine32::OnRequestDoneRecord);
    attached->InstallCallbacks();
    attached->attached = true;
    callbacksInstalled = true;
}

bool DeepEngine32::SendRequest() {
    if (!engine || !engine->IsLoaded() || !engine->AsEngine32() || !request)
        return false;
    engine->AsEngine32()->SendSearch(Request().Record());
    return true;
}

// --- callbacks ---

bool DeepEngine32::Accepts() const {
    // The empty test is needed because CurrentRequest gives 0 for an empty ring, which would pass
    // as not cancelled. A word of 0x21 (started search) is accepted, 0x31 (also cancelled) is not.
    return !IsRingEmpty() && (CurrentRequest() & kRequestCancelled) == 0;
}

void DeepEngine32::ApplyDeferredPonderHit() {
    if (!IsRingEmpty() && (CurrentRequest() & kRequestPonderHitPending) != 0)
        ApplyPonderHit();
}

long DeepEngine32::OnSearchStartedRecord(void* reply) {
    return OnSearchStarted(reply);
}

long DeepEngine32::OnRequestDoneRecord(void* reply) {
    return OnRequestDone(reply);
}

long DeepEngine32::OnResultRecord(void* reply) {
    if (!result)
        return 0;
    const std::vector<std::uint8_t>& bytes = RunnerBytes(reply);
    SearchReplyRecord record;
    if (!record.Read(bytes.data(), bytes.size()))
        return 0;
    bool reset = false;
    // A new search wipes the old result and marks the request started before the test below, so
    // the record that opens a search is itself merged.
    if ((record.flags & SearchReplyRecord::kNewSearch) != 0 && !IsRingEmpty()) {
        Result().Clear();
        MarkCurrentRequest(kRequestStarted);
        reset = true;
    }
    record.flags &= ~SearchReplyRecord::kNewSearch;
    // Full replies also need the started flag, unlike the small records: with word 0x01 the reply
    // is dropped, with 0x21 it is merged.
    if (!Accepts() || (CurrentRequest() & kRequestStarted) == 0)
        return 1;
    if ((record.flags & kPonderHitReplyFlags) != 0)
        ApplyDeferredPonderHit();
    Result().MergeReply(record);
    const std::uint32_t in = record.flags;
    // A score flagged to keep the main score does not count as a line change by itself.
    const bool scoreTaken =
        (in & SearchReplyRecord::kMainScore) != 0 && (in & SearchReplyRecord::kKeepMainScore) == 0;
    if (reset)
        NotifyResultReset();
    if ((in & SearchReplyRecord::kNodes) != 0)
        NotifyNodesChanged();
    if ((in & (SearchReplyRecord::kDepth | SearchReplyRecord::kCurrentMove)) != 0)
        NotifyDepthChanged();
    if (scoreTaken || (in & (SearchReplyRecord::kMainLine | SearchReplyRecord::kLines |
                             SearchReplyRecord::kMoveList)) != 0)
        NotifyLinesChanged();
    return 1;
}

long DeepEngine32::OnCurrentMoveRecord(void* reply) {
    if (!result)
        return 0;
    const std::vector<std::uint8_t>& bytes = RunnerBytes(reply);
    const auto number = RunnerI16(bytes, kProgressField0);
    const auto count = RunnerI16(bytes, kProgressField1);
    // The four move bytes end at offset 27, so the record needs at least 28 bytes.
    if (!number || !count || bytes.size() < kProgressField2 + 4)
        return 0;
    if (!Accepts())
        return 1;
    const EngMove move{bytes[kProgressField2], bytes[kProgressField2 + 1],
                       bytes[kProgressField2 + 2], bytes[kProgressField2 + 3]};
    Result().TakeCurrentMove(move, *number, *count);
    NotifyDepthChanged();
    ApplyDeferredPonderHit();
    return 1;
}

long DeepEngine32::OnDepthRecord(void* reply) {
    if (!result)
        return 0;
    const std::vector<std::uint8_t>& bytes = RunnerBytes(reply);
    const auto depth = RunnerI16(bytes, kProgressField0);
    const auto selective = RunnerI16(bytes, kProgressField1);
    if (!depth || !selective)
        return 0;
    if (!Accepts())
        return 1;
    Result().TakeDepth(*depth, *selective);
    NotifyDepthChanged();
    ApplyDeferredPonderHit();
    return 1;
}

long DeepEngine32::OnNodeRecord(void* reply) {
    if (!result)
        return 0;
    const std::vector<std::uint8_t>& bytes = RunnerBytes(reply);
    const auto low = RunnerU32(bytes, kProgressField0);
    const auto high = RunnerU32(bytes, kProgressField2);
    const auto hits = RunnerU32(bytes, kProgressField3);
    if (!low || !high || !hits)
        return 0;
    // A count of zero nodes is skipped, so it never overwrites a count already shown.
    if (!Accepts() || (*low == 0 && *high == 0))
        return 1;
    // The high word is widened before the shift; high 1 and low 5 give 4294967301.
    const auto nodes = static_cast<std::int64_t>(static_cast<std::uint64_t>(*high) << 32 | *low);
    Result().TakeNodes(nodes, static_cast<std::int32_t>(*hits));
    NotifyNodesChanged();
    return 1;
}

long DeepEngine32::OnHashRecord(void* reply) {
    if (!result)
        return 0;
    const auto usage = RunnerU32(RunnerBytes(reply), kProgressField2);
    if (!usage)
        return 0;
    // Hash usage is stored without notifying the owner.
    if (Accepts())
        Result().TakeHashUsage(static_cast<std::int32_t>(*usage));
    return 1;
}

} // namespace ChessEngine64
