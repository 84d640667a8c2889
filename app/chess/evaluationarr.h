#pragma once
// EvaluationArr: the evaluations of a game's plies, one entry per ply up to 600; an entry of
// kind -1 holds none. Plies beyond the array answer an empty entry of their own.
#include "app/chess/evalscore.h"

#include <array>
#include <cstdint>

class EvaluationArr {
public:
    static constexpr int kSize = 600;

    // Every entry empty.
    EvaluationArr() { Clear(); }
    virtual ~EvaluationArr() = default;
    EvaluationArr(const EvaluationArr&) = default;
    EvaluationArr& operator=(const EvaluationArr&) = default;
    // Every entry back to kind -1, value 0, depth 0.
    virtual void Clear();
    // The ply's entry; for a ply outside 0-599 an empty entry that keeps nothing written to it.
    EvalScore& GetEntry(int ply);
    const EvalScore& GetEntry(int ply) const;
    // The depth of the ply's entry; 0 outside the array.
    std::int16_t GetDepth(int ply) const { return GetEntry(ply).depth; }
    // Stores the entry unless the ply lies outside the array or the stored entry holds an
    // evaluation from a deeper search; an equally deep result replaces it.
    bool SetEntry(int ply, const EvalScore& entry);
    // The integer average score of the plies from ply down to max(ply - span, 1) whose entries
    // hold an evaluation from a depth above 1 (ply 0 never counts); 0 when none does or when
    // span is negative.
    std::int32_t AverageScore(int ply, int span) const;
    // Copies the other array's entries.
    void Assign(const EvaluationArr& other);
    // The least and greatest score (EvalScore::ToScore) of the entries from first to last
    // ply; false when none of them holds one (min 32700, max -32700 then).
    bool GetScoreRange(int first, int last, std::int32_t& min, std::int32_t& max) const;
    // The same for the search depths.
    bool GetDepthRange(int first, int last, std::int32_t& min, std::int32_t& max) const;

private:
    template <typename Value>
    bool GetRange(int first, int last, std::int32_t& min, std::int32_t& max, Value value) const;

    std::array<EvalScore, kSize> entries;
    mutable EvalScore outside;
};
