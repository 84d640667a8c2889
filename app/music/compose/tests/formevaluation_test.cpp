// Forms numbered, enumerated, rated and picked.
#include "app/music/compose/formevaluator.h"
#include "app/music/compose/formgenerator.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MU::Form;

// Checks the rating of forms and their generation, with forms written as letters: FormOf turns A
// into label 0 and Labels turns it back. The evaluator answers 0 for a form it accepts here and -1
// for one it rejects. The generator can use such an evaluator to prune its list, or take a null
// pointer and keep everything.
Form FormOf(const char* labels) {
    Form form;
    for (const char* c = labels; *c; ++c)
        form.Add(MU::FormElement(*c - 'A'));
    return form;
}

std::string Labels(const Form& form) {
    std::string text;
    for (const MU::FormElement& element : form)
        text += static_cast<char>('A' + element.label);
    return text;
}

// One evaluator for all tests, built on first use. Being static, it outlives the generator that is
// given its address.
const MU::RhythmicFormEvaluator& SongForms() {
    static const MU::RhythmicFormEvaluator evaluator(MU::RhythmCriteria(MU::Timing(), 1), 2);
    return evaluator;
}

struct RatingCase {
    const char* name;
    const char* form;
    std::int32_t rating;
};

class RhythmicFormRating : public testing::TestWithParam<RatingCase> {};

TEST_P(RhythmicFormRating, AcceptsSongShapes) {
    EXPECT_EQ(SongForms().Evaluate(FormOf(GetParam().form)), GetParam().rating);
}

// The empty form and six equal sections rate 0, while forms of four or eight sections can fail.
// ABAC passes and ABCA does not, though they differ only in the order of the last three sections.
INSTANTIATE_TEST_SUITE_P(
    Forms, RhythmicFormRating,
    testing::Values(RatingCase{"ABAC", "ABAC", 0}, RatingCase{"ABCA", "ABCA", -1},
                    RatingCase{"ABAA", "ABAA", -1}, RatingCase{"AABBAABB", "AABBAABB", -1},
                    RatingCase{"ABABABCD", "ABABABCD", 0},
                    RatingCase{"EndEqualsStart", "ABACABCA", -1},
                    RatingCase{"SixSections", "AAAAAA", 0}, RatingCase{"Empty", "", 0},
                    RatingCase{"OneDistinct", "AAAAAAAB", -1},
                    RatingCase{"RepeatedPairBeforeTheEnd", "ABABCCCC", -1},
                    RatingCase{"LastSectionRepeatsTheFirst", "ABABABCA", -1},
                    RatingCase{"PairsRepeatNeitherFirstNorLast", "ABABCBAB", -1},
                    RatingCase{"NewPairReturnsToTheOpening", "ABACABAB", 0},
                    RatingCase{"NewPairWithoutTheOpeningInItsSecondHalf", "ABCBABAB", -1},
                    RatingCase{"SecondHalfOpensElsewhereWithoutTheFirst", "ABABCBCB", 0},
                    RatingCase{"SecondHalfOpensElsewhereWithTheFirst", "ABABCACB", -1}),
    music_testing::CaseName());

TEST(RhythmicFormRating, MirroredPairs) {
    EXPECT_TRUE(MU::RhythmicFormEvaluator::HasMirroredPairs(FormOf("ABBACDCE")));
    EXPECT_FALSE(MU::RhythmicFormEvaluator::HasMirroredPairs(FormOf("ABACADAE")));
    // ABAC counts as mirrored although neither AB nor AC is the other reversed, so the test is
    // wider than its name.
    EXPECT_TRUE(MU::RhythmicFormEvaluator::HasMirroredPairs(FormOf("ABAC")));
}

TEST(FormGenerator, NumbersFormsByTheirDigits) {
    const MU::FormGenerator generator(4, 3, nullptr);
    // The number is written in base 3 with one digit a section: 5 is 0012, hence AABC. Numbers
    // wrap at 3^4 = 81, so 81 is form 0 and -1 is form 80, 2222.
    EXPECT_EQ(Labels(generator.FormAt(5)), "AABC");
    EXPECT_EQ(Labels(generator.FormAt(81)), "AAAA");
    EXPECT_EQ(Labels(generator.FormAt(-1)), "CCCC");
    // A single label leaves only one form whatever the number; with -1 labels each of the three
    // sections gets its own.
    EXPECT_EQ(Labels(MU::FormGenerator(4, 1, nullptr).FormAt(7)), "AAAA");
    EXPECT_EQ(Labels(MU::FormGenerator(3, -1, nullptr).FormAt(5)), "ABC");
}

TEST(FormGenerator, EnumeratesPrunesAndPicks) {
    MU::FormGenerator plain(4, 3, nullptr);
    plain.Generate();
    std::string all;
    for (const MU::EvaluatedForm& form : plain.GetKept())
        all += Labels(form) + " ";
    // A new label may appear only after all earlier letters, so AACA is missing as a relabelled
    // AABA. That leaves 1 form with one label, 7 with two and 6 with three.
    EXPECT_EQ(all, "AAAA AAAB AABA AABB AABC ABAA ABAB ABAC ABBA ABBB ABBC ABCA ABCB ABCC ");
    // Picks wrap around the 14 kept forms: 14 is the first again and -1 the last.
    EXPECT_EQ(Labels(plain.PickForm(14)), "AAAA");
    EXPECT_EQ(Labels(plain.PickForm(-1)), "ABCC");

    MU::FormGenerator rated(4, 3, &SongForms());
    // No Generate call comes first, so PickForm has to fill the list itself. The size is read
    // after the picks for that reason.
    EXPECT_EQ(Labels(rated.PickForm(0)), "AAAB");
    EXPECT_EQ(Labels(rated.PickForm(1)), "ABAB");
    EXPECT_EQ(Labels(rated.PickForm(2)), "ABAC");
    EXPECT_EQ(rated.GetKept().size(), 3u);

    // A rating that rejects everything keeps every form.
    class RejectAll : public MU::FormEvaluator {
    public:
        std::int32_t Evaluate(const Form&) const override { return -1; }
    };
    const RejectAll rejecting;
    MU::FormGenerator strict(4, 3, &rejecting);
    strict.Generate();
    // All 14 stay instead of none, which leaves something to pick from.
    EXPECT_EQ(strict.GetKept().size(), 14u);

    MU::FormPickCounter counter;
    EXPECT_EQ(counter.Take(), 0);
    EXPECT_EQ(counter.Take(), 1);
    EXPECT_EQ(counter.Peek(), 2);
}

} // namespace
