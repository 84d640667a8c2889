// The playing level of an engine: constructed defaults, the level setters and their texts,
// infinite analysis on and off, time controls by period type, and target ratings turned into
// depths by the Elo limiter.
#include "app/engines/searchsettings.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/engines/enginerecords.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/thinkdata.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace ChessEngine64;

TEST(SearchSettingsTest, ConstructedAsFourMinuteBlitzWithTwoSecondsAMove) {
    SearchSettings settings;
    EXPECT_EQ(settings.Kind, kLevelTimeControl);
    EXPECT_TRUE(settings.IsBlitz());
    EXPECT_FALSE(settings.IsTournament());
    EXPECT_EQ(settings.GetLevelText(), SString(""));
    // Times are hundredths of a second: 24000 is four minutes and 200 the two-second increment.
    // The other two active periods hold no time at all, which is why HasBonusPeriod is false
    // below.
    const TimeControl blitz{24000, 200, 1000, TimeControl::BlitzIncrement};
    const TimeControl bonus{0, 0, 1000, TimeControl::TimeOdds};
    EXPECT_EQ(settings.ActivePeriods[0], blitz);
    EXPECT_EQ(settings.ActivePeriods[1], bonus);
    EXPECT_EQ(settings.ActivePeriods[2], bonus);
    EXPECT_EQ(*settings.GetPeriods(SearchSettings::kTournamentPeriods),
              (TimeControl{720000, 0, 40, TimeControl::Tournament}));
    EXPECT_EQ(*settings.GetPeriods(2), (TimeControl{300, 0, 1, TimeControl::FixedPerMove}));
    // The factor is in seconds a move. The values in these tests fit a sixtieth of the time plus
    // the increment: 24000 / 60 = 400 hundredths, or 4 s, plus 2 s gives 6.
    EXPECT_EQ(settings.EloLimiterData.TimeFactor, 6);
    EXPECT_FALSE(settings.HasBonusPeriod());
    EXPECT_FALSE(settings.HasNoTimeLimit());
    EXPECT_EQ(settings.Saved.Kind, kLevelTimeControl);
    EXPECT_EQ(settings.Saved.NodeLimit, 1000000);
}

TEST(SearchSettingsTest, LevelSettersAndTheirTexts) {
    SearchSettings settings;
    // Five seconds are stored as 500 hundredths, and the per-move period is copied into the active
    // periods, as the check of the last one shows.
    settings.SetSecondsPerMove(5);
    EXPECT_EQ(settings.GetLevelText(), SString("5\"av"));
    EXPECT_TRUE(settings.IsAverageSecondsPerMove());
    EXPECT_TRUE(settings.HasNoTimeLimit());
    EXPECT_EQ(settings.EloLimiterData.TimeFactor, 5);
    settings.SetSecondsPerMove(0); // keeps the 5 seconds
    EXPECT_EQ(settings.PerMovePeriod.time, 500);
    EXPECT_EQ(settings.ActivePeriods[2].time, 500);

    settings.SetPlies(5);
    EXPECT_EQ(settings.GetLevelText(), SString("5ply"));
    EXPECT_TRUE(settings.IsFixedPlies());
    // The node level has no setter in use here: the limit and the kind are written directly, and
    // the text is built from both.
    settings.NodeLimit = 1000000;
    settings.Kind = kLevelNodes;
    EXPECT_EQ(settings.GetLevelText(), SString("1000000nodes"));
    // Zero seconds does not produce an empty period: it stands at 300 hundredths, or 3 s. Twelve
    // seconds give 1200, and this level has no text.
    settings.SetAnalysisSeconds(0);
    EXPECT_EQ(settings.AnalysisPeriod.time, 300);
    settings.SetAnalysisSeconds(12);
    EXPECT_EQ(settings.AnalysisPeriod.time, 1200);
    EXPECT_EQ(settings.GetLevelText(), SString(""));

    // This switch is static and so shared by all settings objects. It is turned off again below,
    // both for the rated level that follows and for later tests.
    SearchSettings::SetHandicapUsesClock(true);
    settings.SetSparring();
    EXPECT_TRUE(settings.RunClock);
    EXPECT_FALSE(settings.HasNoTimeLimit());
    settings.Sparring->Active = true;
    // Stopping clears the chooser's Active flag but keeps the chooser itself, so it can still be
    // read afterwards.
    settings.StopSparring();
    EXPECT_FALSE(settings.Sparring->Active);
    SearchSettings::SetHandicapUsesClock(false);
    EloLimiter limiter;
    limiter.TargetElo = 1500;
    settings.SetRatedElo(limiter);
    EXPECT_TRUE(settings.IsRatedElo());
    EXPECT_FALSE(settings.RunClock);
    EXPECT_EQ(settings.EloLimiterData.TargetElo, 1500);
    // Back to the clock: the active periods stay the per-move period, so this is no blitz.
    settings.UseTimeControl();
    EXPECT_EQ(settings.Kind, kLevelTimeControl);
    EXPECT_FALSE(settings.IsBlitz());
    EXPECT_FALSE(settings.HasNoTimeLimit());
}

