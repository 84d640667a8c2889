/*
 * Pins down both the value of a duration and the exact terms it is stored with. Since == compares
 * quotients and cannot tell 2/4 from 1/2, the tests compare the text form wherever reduction or
 * the place of the sign matters. The arithmetic table serves twice: once for the terms, and once
 * for the values, which a python3 process computes independently. The remaining tests cover
 * reduction, rounding, splitting, parsing, the binary record and the gcd's signs.
 */
#include "app/music/model/duration.h"

#include "app/core/data/databuffer.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "common/testing/generouswait.h"
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

using MU::Duration;
using music_testing::CaseName;
using music_testing::Text;

// One arithmetic case: the operation, its operands, the exact text the Part keeps (reduced or
// not), and the operation as python3's fractions module writes it.
struct ArithmeticCase {
    const char* name;
    // A function rather than a stored result, so the operation runs inside the test that checks
    // it, and again in the python comparison.
    Duration (*apply)();
    const char* expected;
    // F is the alias under which the python script imports Fraction.
    const char* peer;
};

Duration Sum() {
    return Duration(1, 4) + Duration(1, 4);
}
Duration Difference() {
    return Duration(1, 2) - Duration(1, 2);
}
Duration Product() {
    return Duration(3, 4) * Duration(2, 3);
}
Duration PlusWhole() {
    return Duration(1, 4) + 2;
}
Duration TimesThree() {
    Duration d(1, 4);
    d *= 3;
    return d;
}
// Multiplying by an integer touches the numerator alone, so 2/4 becomes 4/4 and is not brought to
// 1/1.
Duration TimesTwoUnreduced() {
    Duration d(2, 4);
    d *= 2;
    return d;
}
// Cross multiplication gives 4 over -6; the minus sign is expected on the numerator and the common
// factor 2 stays.
Duration QuotientByNegative() {
    return Duration(1, 2) / Duration(-3, 4);
}
Duration QuotientByQuarter() {
    return Duration(1, 2) / Duration(1, 4);
}
Duration QuotientByInteger() {
    return Duration(3, 4) / 2;
}
// The integer divisor goes into the denominator: 2/4 becomes 2/8, not 1/4.
Duration HalfOfTwoQuarters() {
    return Duration(2, 4) / 2;
}
Duration SumInPlace() {
    Duration d(1, 6);
    d += Duration(1, 3);
    return d;
}
// The difference is -1/8, and its reduction leaves the sign on the denominator, hence the expected
// 1/-8.
Duration DifferenceInPlace() {
    Duration d(1, 4);
    d -= Duration(3, 8);
    return d;
}
Duration ProductInPlace() {
    Duration d(3, 8);
    d *= Duration(4, 9);
    return d;
}

const ArithmeticCase kArithmetic[] = {
    {"QuarterPlusQuarter", Sum, "1/2", "F(1,4)+F(1,4)"},
    {"HalfMinusHalf", Difference, "0/1", "F(1,2)-F(1,2)"},
    {"ThreeQuartersTimesTwoThirds", Product, "1/2", "F(3,4)*F(2,3)"},
    {"QuarterPlusTwo", PlusWhole, "9/4", "F(1,4)+2"},
    {"QuarterTimesThree", TimesThree, "3/4", "F(1,4)*3"},
    {"TwoQuartersTimesTwoStayUnreduced", TimesTwoUnreduced, "4/4", "F(2,4)*2"},
    {"HalfByMinusThreeQuarters", QuotientByNegative, "-4/6", "F(1,2)/F(-3,4)"},
    {"HalfByQuarter", QuotientByQuarter, "4/2", "F(1,2)/F(1,4)"},
    {"ThreeQuartersByTwo", QuotientByInteger, "3/8", "F(3,4)/2"},
    {"TwoQuartersByTwo", HalfOfTwoQuarters, "2/8", "F(2,4)/2"},
    {"SixthPlusThirdInPlace", SumInPlace, "1/2", "F(1,6)+F(1,3)"},
    {"QuarterMinusThreeEighthsInPlace", DifferenceInPlace, "1/-8", "F(1,4)-F(3,8)"},
    {"ThreeEighthsTimesFourNinthsInPlace", ProductInPlace, "1/6", "F(3,8)*F(4,9)"},
};

class DurationArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(DurationArithmetic, KeepsTheTermsThePartNames) {
    EXPECT_EQ(Text(GetParam().apply().ToText()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DurationArithmetic, ::testing::ValuesIn(kArithmetic), CaseName());

// Every case's value against python3's fractions module, one process for the whole table.
TEST(DurationFractionsPeer, EveryValueAgreesWithPythonFractions) {
    // The script prints one line per case in table order, and the reading loop below walks the
    // same table, so the lines and cases match by position alone.
    std::string script = "from fractions import Fraction as F\n";
    for (const ArithmeticCase& c : kArithmetic)
        script += "v=" + std::string(c.peer) + "; print(v.numerator, v.denominator)\n";
    plat::ChildProcess python;
    ASSERT_TRUE(python.Start("/usr/bin/python3", {"-c", script}))
        << "python3 is missing: install the package python3";
    for (const ArithmeticCase& c : kArithmetic) {
        std::string line;
        // A missing line ends the test at once; going on would wait for the timeout again on the
        // following cases.
        ASSERT_TRUE(python.ReadLine(line, ardenix_testing::kGenerousWaitMs)) << c.name;
        std::istringstream words(line);
        long long n = 0, d = 1;
        words >> n >> d;
        // For the unreduced -4/6 python prints -2 3, and both products are -12. Widening to long
        // long before multiplying avoids overflow of the 32-bit range.
        const Duration ours = c.apply();
        // Equal values: the cross products agree (the Part keeps some forms unreduced).
        EXPECT_EQ(static_cast<long long>(ours.numerator) * d,
                  n * static_cast<long long>(ours.denominator))
            << c.name << ": ours " << Text(ours.ToText()) << ", python " << line;
    }
    python.End();
}

struct ReduceCase {
    const char* name;
    Duration value;
    const char* expected;
};

class DurationReduce : public ::testing::TestWithParam<ReduceCase> {};

// Reduce changes the object and also returns the result, so both are checked.
TEST_P(DurationReduce, BringsToLowestTermsWithTheSignOnEitherTerm) {
    Duration value = GetParam().value;
    const Duration copy = value.Reduce();
    EXPECT_EQ(Text(value.ToText()), GetParam().expected);
    EXPECT_EQ(Text(copy.ToText()), GetParam().expected);
}

// The sign can move because the common divisor may be negative: -1/2 is divided by -1 and becomes
// 1/-2, while -3/4 has the divisor 1 and stays. Zero over 7 is divided by 7, giving 0/1.
INSTANTIATE_TEST_SUITE_P(Cases, DurationReduce,
                         ::testing::Values(ReduceCase{"EightTwelfths", {8, 12}, "2/3"},
                                           ReduceCase{"ZeroSevenths", {0, 7}, "0/1"},
                                           ReduceCase{"MinusOneHalf", {-1, 2}, "1/-2"},
                                           ReduceCase{"MinusTwoQuarters", {-2, 4}, "1/-2"},
                                           ReduceCase{"MinusThreeQuartersStays", {-3, 4}, "-3/4"},
                                           ReduceCase{"ThreeMinusQuarters", {3, -4}, "-3/4"},
                                           ReduceCase{"FiveFifths", {5, 5}, "1/1"},
                                           // A zero denominator is refused: no division.
                                           ReduceCase{"ZeroOverZeroIsRefused", {0, 0}, "0/0"},
                                           ReduceCase{"FiveOverZeroIsRefused", {5, 0}, "5/0"}),
                         CaseName());

// The results are those of NaN, the floating quotient of 0 by 0: unequal holds, and the other
// comparisons fail. In particular >= is false although < is false too, so neither may be written
// as the negation of the other.
TEST(Duration, ZeroOverZeroComparesUnequalToEverything) {
    Duration nothing(0, 0);
    nothing.Reduce();
    EXPECT_TRUE(nothing != Duration(0, 1));
    EXPECT_FALSE(nothing == Duration(0, 1));
    EXPECT_FALSE(nothing < Duration(1, 1));
    EXPECT_FALSE(nothing >= Duration(0, 1));
}

TEST(Duration, RoundUpGivesTheWholeNumberNotBelow) {
    const struct {
        Duration value;
        // Rounding goes towards positive infinity, not away from zero: -7/4 becomes -1, while 7/4
        // becomes 2. A value that is already whole, such as 8/4, keeps its value but gets the
        // denominator 1.
        const char* expected;
    } cases[] = {{{7, 4}, "2/1"}, {{8, 4}, "2/1"}, {{-7, 4}, "-1/1"}, {{0, 3}, "0/1"}};
    for (const auto& c : cases) {
        Duration value = c.value;
        value.RoundUp();
        EXPECT_EQ(Text(value.ToText()), c.expected) << Text(c.value.ToText());
    }
}

// The whole part is cut towards zero and the remainder takes the value's sign: -7/4 splits into -1
// and -3/4. The result is false when the whole part is 0, and a zero denominator gives the whole
// part 0 with the value unchanged as remainder.
TEST(Duration, SplitWholeKeepsTheDenominator) {
    const struct {
        Duration value;
        std::int32_t whole;
        const char* remainder;
        bool result;
    } cases[] = {{{7, 4}, 1, "3/4", true},    {{4, 4}, 1, "0/4", true}, {{3, 4}, 0, "3/4", false},
                 {{-7, 4}, -1, "-3/4", true}, {{9, 2}, 4, "1/2", true}, {{3, 0}, 0, "3/0", false}};
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a call that leaves it unwritten is noticed even
        // where 0 is the answer.
        std::int32_t whole = 99;
        Duration remainder;
        EXPECT_EQ(c.value.SplitWhole(whole, remainder), c.result) << Text(c.value.ToText());
        EXPECT_EQ(whole, c.whole) << Text(c.value.ToText());
        EXPECT_EQ(Text(remainder.ToText()), c.remainder) << Text(c.value.ToText());
    }
}

// The operands may be unreduced durations, integers or doubles: 2/4 equals 1/2 without either
// being changed, and 1/3 lies below 0.34.
TEST(Duration, ComparisonsGoThroughTheQuotient) {
    EXPECT_TRUE(Duration(2, 4) == Duration(1, 2));
    EXPECT_TRUE(Duration(3, 3) == 1);
    EXPECT_TRUE(Duration(1, 3) > 0);
    EXPECT_FALSE(Duration(1, 3) == 1);
    EXPECT_TRUE(Duration(1, 3) <= 0.34);
    EXPECT_TRUE(Duration(0, 4) == Duration(0, 1));
    EXPECT_TRUE(Duration(1, 3) < Duration(1, 2));
    EXPECT_TRUE(Duration(3, 2) >= 1.5);
}

// An empty numerator counts as 0 and keeps its denominator, but an empty or zero denominator turns
// the whole value into 0/1. Text without a slash is a whole number, and blanks before a number are
// skipped.
TEST(Duration, FromTextKeepsTheTermsAndMapsBadDenominatorsToZero) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {{"12/8", "12/8"}, {"3/4", "3/4"},    {"6/8", "6/8"}, {"5", "5/1"},
                 {"/4", "0/4"},    {"3/", "0/1"},     {"3/0", "0/1"}, {"1/2/3", "1/1"},
                 {"", "0/1"},      {" -3/ 4", "-3/4"}};
    for (const auto& c : cases) {
        // The terms 7/7 appear in no expected text, so anything left over from before the call
        // would show.
        Duration value(7, 7);
        value.FromText(c.text);
        EXPECT_EQ(Text(value.ToText()), c.expected) << '"' << c.text << '"';
    }
    Duration twelveEighths;
    twelveEighths.FromText("12/8");
    EXPECT_TRUE(twelveEighths == Duration(3, 2));
}

