#pragma once
// SearchSettings: how strong an engine plays, the time or depth it may spend on a move and
// the clock of the game. Every sort of limit is stored side by side (nodes, depth, seconds
// per move, blitz and tournament periods, a rating to aim at, sparring), and the kind picks
// the one that applies. Play mode derives a class with a handicap kind and its own hooks.
#include "app/engines/elolimiter.h"
#include "app/engines/sparringchooser.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>

class ChessPosition;
class EngineConfigStore;
class Move;
class MoveNode;

namespace ChessEngine64 {

class EngineWrapper;
struct EngSearchOptions;
class ThinkData32;

// Which limit is in force.
enum SearchLevelKind : std::int32_t {
    kLevelTimeControl = 1,  // the active periods
    kLevelRatedElo = 2,     // strength limited by the EloLimiter
    kLevelPerMove = 4,      // average seconds per move
    kLevelAnalysisTime = 5, // fixed seconds per move for analysis
    kLevelInfinite = 7,     // infinite analysis
    kLevelPlies = 8,        // fixed depth
    kLevelNodes = 9,        // fixed node count
    kLevelMateProblem = 10, // a mate in PliesCap moves
    kLevelSelfmateProblem = 11,
    kLevelHelpmateProblem = 12,
    kLevelHandicap = 16, // the play-mode subclass's handicap
    kLevelSparring = 17, // weaker moves picked by the sparring chooser
};

class SearchSettings {
public:
    // Which period array GetPeriods answers.
    static constexpr int kBlitzPeriods = 0;
    static constexpr int kTournamentPeriods = 1;
    // Catalog text of the sparring level.
    static constexpr std::int32_t kSparringLevelText = 340;

    // Blitz of 4 minutes with 2 s a move active (kind 1), 3 s per move, 2 h / 40 moves
    // tournament periods; the saved limits take the constructed ones.
    SearchSettings();
    virtual ~SearchSettings();
    SearchSettings(const SearchSettings&) = delete;
    SearchSettings& operator=(const SearchSettings&) = delete;

    // Copies every limit, the saved limits, the Elo limiter and all periods; the sparring
    // chooser takes the other's state.
    virtual SearchSettings& CopyFrom(const SearchSettings& other);
    // Hooks of the play-mode subclass; the base does nothing and answers false.
    virtual void SetHandicapLevel(std::int32_t level);
    // The handicap level's own choice of the move to play in the position after the game's
    // last move node (null without a game); the base chooses nothing (false).
    virtual bool ChooseMove(EngineWrapper& wrapper, const ChessPosition& position,
                            const MoveNode* lastMove, Move& move);
    virtual bool FillEngineOptions(EngSearchOptions& options);
    virtual bool FillThinkData(ThinkData32& request);
    virtual bool IsHandicapByRecord() const { return false; }
    virtual bool IsHandicapByLevel() const { return false; }
    // The engine's own rating, for the Elo limiter.
    virtual void SetEngineElo(std::int32_t elo) { EloLimiterData.EngineRating = elo; }
    // The level as a short text: 5"av, 5ply, 1000000nodes, the sparring text, else empty.
    virtual SString GetLevelText() const;

    // Copies count (1-3) periods into the active ones; the slots behind repeat the last.
    void ActivatePeriods(const TimeControl* source, int count);
    // kBlitzPeriods, kTournamentPeriods, anything else the per-move period.
    TimeControl* GetPeriods(int which);
    // Takes periods by the first one's type: moves in time three tournament periods, per move
    // the per-move period, sudden death, increment and bonus types two blitz periods; other
    // types keep the periods and switch to seconds per move. Clears RunClock.
    void SetTimeControl(const TimeControl* periods);
    // s seconds per move (0 keeps the current time), kind 4.
    void SetSecondsPerMove(std::int32_t seconds);
    // A fixed depth, kind 8.
    void SetPlies(std::int32_t plies);
    // Fixed seconds per move for analysis (0 keeps the current time), kind 5.
    void SetAnalysisSeconds(std::int32_t seconds);
    // Takes the limiter, kind 2; the clock runs by the playing setting.
    void SetRatedElo(const EloLimiter& limiter);
    // Kind 1 on the active periods.
    void UseTimeControl();
    // Kind 17; the clock runs by the playing setting.
    void SetSparring();
    // Ends the sparring chooser's game (kind 17 only).
    void StopSparring();
    // On: keeps the limits and switches to kind 7; off: puts the kept limits back. Nothing
    // when the kind already is (or is not) 7.
    void SetInfinite(bool on);
    // The server's game time (minutes, increment in seconds, extra minutes): a game period and
    // a bonus period of no time.
    void SetServerClock(std::int32_t minutes, std::int32_t increment, std::int32_t extraMinutes);
    // A second active period of bonus type with time or increment after a blitz-like first.
    bool HasBonusPeriod() const;
    bool IsRatedElo() const { return Kind == kLevelRatedElo; }
    bool IsAverageSecondsPerMove() const { return Kind == kLevelPerMove; }
    bool IsFixedPlies() const { return Kind == kLevelPlies; }
    bool IsInfinite() const { return Kind == kLevelInfinite; }
    // Reads the time-control periods, "UserTime" (the per-move time, hundredths) and
    // "RatedElo" (the target, defaulting to the rated Elo) from the store's selected group;
    // activates the periods of the stored time-control type. The kind stays; missing keys
    // keep their values.
    void Load(EngineConfigStore& config);
    // Writes the periods with the first active period's type, "UserTime" and "RatedElo" (the
    // rated Elo: a target above the depth ceiling is stored as the full strength).
    void Save(EngineConfigStore& config) const;
    // Kind 1 with a first active period of sudden-death, per-move-less blitz types (0, 3, 4).
    bool IsBlitz() const;
    // Kind 1 with a first active period of moves in time.
    bool IsTournament() const;
    // The clock stands: a kind from 3 on without RunClock.
    bool HasNoTimeLimit() const { return Kind >= 3 && !RunClock; }

    // The playing setting "HandicapUseClock": whether the clock runs in rated-Elo and
    // sparring levels. Set by the program from its playing settings.
    static void SetHandicapUsesClock(bool on);
    static bool HandicapUsesClock();

    std::int64_t NodeLimit = 1000000;
    std::int32_t Kind = kLevelTimeControl;
    std::int8_t Plies = 5;
    std::uint8_t PliesCap = 99;
    bool RunClock = false;
    // The limits kept by SetInfinite.
    struct SavedLimits {
        std::int64_t NodeLimit = 0;
        std::int32_t Kind = 0;
        std::int8_t Plies = 0;
        std::uint8_t PliesCap = 0;
        bool RunClock = false;
    } Saved;
    EloLimiter EloLimiterData;
    std::unique_ptr<SparringChooser> Sparring;
    TimeControl PerMovePeriod{};
    std::array<TimeControl, 2> BlitzPeriods{};
    std::array<TimeControl, 3> TournamentPeriods{};
    TimeControl AnalysisPeriod{};
    std::array<TimeControl, 3> ActivePeriods{};

private:
    void KeepLimits();
};

} // namespace ChessEngine64