TEST(SearchSettingsTest, InfiniteKeepsAndRestoresTheLimitsInForceBeforeIt) {
    SearchSettings settings;
    settings.SetInfinite(false); // not infinite: nothing
    EXPECT_EQ(settings.Kind, kLevelTimeControl);
    settings.SetPlies(9);
    settings.PliesCap = 3;
    settings.SetInfinite(true);
    // Changed while infinite, to be thrown away. If the second SetInfinite(true) saved the limits
    // again, leaving infinite mode would bring back 50 and the infinite kind instead of 3 and the
    // plies level.
    settings.PliesCap = 50;
    settings.SetInfinite(true); // already infinite: the kept limits stay
    EXPECT_TRUE(settings.IsInfinite());
    settings.SetInfinite(false);
    EXPECT_EQ(settings.Kind, kLevelPlies);
    EXPECT_EQ(settings.Plies, 9);
    EXPECT_EQ(settings.PliesCap, 3);
}

// first.kind is the type of the period passed in, while the separate kind field is the level
// expected from it.
struct TimeControlCase {
    const char* name;
    TimeControl first;
    std::int32_t kind;
    bool blitz;
    bool tournament;
    std::int32_t timeFactor;
};

class SearchSettingsTimeControl : public ::testing::TestWithParam<TimeControlCase> {};

TEST_P(SearchSettingsTimeControl, FirstPeriodTypeChoosesTheLevel) {
    const TimeControlCase& c = GetParam();
    SearchSettings settings;
    // Raised beforehand so that the check below shows SetTimeControl lowering it.
    settings.RunClock = true;
    // Unlike the first period in every case, so a mix-up of the periods would show in the
    // comparison of ActivePeriods[0].
    const TimeControl second{6000, 0, 1000, TimeControl::Blitz};
    const TimeControl periods[3] = {c.first, second, second};
    const TimeControl perMoveBefore = settings.PerMovePeriod;
    settings.SetTimeControl(periods);
    EXPECT_EQ(settings.Kind, c.kind);
    EXPECT_EQ(settings.IsBlitz(), c.blitz);
    EXPECT_EQ(settings.IsTournament(), c.tournament);
    EXPECT_EQ(settings.EloLimiterData.TimeFactor, c.timeFactor);
    EXPECT_FALSE(settings.RunClock);
    // Types 6 and 7 select the per-move level without taking over the period given, so the
    // per-move period must equal the copy made before the call.
    if (c.first.kind >= 6)
        EXPECT_EQ(settings.PerMovePeriod, perMoveBefore);
    else
        EXPECT_EQ(settings.ActivePeriods[0], c.first);
}

