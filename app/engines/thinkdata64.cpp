/*
 * Builds a search request step by step inside one EngineAnalyse record and posts it to an
 * Engine64. The position setters begin with a reset that also wipes options and root-move limits,
 * so position and history come first, then clock times, then level and lines, then sending. The
 * ply that the position step leaves behind selects which clock entries the time and level steps
 * read. A second counter, appended, tells whether the stored history can still be continued; at -1
 * it cannot. Level steps may overwrite times taken from the clock, so the reverse order would lose
 * them.
 */
#include "app/engines/thinkdata64.h"

#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/plytimeclock.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/engines/engine64.h"
#include "app/engines/enginenextbest.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchsettings.h"
#include "app/engines/sparringchooser.h"

#include <algorithm>

namespace ChessEngine64 {

namespace {

// Stands in the depth field when no depth is asked for; the infinite mode is set along with it.
constexpr std::int32_t kRequestNoDepth = 255;
constexpr std::int32_t kRequestFixedLevelDepth = 11;
// The least time (hundredths) of the reply-guessing search under a clock level.
constexpr std::int32_t kRequestFixedLevelLeast = 50;
// Number of moves over which a per-move time is pooled, sent as the moves to go.
constexpr std::int32_t kRequestPerMoveSpread = 8;
// Search kinds of the mate-problem levels 10, 11 and 12.
constexpr std::int32_t kRequestMateKinds[3] = {16, 32, 64};
// Option flags of the three engine switches.
constexpr std::int32_t kRequestSwitchFlags[3] = {0x10, 0x200, 0x400};
// The times of a request without a clock.
constexpr std::int32_t kRequestClocklessTime = 5;
constexpr std::int32_t kRequestClocklessNextTime = 10;
constexpr std::int32_t kRequestClocklessNextMoves = 2;

std::int32_t RequestMoves(std::int32_t moves) {
    // The clock's rest-of-game marker becomes the record's own marker; FillRequestTime relies on
    // this when it tests for a following period.
    return moves == TimeControl::kRestOfGame ? EngSearchTime::kNoMoveLimit : moves;
}

// One side's clock record at ply q.
void FillRequestTime(EngSearchTime& time, const PlyTimeClock& clock, std::int32_t q) {
    time.remaining = static_cast<std::int32_t>(clock.GetRemainingAtPly(q));
    time.increment = clock.GetIncrementAtPly(q);
    time.movesToGo = RequestMoves(clock.GetMovesToGo(q));
    if (time.movesToGo < EngSearchTime::kNoMoveLimit) {
        // Plies alternate between the sides, so the same side's next period starts two plies per
        // remaining move later: at ply 10 with 5 moves to go, that is ply 20.
        const std::int32_t next = q + 2 * time.movesToGo;
        time.nextRemaining = static_cast<std::int32_t>(clock.GetRemainingAtPly(next));
        time.nextIncrement = clock.GetIncrementAtPly(next);
        time.nextMovesToGo = RequestMoves(clock.GetMovesToGo(next));
    } else {
        // With no move limit there is no later period, so the current values are repeated.
        time.nextRemaining = time.remaining;
        time.nextIncrement = time.increment;
        time.nextMovesToGo = time.movesToGo;
    }
    // The side's previous move lies two plies back.
    time.used = static_cast<std::int32_t>(clock.GetUsedAtPly(q - 2));
    time.moveNumber = q / 2;
}

} // namespace

ThinkData64::ThinkData64(const EngineWrapper& owner) : wrapper(owner) {}

void ThinkData64::Send(Engine& engine) const {
    if (Engine64* library = engine.AsEngine64())
        library->PostSearchRecord(analyse);
}

// Replaces the whole record, so options, times and root-move limits go together with the moves.
void ThinkData64::Reset() {
    ply = -1;
    appended = -1;
    analyse = EngineAnalyse();
}

void ThinkData64::SetLinesAndDepth(std::int32_t lines, std::int32_t depth) {
    EngSearchOptions& options = analyse.options;
    options.lines = lines != 0 ? lines : 1;
    options.depth = depth != 0 ? depth : kRequestNoDepth;
    options.flags &= ~(kSearchFlagLineMargin | kSearchFlagMinScore);
    options.mode = depth != 0 ? kSearchDepth : kSearchInfinite;
    options.purpose = depth != 0 ? kPurposeGame : kPurposeAnalysis;
}

// Reads the clock at the request's ply, so the position or SetPly must come before it.
void ThinkData64::SetTimesFromClock() {
    EngSearchOptions& options = analyse.options;
    if (const PlyTimeClock* clock = wrapper.clock) {
        FillRequestTime(options.own, *clock, ply);
        FillRequestTime(options.other, *clock, ply - 1);
        // The helper would take the opponent's used time from ply - 3 and halve ply - 1 for the
        // move number. Both are replaced: at ply 8 the opponent gets the time used at ply 7 and
        // move number 4 rather than 3.
        options.other.used = static_cast<std::int32_t>(clock->GetUsedAtPly(ply - 1));
        options.other.moveNumber = ply / 2;
        options.flags =
            wrapper.permanentBrain ? options.flags | kFlagPonder : options.flags & ~kFlagPonder;
        return;
    }
    // Without a clock both sides get the same small times; the ponder flag stays as it was.
    EngSearchTime& own = options.own;
    own.remaining = kRequestClocklessTime;
    own.movesToGo = 1;
    own.nextRemaining = kRequestClocklessNextTime;
    own.nextMovesToGo = kRequestClocklessNextMoves;
    options.other = own;
}

// Clears both sides' times first, so clock values filled in earlier do not survive. The preset,
// one line at depth 11, stands when there are no settings or the level has no case below.
void ThinkData64::SetFixedLevel() {
    EngSearchOptions& options = analyse.options;
    options.own = EngSearchTime();
    options.other = EngSearchTime();
    options.depth = kRequestFixedLevelDepth;
    options.mode = kSearchDepth;
    options.lines = 1;
    options.purpose = kPurposeGame;
    options.flags &= ~(kSearchFlagLineMargin | kSearchFlagMinScore);
    const SearchSettings* settings = wrapper.searchSettings;
    if (settings == nullptr)
        return;
    const PlyTimeClock* clock = wrapper.clock;
    switch (settings->Kind) {
    case kLevelTimeControl: {
        std::int64_t remaining = 0;
        if (clock != nullptr) {
            const std::int32_t moves = clock->GetMovesToGo(ply + 1);
            // The divisor is 1000 per move still to play, and rest of game counts as 20 moves. A
            // remaining 2000000 for the rest of the game gives 100; 540000 with 40 moves to go
            // gives 13, which the lower limit raises to 50.
            const std::int64_t divisor = moves == TimeControl::kRestOfGame ? 20000
                                         : moves <= 0                      ? 1000
                                                      : std::int64_t{moves} * 1000;
            remaining = clock->GetRemainingAtPly(ply + 1) / divisor;
        }
        options.own.remaining =
            std::max(static_cast<std::int32_t>(remaining), kRequestFixedLevelLeast);
        options.own.movesToGo = 1;
        options.mode = kSearchClock;
        break;
    }
    case kLevelPerMove:
        // A tenth of the first period's time, without the lower limit used for clock levels.
        options.own.remaining = clock != nullptr ? clock->GetPeriods().periods[0].time / 10 : 0;
        options.own.movesToGo = 1;
        options.mode = kSearchClock;
        break;
    case kLevelPlies:
        // Two plies less than the full level but at least one: 10 becomes 8, and 2 becomes 1.
        options.depth = std::max(settings->Plies - 2, 1);
        options.mode = kSearchDepth;
        break;
    case kLevelNodes:
        options.nodes = settings->NodeLimit / 10;
        options.mode = kSearchNodes;
        break;
    default:
        break;
    }
}

void ThinkData64::SetLevel() {
    EngSearchOptions& options = analyse.options;
    // Switches and flags are paired by index, so the switches must not outnumber the flag table.
    for (std::size_t i = 0; i < wrapper.engineSwitches.size(); ++i)
        options.flags = wrapper.engineSwitches[i] ? options.flags | kRequestSwitchFlags[i]
                                                  : options.flags & ~kRequestSwitchFlags[i];
    SearchSettings* settings = wrapper.searchSettings;
    if (settings == nullptr) {
        options.mode = kSearchInfinite;
        options.purpose = kPurposeAnalysis;
        return;
    }
    const PlyTimeClock* clock = wrapper.clock;
    switch (settings->Kind) {
    case kLevelRatedElo:
        settings->EloLimiterData.FillEngineOptions(options);
        // Mode is tested as bits. This writes to the wrapper's own settings, so the change
        // outlasts the request.
        if ((options.mode & kSearchDepth) == 0 && !settings->EloLimiterData.SkipDepthLimit)
            settings->RunClock = false;
        break;
    case kLevelPerMove: {
        options.mode = kSearchClock;
        const TimeControl& period = settings->PerMovePeriod;
        if (period.moves <= 1) {
            // Time not used on earlier moves carries over. At ply 10 with 500 per move and 2300
            // used, (5 + 8) * 500 - 2300 gives 4200 for the next 8 moves, against 4000 had each
            // move taken exactly 500. The 64-bit factor keeps the product from overflowing before
            // the cast.
            const std::int64_t own =
                ply > 1 && clock != nullptr
                    ? (ply / 2 + kRequestPerMoveSpread) * std::int64_t{period.time} -
                          clock->GetUsedAtPly(ply - 2)
                    : kRequestPerMoveSpread * std::int64_t{period.time};
            options.own.remaining = static_cast<std::int32_t>(own);
            options.own.increment = 0;
            options.own.movesToGo = kRequestPerMoveSpread;
        }
        break;
    }
    case kLevelAnalysisTime:
        options.mode = kSearchClock;
        // Whole hundreds are taken before multiplying: a time of 250 gives 1600 over 8 moves, or
        // 200 a move.
        options.own.remaining = settings->AnalysisPeriod.time / 100 * 800;
        options.own.increment = 0;
        options.own.movesToGo = kRequestPerMoveSpread;
        break;
    case kLevelInfinite:
        options.mode = kSearchInfinite;
        options.purpose = kPurposeAnalysis;
        break;
    case kLevelPlies:
        options.mode = kSearchDepth;
        options.depth = settings->Plies;
        break;
    case kLevelNodes:
        options.mode = kSearchNodes;
        options.nodes = settings->NodeLimit;
        break;
    case kLevelMateProblem:
    case kLevelSelfmateProblem:
    case kLevelHelpmateProblem:
        options.depth = settings->PliesCap;
        // Indexing needs the three mate levels to stay consecutive and in the table's order.
        options.mode = kRequestMateKinds[settings->Kind - kLevelMateProblem];
        break;
    case kLevelHandicap:
        settings->FillEngineOptions(options);
        break;
    case kLevelSparring:
        if (settings->Sparring)
            settings->Sparring->FillEngineOptions(options);
        break;
    default:
        // Sets the mode alone; the times stay as SetTimesFromClock left them.
        options.mode = kSearchClock;
        break;
    }
}

void ThinkData64::SetLinesFromWrapper() {
    EngSearchOptions& options = analyse.options;
    const SearchSettings* settings = wrapper.searchSettings;
    if (settings != nullptr && settings->Kind == kLevelRatedElo) {
        // A rated level searches a single line whatever the wrapper asks for.
        options.lines = 1;
        options.flags &= ~(kSearchFlagLineMargin | kSearchFlagMinScore);
        return;
    }
    options.lines = wrapper.lineCount;
    options.flags = wrapper.lineWindowOn ? options.flags | kSearchFlagLineMargin
                                         : options.flags & ~kSearchFlagLineMargin;
    // The margin is stored even when its flag is off. A minimum score set earlier stays in force
    // on this path.
    options.lineMargin = wrapper.lineWindow;
}

bool ThinkData64::PushMove(std::uint8_t from, std::uint8_t to, std::uint8_t special,
                           std::uint8_t promotion) {
    std::vector<EngineMove>& moves = analyse.game.moves.moves;
    if (static_cast<std::int32_t>(moves.size()) >= kMaxPlies)
        return false;
    moves.push_back(EngineMove{from, to, special, promotion});
    return true;
}

bool ThinkData64::AppendMove(const Move& move) {
    if (IsRefusedNullMove(wrapper, analyse.game.variant, move.from, move.to, move.special))
        return false;
    // The ply advances even if the history cannot take the move, so clock lookups keep following
    // the game.
    ++ply;
    if (appended < 0 || !PushMove(move.from, move.to, move.special, move.promotion))
        return false;
    ++appended;
    return true;
}

bool ThinkData64::SetPosition(GameCursor& cursor) {
    const Position* start = cursor.GetSetupPosition().position;
    const ChessPosition* current = cursor.position ? cursor.position->AsChessPosition() : nullptr;
    // Checked before anything is changed, so a false result leaves the previous request intact.
    if (start == nullptr || start->AsChessPosition() == nullptr || current == nullptr)
        return false;
    if (cursor.StartsFromInitialPosition()) {
        Reset();
        analyse.game.start.flags &= ~StartPosition::kFlagPresent;
        // The reset has put the variant back to its default, and without a start position in the
        // record it must be set here.
        analyse.game.variant = current->GetVariant();
    } else {
        SetPositionFromBoard(*start->AsChessPosition());
    }
    const std::int32_t plies = cursor.GetPly();
    for (std::int32_t i = 0; i < plies; ++i) {
        const MoveNode& node = cursor.GetMove(i);
        // A null move the engine cannot take, or a game longer than a request carries, goes
        // as the current position.
        if (IsRefusedNullMove(wrapper, analyse.game.variant, node.from, node.to, node.special) ||
            !PushMove(node.from, node.to, node.special, node.promotion)) {
            // Discards the moves pushed so far. The inner reset sets ply to -1, so the game's ply
            // is restored afterwards for the clock.
            SetPositionFromBoard(*current);
            appended = -1;
            ply = plies;
            return true;
        }
    }
    // With no moves played both become 0, not -1, so AppendMove can still extend the history.
    ply = appended = plies;
    return true;
}

bool ThinkData64::SetPositionFromBoard(const ChessPosition& position) {
    Reset();
    StartPosition& start = analyse.game.start;
    std::copy(std::begin(position.GetBoard().squares), std::end(position.GetBoard().squares),
              start.board.begin());
    const int variant = position.GetVariant();
    // The marks go into the record's copy of the board; the position itself is not altered.
    if (variant == 2 && position.castlingRights != 0)
        MarkCastlingPieces(position, start.board.data());
    start.side = position.GetSideToMove();
    start.castling = position.castlingRights;
    const std::uint8_t target = position.GetEnPassantTarget();
    // The position's 255 for no en-passant target becomes -1 in the record.
    start.enPassant = target == 255 ? -1 : target;
    start.flags = StartPosition::kFlagPresent | (variant == 2 ? StartPosition::kFlagChess960 : 0);
    analyse.game.variant = variant;
    return true;
}

bool ThinkData64::IsLevelReached() const {
    return LevelReachedFor(wrapper);
}

void ThinkData64::SetPlayMode() {
    const SearchSettings* settings = wrapper.searchSettings;
    const bool analysis =
        wrapper.clock == nullptr || (settings != nullptr && settings->Kind == kLevelInfinite);
    analyse.options.purpose = analysis ? kPurposeAnalysis : kPurposeGame;
}

bool ThinkData64::SetScoreBound(const EvalScore& score) {
    constexpr std::int32_t kBookKind = 3;
    // The low three bits hold the book kind, so 3 and 11 are both refused. -1 needs its own test
    // because its low bits give 7.
    if (score.kind == -1 || (score.kind & 7) == kBookKind)
        return false;
    analyse.options.minScore = score.ToScore();
    analyse.options.flags |= kSearchFlagMinScore;
    return true;
}

bool ThinkData64::ExcludeRootMove(const Position& position, const Move& best,
                                  const EngineDescription& description) {
    std::unique_ptr<MoveList> legalMoves(position.NewMoveList(false, true));
    legalMoves->Generate(position, true);
    EngineMoveList legal;
    for (int i = 0; i < legalMoves->GetCount(); ++i) {
        const CompactMove& entry = legalMoves->At(i);
        legal.moves.push_back(EngineMove{
            entry.from, entry.to,
            static_cast<std::uint8_t>(entry.special & MoveFlag::kCastlingMask), entry.promotion});
    }
    const EngineMove move{best.from, best.to,
                          static_cast<std::uint8_t>(best.special & MoveFlag::kCastlingMask),
                          best.promotion};
    // The root-move limits live in the record and last until the next reset, so the request must
    // be sent before a new position is set.
    return RequestNextBest(description, legal, move, analyse.rootMoves) ==
           NextBestStep::RestartSearch;
}

} // namespace ChessEngine64
