// Two-bar phrases and the melody plan that sets them up and composes them.
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/compose/melodyplan.h"
#include "app/music/compose/tests/composetesthelpers.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "app/music/model/vectortemplate.h"
#include "app/music/search/searchclock.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using MU::MelodicPhrase;
using MU::MelodyPlan;
using MU::Meter;

TEST(MelodicPhrase, SetUpRangesAndContour) {
    MelodicPhrase fresh(MU::PercussomVector(SString("1/4"), 8), Meter());
    EXPECT_TRUE(fresh.GetNotes().IsEmpty());
    // Keys 0 and 126 are the two ends of the keyboard the default range covers, so a phrase that
    // was not set up shuts out no pitch.
    for (std::int32_t key : {0, 126})
        EXPECT_TRUE(fresh.GetStartRange().range.Contains(MU::Pitch(key)));
    EXPECT_EQ(fresh.velocities, MU::VelocityProfile(60, 32, 20, 15, 10));
    // After the pitches come the start kind 1, the contour type 3, the spans 2 and 5, and the end
    // kind 3. The middle kind is not passed but derived from the start and end kinds.
    fresh.SetUp(MU::PitchPair(64, 72), 1, 3, 2, 5, 3);
    // Start 1 and end 3 give a middle of 2. Below, 3 and 1 give 3, and 4 and 1 give 4, the same
    // values MergeRegisterKinds returns for these pairs, so the order of the two kinds matters.
    EXPECT_EQ(fresh.GetMiddleRange().kind, 2);
    EXPECT_EQ(fresh.GetStartRange().kind, 1);
    EXPECT_EQ(fresh.GetEndRange().kind, 3);
    fresh.SetUp(MU::PitchPair(64, 72), 3, 3, 2, 5, 1);
    EXPECT_EQ(fresh.GetMiddleRange().kind, 3);
    fresh.SetUp(MU::PitchPair(64, 72), 4, 3, 2, 5, 1);
    EXPECT_EQ(fresh.GetMiddleRange().kind, 4);
    const MU::MelodicContour contour = fresh.GetContour();
    EXPECT_EQ(contour.minSpan, 2);
    EXPECT_EQ(contour.maxSpan, 5);
    EXPECT_EQ(contour.length, 1);
    EXPECT_EQ(contour.type, 3);
}

// A plan of a tune composed on a clock that never runs out.
std::unique_ptr<MelodyPlan> PlanOf(std::int32_t bars, std::int32_t contourType,
                                   std::int32_t rangeKind, std::int32_t chordTemplate,
                                   std::int32_t formsTaken = 0) {
    // Static, so the clock lives on after the call that hands the plan back.
    static const MU::ManualClock clock;
    // A new counter for each call makes the form depend on formsTaken alone and not on which tests
    // ran before.
    MU::FormPickCounter counter;
    // Each Take moves on by one form, so two of them let the plan start with the third.
    for (std::int32_t i = 0; i < formsTaken; ++i)
        counter.Take();
    const MU::ComposeSetting setting{clock, counter, {}};
    const auto chords =
        MU::ChordProgressionFactory::CreateFourBarProgression(Meter(), chordTemplate);
    return std::make_unique<MelodyPlan>(bars, MU::Timing(), *chords, contourType, rangeKind, 3, 2,
                                        5, setting);
}

TEST(MelodyPlan, ComposesTwoPhrasesOfTwoBars) {
    const compose_testing::SeededGenerator seeded(4711);
    // Three bars are enough for two phrases of two bars, the same number that four bars give in
    // the tests below.
    const auto plan = PlanOf(3, 1, 0, 0);
    ASSERT_EQ(plan->GetPhraseCount(), 2);
    EXPECT_EQ(plan->GetBassRhythm(), 2);
    EXPECT_EQ(plan->GetCompingPattern(), 5);
    const MelodicPhrase first = plan->GetPhrase(0);
    // Contour type 1 starts the first phrase in kind 2 and ends it in kind 1, and those two merge
    // to 2 for the middle.
    EXPECT_EQ(first.GetStartRange().kind, 2);
    EXPECT_EQ(first.GetMiddleRange().kind, 2);
    EXPECT_EQ(first.GetEndRange().kind, 1);
    // Range kind 0 spans 64 to 72; with kind 1, in the next test, the top is 76.
    EXPECT_EQ(first.GetStartRange().range.first.GetAbsolute(), 64);
    EXPECT_EQ(first.GetStartRange().range.second.GetAbsolute(), 72);
    // The plan replaces the first two values of a fresh phrase's profile, 60 and 32, with 50 and
    // 15 and leaves the other three alone.
    EXPECT_EQ(first.velocities, MU::VelocityProfile(50, 15, 20, 15, 10));
    for (std::int32_t p = 0; p < 2; ++p) {
        const MU::NoteVector notes = plan->GetPhrase(p).GetNotes();
        // Each event of the rhythm must have got its note, so a phrase whose search failed would
        // show here as a count of 0.
        EXPECT_EQ(notes.GetCount(), plan->GetPhrase(p).rhythm.GetCount()) << p;
    }
    EXPECT_EQ(plan->GetKeyScale().tonic.GetPitchClass(), 0);
    // A phrase on either side of the two is empty, and each such request is logged.
    music_testing::LogRecorder log;
    EXPECT_EQ(plan->GetPhrase(-1).rhythm.GetCount(), 0);
    EXPECT_EQ(plan->GetPhrase(2).rhythm.GetCount(), 0);
    // Exactly two entries are expected, one for index -1 and one for 2. The recorder is created
    // after the checks above, so messages from composing are not in it.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>(2, MU::kOutOfBoundIndex)));
}

