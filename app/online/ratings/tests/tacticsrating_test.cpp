// The tactics rating: its moving rating, the session results, the plausibility checks, the
// text form and the payloads of the rating and of the list that holds it.
#include "app/online/ratings/tacticsratinglist.h"
#include "app/online/ratings/tests/ratingbytes.h"

#include "app/core/dates/packeddate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ratingstest;

// Takes day, month and year in that order and returns the date's word as a signed 32-bit value,
// the form in which the tests compare and set lastDate.
std::int32_t Packed(unsigned day, unsigned month, unsigned year) {
    PackedDate date;
    date.SetFields(day, month, year);
    return static_cast<std::int32_t>(date.GetWord());
}

// Worked out from the current date at run time, so the validation case that uses it lies in the
// future on whichever day the suite is built.
std::int32_t Tomorrow() {
    PackedDate date;
    date.AddDays(1);
    return static_cast<std::int32_t>(date.GetWord());
}

// The text lists rating, sample count, last date, tried and solved, in that order. A last date of
// 0 stands for no date yet and passes the date checks.
TEST(TacticsRatingTest, AFreshRatingIsPlausibleAndPrintsZeros) {
    const TacticsRating rating;
    EXPECT_EQ(rating.GetKind(), 0);
    EXPECT_EQ(rating.Validate(), 0);
    EXPECT_EQ(std::string(rating.ToText().GetStr()), "0.000000,0,0,0,0");
}

// The first ten samples form a plain mean: 1500 and 1700 give 1600. From the eleventh on, a sample
// moves the rating by a tenth of its distance, whatever the count.
TEST(TacticsRatingTest, TheFirstTenSamplesAverageThenEachMovesATenth) {
    TacticsRating rating;
    rating.AddSample(1500);
    EXPECT_DOUBLE_EQ(rating.rating, 1500.0);
    EXPECT_EQ(rating.sampleCount, 1);
    EXPECT_EQ(rating.lastDate, static_cast<std::int32_t>(PackedDate().GetWord()));
    rating.AddSample(1700);
    EXPECT_DOUBLE_EQ(rating.rating, 1600.0);
    // Starts at 2 because two samples are already in. These eight bring the count to ten, the last
    // one that is averaged, and leave the mean at 1600.
    for (int k = 2; k < 10; ++k)
        rating.AddSample(1600);
    EXPECT_DOUBLE_EQ(rating.rating, 1600.0);
    // Eleventh sample: 1600 + (2600 - 1600) / 10 = 1700. A plain mean over eleven samples would
    // give about 1690.9, so the value tells the two rules apart.
    rating.AddSample(2600);
    EXPECT_DOUBLE_EQ(rating.rating, 1700.0);
    rating.AddSample(1700);
    EXPECT_DOUBLE_EQ(rating.rating, 1700.0);
}

