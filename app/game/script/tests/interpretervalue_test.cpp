// The script values: combining under each operator code, text and integer forms, negation,
// type checks, and a variable's change link.
#include "app/game/script/interpretervalue.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

// This value has no positive counterpart in 32 bits, so negating it or dividing it by -1
// overflows; the tests below pin what the values answer in those cases.
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// Here combined is the expected answer of Combine, and result is what the left operand must hold
// afterwards, also when Combine answers false. A failure doesn't imply an untouched operand: 5
// divided by 0 leaves 0, while the unknown code 24 leaves the 9 alone.
struct IntegerCase {
    const char* name;
    std::int32_t left;
    std::int32_t right;
    std::int32_t code;
    bool combined;
    std::int32_t result;
};

// GoogleTest finds this operator when it prints a parameter, so a failing case reads like "7 (29)
// 2" instead of a dump of bytes.
std::ostream& operator<<(std::ostream& out, const IntegerCase& c) {
    return out << c.left << " (" << c.code << ") " << c.right;
}

class IntegerCombine : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerCombine, StoresTheResultInTheLeftOperand) {
    IntegerValue left(GetParam().left);
    const IntegerValue right(GetParam().right);
    EXPECT_EQ(left.Combine(right, GetParam().code), GetParam().combined);
    EXPECT_EQ(left.Get(), GetParam().result);
    EXPECT_EQ(left.GetType(), IntegerValue::kType) << "a comparison yields an integer";
}

