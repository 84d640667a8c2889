#pragma once
// EngineGameStatistics: what an engine reported after each of its moves in one game, summed up
// (nodes, search time, tablebase accesses, depth), with the evaluation of every counted move.
// Engine matches and the server robot show its depth, speed and tablebase texts; its stored
// form is the 24-byte record of the four sums and the count.
#include "app/chess/evalscore.h"
#include "app/chess/evaluationarr.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class DataBuffer;

namespace ChessEngine64 {

struct SearchSummary;

class EngineGameStatistics {
public:
    // At most this many moves are counted.
    static constexpr std::uint32_t kMaxMoves = EvaluationArr::kSize;
    // The size of the stored form in bytes.
    static constexpr std::size_t kRecordSize = 24;

    EngineGameStatistics();
    EngineGameStatistics(const EngineGameStatistics& other);
    EngineGameStatistics& operator=(const EngineGameStatistics& other);

    // The sums and the count back to 0, every evaluation empty (kind -1).
    void Clear();
    // Counts one engine move: nothing for an invalid summary, one searched one ply deep or
    // less, or once 600 moves are counted. Its time counts only with the nodes the engine
    // reported, and, when the engine reports its speed, as the time that speed gives.
    void Add(const SearchSummary& summary);
    // Copies the sums, the count and the evaluations.
    void Assign(const EngineGameStatistics& other);
    // The 24-byte record: nodes (64-bit), time, tablebase accesses, depth sum, count.
    void Write(DataBuffer& buffer) const;
    // Reads the record written by Write; the evaluations stay as they are. False (nothing
    // changed) when the buffer holds fewer than 24 bytes or the count exceeds 600.
    bool Read(DataBuffer& buffer);

    // Nodes per hundredth of a second, rounded; 0 without time.
    std::uint32_t GetNodeRate() const;
    // The first counted evaluation searched deeper than one ply; the empty one when none is.
    EvalScore GetFirstDeepEvaluation() const;
    // The average depth in tenths, as "12.4 plies"; empty without counted moves.
    SString GetDepthText() const;
    // Thousands of nodes per second, as "1000kN/s"; empty without time.
    SString GetSpeedText() const;
    // The tablebase total followed by " TBAs" (also for 0).
    SString GetTablebaseText() const;
    std::uint32_t GetTablebaseAccesses() const { return TablebaseAccesses; }
    // The evaluation of the i-th counted move; the empty evaluation past the end.
    EvalScore GetEvaluation(std::uint32_t index) const;

    std::uint64_t Nodes = 0;
    std::uint32_t Time = 0; // hundredths of a second
    std::uint32_t TablebaseAccesses = 0;
    std::uint32_t DepthSum = 0;
    std::uint32_t Count = 0;

private:
    // A hundredth of a second in the parts the engine's own search times are summed in.
    static constexpr std::uint64_t kTimeParts = 1000000;
    // The hundredths a move adds to Time (see Add).
    std::uint32_t SearchTime(const SearchSummary& summary);

    std::unique_ptr<EvaluationArr> Evaluations;
    // The parts of a hundredth of the engine's own search times not yet in Time.
    std::uint64_t speedRemainder = 0;
};

} // namespace ChessEngine64