// The version picks the record's form: 12 stores the terms as they are in 8 bytes, 13 and 20 use 2
// bytes. The terms 300/400 would not fit into single bytes, so the short form reduces first, and
// Write changes the object itself.
TEST(Duration, RecordsOfBothFormsRoundTrip) {
    DataBuffer buffer;
    Duration wide(300, 400);
    wide.Write(buffer, 12);
    Duration small(300, 400);
    small.Write(buffer, 13); // reduced to 3/4 before the bytes are written
    Duration negative(-3, 8);
    negative.Write(buffer, 20);
    EXPECT_EQ(buffer.GetDataLength(), 8 + 2 + 2);
    EXPECT_EQ(Text(small.ToText()), "3/4");
    // Reading starts again from the front and has to use the versions in the order of writing,
    // since they decide how many bytes are taken.
    buffer.Rewind();
    Duration read;
    read.Read(buffer, 12);
    EXPECT_EQ(Text(read.ToText()), "300/400");
    read.Read(buffer, 13);
    EXPECT_EQ(Text(read.ToText()), "3/4");
    read.Read(buffer, 20);
    EXPECT_EQ(Text(read.ToText()), "-3/8");
}

// A negative divisor is what lets Reduce move a sign between the terms. Two zeros give 0, so code
// that divides by the result has to rule that case out first.
TEST(Duration, GcdFollowsTheSignsOfTheTerms) {
    EXPECT_EQ(MU::Gcd(12, 8), 4);
    EXPECT_EQ(MU::Gcd(2, -1), -1);
    EXPECT_EQ(MU::Gcd(7, 0), 7);
    EXPECT_EQ(MU::Gcd(0, 0), 0);
}

} // namespace