// Division and remainder have to agree with each other: -7 by 2 gives -3 and -1, and -3 * 2 + -1
// is -7 again. The lambda at the end turns each name into part of the test's name, so names must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, IntegerCombine,
    testing::Values(IntegerCase{"RemainderOfSeven", 7, 2, 29, true, 1},
                    IntegerCase{"RemainderKeepsTheLeftSign", -7, 2, 29, true, -1},
                    IntegerCase{"DivisionTruncatesTowardZero", -7, 2, 28, true, -3},
                    IntegerCase{"DivisionByZeroFailsAndLeavesZero", 5, 0, 28, false, 0},
                    IntegerCase{"RemainderByZeroFailsAndLeavesZero", 5, 0, 29, false, 0},
                    IntegerCase{"SmallestDividedByMinusOneStaysItself", kMinInt, -1, 28, true,
                                kMinInt},
                    IntegerCase{"SmallestRemainderByMinusOneIsZero", kMinInt, -1, 29, true, 0},
                    IntegerCase{"DivisionByMinusOneNegates", 6, -1, 28, true, -6},
                    IntegerCase{"SmallestDividedByTwo", kMinInt, 2, 28, true, kMinInt / 2},
                    IntegerCase{"AdditionWraps", std::numeric_limits<std::int32_t>::max(), 1, 25,
                                true, kMinInt},
                    IntegerCase{"Subtraction", 3, 5, 26, true, -2},
                    IntegerCase{"Multiplication", -4, 6, 27, true, -24},
                    IntegerCase{"EqualIsOne", 4, 4, 30, true, 1},
                    IntegerCase{"LessIsZero", 4, 3, 31, true, 0},
                    IntegerCase{"GreaterIsOne", 4, 3, 32, true, 1},
                    IntegerCase{"LessOrEqualOfEqualsIsOne", 3, 3, 33, true, 1},
                    IntegerCase{"GreaterOrEqualIsZero", 2, 3, 34, true, 0},
                    IntegerCase{"UnknownCodeChangesNothing", 9, 3, 24, false, 9}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps on half build on each other, since a combination changes the left operand in place;
// reordering them changes the expected numbers.
TEST(InterpreterValues, OnlyEqualTypesCombine) {
    IntegerValue three(3);
    const DoubleValue threePointZero(3.0);
    // The value is checked after every code because a type mismatch must be refused before any
    // arithmetic. Even 28 and 29, which store 0 for a zero divisor, must leave the 3 here.
    for (std::int32_t code = 25; code <= 34; ++code) {
        EXPECT_FALSE(three.Combine(threePointZero, code)) << code;
        EXPECT_EQ(three.Get(), 3);
    }
    DoubleValue half(0.5);
    EXPECT_FALSE(half.Combine(three, 25));
    // The one combination in this test that succeeds: 0.5 * 2.0 stores 1.0, which the calls below
    // start from.
    EXPECT_TRUE(half.Combine(DoubleValue(2.0), 27));
    EXPECT_DOUBLE_EQ(half.Get(), 1.0);
    EXPECT_FALSE(half.Combine(DoubleValue(1.0), 29)) << "doubles have no remainder";
    EXPECT_FALSE(half.Combine(DoubleValue(1.0), 30)) << "doubles do not compare";
    // As with integers, a zero divisor answers false and still overwrites the operand, here 1.0
    // with 0.0.
    EXPECT_FALSE(half.Combine(DoubleValue(0.0), 28));
    EXPECT_DOUBLE_EQ(half.Get(), 0.0);
    StringValue text(SString("a"));
    // Equal types are necessary but not sufficient: texts, booleans and undefined values refuse
    // these codes even among themselves.
    EXPECT_FALSE(text.Combine(StringValue(SString("b")), 25));
    EXPECT_FALSE(BooleanValue(true).Combine(BooleanValue(true), 30));
    EXPECT_FALSE(InterpreterValue().Combine(InterpreterValue(), 25));
}

TEST(InterpreterValues, TextsAndRawIntegers) {
    // The two expectations together fit adding one half and then truncating toward zero: -2.7
    // becomes -2.2 and then -2, 2.5 becomes 3.0 and then 3. Rounding to the nearest integer would
    // give -3 for the first.
    EXPECT_EQ(DoubleValue(-2.7).GetRaw(), -2);
    EXPECT_EQ(DoubleValue(2.5).GetRaw(), 3);
    // C++ leaves the conversion of an out-of-range double to an integer undefined, so the value
    // has to be limited before the cast.
    EXPECT_EQ(DoubleValue(1e300).GetRaw(), std::numeric_limits<std::int32_t>::max());
    EXPECT_STREQ(DoubleValue(2.5).ToText().GetStr(), "2.500000");
    EXPECT_STREQ(IntegerValue(-42).ToText().GetStr(), "-42");
    EXPECT_STREQ(IntegerValue(0).ToText().GetStr(), "0");
    EXPECT_STREQ(BooleanValue(true).ToText().GetStr(), "true");
    EXPECT_STREQ(BooleanValue(false).ToText().GetStr(), "false");
    EXPECT_EQ(BooleanValue(true).GetRaw(), 1);
    EXPECT_STREQ(InterpreterValue().ToText().GetStr(), "UNDEFVAL");
    EXPECT_EQ(InterpreterValue().GetRaw(), 0);
    // The leading digits count and the rest of the text is ignored; a text without leading digits
    // gives 0, as the next lines show.
    EXPECT_EQ(StringValue(SString("17 cats")).GetRaw(), 17);
    EXPECT_EQ(StringValue(SString("cats")).ToInteger(), static_cast<int>(SString("cats")));
    EXPECT_EQ(StringValue(SString("cats")).ToInteger(), 0);
    EXPECT_STREQ(StringValue(SString("it's")).GetText().GetStr(), "it's");
}

TEST(InterpreterValues, NegateAndClone) {
    IntegerValue integer(5);
    integer.Negate();
    EXPECT_EQ(integer.Get(), -5);
    // The positive result would be one above the largest 32-bit integer, so the value comes back
    // unchanged.
    IntegerValue smallest(kMinInt);
    smallest.Negate();
    EXPECT_EQ(smallest.Get(), kMinInt) << "wraps";
    DoubleValue real(1.5);
    real.Negate();
    EXPECT_DOUBLE_EQ(real.Get(), -1.5);
    // Negate leaves booleans and texts as they are: true stays true, and "7" isn't treated as a
    // number.
    BooleanValue flag(true);
    flag.Negate();
    EXPECT_TRUE(flag.Get());
    StringValue text(SString("7"));
    text.Negate();
    EXPECT_STREQ(text.GetText().GetStr(), "7");

    // The order is significant: each copy stands at the index equal to its type number, which the
    // loop below compares with GetType, and texts follows the same order. The originals are
    // temporaries that are gone by then, so a copy must not depend on its source.
    const std::unique_ptr<InterpreterValue> copies[] = {
        InterpreterValue().Clone(), BooleanValue(true).Clone(), IntegerValue(9).Clone(),
        StringValue(SString("x")).Clone(), DoubleValue(0.25).Clone()};
    const char* texts[] = {"UNDEFVAL", "true", "9", "x", "0.250000"};
    for (std::int32_t type = 0; type <= 4; ++type) {
        EXPECT_EQ(copies[type]->GetType(), type);
        EXPECT_STREQ(copies[type]->ToText().GetStr(), texts[type]);
    }
}

TEST(InterpreterValues, IsOfType) {
    const IntegerValue integer(1);
    const StringValue text(SString("a"));
    const InterpreterValue undefined;
    // Type 0 matches every value here, whatever its own type. The reverse doesn't hold: an
    // undefined value, whose own type is 0, matches neither 2 nor 3 below.
    for (const InterpreterValue* value :
         std::initializer_list<const InterpreterValue*>{&integer, &text, &undefined})
        EXPECT_TRUE(value->IsOfType(0));
    EXPECT_TRUE(text.IsOfType(3));
    EXPECT_FALSE(integer.IsOfType(3));
    EXPECT_FALSE(undefined.IsOfType(3));
    EXPECT_FALSE(undefined.IsOfType(2));
}

// Deriving from LinkHdl is what allows the cast of OnChanged to Link::Function; the link must then
// be given a ChangeCounter as its object.
class ChangeCounter : public LinkHdl {
public:
    // The text is read during the call, not afterwards, so a notification sent before the new
    // value is stored would record the old one.
    long OnChanged(void* argument) {
        auto* variable = static_cast<InterpreterVariable*>(argument);
        seen.push_back(variable->GetValue()->ToText().GetStr());
        return 0;
    }
    std::vector<std::string> seen;
};

TEST(InterpreterVariable, SetValueCallsTheChangeLinkOnceWithTheNewValueInPlace) {
    InterpreterVariable variable(SString("speed"));
    EXPECT_EQ(variable.GetValue()->GetType(), 0);
    ChangeCounter counter;
    // No link is set yet, so this call must store the value without calling anything.
    variable.SetValue(std::make_unique<IntegerValue>(1));
    EXPECT_TRUE(counter.seen.empty()) << "unbound link";
    variable.GetChangeLink() =
        Link(&counter, static_cast<Link::Function>(&ChangeCounter::OnChanged));
    variable.SetValue(std::make_unique<IntegerValue>(12));
    // Comparing the whole vector checks the number of calls as well as the text: a second call
    // would add an entry, and one made too early would record "1".
    EXPECT_EQ(counter.seen, std::vector<std::string>{"12"});
    ControllerVariable controller(SString("arm"));
    EXPECT_EQ(controller.GetMinimum(), 0);
    EXPECT_EQ(controller.GetMaximum(), 100);
}

} // namespace
