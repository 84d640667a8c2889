/*
 * Builds a search request as a byte record holding the board, the moves played, the clock times
 * and the search limits. SetPosition comes first, because it sets ply, which the time and level
 * methods use to read the clock. SetTimesFromClock then writes the times, and SetLevel adds depth
 * and kind and replaces the times for some levels. The wrapper supplies the clock and settings,
 * and either may be null. A negative appended means that the record holds a bare board to which
 * AppendMove cannot add.
 */
#include "app/engines/thinkdata.h"

#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/movenode.h"
#include "app/chess/plytimeclock.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchsettings.h"
#include "app/engines/sparringchooser.h"

#include <algorithm>

namespace ChessEngine64 {

namespace {

// Values of an analysis request.
constexpr std::int32_t kAnalysisDepth = 100;
// Seven F digits, 268,435,455: a huge time that is still positive in a 32-bit field.
constexpr std::int32_t kAnalysisTime = 0xFFFFFFF;
// Depth of searches without a depth limit.
constexpr std::int32_t kUnlimitedDepth = 999;
// The short search that guesses the opponent's reply.
constexpr std::int32_t kFixedLevelDepth = 11;
constexpr std::int32_t kNoDepthLimit = 0x7FFF;
// The clock of a request without one: 5 s for the move, then 10 s for 2 moves.
constexpr std::int32_t kClocklessTime = 5;
constexpr std::int32_t kClocklessNextTime = 10;
constexpr std::int32_t kClocklessNextMoves = 2;
// Moves a per-move level spreads its time over.
constexpr std::int32_t kPerMoveSpread = 8;
// Search kinds of the mate-problem levels 10, 11 and 12.
constexpr std::int16_t kMateProblemKinds[3] = {3, 5, 6};

// The clock's mark for a control that lasts to the end of the game; the 16-bit move counts get the
// record's own kRestOfGame instead.
constexpr std::int32_t kThinkRestOfGame = TimeControl::kRestOfGame;

} // namespace

ThinkData32::ThinkData32(const EngineWrapper& owner) : wrapper(owner) {
    Put32(kSize, static_cast<std::int32_t>(kRecordSize));
}

// Reads the low byte first, whatever the machine's byte order, and the cast restores the sign:
// bytes FF FF give -1.
std::int16_t ThinkData32::Get16(std::size_t offset) const {
    return static_cast<std::int16_t>(record[offset] | record[offset + 1] << 8);
}

std::int32_t ThinkData32::Get32(std::size_t offset) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(record[offset]) |
                                     static_cast<std::uint32_t>(record[offset + 1]) << 8 |
                                     static_cast<std::uint32_t>(record[offset + 2]) << 16 |
                                     static_cast<std::uint32_t>(record[offset + 3]) << 24);
}

