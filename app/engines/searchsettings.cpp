/*
 * Holds the level of play: which kind of limit applies, the periods stored for each kind of clock,
 * and the active periods copied from one of them. The setters store their values, choose the kind
 * and, for clock levels, refresh the active periods and the Elo limiter's time factor. Infinite
 * mode sets the current limits aside and brings them back when it ends. Load and Save exchange the
 * periods and the Elo with the configuration store.
 */
#include "app/engines/searchsettings.h"

#include "app/core/texts/messagecatalog.h"
#include "app/engines/engineconfigstore.h"
#include "app/engines/enginerecords.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <string>

namespace ChessEngine64 {

namespace {

// One switch for all settings objects, atomic so that threads may read and set it without a lock.
std::atomic<bool> handicapUsesClock{false};

// Period types of the blitz family: sudden death, increment and the type between them.
bool IsBlitzType(std::int32_t type) {
    return type == TimeControl::Blitz || type == TimeControl::BlitzIncrement || type == 4;
}

const TimeControl kUnsetPeriod{0, 0, 7, TimeControl::Unset};

} // namespace

// The chooser is allocated without throwing, so Sparring can be null for the object's whole life;
// that is why other methods test it before use.
SearchSettings::SearchSettings() : Sparring(new (std::nothrow) SparringChooser) {
    PerMovePeriod = kUnsetPeriod;
    BlitzPeriods.fill(kUnsetPeriod);
    TournamentPeriods.fill(kUnsetPeriod);
    AnalysisPeriod = kUnsetPeriod;
    ActivePeriods.fill(kUnsetPeriod);

    // Times are in hundredths of a second: 300 is 3 seconds, 24000 with 200 is 4 minutes plus 2
    // seconds a move, 720000 is 2 hours for 40 moves. Slots not set here keep the unset period
    // filled in above.
    PerMovePeriod = {300, 0, 1, TimeControl::FixedPerMove};
    BlitzPeriods[0] = {24000, 200, TimeControl::kRestOfGame, TimeControl::BlitzIncrement};
    BlitzPeriods[1] = {0, 0, TimeControl::kRestOfGame, TimeControl::TimeOdds};
    TournamentPeriods[0] = {720000, 0, 40, TimeControl::Tournament};
    TournamentPeriods[1] = {360000, 0, 20, TimeControl::Tournament};
    TournamentPeriods[2] = {180000, 0, TimeControl::kRestOfGame, TimeControl::Blitz};
    AnalysisPeriod = PerMovePeriod;
    ActivatePeriods(BlitzPeriods.data(), 2);
    EloLimiterData.SetTimeFactor(BlitzPeriods[0]);
    // Comes last, so Saved already mirrors the finished defaults.
    KeepLimits();
}

SearchSettings::~SearchSettings() = default;

SearchSettings& SearchSettings::CopyFrom(const SearchSettings& other) {
    if (&other == this)
        return *this;
    NodeLimit = other.NodeLimit;
    Kind = other.Kind;
    Plies = other.Plies;
    PliesCap = other.PliesCap;
    RunClock = other.RunClock;
    Saved = other.Saved;
    EloLimiterData = other.EloLimiterData;
    // The chooser's content is assigned into the existing object, so the two settings do not share
    // one. If either side has none, this side keeps what it had.
    if (Sparring && other.Sparring)
        Sparring->Assign(*other.Sparring);
    PerMovePeriod = other.PerMovePeriod;
    BlitzPeriods = other.BlitzPeriods;
    TournamentPeriods = other.TournamentPeriods;
    AnalysisPeriod = other.AnalysisPeriod;
    ActivePeriods = other.ActivePeriods;
    return *this;
}

void SearchSettings::SetHandicapLevel(std::int32_t) {}

bool SearchSettings::ChooseMove(EngineWrapper&, const ChessPosition&, const MoveNode*, Move&) {
    return false;
}

bool SearchSettings::FillEngineOptions(EngSearchOptions&) {
    return false;
}

bool SearchSettings::FillThinkData(ThinkData32&) {
    return false;
}

// Whole seconds only: 300 gives 3, and 350 does too. Per-move levels spanning several moves, and
// kinds without a case, give an empty text.
SString SearchSettings::GetLevelText() const {
    std::string text;
    switch (Kind) {
    case kLevelPerMove:
        if (PerMovePeriod.moves <= 1)
            text = std::to_string(PerMovePeriod.time / 100) + "\"av";
        break;
    case kLevelPlies:
        text = std::to_string(Plies) + "ply";
        break;
    case kLevelNodes:
        text = std::to_string(NodeLimit) + "nodes";
        break;
    case kLevelSparring:
        return GetPlainMessageText(kSparringLevelText);
    default:
        break;
    }
    return SString(text.c_str());
}

// Fills all active slots, repeating the last given period: A and B become A, B, B and so on. The
// source must hold at least the clamped count, which is 1 even if 0 was passed.
void SearchSettings::ActivatePeriods(const TimeControl* source, int count) {
    count = std::clamp(count, 1, static_cast<int>(ActivePeriods.size()));
    for (int i = 0; i < static_cast<int>(ActivePeriods.size()); ++i)
        ActivePeriods[static_cast<std::size_t>(i)] = source[std::min(i, count - 1)];
}

// The pointer leads to the stored periods, not the active copies, so writing through it changes
// nothing in play until they are activated. An unknown index yields the single per-move period,
// not an array.
TimeControl* SearchSettings::GetPeriods(int which) {
    if (which == kBlitzPeriods)
        return BlitzPeriods.data();
    if (which == kTournamentPeriods)
        return TournamentPeriods.data();
    return &PerMovePeriod;
}

// The first period's type decides everything. For tournament and blitz types the caller's array
// must be as long as the member array it is copied to; for a fixed time per move one entry is
// enough. An unrecognised type falls back to the stored per-move period and leaves the active
// periods alone.
void SearchSettings::SetTimeControl(const TimeControl* periods) {
    const std::int32_t type = periods[0].kind;
    if (type == TimeControl::Tournament) {
        std::copy(periods, periods + TournamentPeriods.size(), TournamentPeriods.begin());
        ActivatePeriods(TournamentPeriods.data(), 3);
        Kind = kLevelTimeControl;
        EloLimiterData.SetTimeFactor(TournamentPeriods[0]);
    } else if (type == TimeControl::FixedPerMove) {
        PerMovePeriod = periods[0];
        ActivatePeriods(&PerMovePeriod, 1);
        Kind = kLevelPerMove;
        EloLimiterData.SetTimeFactor(PerMovePeriod);
    } else if (IsBlitzType(type) || type == TimeControl::TimeOdds) {
        std::copy(periods, periods + BlitzPeriods.size(), BlitzPeriods.begin());
        ActivatePeriods(BlitzPeriods.data(), 2);
        Kind = kLevelTimeControl;
        EloLimiterData.SetTimeFactor(BlitzPeriods[0]);
    } else {
        Kind = kLevelPerMove;
        EloLimiterData.SetTimeFactor(PerMovePeriod);
    }
    RunClock = false;
}

// 0 means keep the stored time and just switch to it; 5 stores 500.
void SearchSettings::SetSecondsPerMove(std::int32_t seconds) {
    if (seconds != 0)
        PerMovePeriod = {seconds * 100, 0, 1, TimeControl::FixedPerMove};
    ActivatePeriods(&PerMovePeriod, 1);
    Kind = kLevelPerMove;
    EloLimiterData.SetTimeFactor(PerMovePeriod);
    RunClock = false;
}

void SearchSettings::SetPlies(std::int32_t plies) {
    Plies = static_cast<std::int8_t>(plies);
    Kind = kLevelPlies;
    RunClock = false;
}

void SearchSettings::SetAnalysisSeconds(std::int32_t seconds) {
    Kind = kLevelAnalysisTime;
    RunClock = false;
    if (seconds != 0)
        AnalysisPeriod.time = seconds * 100;
}

// RunClock takes the shared switch as it stands now; changing the switch later does not reach
// settings already made.
void SearchSettings::SetRatedElo(const EloLimiter& limiter) {
    EloLimiterData = limiter;
    Kind = kLevelRatedElo;
    RunClock = HandicapUsesClock();
}

void SearchSettings::UseTimeControl() {
    Kind = kLevelTimeControl;
    RunClock = false;
}

void SearchSettings::SetSparring() {
    Kind = kLevelSparring;
    RunClock = HandicapUsesClock();
}

// Kind remains sparring; only the chooser is marked inactive.
void SearchSettings::StopSparring() {
    if (Kind == kLevelSparring && Sparring)
        Sparring->Active = false;
}

// Both branches test the current kind. Without that, switching on twice would save the infinite
// kind over the real one, and an unmatched off would restore stale limits. Example: 8 plies, on,
// on, off ends at 8 plies again.
void SearchSettings::SetInfinite(bool on) {
    if (on && Kind != kLevelInfinite) {
        KeepLimits();
        Kind = kLevelInfinite;
    } else if (!on && Kind == kLevelInfinite) {
        NodeLimit = Saved.NodeLimit;
        Kind = Saved.Kind;
        Plies = Saved.Plies;
        PliesCap = Saved.PliesCap;
        RunClock = Saved.RunClock;
    }
}

// Converts minutes and seconds to hundredths: 5 minutes with increment 3 makes a first period of
// 30000 plus 300. An increment of 0 selects plain blitz instead.
void SearchSettings::SetServerClock(std::int32_t minutes, std::int32_t increment,
                                    std::int32_t extraMinutes) {
    TimeControl periods[2] = {
        {minutes * 6000, increment * 100, TimeControl::kRestOfGame,
         increment != 0 ? TimeControl::BlitzIncrement : TimeControl::Blitz},
        {extraMinutes * 6000, 0, TimeControl::kRestOfGame, TimeControl::TimeOdds}};
    periods[1].time = 0;
    SetTimeControl(periods);
}

bool SearchSettings::HasBonusPeriod() const {
    const TimeControl& second = ActivePeriods[1];
    return second.kind == TimeControl::TimeOdds && (second.time > 0 || second.increment > 0) &&
           IsBlitzType(ActivePeriods[0].kind);
}

// The kind must be tested too, because active periods outlive a change of level: after SetPlies
// they may still be blitz periods.
bool SearchSettings::IsBlitz() const {
    return Kind == kLevelTimeControl && IsBlitzType(ActivePeriods[0].kind);
}

bool SearchSettings::IsTournament() const {
    return Kind == kLevelTimeControl && ActivePeriods[0].kind == TimeControl::Tournament;
}

void SearchSettings::Load(EngineConfigStore& config) {
    std::int32_t type = 0;
    config.ReadTimeControlSettings(type, BlitzPeriods, TournamentPeriods);
    // Read before the periods are activated, since activation copies them and a later change to
    // PerMovePeriod would not show.
    config.ReadLong(SString("UserTime"), PerMovePeriod.time);
    if (type == TimeControl::Tournament) {
        ActivatePeriods(TournamentPeriods.data(), 3);
        EloLimiterData.SetTimeFactor(TournamentPeriods[0]);
    } else if (type == TimeControl::FixedPerMove) {
        ActivatePeriods(&PerMovePeriod, 1);
    } else {
        ActivatePeriods(BlitzPeriods.data(), 2);
        EloLimiterData.SetTimeFactor(BlitzPeriods[0]);
    }
    int target = EloLimiterData.GetRatedElo();
    config.ReadInt(SString("RatedElo"), target);
    EloLimiterData.TargetElo = target;
}

// The saved type is that of the first active period. Kind itself is not written, so a ply or node
// level is not recorded here.
void SearchSettings::Save(EngineConfigStore& config) const {
    config.WriteTimeControlSettings(ActivePeriods[0].kind, BlitzPeriods, TournamentPeriods);
    config.WriteLong(SString("UserTime"), PerMovePeriod.time);
    config.WriteInt(SString("RatedElo"), EloLimiterData.GetRatedElo());
}

void SearchSettings::SetHandicapUsesClock(bool on) {
    handicapUsesClock = on;
}

bool SearchSettings::HandicapUsesClock() {
    return handicapUsesClock;
}

// Periods are left out because SetInfinite does not change them. A limit added here also needs its
// line in the restoring branch there.
void SearchSettings::KeepLimits() {
    Saved.NodeLimit = NodeLimit;
    Saved.Kind = Kind;
    Saved.Plies = Plies;
    Saved.PliesCap = PliesCap;
    Saved.RunClock = RunClock;
}

} // namespace ChessEngine64
