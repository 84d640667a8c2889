// Rhythmic motives found by search, the form-and-rhythm plan and the bass rhythms.
#include "app/music/compose/bassrhythm.h"
#include "app/music/compose/formrhythmplan.h"
#include "app/music/compose/rhythmicmotivesearcher.h"
#include "app/music/compose/tests/composetesthelpers.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "app/music/search/searchclock.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using compose_testing::SeededGenerator;
using MU::Duration;
using MU::Meter;
using MU::RhythmCriteria;
using MU::RhythmicChunkSet;
using MU::RhythmicChunkVector;

// The chunks' lengths in beats of a quarter: "1 2 1".
std::string Beats(const RhythmicChunkVector& motive) {
    // Multiplying by 4/1 turns a part of a whole note into quarters: 1/2 becomes 4/2 and reduces
    // to 2/1, so the numerator is the number of beats. This holds for chunks of whole beats only;
    // 3/8 would become 3/2 and read as 3.
    std::string text;
    for (const MU::RhythmicChunk& chunk : motive) {
        if (!text.empty())
            text += " ";
        text += std::to_string((chunk.length * Duration(4, 1)).Reduce().numerator);
    }
    return text;
}

RhythmCriteria CriteriaIn(const Meter& meter, std::int32_t role) {
    return RhythmCriteria(MU::Timing(125, meter), role);
}

TEST(RhythmicMotiveSearcher, EmptyLevelsShapeTheMotives) {
    const MU::ManualClock clock;
    const RhythmicChunkSet empty;
    // With no shapes to choose from, the search gives an empty motive and keeps no result.
    MU::RhythmicMotiveSearcher nothing(clock, empty, CriteriaIn(Meter(), 1));
    EXPECT_TRUE(nothing.FindMotive(1).IsEmpty());
    EXPECT_TRUE(nothing.GetResults().empty());

    RhythmicChunkSet beats;
    // Level 0 holds the shapes of one beat. With a single shape there, a bar of 4/4 can be filled
    // in one way, by using it four times.
    beats.levels[0].Add(MU::RhythmicChunk(1, Duration(1, 1)));
    MU::RhythmicMotiveSearcher ones(clock, beats, CriteriaIn(Meter(), 1));
    EXPECT_EQ(Beats(ones.FindMotive(1)), "1 1 1 1");

    RhythmicChunkSet pairs;
    // Level 1 holds the shapes of two beats.
    pairs.levels[1].Add(MU::RhythmicChunk(1, Duration(1, 1)));
    pairs.levels[1].Add(MU::RhythmicChunk(3, Duration(1, 1)));
    MU::RhythmicMotiveSearcher twos(clock, pairs, CriteriaIn(Meter(), 1));
    EXPECT_EQ(Beats(twos.FindMotive(1)), "2 2");
    // Two shapes in two places make 2 * 2 = 4 motives. All are kept, and they differ in their
    // shapes but not in their lengths.
    EXPECT_EQ(twos.GetResults().size(), 4u);
    for (const MU::RhythmicMotiveResult& result : twos.GetResults())
        EXPECT_EQ(Beats(result.motive), "2 2");
    // Three beats cannot be filled with chunks of two, so no motive comes out even though there
    // are shapes.
    MU::RhythmicMotiveSearcher waltz(clock, pairs, CriteriaIn(Meter(3, 4), 1));
    EXPECT_TRUE(waltz.FindMotive(1).IsEmpty());
}

TEST(RhythmicMotiveSearcher, KeepsTheFourBestInOrder) {
    const MU::ManualClock clock;
    RhythmicChunkSet set;
    RhythmCriteria criteria = CriteriaIn(Meter(), 1);
    // The criteria must be reset before Fill, which chooses the shapes by them, and the searcher
    // gets the same criteria.
    criteria.Reset(6);
    set.Fill(criteria);
    MU::RhythmicMotiveSearcher searcher(clock, set, criteria);
    // The returned motive is not needed, as the call also leaves its results in the searcher,
    // where they are read next.
    searcher.FindMotive(1);
    const auto& results = searcher.GetResults();
    ASSERT_EQ(results.size(), 4u);
    for (std::size_t i = 1; i < results.size(); ++i)
        EXPECT_GE(results[i - 1].score, results[i].score);
    // 1+1+1+1, 2+1+1, 1+2+1, 1+1+2, 2+2 over 2 one-beat and 1 two-beat shapes.
    EXPECT_EQ(searcher.GetLeafCount(), 16 + 3 * 4 + 1);
}

