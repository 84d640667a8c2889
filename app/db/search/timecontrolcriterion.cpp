/*
 * Tests a game's time control against a kind and ranges for base time and increment. MatchGame
 * takes the game-level block from memory and MatchStoredGame reads it from the annotation file;
 * both hand its table to Match, which looks at the first period only.
 */
#include "app/db/search/timecontrolcriterion.h"

#include <vector>

#include "app/chess/annoentry.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"
#include "app/db/members/filerza.h"

namespace {

constexpr std::int32_t kBlitz = 1;
constexpr std::int32_t kTournament = 2;
// The first period of a time-control table, big-endian: time (32-bit), increment (32-bit),
// number of moves (16-bit), type (byte); times in hundredths of a second.
constexpr std::size_t kPeriodSize = 11;
constexpr std::size_t kTimeOffset = 0;
constexpr std::size_t kIncrementOffset = 4;
constexpr std::size_t kTypeOffset = 10;
// The factors are 64-bit, so a 32-bit limit times a factor cannot overflow: 999 minutes become
// 5994000 hundredths.
constexpr std::int64_t kHundredthsPerMinute = 6000;
constexpr std::int64_t kHundredthsPerSecond = 100;

bool InRange(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

// True when the period's type belongs to the criterion's kind.
bool MatchType(std::int32_t kind, int type) {
    if (kind == kBlitz)
        return type == 0 || type == 3 || type == 4;
    return kind == kTournament && type == 1;
}

} // namespace

void TimeControlCriterion::Reset() {
    *this = TimeControlCriterion{};
}

bool TimeControlCriterion::IsActive() const {
    return (kind == kBlitz || kind == kTournament) && (timeOn || incOn);
}

std::int32_t TimeControlCriterion::Match(const AnnoObject* table) const {
    if (table == nullptr)
        return kNoMatch;
    const std::vector<std::uint8_t> period = table->ToPayload();
    // The size is tested first, because the type is the last of the eleven bytes.
    if (period.size() < kPeriodSize || !MatchType(kind, period[kTypeOffset]))
        return kNoMatch;
    const std::int64_t time = byteorder::GetBE32(period.data() + kTimeOffset);
    const std::int64_t increment = byteorder::GetBE32(period.data() + kIncrementOffset);
    // Limits of 5 and 15 minutes become 30000 and 90000, and both ends fit.
    if (timeOn && !InRange(time, timeMin * kHundredthsPerMinute, timeMax * kHundredthsPerMinute))
        return kNoMatch;
    if (incOn && !InRange(increment, incMin * kHundredthsPerSecond, incMax * kHundredthsPerSecond))
        return kNoMatch;
    return 0;
}

std::int32_t TimeControlCriterion::MatchGame(const RZGame& game) const {
    const MoveAnnoBlock* block = game.body.gameAnnotations;
    return Match(block != nullptr ? block->GetTimeControl() : nullptr);
}

std::int32_t TimeControlCriterion::MatchStoredGame(const GameHeader& header,
                                                   FileRza& reader) const {
    if (header.GetAnnotationPosition() <= 0 || reader.ReadProlog(header) != EC_OK)
        return kNoMatch;
    MoveAnnoBlock block;
    std::int32_t node = -1;
    // This is the first block after the prolog; when it belongs to a move, the test ends without
    // reading further.
    if (reader.ReadNextBlock(block, node) != EC_OK || node != FileRza::kGameMoveNumber)
        return kNoMatch;
    return Match(block.GetTimeControl());
}