// Factors in seconds: 30000 / 60 is 5 s; 720000 over 40 moves is 180 s; 1000 for one move is 10 s;
// 18000 / 60 plus 300 is 6 s. The last two cases fall back on the default per-move period of 300
// hundredths, hence 3.
INSTANTIATE_TEST_SUITE_P(
    Types, SearchSettingsTimeControl,
    ::testing::Values(
        TimeControlCase{"SuddenDeath", {30000, 0, 1000, 0}, kLevelTimeControl, true, false, 5},
        TimeControlCase{"Tournament", {720000, 0, 40, 1}, kLevelTimeControl, false, true, 180},
        TimeControlCase{"PerMove", {1000, 0, 1, 2}, kLevelPerMove, false, false, 10},
        TimeControlCase{"Increment", {18000, 300, 1000, 3}, kLevelTimeControl, true, false, 6},
        TimeControlCase{"TypeSixKeepsThePeriods", {1, 1, 1, 6}, kLevelPerMove, false, false, 3},
        TimeControlCase{"UnsetKeepsThePeriods", {1, 1, 1, 7}, kLevelPerMove, false, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchSettingsTest, ServerClockAndCopy) {
    SearchSettings settings;
    // Minutes come first, then seconds of increment: 5 gives 30000 and 3 gives 300 hundredths. The
    // third argument appears in neither of the two periods checked. With an increment of 0 the
    // type becomes plain blitz.
    settings.SetServerClock(5, 3, 2);
    EXPECT_EQ(settings.ActivePeriods[0],
              (TimeControl{30000, 300, 1000, TimeControl::BlitzIncrement}));
    EXPECT_EQ(settings.ActivePeriods[1], (TimeControl{0, 0, 1000, TimeControl::TimeOdds}));
    EXPECT_FALSE(settings.HasBonusPeriod());
    // An increment alone, with the time still zero, is enough to make the second period count as a
    // bonus.
    settings.ActivePeriods[1].increment = 100;
    EXPECT_TRUE(settings.HasBonusPeriod());
    settings.SetServerClock(3, 0, 0);
    EXPECT_EQ(settings.ActivePeriods[0].kind, TimeControl::Blitz);

    settings.SetPlies(7);
    settings.Sparring->Active = true;
    SearchSettings copy;
    // The copy gets a chooser of its own with the same state. Sharing the pointer would let a
    // change to one level's sparring reach the other.
    copy.CopyFrom(settings);
    EXPECT_EQ(copy.Kind, kLevelPlies);
    EXPECT_EQ(copy.Plies, 7);
    EXPECT_EQ(copy.ActivePeriods, settings.ActivePeriods);
    EXPECT_TRUE(copy.Sparring->Active);
    EXPECT_NE(copy.Sparring.get(), settings.Sparring.get());
}

struct EloDepthCase {
    const char* name;
    std::int32_t elo;
    std::int32_t depth;
};

class EloLimiterDepth : public ::testing::TestWithParam<EloDepthCase> {};

// Every Elo of the table lies on a band's lower bound, in the last band or outside the bands,
// so a randomised look-up gives the same depth.
TEST_P(EloLimiterDepth, BandsGiveDepthsAndLowerBoundsNeverDraw) {
    EXPECT_EQ(EloLimiter::DepthForElo(GetParam().elo, false), GetParam().depth);
    // Repeated because a single random look-up could match by luck even if a draw were made.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(EloLimiter::DepthForElo(GetParam().elo, true), GetParam().depth);
}

// Depth 1 is the answer on both sides of the table: 999 lies below it, and 2520 and 32767 beyond
// it. The last band starts at 2420 and never draws, so 2519 still gives 11.
INSTANTIATE_TEST_SUITE_P(
    Elos, EloLimiterDepth,
    ::testing::Values(EloDepthCase{"Below1000", 999, 1}, EloDepthCase{"At1000", 1000, 1},
                      EloDepthCase{"At1400", 1400, 2}, EloDepthCase{"At2120", 2120, 8},
                      EloDepthCase{"At2420", 2420, 11}, EloDepthCase{"LastBand", 2519, 11},
                      EloDepthCase{"At2520", 2520, 1}, EloDepthCase{"NoTarget", 32767, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EloLimiterTest, InsideABandTheDrawAddsAtMostOnePly) {
    std::set<std::int32_t> depths;
    // 1600 lies 200 above the bound of a band 250 wide, so about four draws in five give depth 3
    // and the rest depth 2. Over 400 draws both are practically certain to turn up.
    for (int i = 0; i < 400; ++i)
        depths.insert(EloLimiter::DepthForElo(1600, true)); // band 1400-1650: depth 2
    EXPECT_EQ(depths, (std::set<std::int32_t>{2, 3}));
}

// Inside band 1400-1650 an Elo goes one ply deeper when the draw over the band's width lies
// below its distance above the bound: a draw equal to the distance keeps the band's depth.
TEST(EloLimiterTest, TheDrawMustLieBelowTheDistanceAboveTheBound) {
    RandomGenerator* const kept = RandomGenerator::GetGlobal();
    // A second generator with the same seed tells in advance which number the look-up will draw,
    // so the test can place the Elo exactly on the limit and one above it.
    RandomGenerator twin(12345);
    const auto draw = static_cast<std::int32_t>(twin.GetRandom(250));
    // Both ends need room. A draw of 0 would put the first Elo on the lower bound, where nothing
    // is drawn, and a draw of 249 would push the second to 1650, out of the band.
    ASSERT_GT(draw, 0);
    ASSERT_LT(draw, 249);
    for (const auto& [above, depth] : {std::pair{draw, 2}, std::pair{draw + 1, 3}}) {
        // Seeded anew for each look-up, since a draw moves the generator on and the second case
        // would otherwise meet a different number.
        RandomGenerator seeded(12345);
        RandomGenerator::SetGlobal(&seeded);
        EXPECT_EQ(EloLimiter::DepthForElo(1400 + above, true), depth) << above;
    }
    // The global pointer still refers to a generator local to the loop, so the earlier one must be
    // put back before other code draws.
    RandomGenerator::SetGlobal(kept);
}

TEST(EloLimiterTest, TimeFactorBonusAndTheDepthCeiling) {
    EloLimiter limiter;
    EXPECT_EQ(limiter.TimeFactor, 6);
    EXPECT_EQ(EloLimiter::TimeBonus(6), 140);
    EXPECT_EQ(limiter.GetFullStrengthElo(false), 2640);
    EXPECT_EQ(limiter.GetBaseElo(), 1390);
    EXPECT_EQ(limiter.GetDepthCeilingElo(), 2140);

    // The default target plays at full strength, with the speed bonus.
    EXPECT_EQ(limiter.GetRatedElo(), limiter.GetFullStrengthElo(true));
    EngSearchOptions options;
    limiter.FillEngineOptions(options);
    EXPECT_EQ(options.mode, kSearchClock);
    EXPECT_EQ(options.depth, 0);
    EXPECT_EQ(options.lines, 1);

    // 1400 is the lower bound of its band, so the depth is 2 without a draw and the check cannot
    // vary between runs.
    limiter.TargetElo = 1400;
    EXPECT_EQ(limiter.GetRatedElo(), 1400);
    limiter.FillEngineOptions(options);
    EXPECT_EQ(options.mode, kSearchDepth);
    EXPECT_EQ(options.depth, 2);
    // Overrides the target: the rating stays at 1400, yet the options go back from a fixed depth
    // to the clock.
    limiter.SkipDepthLimit = true;
    limiter.FillEngineOptions(options);
    EXPECT_EQ(options.mode, kSearchClock);

    // Two hours for 40 moves are 180 s a move, slow enough for the speed bonus to fall to 0.
    limiter.SetTimeFactor({720000, 0, 40, TimeControl::Tournament});
    EXPECT_EQ(limiter.TimeFactor, 180);
    EXPECT_EQ(EloLimiter::TimeBonus(180), 0);
}

// The default limiter's ceiling is 2140: a target at it is still played at its depth, one Elo
// above it the engine plays at full strength on the clock.
TEST(EloLimiterTest, TheCeilingItselfIsStillLimitedToADepth) {
    EloLimiter limiter;
    ASSERT_EQ(limiter.GetDepthCeilingElo(), 2140);
    EngineWrapper wrapper;
    // The ceiling and its two neighbours show that the comparison includes the ceiling: 2140 keeps
    // its own rating and a depth search, 2141 takes the full-strength rating.
    for (const std::int32_t target : {2139, 2140, 2141}) {
        SCOPED_TRACE(target);
        limiter.TargetElo = target;
        const bool limited = target <= 2140;
        EXPECT_EQ(limiter.GetRatedElo(), limited ? target : limiter.GetFullStrengthElo(true));
        EngSearchOptions options;
        limiter.FillEngineOptions(options);
        EXPECT_EQ(options.mode, limited ? kSearchDepth : kSearchClock);
        // The same limiter also fills the older request form. Both forms must agree on depth or
        // clock, so each target is checked in both.
        ThinkData32 request(wrapper);
        limiter.FillThinkData(request);
        EXPECT_EQ(request.Get16(ThinkData32::kSearchKind),
                  limited ? ThinkData32::kFixedDepth : ThinkData32::kByTime);
        if (!limited) {
            EXPECT_EQ(options.depth, 0);
            EXPECT_EQ(request.Get16(ThinkData32::kDepth), 0);
        }
    }
}

// Only the bounds given count: a value past the last bound answers -1 even where the array
// behind the bounds goes on.
TEST(EloLimiterTest, AStepTableEndsAtItsLastBound) {
    constexpr std::int32_t longer[] = {0, 10, 20, 30};
    // With no values given, a look-up returns the number of the step: 19 lies between 10 and 20
    // and gives 1. Below the first bound it is -2, and from the last bound on it is -1. Reading on
    // to the 30 behind the span would give 2 for 25.
    const PiecewiseLinearTable steps{std::span(longer).first(3), {}};
    EXPECT_EQ(steps.Lookup(-1), -2);
    EXPECT_EQ(steps.Lookup(0), 0);
    EXPECT_EQ(steps.Lookup(19), 1);
    EXPECT_EQ(steps.Lookup(20), -1);
    EXPECT_EQ(steps.Lookup(25), -1);
}

struct TimeBonusCase {
    std::int32_t factor;
    std::int32_t bonus;
};

class EloLimiterTimeBonus : public ::testing::TestWithParam<TimeBonusCase> {};

TEST_P(EloLimiterTimeBonus, StepTable) {
    EXPECT_EQ(EloLimiter::TimeBonus(GetParam().factor), GetParam().bonus);
}

// The values at both ends are the table's own marks and come through unchanged: -2 below factor 0
// and -1 from 200 on. Test names add 1 to the factor because a minus sign is not allowed in them,
// so Factor0 is the case of -1.
INSTANTIATE_TEST_SUITE_P(
    Factors, EloLimiterTimeBonus,
    ::testing::Values(TimeBonusCase{-1, -2}, TimeBonusCase{0, 200}, TimeBonusCase{3, 200},
                      TimeBonusCase{4, 140}, TimeBonusCase{19, 100}, TimeBonusCase{20, 80},
                      TimeBonusCase{99, 50}, TimeBonusCase{199, 0}, TimeBonusCase{200, -1}),
    [](const auto& info) { return "Factor" + std::to_string(info.param.factor + 1); });
