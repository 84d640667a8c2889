/*
 * Collects, once and in the constructor, what a match needs to know of engine, book and level; the
 * fields do not follow later changes. Hash and move time are set in any case, the book fields only
 * while the book is in use.
 */
#include "app/playwindow/quarndialogs/enginesetupreport.h"

#include "app/core/files/opticalmedium.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchsettings.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// More moves than this count as a game of 60 moves.
constexpr std::int32_t kMostCountedMoves = 600;
constexpr std::int32_t kCountedMovesBeyond = 60;

bool IsWritableFile(const SString& path) {
    return path.Len() > 0 && ::access(path.GetStr(), W_OK) == 0 && !IsOnOpticalMedium(path);
}

std::int64_t FileSize(const SString& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path.GetStr(), error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

} // namespace

EngineSetupReport::EngineSetupReport(const ChessEngine64::EngineWrapper& engine,
                                     const ChessEngine64::SearchSettings& level)
    : hash(engine.hashSize & ~0x3FFu), averageMoveMs(AverageMoveTime(level)) {
    const ChessEngine64::OpeningsBook* book = engine.GetBook();
    usesBook = book != nullptr && engine.bookSwitch;
    // Covers a null book too, so GetPath below needs no check. A book that is merely switched off
    // also leaves bookWritable false and bookSize 0.
    if (!usesBook)
        return;
    const SString path = book->GetPath();
    bookWritable = IsWritableFile(path);
    bookSize = path.Len() > 0 ? FileSize(path) : 0;
}

std::int32_t EngineSetupReport::AverageMoveTime(const ChessEngine64::SearchSettings& level) {
    const TimeControl& period =
        level.Kind == ChessEngine64::kLevelPerMove ? level.PerMovePeriod : level.ActivePeriods[0];
    std::int32_t moves = period.moves;
    // 600 moves still count in full; 601 count as 60.
    if (moves > kMostCountedMoves)
        moves = kCountedMovesBeyond;
    else if (moves < 1)
        moves = 1;
    // Periods count hundredths of a second.
    const std::int64_t hundredths = std::int64_t{period.time} / moves + period.increment;
    // Dividing first drops single hundredths: 12000 for 40 moves plus 5 is 305, which gives 30 *
    // 100 = 3000 ms.
    return static_cast<std::int32_t>(hundredths / 10 * 100);
}
