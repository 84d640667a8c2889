#pragma once
// EngineSetupReport: the main engine's set-up as a match against another computer looks at it:
// whether the engine plays from an opening book, whether that book can learn (written to), the
// book's size, the engine's hash and the average time per move that the level gives.
#include <cstdint>

namespace ChessEngine64 {
class EngineWrapper;
class SearchSettings;
} // namespace ChessEngine64

struct EngineSetupReport {
    // The engine's book and hash, and the level's average time per move.
    EngineSetupReport(const ChessEngine64::EngineWrapper& engine,
                      const ChessEngine64::SearchSettings& level);

    // The average time per move of the level in milliseconds, in whole tenths of a second:
    // the first period's time divided by its moves (by 60 for more than 600 moves, the time
    // of one move for none), plus its increment. Fixed seconds per move take their period.
    static std::int32_t AverageMoveTime(const ChessEngine64::SearchSettings& level);

    // The engine has a book and its book switch is on.
    bool usesBook = false;
    // The book's file can be written: neither read-only nor on an optical medium.
    bool bookWritable = false;
    // The book file's size in bytes; 0 without a file.
    std::int64_t bookSize = 0;
    // The engine's hash with the low 10 bits cleared.
    std::uint32_t hash = 0;
    std::int32_t averageMoveMs = 0;
};
