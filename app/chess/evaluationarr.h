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
    void Clear();
    // The ply's entry; for a ply outside 0-599 an empty entry that keeps nothing written to it.
    EvalScore& GetEntry(int ply);
    const EvalScore& GetEntry(int ply) const;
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
