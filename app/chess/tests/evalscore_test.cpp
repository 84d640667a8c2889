/*
 * Checks an engine evaluation, held as kind, value and depth, against its other forms: one score
 * number, display texts and symbols, a packed integer and the raw text of an annotation entry. The
 * kind decides how the value is read, and kind -1 stands for no evaluation. Most tests build their
 * input with the Score helper and compare single fields after a conversion.
 */
#include "app/chess/evalscore.h"

#include "app/chess/annoentry.h"

#include <gtest/gtest.h>

namespace {

EvalScore Score(std::int32_t kind, std::int16_t value, std::int16_t depth = 0) {
    EvalScore score;
    score.kind = kind;
    score.value = value;
    score.depth = depth;
    return score;
}

TEST(EvalScore, ScoreFormConvertsBothWays) {
    // Kind 1 counts down from 30000 and kind 2 from 28000, with the sign kept: 30000 - 29997 is 3,
    // and 28000 - 26500 is 1500, stored as -1500 for a negative score. 25999 and 26000 lie on
    // either side of the border between kinds 0 and 2.
    const struct {
        std::int32_t score, kind, value;
    } cases[] = {
        {29997, 1, 3},       {-29997, 1, -3},    {26000, 2, 2000}, {25999, 0, 25999},
        {-25999, 0, -25999}, {-26500, 2, -1500}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        EvalScore score;
        score.FromScore(c.score);
        EXPECT_EQ(score.kind, c.kind) << c.score;
        EXPECT_EQ(score.value, c.value) << c.score;
        EXPECT_EQ(score.ToScore(), c.score) << c.score;
    }
    EXPECT_EQ(Score(-1, 5).ToScore(), EvalScore::kNoValue);
    EXPECT_EQ(Score(4, 5).ToScore(), EvalScore::kNoValue);
    EXPECT_EQ(Score(0, 40).ToScoreForSide(true), -40);
}

TEST(EvalScore, NoEvaluationStaysAlone) {
    EvalScore none;
    EXPECT_EQ(none.Outcome(), 1);
    none.Negate(true);
    EXPECT_EQ(none.value, 0);
    EvalScore plain = Score(0, 90);
    plain.Negate(true);
    EXPECT_EQ(plain.value, -90);
    EXPECT_EQ(plain.Outcome(), 0);
    // With no evaluation on one side there is no difference, even at tolerance 0 and a value of
    // -90.
    EXPECT_FALSE(plain.DiffersFrom(none, 0));
    EXPECT_TRUE(Score(0, 100).DiffersFrom(Score(0, 10), 50));
    // The tolerance isn't a fixed distance: 90 apart counts near zero, while 300 apart doesn't at
    // 1000 against 700.
    EXPECT_FALSE(Score(0, 1000).DiffersFrom(Score(0, 700), 50));
}

TEST(EvalScore, TextsAndSymbols) {
    // Kind 0 values are hundredths, so -5 reads "-0.05". The pairs of rows sit on the symbol
    // borders: 25 is still equal and -26 isn't, 70 and -71 fall into different grades, and 140 and
    // 141 part the last two.
    const struct {
        std::int32_t kind;
        std::int16_t value;
        const char* text;
        const char* symbol;
    } cases[] = {
        {1, 3, "#3", "+-"},        {1, -3, "-#3", "-+"},     {1, 0, "#0", "#"},
        {2, 12, "12", ""},         {3, 0, "B", "B"},         {0, 125, "1.25", "\xB1"},
        {0, -5, "-0.05", "="},     {0, 141, "1.41", "+-"},   {0, 140, "1.40", "\xB1"},
        {0, 70, "0.70", "\xB2"},   {0, 25, "0.25", "="},     {0, -26, "-0.26", "\xB3"},
        {0, -71, "-0.71", "\xB5"}, {0, -141, "-1.41", "-+"},
    };
    for (const auto& c : cases) {
        const EvalScore score = Score(c.kind, c.value);
        EXPECT_STREQ(score.ToText().GetStr(), c.text);
        EXPECT_STREQ(score.ToSymbol().GetStr(), c.symbol) << c.text;
    }
    EXPECT_EQ(Score(0, 141).ToAssessment(), 1);
    EXPECT_EQ(Score(0, 25).ToAssessment(), 4);
    EXPECT_EQ(Score(0, -71).ToNag(), 17);
    EXPECT_EQ(Score(1, 3).ToNag(), 0);
}

TEST(EvalScore, PackedAndRawFormsRoundTrip) {
    const EvalScore score = Score(1, -4, 22);
    EvalScore back;
    back.FromPacked(score.ToPacked());
    EXPECT_EQ(back.kind, 1);
    EXPECT_EQ(back.value, -4);
    EXPECT_EQ(back.depth, 22);
    // The top byte 0xFF comes back as kind -1.
    back.FromPacked(0xFF000000u);
    EXPECT_EQ(back.kind, -1);

    const SString raw = Score(0, 125, 12).ToRawText();
    ASSERT_EQ(raw.Len(), 6u);
    // The low byte comes first. The cast is needed because plain char may be signed.
    EXPECT_EQ(static_cast<std::uint8_t>(raw[0]), 125);
    AnnoEntry entry;
    entry.type = 33;
    entry.text = raw;
    EvalScore fromEntry;
    fromEntry.FromEngineEntry(entry);
    EXPECT_EQ(fromEntry.value, 125);
    EXPECT_EQ(fromEntry.kind, 0);
    EXPECT_EQ(fromEntry.depth, 12);
    // Three bytes aren't the six of the raw form. FromEngineEntry then leaves its target as it
    // was, whereas FromRawText returns a score of kind -1.
    entry.text = SString("abc");
    EvalScore unchanged = Score(0, 9);
    unchanged.FromEngineEntry(entry);
    EXPECT_EQ(unchanged.value, 9);
    EXPECT_EQ(EvalScore::FromRawText(SString("ab")).kind, -1);
}

} // namespace
