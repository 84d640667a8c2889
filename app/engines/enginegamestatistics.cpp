/*
 * Sums up search summaries, one per counted move, and derives averages and display texts from the
 * sums. Add feeds the totals and stores the score at index Count, while SearchTime carries
 * fractions of a hundredth of a second from one call to the next. The evaluations live in an array
 * owned by each object, which Clear allocates on its first call, so the constructors run Clear
 * before anything else. Write and Read move just the sums and the count.
 */
#include "app/engines/enginegamestatistics.h"

#include "app/core/data/databuffer.h"
#include "app/engines/thinkresult.h"
#include "framework/base/international.h"

#include <algorithm>
#include <string>

namespace ChessEngine64 {

namespace {

// A whole number as the locale writes numbers, without decimals.
SString LocaleNumber(std::uint64_t value) {
    return International().GetNum(static_cast<long>(value), 0);
}

} // namespace

EngineGameStatistics::EngineGameStatistics() {
    Clear();
}

EngineGameStatistics::EngineGameStatistics(const EngineGameStatistics& other) {
    // Allocates the array that Assign copies into; without it Assign would dereference a null
    // pointer.
    Clear();
    Assign(other);
}

EngineGameStatistics& EngineGameStatistics::operator=(const EngineGameStatistics& other) {
    Assign(other);
    return *this;
}

void EngineGameStatistics::Clear() {
    Nodes = 0;
    Time = 0;
    TablebaseAccesses = 0;
    DepthSum = 0;
    Count = 0;
    speedRemainder = 0;
    // The array is allocated once and reused by later calls, which just empty it.
    if (!Evaluations)
        Evaluations = std::make_unique<EvaluationArr>();
    Evaluations->Clear();
}

void EngineGameStatistics::Add(const SearchSummary& summary) {
    // The Count check also keeps the index used below inside the array, so it must come before the
    // score is stored.
    if (!summary.valid || Count >= kMaxMoves || summary.depth <= 1)
        return;
    Nodes += static_cast<std::uint64_t>(summary.nodes);
    DepthSum += static_cast<std::uint32_t>(summary.depth);
    Time += SearchTime(summary);
    TablebaseAccesses += static_cast<std::uint32_t>(summary.tablebaseHits);
    Evaluations->GetEntry(static_cast<int>(Count)) = summary.score;
    ++Count;
}

std::uint32_t EngineGameStatistics::SearchTime(const SearchSummary& summary) {
    // A search whose nodes the engine did not report tells nothing of its speed.
    if (summary.nodes <= 0)
        return 0;
    // Without a speed the reported time is taken, a negative one as 0, and the carried fraction
    // stays untouched.
    if (summary.nodeRate <= 0)
        return static_cast<std::uint32_t>(std::max(summary.time, 0));
    // The engine's own time, from its nodes and speed: short searches take less than a
    // hundredth each, so the parts of a hundredth are carried on to the next search.
    const auto nodes = static_cast<unsigned __int128>(summary.nodes);
    // Works in millionths of a hundredth: 5000 nodes at 1000000 nodes per second give 500000
    // parts, half a hundredth, so two such searches add 1 to Time. The product needs 128 bits,
    // since nodes times 100000000 passes 64 bits from about 184 billion nodes on.
    speedRemainder += static_cast<std::uint64_t>(nodes * kTimeParts * 100 /
                                                 static_cast<std::uint64_t>(summary.nodeRate));
    const std::uint64_t hundredths = speedRemainder / kTimeParts;
    speedRemainder %= kTimeParts;
    return static_cast<std::uint32_t>(hundredths);
}

// Copies the contents of the array, not the pointer, so later changes to one object leave the
// other alone. The carried fraction goes along, so the copy continues its time sum exactly where
// the source stood.
void EngineGameStatistics::Assign(const EngineGameStatistics& other) {
    if (&other == this)
        return;
    speedRemainder = other.speedRemainder;
    Nodes = other.Nodes;
    Time = other.Time;
    TablebaseAccesses = other.TablebaseAccesses;
    DepthSum = other.DepthSum;
    Count = other.Count;
    *Evaluations = *other.Evaluations;
}

void EngineGameStatistics::Write(DataBuffer& buffer) const {
    // The order and widths are the stored format: 8 bytes and four times 4 make kRecordSize. Read
    // must match any change here.
    buffer.WriteInt64(static_cast<std::int64_t>(Nodes));
    buffer.WriteInt(static_cast<std::int32_t>(Time));
    buffer.WriteInt(static_cast<std::int32_t>(TablebaseAccesses));
    buffer.WriteInt(static_cast<std::int32_t>(DepthSum));
    buffer.WriteInt(static_cast<std::int32_t>(Count));
}

bool EngineGameStatistics::Read(DataBuffer& buffer) {
    if (buffer.Available() < static_cast<std::int32_t>(kRecordSize))
        return false;
    // Everything goes into locals first, so that a rejected count leaves the object as it was.
    const auto nodes = static_cast<std::uint64_t>(buffer.ReadInt64());
    const auto time = static_cast<std::uint32_t>(buffer.ReadInt());
    const auto hits = static_cast<std::uint32_t>(buffer.ReadInt());
    const auto depthSum = static_cast<std::uint32_t>(buffer.ReadInt());
    const auto count = static_cast<std::uint32_t>(buffer.ReadInt());
    // A count beyond the evaluations would make the averages and the invariant lie.
    if (count > kMaxMoves)
        return false;
    Nodes = nodes;
    Time = time;
    TablebaseAccesses = hits;
    DepthSum = depthSum;
    Count = count;
    return true;
}

std::uint32_t EngineGameStatistics::GetNodeRate() const {
    if (Time == 0)
        return 0;
    // Adding half the divisor rounds to nearest: 25 nodes in 10 hundredths give (25 + 5) / 10 = 3.
    return static_cast<std::uint32_t>((Nodes + Time / 2) / Time);
}

EvalScore EngineGameStatistics::GetFirstDeepEvaluation() const {
    // Runs over the whole array rather than up to Count; cleared slots have kind -1 and are passed
    // over.
    for (int i = 0; i < EvaluationArr::kSize; ++i)
        if (const EvalScore& score = Evaluations->GetEntry(i); score.kind != -1 && score.depth > 1)
            return score;
    return EvalScore();
}

SString EngineGameStatistics::GetDepthText() const {
    if (Count == 0)
        return SString();
    // Rounded to the nearest tenth in whole numbers: 5 moves with a depth sum of 62 give (2 + 620)
    // / 5 = 124, shown as "12.4 plies".
    const std::uint32_t tenths = (Count / 2 + DepthSum * 10) / Count;
    const std::string text =
        std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " plies";
    return SString(text.c_str());
}

SString EngineGameStatistics::GetSpeedText() const {
    if (Time == 0)
        return SString();
    // Nodes per hundredth times 100 and divided by 1000 is a division by 10: a rate of 10000 shows
    // as 1000 thousand.
    return LocaleNumber(GetNodeRate() / 10) + SString("kN/s");
}

SString EngineGameStatistics::GetTablebaseText() const {
    return LocaleNumber(TablebaseAccesses) + SString(" TBAs");
}

EvalScore EngineGameStatistics::GetEvaluation(std::uint32_t index) const {
    return Evaluations->GetEntry(static_cast<int>(index));
}

} // namespace ChessEngine64