TEST(FormRhythmPlan, FourSectionsTakeTheAcceptedFormsInTurn) {
    const SeededGenerator seeded(4711);
    const MU::ManualClock clock;
    // One counter serves all four tunes. Each plan moves it on, and after the third form it comes
    // round to the first again; a counter made inside the loop would give the first form every
    // time.
    MU::FormPickCounter counter;
    const RhythmCriteria criteria(MU::Timing(), 0);
    const char* expected[] = {"0 0 0 1", "0 1 0 1", "0 1 0 2", "0 0 0 1"};
    // One rhythm is kept for each different label of the form: "0 1 0 1" has two, "0 1 0 2" has
    // three.
    const std::int32_t entries[] = {2, 2, 3, 2};
    for (int tune = 0; tune < 4; ++tune) {
        const MU::FormRhythmPlan plan(4, criteria, 3, clock, counter);
        EXPECT_EQ(music_testing::Text(plan.GetForm().ToText()), expected[tune]);
        ASSERT_EQ(plan.GetSectionRhythmCount(), entries[tune]);
        // Every section rhythm fills one bar of 4/4.
        for (std::int32_t k = 0; k < plan.GetSectionRhythmCount(); ++k)
            EXPECT_EQ(plan.GetSectionRhythm(k).GetLengthTotal(), Duration(1, 1)) << tune << k;
        // Labels outside the rows have none, on either side.
        EXPECT_TRUE(plan.GetSectionRhythm(-1).IsEmpty()) << tune;
        // Labels count from 0, so the number of rhythms is itself the first label past the end.
        EXPECT_TRUE(plan.GetSectionRhythm(entries[tune]).IsEmpty()) << tune;
        // The ending keeps the first half of its base bar and holds two beats.
        const RhythmicChunkVector ending = plan.GetSectionRhythm(entries[tune] - 1);
        // The highest label closes each of these forms, so the last rhythm is the ending: its
        // final chunk is a half note long and has a single item.
        EXPECT_EQ(ending.Back().length, Duration(1, 2));
        EXPECT_EQ(ending.Back().items.size(), 1u);
        EXPECT_EQ(plan.GetPhraseRhythm(0).GetTotalLength(), Duration(2, 1));
        // Four sections make two phrases, so index 2 comes round to phrase 0 instead of giving an
        // empty rhythm.
        EXPECT_EQ(plan.GetPhraseRhythm(2).ToText(), plan.GetPhraseRhythm(0).ToText());
    }
}

TEST(FormRhythmPlan, PhraseRhythmsFollowTheForm) {
    const SeededGenerator seeded(99);
    const MU::ManualClock clock;
    MU::FormPickCounter counter;
    // Two picks are used up, so the plan takes the third form, whose sections are labelled 0 1 0
    // 2.
    counter.Take();
    counter.Take();
    const MU::FormRhythmPlan plan(4, RhythmCriteria(MU::Timing(), 0), 5, clock, counter);
    ASSERT_EQ(music_testing::Text(plan.GetForm().ToText()), "0 1 0 2");
    MU::PercussomVector expected;
    // Phrase 1 covers the third and fourth sections. Their labels are 0 and 2, so its rhythm is
    // that of label 0 followed by that of label 2, in this order.
    plan.GetSectionRhythm(0).AppendPercussoms(expected);
    plan.GetSectionRhythm(2).AppendPercussoms(expected);
    EXPECT_EQ(music_testing::Text(plan.GetPhraseRhythm(1).ToText()),
              music_testing::Text(expected.ToText()));
}

