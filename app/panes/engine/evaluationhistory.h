#pragma once
// EvaluationHistory: the scores of the last main lines an engine-output pane showed in
// single-line mode, newest first, and the trend they show: clearly rising, clearly falling, or
// neither. The pane empties it at every search start, so the trend compares one search's
// scores.
#include "app/chess/evalscore.h"
#include "app/panes/engine/rzbuffer.h"

#include <cstdint>

class EvaluationHistory {
public:
    // Records the pane keeps.
    static constexpr std::int32_t kCapacity = 5;
    // Records the trend needs.
    static constexpr std::int32_t kTrendRecords = 4;

    EvaluationHistory() : records(kCapacity) {}

    // Keeps a copy of the score as the newest record; the oldest goes when five are kept.
    void Add(const EvalScore& score) { records.Add(new EvalScore(score)); }
    // Forgets every record.
    void Clear() { records.RemoveAll(); }
    std::int32_t GetCount() const { return records.GetCount(); }
    // Record index, 0 the newest; index checks are the caller's duty.
    const EvalScore& At(std::int32_t index) const { return *records[index]; }

    // +1 when the four newest scores, seen from black's side when blackView, clearly rise
    // toward the newest; -1 when they clearly fall; 0 otherwise and with fewer than four.
    int Trend(bool blackView) const;

private:
    RZBuffer<EvalScore> records;
};