TEST(MelodyPlan, ContourAndRangeRowsByNumber) {
    const compose_testing::SeededGenerator seeded(815);
    const auto plan = PlanOf(4, 0, 1, 3);
    // The plan's contour type picks a row of phrase shapes and is not handed on as it is: type 0
    // gives the two phrases contours 1 and 2.
    EXPECT_EQ(plan->GetPhrase(0).contourType, 1);
    EXPECT_EQ(plan->GetPhrase(0).GetStartRange().kind, 3);
    EXPECT_EQ(plan->GetPhrase(1).contourType, 2);
    EXPECT_EQ(plan->GetPhrase(1).GetEndRange().kind, 3);
    EXPECT_EQ(plan->GetPhrase(0).GetStartRange().range.second.GetAbsolute(), 76);
    EXPECT_EQ(plan->GetPhrase(0).minSpan, 2);
    EXPECT_EQ(plan->GetPhrase(0).maxSpan, 5);
}

TEST(MelodyPlan, SameSeedSameMelody) {
    std::string texts[2];
    for (std::string& text : texts) {
        // Seeding inside the loop starts both passes from the same state. Seeded once outside, the
        // second plan would go on from where the first left the generator.
        const compose_testing::SeededGenerator seeded(4711);
        const auto plan = PlanOf(4, 7, 2, 16);
        for (std::int32_t p = 0; p < plan->GetPhraseCount(); ++p)
            text += std::string(plan->GetPhrase(p).GetNotes().ToText().GetStr()) + "\n";
    }
    EXPECT_EQ(texts[0], texts[1]);
    // Two plans without phrases would compare equal too; this rules that out.
    EXPECT_FALSE(texts[0].empty());
}

// The phrase shapes by contour type: types 1 to 17 take their own row, every other type row 0.
struct ShapeCase {
    const char* name;
    std::int32_t contourType;
    // The arrays are indexed by phrase, so entry 0 belongs to the first phrase and entry 1 to the
    // second.
    std::int32_t startKinds[2];
    std::int32_t contours[2];
    std::int32_t endKinds[2];
};

class MelodyPlanShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(MelodyPlanShapes, SetUpBothPhrases) {
    const compose_testing::SeededGenerator seeded(815);
    // Everything but the contour type is fixed, so a difference between the cases comes from the
    // chosen row.
    const auto plan = PlanOf(4, GetParam().contourType, 1, 3);
    ASSERT_EQ(plan->GetPhraseCount(), 2);
    for (std::int32_t p = 0; p < 2; ++p) {
        const MelodicPhrase phrase = plan->GetPhrase(p);
        EXPECT_EQ(phrase.GetStartRange().kind, GetParam().startKinds[p]) << p;
        EXPECT_EQ(phrase.contourType, GetParam().contours[p]) << p;
        EXPECT_EQ(phrase.GetEndRange().kind, GetParam().endKinds[p]) << p;
    }
}

// Types 1 and 17 are the first and last with a row of their own, and 0 and 18 lie just outside and
// must give equal shapes. In these rows the second phrase starts in the kind the first ended in:
// under type 0 the first goes from 3 to 2 and the second from 2 to 3.
INSTANTIATE_TEST_SUITE_P(Rows, MelodyPlanShapes,
                         testing::Values(ShapeCase{"BelowTheRows", 0, {3, 2}, {1, 2}, {2, 3}},
                                         ShapeCase{"FirstRow", 1, {2, 1}, {1, 2}, {1, 2}},
                                         ShapeCase{"LastRow", 17, {1, 1}, {4, 2}, {1, 2}},
                                         ShapeCase{"AboveTheRows", 18, {3, 2}, {1, 2}, {2, 3}}),
                         music_testing::CaseName());

// The second phrases a fixed seed composes over the first chord template. Under contour 7 the
// second phrase starts in the first's end range, so it starts next to the first's last note
// (A5); the tune ends on its tonic chord, under contour 3 on the chord's third, under 12 on its
// root.
TEST(MelodyPlan, AFixedSeedComposesItsKnownSecondPhrases) {
    // Each note reads as pitch, length and velocity. The three phrases share one rhythm, a
    // quarter, a half and two eighths, then two quarters and a half, which fills two bars of 4/4.
    // The texts pin down the draws as well: drawing random numbers in another order or number can
    // change them even where the music still obeys the rules.
    const std::pair<std::int32_t, std::string> cases[] = {
        {3, "C6_1/4v60, D6_1/2v55, F6_1/8v55, A6_1/8v48, G6_1/4v57, F6_1/4v53, E6_1/2v57"},
        {7, "G5_1/4v57, G5_1/2v53, A5_1/8v53, B5_1/8v48, G5_1/4v60, F5_1/4v56, E5_1/2v54"},
        {12, "G5_1/4v57, F5_1/2v53, E5_1/8v53, D5_1/8v48, G5_1/4v60, B5_1/4v56, C6_1/2v54"}};
    for (const auto& [contour, second] : cases) {
        // Seeded anew for each case, so the cases can be reordered or extended without changing
        // one another.
        const compose_testing::SeededGenerator seeded(4711);
        const auto plan = PlanOf(4, contour, 2, 0);
        ASSERT_EQ(plan->GetPhraseCount(), 2);
        EXPECT_EQ(std::string(plan->GetPhrase(1).GetNotes().ToText().GetStr()), second)
            << "contour " << contour;
    }
    // The same seed and arguments as the second case, so the phrase read here is the one that its
    // expected second phrase follows.
    const compose_testing::SeededGenerator seeded(4711);
    EXPECT_EQ(
        std::string(PlanOf(4, 7, 2, 0)->GetPhrase(0).GetNotes().Back().pitch.ToText().GetStr()),
        "A5");
}

} // namespace