// A session is one sample, however many positions it held. The first two numbers of a result are
// solved and failed positions: tried becomes 7 + 3 + 4 + 6 = 20, solved 7 + 4 = 11, and the rating
// is the mean of 1450 and 1550.
TEST(TacticsRatingTest, ASessionCountsItsPositions) {
    SpecialRatingList list;
    EXPECT_FALSE(list.HasFirst());
    list.AddTacticsResult(TacticsSessionResult{7, 3, 1450});
    list.AddTacticsResult(TacticsSessionResult{4, 6, 1550});
    const TacticsRating* rating = list.GetTacticsRating();
    ASSERT_NE(rating, nullptr);
    EXPECT_DOUBLE_EQ(rating->rating, 1500.0);
    EXPECT_EQ(rating->sampleCount, 2);
    EXPECT_EQ(rating->triedCount, 20);
    EXPECT_EQ(rating->solvedCount, 11);
    EXPECT_EQ(rating->Validate(), 0);
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct ValidateCase {
    const char* name;
    double rating;
    std::int32_t samples;
    std::int32_t date;
    std::int32_t tried;
    std::int32_t solved;
    int code;
};

class TacticsValidation : public testing::TestWithParam<ValidateCase> {};

// The fields are set directly, since combinations such as more solved than tried have to be
// reached without going through AddSample.
TEST_P(TacticsValidation, GivesTheFirstFailingCheck) {
    const ValidateCase& c = GetParam();
    TacticsRating rating;
    rating.rating = c.rating;
    rating.sampleCount = c.samples;
    rating.lastDate = c.date;
    rating.triedCount = c.tried;
    rating.solvedCount = c.solved;
    EXPECT_EQ(rating.Validate(), c.code);
}

// Several rows break more than one rule and so pin the order of the checks. "own_checks_first" has
// a negative rating, a date that is too early and 5 samples for 4 tried positions, yet gives
// -1203: the tried and solved counts are checked before the rating, samples and date. The date
// limit lies between 30 September 2007, which fails, and 1 October 2007, which passes.
INSTANTIATE_TEST_SUITE_P(
    Records, TacticsValidation,
    testing::Values(ValidateCase{"plausible", 1500, 5, Packed(1, 10, 2007), 9, 4, 0},
                    ValidateCase{"tried_negative", 1500, 0, 0, -1, -1, -1200},
                    ValidateCase{"solved_negative", 1500, 0, 0, 3, -1, -1201},
                    ValidateCase{"more_solved_than_tried", 1500, 0, 0, 3, 4, -1202},
                    ValidateCase{"more_samples_than_tried", 1500, 5, 0, 4, 2, -1203},
                    ValidateCase{"own_checks_first", -1, 5, Packed(30, 9, 2007), 4, 2, -1203},
                    ValidateCase{"rating_negative", -0.5, 0, 0, 0, 0, -1100},
                    ValidateCase{"samples_negative", 1500, -1, 0, 0, 0, -1101},
                    ValidateCase{"dated_30_september_2007", 1500, 1, Packed(30, 9, 2007), 5, 2,
                                 -1102},
                    ValidateCase{"dated_tomorrow", 1500, 1, Tomorrow(), 5, 2, -1103}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts from text instead of from set fields, so a swap of two fields in FromText shows up in the
// single field checks even if ToText made the same swap.
TEST(TacticsRatingTest, TextFormReadsBack) {
    TacticsRating rating;
    rating.FromText("1612.500000,14,1037411,140,97");
    EXPECT_DOUBLE_EQ(rating.rating, 1612.5);
    EXPECT_EQ(rating.sampleCount, 14);
    EXPECT_EQ(rating.lastDate, 1037411);
    EXPECT_EQ(rating.triedCount, 140);
    EXPECT_EQ(rating.solvedCount, 97);
    EXPECT_EQ(std::string(rating.ToText().GetStr()), "1612.500000,14,1037411,140,97");
}

// The date is fixed, not today's, because the stored bytes must equal the golden file on every
// run.
TEST(TacticsRatingPayload, StoresTheGoldenBytesAndLoadsThemBack) {
    TacticsRating rating;
    rating.rating = 1612.5;
    rating.sampleCount = 14;
    rating.lastDate = Packed(3, 11, 2026);
    rating.triedCount = 140;
    rating.solvedCount = 97;
    DataBuffer out;
    rating.Store(out);
    const Bytes golden = ReadGolden("tacticsrating.bin");
    ASSERT_EQ(golden.size(), 24u);
    EXPECT_EQ(BytesOf(out), golden);

    // Loads the golden bytes and not the ones just written, so the reader is held to the file
    // format itself. Comparing the texts covers all five fields at once.
    DataBuffer in = BufferOf(golden);
    TacticsRating read;
    ASSERT_TRUE(read.Load(in));
    EXPECT_EQ(std::string(read.ToText().GetStr()), std::string(rating.ToText().GetStr()));
}

// Only 12 of the 24 bytes are there. Load still reports success, and the 5 set beforehand shows
// that it overwrites the count with 0 instead of leaving the old value.
TEST(TacticsRatingPayload, AShortBufferLoadsZeros) {
    const Bytes golden = ReadGolden("tacticsrating.bin");
    DataBuffer in = BufferOf(Bytes(golden.begin(), golden.begin() + 12));
    TacticsRating read;
    read.triedCount = 5;
    EXPECT_TRUE(read.Load(in));
    EXPECT_EQ(read.triedCount, 0);
}

TEST(SpecialRatingListPayload, StoresTheGoldenBytesAndLoadsThemBack) {
    DataBuffer in = BufferOf(ReadGolden("tacticsrating.bin"));
    auto tactics = std::make_unique<TacticsRating>();
    tactics->Load(in);
    SpecialRatingList list;
    // An empty result is added only to make the list create its tactics rating. The next line
    // replaces its values with the golden ones, so the sample counted here does not reach the
    // stored bytes.
    list.AddTacticsResult(TacticsSessionResult{});
    *list.GetTacticsRating() = *tactics;
    DataBuffer out;
    list.Store(out);
    const Bytes golden = ReadGolden("tacticsratinglist.bin");
    EXPECT_EQ(BytesOf(out), golden);

    DataBuffer back = BufferOf(golden);
    SpecialRatingList read;
    ASSERT_TRUE(read.Load(back));
    ASSERT_NE(read.GetTacticsRating(), nullptr);
    EXPECT_EQ(read.GetTacticsRating()->triedCount, 140);
}

// The list keeps the first element and still reads past the second. Nothing may remain in the
// buffer, or whatever follows a list in a larger payload would be read from the wrong place.
TEST(SpecialRatingListPayload, AListStoredWithTwoElementsLoadsWithOne) {
    DataBuffer in = BufferOf(ReadGolden("tacticsratinglist-two.bin"));
    SpecialRatingList list;
    ASSERT_TRUE(list.Load(in));
    EXPECT_EQ(list.GetSize(), 1);
    ASSERT_NE(list.GetTacticsRating(), nullptr);
    EXPECT_EQ(list.GetTacticsRating()->solvedCount, 97);
    EXPECT_EQ(in.Available(), 0) << "the second element's block is skipped";
}

// Bit 0x10000 selects the tactics rating. Further bits beside it do no harm, 0x2 alone finds
// nothing, and an empty list gives 0 even with the right bit.
TEST(SpecialRatingListTest, TheLastDateNeedsTheTacticsBit) {
    SpecialRatingList list;
    EXPECT_EQ(list.GetLastDate(0x10000), 0);
    list.AddTacticsResult(TacticsSessionResult{1, 0, 1500});
    const auto today = static_cast<std::int32_t>(PackedDate().GetWord());
    EXPECT_EQ(list.GetLastDate(0x10000), today);
    EXPECT_EQ(list.GetLastDate(0x10002), today);
    EXPECT_EQ(list.GetLastDate(0x2), 0);
}

// Clear drops the element but leaves its slot, so a size of 1 does not prove that a rating exists;
// HasFirst or a null check does.
TEST(SpecialRatingListTest, AssignClonesAndClearKeepsTheLength) {
    SpecialRatingList source;
    source.AddTacticsResult(TacticsSessionResult{3, 1, 1800});
    SpecialRatingList copy;
    copy.Assign(source);
    ASSERT_NE(copy.GetTacticsRating(), nullptr);
    EXPECT_NE(copy.GetTacticsRating(), source.GetTacticsRating());
    EXPECT_EQ(copy.GetTacticsRating()->triedCount, 4);
    copy.Clear();
    EXPECT_FALSE(copy.HasFirst());
    EXPECT_EQ(copy.GetSize(), 1);
    copy.Assign(SpecialRatingList());
    EXPECT_FALSE(copy.HasFirst());
    EXPECT_EQ(SpecialRatingList::MakeSpecialRating(1), nullptr);
}

// The cleared source still has one slot with nothing in it. Assign passes over such a slot, so the
// target keeps its own rating with 3 + 1 = 4 tried positions.
TEST(SpecialRatingListTest, AMissingElementAssignedKeepsTheRatingInItsSlot) {
    SpecialRatingList cleared;
    cleared.AddTacticsResult(TacticsSessionResult{3, 1, 1800});
    cleared.Clear();
    SpecialRatingList kept;
    kept.AddTacticsResult(TacticsSessionResult{3, 1, 1800});
    kept.Assign(cleared);
    ASSERT_NE(kept.GetTacticsRating(), nullptr);
    EXPECT_EQ(kept.GetTacticsRating()->triedCount, 4);
}

// The assignment operator must clone as Assign does: the pointers differ while the counts agree.
TEST(SpecialRatingListTest, ACopyAssignedHoldsItsOwnTacticsRating) {
    SpecialRatingList source;
    source.AddTacticsResult(TacticsSessionResult{3, 1, 1800});
    SpecialRatingList copy;
    copy = source;
    ASSERT_NE(copy.GetTacticsRating(), nullptr);
    EXPECT_NE(copy.GetTacticsRating(), source.GetTacticsRating());
    EXPECT_EQ(copy.GetTacticsRating()->triedCount, 4);
}

TEST(SpecialRatingListPayload, AStoredEmptyListLoadsWithoutElements) {
    DataBuffer out;
    SpecialRatingList().Store(out);
    // The buffer was just written, so reading has to go back to its start first.
    out.Rewind();
    SpecialRatingList read;
    ASSERT_TRUE(read.Load(out));
    EXPECT_FALSE(read.HasFirst());
    EXPECT_EQ(read.GetTacticsRating(), nullptr);
}

} // namespace