// Keeps only the low 16 bits, so 70,000 would be stored as 4,464.
void ThinkData32::Put16(std::size_t offset, std::int32_t value) {
    record[offset] = static_cast<std::uint8_t>(value);
    record[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void ThinkData32::Put32(std::size_t offset, std::int32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        record[offset + i] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

void ThinkData32::SetSearchLimits(std::int32_t lines, std::int32_t depth, std::int16_t kind) {
    Put16(kLines, lines);
    Put16(kDepth, depth);
    Put16(kSearchKind, kind);
}

// Turns the move history off: with appended at -1, AppendMove stores nothing until SetPosition
// lays down a game again. The board and time fields keep their bytes.
void ThinkData32::Reset() {
    ply = -1;
    appended = -1;
    Put16(kHistoryCount, 0);
    Put16(kReserved2186, 0);
}

// Zero means not given: 0 lines become 1, and depth 0 becomes 100 with kUnlimited, while depth 12
// stays 12 with kFixedDepth. The move count is emptied, so a call after SetPosition would drop the
// game's moves.
void ThinkData32::SetLinesAndDepth(std::int32_t lines, std::int32_t depth) {
    Put16(kHistoryCount, 0);
    Put16(kReserved2186, 0);
    SetSearchLimits(lines != 0 ? lines : 1, depth != 0 ? depth : kAnalysisDepth,
                    depth != 0 ? kFixedDepth : kUnlimited);
    Put32(kOwnTime, kAnalysisTime);
    Put32(kOpponentTime, kAnalysisTime);
    Put16(kMovesToGo, 1);
    for (std::size_t offset :
         {kOwnIncrement, kOwnUsed, kOpponentUsed, kReserved2176, kNextTime, kNextIncrement})
        Put32(offset, 0);
    Put16(kNextMoves, 0);
    Put16(kMoveNumber, 0);
    Put16(kMode, kModeGame);
}

// Clock values are divided by 100 on their way into the record and lose the remainder: 12,345
// becomes 123.
void ThinkData32::SetTimesFromClock() {
    const PlyTimeClock* clock = wrapper.clock;
    const std::int32_t p = ply;
    std::int32_t movesToGo = 1;
    std::int32_t nextMoves = kClocklessNextMoves;
    if (clock != nullptr) {
        const auto own = static_cast<std::int32_t>(clock->GetRemainingAtPly(p) / 100);
        const std::int32_t increment = clock->GetIncrementAtPly(p) / 100;
        movesToGo = clock->GetMovesToGo(p);
        Put32(kOwnTime, own);
        Put32(kOwnIncrement, increment);
        if (movesToGo == kThinkRestOfGame) {
            Put32(kNextTime, own);
            nextMoves = kThinkRestOfGame;
            Put32(kNextIncrement, increment);
        } else {
            // The ply at which the same side's next control begins. A move by each side takes two
            // plies, so at ply 10 with 5 moves to go it is ply 20.
            const std::int32_t next = p + 2 * movesToGo;
            Put32(kNextTime, static_cast<std::int32_t>(clock->GetRemainingAtPly(next) / 100));
            nextMoves = clock->GetMovesToGo(next);
            Put32(kNextIncrement, clock->GetIncrementAtPly(next) / 100);
        }
        // The side to move last played two plies back, the opponent one. At ply 0 these are -2 and
        // -1, so the clock has to accept negative plies.
        Put32(kOwnUsed, static_cast<std::int32_t>(clock->GetUsedAtPly(p - 2) / 100));
        Put16(kMoveNumber, p / 2);
        Put32(kOpponentTime, static_cast<std::int32_t>(clock->GetRemainingAtPly(p - 1) / 100));
        Put32(kOpponentUsed, static_cast<std::int32_t>(clock->GetUsedAtPly(p - 1) / 100));
    } else {
        Put32(kOwnTime, kClocklessTime);
        Put32(kOwnIncrement, 0);
        Put32(kNextTime, kClocklessNextTime);
        Put32(kNextIncrement, 0);
        for (std::size_t offset : {kOwnUsed, kOpponentTime, kOpponentUsed})
            Put32(offset, 0);
        Put16(kMoveNumber, 0);
    }
    Put16(kMovesToGo, movesToGo == kThinkRestOfGame ? kRestOfGame : movesToGo);
    Put16(kNextMoves, nextMoves == kThinkRestOfGame ? kRestOfGame : nextMoves);
}

// The values written first, depth 11 and own time -1, stand when there are no settings or the
// level has no case below. The time levels replace them with a time, the ply and node levels with
// a depth.
void ThinkData32::SetFixedLevel() {
    Put32(kOwnTime, -1);
    Put16(kMovesToGo, 1);
    for (std::size_t offset : {kOwnIncrement, kOwnUsed, kOpponentTime, kOpponentUsed, kReserved2176,
                               kNextTime, kNextIncrement})
        Put32(offset, 0);
    Put16(kNextMoves, 0);
    Put16(kMode, kModeGame);
    SetSearchLimits(1, kFixedLevelDepth, kFixedDepth);
    const SearchSettings* settings = wrapper.searchSettings;
    if (settings == nullptr)
        return;
    const PlyTimeClock* clock = wrapper.clock;
    std::int32_t ownTime = 0;
    switch (settings->Kind) {
    case kLevelTimeControl:
        if (clock != nullptr) {
            // One move's share at the next ply: the remaining time over the moves to go, or over
            // 20 when the control lasts to the end of the game, then over 1,000. With 300,000
            // left, 40 moves give 7 and the rest of the game gives 15.
            const std::int32_t moves = clock->GetMovesToGo(ply + 1);
            const std::int64_t remaining = clock->GetRemainingAtPly(ply + 1);
            const std::int64_t divisor = moves == kThinkRestOfGame ? 20000
                                         : moves <= 0              ? 1000
                                                                   : std::int64_t{moves} * 1000;
            ownTime = static_cast<std::int32_t>(remaining / divisor);
        }
        break;
    case kLevelPerMove:
        ownTime = clock != nullptr ? clock->GetPeriods().periods[0].time / 1000 : 0;
        break;
    case kLevelPlies:
    case kLevelNodes:
        // Two plies less than the level's own depth, but at least one: 8 gives 6, and 2 gives 1.
        SetSearchLimits(1, std::max(settings->Plies - 2, 1), kFixedDepth);
        return;
    default:
        return;
    }
    // A missing clock, or a share that rounds down to 0, still gives a time of 1.
    Put32(kOwnTime, std::max(ownTime, 1));
    Put16(kMovesToGo, 1);
    SetSearchLimits(1, kNoDepthLimit, kByTime);
}

// Writes only the fields a level needs, so the times from SetTimesFromClock have to be there
// already; run afterwards, it would overwrite the times set here.
void ThinkData32::SetLevel() {
    SearchSettings* settings = wrapper.searchSettings;
    if (settings == nullptr) {
        Put16(kDepth, kUnlimitedDepth);
        Put16(kSearchKind, kUnlimited);
        return;
    }
    const PlyTimeClock* clock = wrapper.clock;
    switch (settings->Kind) {
    case kLevelRatedElo:
        // The limiter fills the record first, and the kind it leaves there is then read back.
        // RunClock belongs to the wrapper's settings, so that change outlasts this request.
        settings->EloLimiterData.FillThinkData(*this);
        if (Get16(kSearchKind) != kFixedDepth)
            settings->RunClock = false;
        break;
    case kLevelPerMove: {
        const TimeControl& period = settings->PerMovePeriod;
        // A period of one move is presented as 8 moves sharing a budget, with unused time carried
        // over. At 5,000 a move, ply 20 and 48,000 used, (10 + 8) * 5,000 - 48,000 leaves 42,000,
        // stored as 420. Longer periods keep the times already in the record.
        if (period.moves <= 1) {
            const std::int64_t own = ply > 1 && clock != nullptr
                                         ? (ply / 2 + kPerMoveSpread) * std::int64_t{period.time} -
                                               clock->GetUsedAtPly(ply - 2)
                                         : kPerMoveSpread * std::int64_t{period.time};
            Put32(kOwnTime, static_cast<std::int32_t>(own / 100));
            Put16(kMovesToGo, kPerMoveSpread);
            Put32(kOwnIncrement, 0);
        }
        Put16(kSearchKind, kByTime);
        break;
    }
    case kLevelAnalysisTime:
        // Divides before it multiplies, so the remainder goes first: 5,050 gives 50 and then 400,
        // not 404.
        Put32(kOwnTime, settings->AnalysisPeriod.time / 100 * kPerMoveSpread);
        Put16(kMovesToGo, kPerMoveSpread);
        Put32(kOwnIncrement, 0);
        Put16(kSearchKind, kByTime);
        break;
    case kLevelInfinite:
        Put16(kDepth, kUnlimitedDepth);
        Put16(kSearchKind, kUnlimited);
        break;
    case kLevelPlies:
    case kLevelNodes:
        Put16(kDepth, settings->Plies);
        Put16(kSearchKind, kFixedDepth);
        break;
    case kLevelMateProblem:
    case kLevelSelfmateProblem:
    case kLevelHelpmateProblem:
        Put16(kDepth, settings->PliesCap);
        // Works because the three problem levels are numbered one after another from
        // kLevelMateProblem; the table has to follow their order.
        Put16(kSearchKind, kMateProblemKinds[settings->Kind - kLevelMateProblem]);
        break;
    case kLevelHandicap:
        settings->FillThinkData(*this);
        break;
    case kLevelSparring:
        if (settings->Sparring)
            settings->Sparring->FillThinkData(*this);
        break;
    default:
        Put16(kSearchKind, kByTime);
        break;
    }
}

void ThinkData32::SetLinesFromWrapper() {
    const SearchSettings* settings = wrapper.searchSettings;
    Put16(kLines, settings != nullptr && settings->Kind == kLevelRatedElo ? 1 : wrapper.lineCount);
    Put32(kReserved2176, 0);
}

// Equal squares mean a null move, except in variant 2, where castling carries the king's target in
// both; the castling bits in special tell them apart. Without an engine that accepts null moves,
// they are refused.
bool ThinkData::IsRefusedNullMove(const EngineWrapper& wrapper, std::int32_t variant,
                                  std::uint8_t from, std::uint8_t to, std::uint8_t special) {
    const bool chess960Castling = variant == 2 && (special & Castling::kAll) != 0;
    return from == to && !chess960Castling &&
           !(wrapper.engine != nullptr && wrapper.engine->AcceptsNullMoves());
}

bool ThinkData32::AppendMove(const Move& move) {
    if (IsRefusedNullMove(wrapper, Get16(kVariant), move.from, move.to, move.special))
        return false;
    // Counted before the check below, so ply keeps step with the game even when the history is off
    // or full and the move is not stored. A refused null move leaves it unchanged.
    ++ply;
    const std::int32_t count = Get16(kHistoryCount);
    if (appended < 0 || count >= kMaxPlies)
        return false;
    // A move takes four bytes: from, to, special and promotion. With 3 moves held, the next starts
    // at kHistory + 12.
    const std::size_t at = kHistory + 4 * static_cast<std::size_t>(count);
    record[at] = move.from;
    record[at + 1] = move.to;
    record[at + 2] = move.special;
    record[at + 3] = (move.special & MoveFlag::kPromotion) != 0 ? move.promotion : 0;
    Put16(kHistoryCount, count + 1);
    ++appended;
    return true;
}

// Lays down the start board and the moves up to the cursor, or the current board alone when the
// moves cannot be carried; both return true. False means a board was missing, and the record is
// then untouched.
bool ThinkData32::SetPosition(GameCursor& cursor) {
    const Position* start = cursor.GetSetupPosition().position;
    const ChessPosition* current = cursor.position ? cursor.position->AsChessPosition() : nullptr;
    if (start == nullptr || start->AsChessPosition() == nullptr || current == nullptr)
        return false;
    SetPositionFromBoard(*start->AsChessPosition());
    // Has to follow SetPositionFromBoard, which clears this byte and sets ply and appended to -1.
    record[kStandardStart] = cursor.StartsFromInitialPosition() ? 1 : 0;
    ply = appended = cursor.GetPly();
    Put16(kReserved2186, 0);
    // A game longer than a request carries is laid down as its current position.
    const bool tooLong = ply > kMaxPlies;
    for (std::int32_t i = 0; i < ply && !tooLong; ++i) {
        const MoveNode& node = cursor.GetMove(i);
        if (IsRefusedNullMove(wrapper, Get16(kVariant), node.from, node.to, node.special)) {
            // Moves already written by the loop no longer count, since this call sets the history
            // count to 0. Afterwards ply is restored for the clock lookups, while appended stays
            // at -1.
            SetPositionFromBoard(*current);
            appended = -1;
            ply = cursor.GetPly();
            return true;
        }
        const std::size_t at = kHistory + 4 * static_cast<std::size_t>(i);
        record[at] = node.from;
        record[at + 1] = node.to;
        record[at + 2] = node.special;
        record[at + 3] = (node.special & MoveFlag::kPromotion) != 0 ? node.promotion : 0;
    }
    if (tooLong) {
        SetPositionFromBoard(*current);
        appended = -1;
        ply = cursor.GetPly();
        return true;
    }
    Put16(kHistoryCount, ply);
    return true;
}

bool ThinkData32::SetPositionFromBoard(const ChessPosition& position) {
    Reset();
    std::copy(std::begin(position.GetBoard().squares), std::end(position.GetBoard().squares),
              record.begin() + kBoard);
    if (position.GetVariant() == 2 && position.castlingRights != 0)
        MarkCastlingPieces(position, record.data() + kBoard);
    Put16(kHistoryCount, 0);
    record[kStandardStart] = 0;
    record[kSide] = static_cast<std::uint8_t>(position.GetSideToMove());
    record[kEnPassant] = position.enPassantFile;
    record[kRights] = position.castlingRights;
    Put16(kVariant, position.GetVariant());
    return true;
}

// Marks the king and rooks that may still castle by adding 16 to their codes: a white king 1
// becomes 17, a black rook 13 becomes 29. Variant 2 needs this because the rooks may start on
// various files.
void ThinkData::MarkCastlingPieces(const ChessPosition& position, std::uint8_t* board) {
    constexpr std::uint8_t kMark = 0x10;
    constexpr std::uint8_t kKing = 1;
    constexpr std::uint8_t kRook = 5;
    constexpr std::uint8_t kBlack = 8;
    const std::uint8_t rights = position.castlingRights;
    auto markSide = [&](std::uint8_t longRight, std::uint8_t shortRight, std::uint8_t colour,
                        std::uint8_t king, std::uint8_t shortRook, std::uint8_t longRook) {
        // The range test comes before the board is indexed. A side whose king is not on its start
        // square gets no marks, not even on its rooks.
        if ((rights & (longRight | shortRight)) == 0 || king > 63 ||
            board[king] != (kKing | colour))
            return;
        board[king] |= kMark;
        if ((rights & shortRight) && shortRook < 64 && board[shortRook] == (kRook | colour))
            board[shortRook] |= kMark;
        if ((rights & longRight) && longRook < 64 && board[longRook] == (kRook | colour))
            board[longRook] |= kMark;
    };
    std::uint8_t king = 0, shortRook = 0, longRook = 0;
    markSide(Castling::kWhiteLong, Castling::kWhiteShort, 0, position.GetWhiteKingStart(king),
             position.GetWhiteShortRookStart(shortRook), position.GetWhiteLongRookStart(longRook));
    markSide(Castling::kBlackLong, Castling::kBlackShort, kBlack, position.GetBlackKingStart(king),
             position.GetBlackShortRookStart(shortRook), position.GetBlackLongRookStart(longRook));
}

// False is possible only for a rated level with a target below kNoTarget. The target must then lie
// above the limit, not on it: with a ceiling of 2,000, 2,001 gives true and 2,000 false.
bool ThinkData::LevelReachedFor(const EngineWrapper& wrapper) {
    const SearchSettings* settings = wrapper.searchSettings;
    if (settings == nullptr || settings->Kind != kLevelRatedElo)
        return true;
    const EloLimiter& limiter = settings->EloLimiterData;
    if (limiter.TargetElo >= EloLimiter::kNoTarget)
        return true;
    if (limiter.SkipDepthLimit)
        return limiter.TargetElo > limiter.FixedRatings[1];
    return limiter.TargetElo > limiter.GetDepthCeilingElo();
}

bool ThinkData32::IsLevelReached() const {
    return LevelReachedFor(wrapper);
}

// SetLinesAndDepth and SetFixedLevel write kModeGame themselves, so the mode chosen here lasts
// only if it is set after them.
void ThinkData32::SetPlayMode() {
    const SearchSettings* settings = wrapper.searchSettings;
    const bool analysis =
        wrapper.clock == nullptr || (settings != nullptr && settings->Kind == kLevelInfinite);
    Put16(kMode, analysis ? kModeAnalysis : kModeGame);
}

} // namespace ChessEngine64