// Seed, clock and counter are all made anew here, so two calls with equal arguments start from
// equal states. Three tunes take the plan through each of the three forms once.
std::string PlanText(std::int32_t seed, std::int32_t variant) {
    const SeededGenerator seeded(seed);
    const MU::ManualClock clock(123456);
    MU::FormPickCounter counter;
    std::string text;
    for (int tune = 0; tune < 3; ++tune)
        text += music_testing::Text(
                    MU::FormRhythmPlan(4, RhythmCriteria(MU::Timing(), 0), variant, clock, counter)
                        .ToText()) +
                "\n";
    return text;
}

TEST(FormRhythmPlan, SameSeedAndClockGiveTheSamePlan) {
    for (std::int32_t variant = 0; variant < MU::RhythmCriteria::kVariants; ++variant)
        EXPECT_EQ(PlanText(4711, variant), PlanText(4711, variant)) << variant;
    // Without this part, a plan that ignored its seed would pass. Two different texts among the
    // eight seeds are enough, because different seeds may well lead to the same plan.
    std::set<std::string> plans;
    for (std::int32_t seed : {2, 3, 5, 7, 11, 13, 4711, 815})
        plans.insert(PlanText(seed, 6));
    EXPECT_GT(plans.size(), 1u);
}

struct BassCase {
    const char* name;
    Meter meter;
    std::int32_t type;
    // Counted over all four bars, while firstBar lists the events of the first bar, each as
    // length, colon, accent and a closing space.
    std::int32_t events;
    const char* firstBar;
};

class BassRhythm : public testing::TestWithParam<BassCase> {};

TEST_P(BassRhythm, LaysOutFourBars) {
    const BassCase& c = GetParam();
    const MU::PercussomVector events = MU::BassRhythmEvents(c.meter, c.type);
    EXPECT_EQ(events.GetCount(), c.events);
    // Four bars in the meter's own unit: 12/4 for a bar of 3/4.
    EXPECT_EQ(events.GetTotalLength(), Duration(4 * c.meter.beats, c.meter.unit));
    std::string bar;
    Duration length;
    for (const MU::Percussom& event : events) {
        // The length is tested before an event is added, so the loop stops at the first event of
        // the second bar. It relies on a default Duration being zero.
        if (length >= Duration(c.meter.beats, c.meter.unit))
            break;
        bar += music_testing::Text(event.playedLength.ToText()) + ":" +
               std::to_string(event.accent) + " ";
        length = length + event.playedLength;
    }
    EXPECT_EQ(bar, c.firstBar);
}

// Where the bars are alike, the count is four times the first bar, as 3 * 4 = 12 for two quarters
// and a half. Type 7 is not like that: its first bar has seven events, and the other three bars
// share the remaining 15 of the 22. In 3/4 the same type gives plain quarters, and the unknown
// type 5 gives the bar of type 0.
INSTANTIATE_TEST_SUITE_P(
    Types, BassRhythm,
    testing::Values(BassCase{"FourQuarters", Meter(), 0, 16, "1/4:6 1/4:6 1/4:6 1/4:6 "},
                    BassCase{"QuartersAndHalf", Meter(), 1, 12, "1/4:6 1/4:6 1/2:6 "},
                    BassCase{"HalfAndQuarters", Meter(), 2, 12, "1/2:6 1/4:6 1/4:6 "},
                    BassCase{"DottedFirst", Meter(), 3, 16, "3/8:7 1/8:6 1/4:6 1/4:6 "},
                    BassCase{"DottedLast", Meter(), 4, 16, "1/4:6 1/4:6 3/8:7 1/8:6 "},
                    BassCase{"Eighths", Meter(), 7, 22,
                             "1/4:7 1/8:6 1/8:6 1/8:7 1/8:6 1/8:7 1/8:6 "},
                    BassCase{"WaltzIgnoresTheType", Meter(3, 4), 7, 12, "1/4:6 1/4:6 1/4:6 "},
                    BassCase{"UnknownType", Meter(), 5, 16, "1/4:6 1/4:6 1/4:6 1/4:6 "}),
    music_testing::CaseName());

} // namespace
