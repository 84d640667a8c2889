/*
 * Checks what SString answers about a text and how it converts one: searching, ordering, character
 * classes, numbers, formatting, line ends, character sets, UTF-8 and transcript detection. Much of
 * it is table-driven, with a local Case struct per test and a loop that prints the failing input.
 * Two settings live outside the strings and outlast a test: the language number, which
 * LanguageScope resets, and the ZWBaseData pointer, which the transcript test saves and restores.
 * A test that changes either must put it back, or later tests in the same process see other
 * results.
 */
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "framework/base/zwbasedata.h"

namespace {

// Takes the length from Len(), so a wrong length or an embedded zero shows up in the comparison,
// which a C-string check would miss.
std::string Bytes(const SString& s) {
    return std::string(s.GetStr(), s.Len());
}

// Sets the library's language number for one test and puts back 0 afterwards.
class LanguageScope {
public:
    // The destructor sets 0 and not the number found here, so scopes must not be nested: when the
    // inner one ends, the rest of the outer one would run under language 0.
    explicit LanguageScope(int language) { SString::SetLanguage(language); }
    ~LanguageScope() { SString::SetLanguage(0); }
};

} // namespace

// The optional second argument is where the search starts, but the result still counts from the
// start of the text: "bc" from 2 in "abcdabcd" is found at 5. An empty phrase is never found, and
// a start at the end of the text (8 here) finds nothing.
TEST(SStringSearch, SearchForms) {
    const SString s("abcdabcd");
    EXPECT_EQ(SString("abcd").Search(SString()), StringNotFound);
    EXPECT_EQ(SString("abcd").Search(SString("cd"), 3), StringNotFound);
    EXPECT_EQ(SString("abcd").Search(SString("cd"), 2), 2u);
    EXPECT_EQ(s.Search("bc"), 1u);
    EXPECT_EQ(s.Search("bc", 2), 5u);
    EXPECT_EQ(s.Search("abcde"), StringNotFound);
    EXPECT_EQ(s.Search('d'), 3u);
    EXPECT_EQ(s.Search('d', 4), 7u);
    EXPECT_EQ(s.Search('d', 8), StringNotFound);
    EXPECT_EQ(s.Search('x'), StringNotFound);
    EXPECT_EQ(s.SearchFromEnd('a'), 4u);
    EXPECT_EQ(s.SearchFromEnd('x'), StringNotFound);
    EXPECT_EQ(s.Search(s), 0u);
}

// Match gives the index of the first difference, and StringNotFound when this text ends without
// one. So StringNotFound is the good result: "abc" against "abcdef" has no difference within its
// three characters, while "abc" against "ab" differs at 2, where the argument has already ended.
TEST(SStringSearch, Match) {
    const SString abc("abc");
    EXPECT_EQ(abc.Match(SString("abx")), 2u);
    EXPECT_EQ(abc.Match(SString("abcdef")), StringNotFound);
    EXPECT_EQ(abc.Match(SString("ab")), 2u);
    EXPECT_EQ(abc.Match(SString("abc")), StringNotFound);
    EXPECT_EQ(abc.Match(abc), StringNotFound);
    EXPECT_EQ(abc.Match("xbc"), 0u);
    EXPECT_EQ(abc.Match(""), 0u);
    EXPECT_EQ(SString().Match("abc"), StringNotFound);
}

// Adjacent separators enclose an empty token, so the three commas of "a,b,,c" make four tokens.
// Token 2 and the nonexistent token 4 both come back empty; only GetTokenCount tells them apart.
// An empty text has zero tokens, not one empty token.
TEST(SStringSearch, Tokens) {
    const SString s("a,b,,c");
    EXPECT_EQ(s.GetTokenCount(','), 4u);
    EXPECT_STREQ(s.GetToken(0, ',').GetStr(), "a");
    EXPECT_STREQ(s.GetToken(1, ',').GetStr(), "b");
    EXPECT_EQ(s.GetToken(2, ',').Len(), 0u);
    EXPECT_STREQ(s.GetToken(3, ',').GetStr(), "c");
    EXPECT_EQ(s.GetToken(4, ',').Len(), 0u);
    EXPECT_EQ(SString(",a").GetToken(0, ',').Len(), 0u);
    EXPECT_STREQ(SString(",a").GetToken(1, ',').GetStr(), "a");
    EXPECT_EQ(SString().GetTokenCount(','), 0u);
    EXPECT_EQ(SString().GetToken(0, ',').Len(), 0u);
    EXPECT_STREQ(SString("whole").GetToken(0, ',').GetStr(), "whole");
}

TEST(SStringCompare, CompareAndICompare) {
    EXPECT_EQ(SString("a").Compare(SString("b")), CompareLess);
    EXPECT_EQ(SString("b").Compare("a"), CompareGreater);
    // The second argument limits how many characters are compared. With 2 the difference at index
    // 2 is not reached; with 3, in the next line, it decides.
    EXPECT_EQ(SString("abc").Compare(SString("abx"), 2), CompareEqual);
    EXPECT_EQ(SString("abc").Compare("abx", 3), CompareLess);
    EXPECT_EQ(SString("ab").Compare("abc"), CompareLess);
    // Bytes must compare as unsigned: 0xE9 is 233, above 'z' (122), but as a signed char it would
    // be -23 and sort first.
    EXPECT_EQ(SString("\xE9").Compare("z"), CompareGreater);
    EXPECT_EQ(SString("Hello").ICompare("hELLO"), CompareEqual);
    EXPECT_EQ(SString("Hello").ICompare(SString("HELP"), 3), CompareEqual);
    EXPECT_EQ(SString("Hello").ICompare(SString("HELP")), CompareLess);
    // Folding goes to lower case, so "_" (0x5F) sorts after the letters A-Z.
    EXPECT_EQ(SString("_").ICompare("A"), CompareLess);
    // Unfolded, "_" (0x5F) is above "A" (0x41). ICompare turns "A" into "a" (0x61), which is above
    // 0x5F, so the same pair changes its order.
    EXPECT_EQ(SString("_").Compare("A"), CompareGreater);
}

TEST(SStringCompare, NoCaseEqual) {
    const SString s("MixedCase");
    EXPECT_TRUE(s.NoCaseEqual(s));
    EXPECT_TRUE(s.NoCaseEqual(SString("mixedcase")));
    EXPECT_FALSE(s.NoCaseEqual(SString("mixedcases")));
    EXPECT_FALSE(s.NoCaseEqual(SString("mixedcasf")));
}

// Runs each relation in its three operand forms, two handles, handle with C string and C string
// with handle, because each form is an overload that could go wrong alone. The reversed relations
// must be false as well, which catches an operator that is true for both orders.
TEST(SStringCompare, OperatorsOrderUnsignedBytes) {
    struct Case {
        const char* a;
        const char* b;
    };
    // Each pair: a sorts strictly before b.
    const Case cases[] = {{"abc", "abd"}, {"ab", "abc"}, {"Z", "a"}, {"z", "\xE9"}, {"", "a"}};
    for (const Case& c : cases) {
        const SString a(c.a);
        const SString b(c.b);
        EXPECT_TRUE(a < b) << c.a << " < " << c.b;
        EXPECT_TRUE(a <= b);
        EXPECT_TRUE(b > a);
        EXPECT_TRUE(b >= a);
        EXPECT_TRUE(a != b);
        EXPECT_FALSE(a == b);
        EXPECT_TRUE(a < c.b);
        EXPECT_TRUE(c.a < b);
        EXPECT_TRUE(b > c.a);
        EXPECT_TRUE(c.b > a);
        EXPECT_TRUE(a <= c.b && c.a <= b && b >= c.a && c.b >= a);
        EXPECT_TRUE(a != c.b && c.a != b);
        EXPECT_FALSE(b < a || b < c.a || c.b < a) << c.b << " < " << c.a;
        EXPECT_FALSE(a > b || a > c.b || c.a > b) << c.a << " > " << c.b;
    }
    const SString x("same");
    // A copy shares its buffer with the original, while SString("same") further down has its own.
    // Equality must hold in both situations, so it cannot rest on the address alone.
    const SString y(x);
    EXPECT_TRUE(x == y);
    EXPECT_TRUE(x == SString("same"));
    EXPECT_TRUE(x == "same");
    EXPECT_TRUE("same" == x);
    EXPECT_FALSE(x != "same");
    EXPECT_TRUE(x <= y && x >= y);
    EXPECT_FALSE(x < y || x < "same" || "same" < x) << "equal texts are not less";
    EXPECT_FALSE(x > y || x > "same" || "same" > x) << "equal texts are not greater";
}

// Upper and Lower return a changed copy and leave the handle as it was; ToLower changes the handle
// itself. Under language 0 only the ASCII letters change.
TEST(SStringCase, UpperAndLower) {
    SString s("Mixed 123 \xB3\xF3\x9F");
    EXPECT_STREQ(s.Upper().GetStr(), "MIXED 123 \xB3\xF3\x9F");
    EXPECT_STREQ(s.Lower().GetStr(), "mixed 123 \xB3\xF3\x9F");
    EXPECT_STREQ(s.GetStr(), "Mixed 123 \xB3\xF3\x9F");
    // Shares the buffer of s, so ToLower has to give s a buffer of its own before writing.
    const SString keep(s);
    s.ToLower();
    EXPECT_STREQ(keep.GetStr(), "Mixed 123 \xB3\xF3\x9F");
}

// The distance between small and capital letter varies, 0x14 for 0xB9 to 0xA5 but 0x20 for 0xEA to
// 0xCA, so a fixed offset cannot serve. 0xE9 is outside the converted letters and stays. ToLower
// brings back only the ASCII letter here, so upper followed by lower does not restore the text.
TEST(SStringCase, PolishLettersUnderLanguage12) {
    const LanguageScope polish(12);
    SString s("a\xB9\xEA\xBA\x9F\xB3\xF1\xF3\xBF\xE9");
    s.ToUpper();
    EXPECT_STREQ(s.GetStr(), "A\xA5\xCA\xAA\x8F\xA3\xD1\xD3\xAF\xE9");
    s.ToLower();
    EXPECT_STREQ(s.GetStr(), "a\xA5\xCA\xAA\x8F\xA3\xD1\xD3\xAF\xE9");
}

TEST(SStringClass, CharacterClasses) {
    struct Case {
        const char* text;
        bool alpha, numeric, number, alphaNumeric, upper, lower;
    };
    // An empty text passes all six tests. IsNumber is IsNumeric with one optional leading minus,
    // so "-12" and even "-" pass but "1-2" does not. IsUpper and IsLower only ask that no ASCII
    // letter of the other case occurs, so "123" is both, and so is 0xE9.
    const Case cases[] = {
        {"", true, true, true, true, true, true},
        {"abc", true, false, false, true, false, true},
        {"AB1", false, false, false, true, true, false},
        {"123", false, true, true, true, true, true},
        {"-12", false, false, true, false, true, true},
        {"-", false, false, true, false, true, true},
        {"1-2", false, false, false, false, true, true},
        {"a b", false, false, false, false, false, true},
        {"\xE9", false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        const SString s(c.text);
        EXPECT_EQ(s.IsAlpha(), c.alpha) << c.text;
        EXPECT_EQ(s.IsNumeric(), c.numeric) << c.text;
        EXPECT_EQ(s.IsNumber(), c.number) << c.text;
        EXPECT_EQ(s.IsAlphaNumeric(), c.alphaNumeric) << c.text;
        EXPECT_EQ(s.IsUpper(), c.upper) << c.text;
        EXPECT_EQ(s.IsLower(), c.lower) << c.text;
    }
}

TEST(SStringClass, Printable) {
    struct Case {
        unsigned char byte;
        CharSet set;
        bool printable;
    };
    // The rows sit on the edges of the ranges: 32 is the first printable code and 127 is excluded
    // in the Windows set. Some codes below 32 are signs in other sets: 17 and 20 on the Mac, 20
    // and 21 in the DOS sets.
    const Case cases[] = {
        {' ', CharSetWindows, true}, {127, CharSetWindows, false}, {200, CharSetWindows, true},
        {31, CharSetWindows, false}, {17, CharSetMac, true},       {20, CharSetMac, true},
        {21, CharSetMac, false},     {20, CharSetDos437, true},    {21, CharSetDos865, true},
        {19, CharSetDos850, false},  {20, CharSetWindows, false},  {20, CharSetSystem, false},
        {0, CharSetRaw, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SString::IsPrintable(static_cast<char>(c.byte), c.set), c.printable)
            << int(c.byte) << " in set " << int(c.set);
    EXPECT_TRUE(SString("ab\x15").IsPrintable(CharSetDos437));
    EXPECT_FALSE(SString("ab\x15").IsPrintable(CharSetWindows));
    EXPECT_TRUE(SString().IsPrintable(CharSetWindows));
}

TEST(SStringNumber, TextToNumbers) {
    struct Case {
        const char* text;
        int asInt;
        unsigned asUnsigned;
    };
    // The signed conversion skips leading white space, takes one sign, stops at the first
    // non-digit and clamps to the limits of int. The unsigned one must meet a digit at once, so "
    // 12" and "+7" give 0, and it wraps modulo 4294967296: 99999999999 - 23 * 4294967296 =
    // 1215752191.
    const Case cases[] = {
        {" 12", 12, 0},
        {"12ab", 12, 12},
        {" -12", -12, 0},
        {"+7", 7, 0},
        {"", 0, 0},
        {"abc", 0, 0},
        {"\t\n42x", 42, 0},
        {"99999999999", INT_MAX, 1215752191u},
        {"-99999999999", INT_MIN, 0},
        {"4294967297", INT_MAX, 1u},
        {"--1", 0, 0},
        {"\r\v\f5", 5, 0},
        {"2147483646", 2147483646, 2147483646u},
        {"2147483647", INT_MAX, 2147483647u},
        {"2147483648", INT_MAX, 2147483648u},
        {"-2147483647", -2147483647, 0},
        {"-2147483648", INT_MIN, 0},
        {"-2147483649", INT_MIN, 0},
    };
    for (const Case& c : cases) {
        const SString s(c.text);
        EXPECT_EQ(static_cast<int>(s), c.asInt) << c.text;
        EXPECT_EQ(static_cast<unsigned int>(s), c.asUnsigned) << c.text;
        // The cast to unsigned long must match the 32-bit result, so "4294967297" gives 1 here
        // too.
        EXPECT_EQ(static_cast<unsigned long>(s), c.asUnsigned) << c.text;
    }
    // Narrow types cut off the high bits instead of clamping: 70000 becomes 70000 - 65536 = 4464
    // as a short, and 258 becomes 258 - 256 = 2 as an unsigned char.
    EXPECT_EQ(static_cast<short>(SString("70000")), static_cast<short>(70000));
    EXPECT_EQ(static_cast<unsigned char>(SString("258")), 2);
    EXPECT_EQ(static_cast<long>(SString("-123456789012")), -123456789012L);
    EXPECT_EQ(static_cast<long long>(SString(" 9223372036854775807")), LLONG_MAX);
    EXPECT_EQ(static_cast<long long>(SString("-9223372036854775809")), LLONG_MIN);
}

TEST(SStringNumber, TextToDouble) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.5", 1.5}, {" -2.25e2x", -225.0}, {"+.5", 0.5}, {"abc", 0.0}, {"", 0.0},
        {"3", 3.0},   {"1e-400", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(static_cast<double>(SString(c.text)), c.value) << c.text;
    // Overflow gives infinity with the sign of the text, whereas the underflow of "1e-400" in the
    // table gives 0.
    EXPECT_EQ(static_cast<double>(SString("1e400")), HUGE_VAL);
    EXPECT_EQ(static_cast<double>(SString("-1e400")), -HUGE_VAL);
}

// Here the digits carry the size, not just the exponent, so range must be judged on both together.
// A 1 with 400 zeros and "e-10" is 1e390, still above the double range; 400 zeros after the point,
// then "1e10", is 1e-391, which is too small and gives 0.
TEST(SStringNumber, TextToDoubleOutOfRangeByItsDigits) {
    const std::string zeros(400, '0');
    EXPECT_EQ(static_cast<double>(SString(("1" + zeros).c_str())), HUGE_VAL);
    EXPECT_EQ(static_cast<double>(SString(("1" + zeros + "e-10").c_str())), HUGE_VAL);
    EXPECT_EQ(static_cast<double>(SString(("0." + zeros + "1e10").c_str())), 0.0);
    // A result of negative zero would pass as well, because -0.0 == 0.0.
    EXPECT_EQ(static_cast<double>(SString(("-0." + zeros + "1").c_str())), 0.0);
}

TEST(SStringNumber, NumbersToText) {
    struct Case {
        SString text;
        const char* expected;
    };
    // The second argument is a minimum width filled with zeros, and the sign counts towards it: -5
    // at width 3 is "-05". Longer numbers are not cut, as 123 at width 2 shows. INT_MIN and
    // LLONG_MIN are included because their magnitudes do not fit the signed type, so simple
    // negation would overflow.
    const Case cases[] = {
        {SString(5, 3), "005"},
        {SString(123, 2), "123"},
        {SString(-5, 3), "-05"},
        {SString(-5, 0), "-5"},
        {SString(0, 0), "0"},
        {SString(INT_MIN, 0), "-2147483648"},
        {SString(static_cast<short>(-32768)), "-32768"},
        {SString(-7L), "-7"},
        {SString(4000000000u), "4000000000"},
        {SString(18446744073709551615ul), "18446744073709551615"},
        {SString(static_cast<unsigned char>(200)), "200"},
        {SString(LLONG_MIN), "-9223372036854775808"},
        {SString(18446744073709551615ull), "18446744073709551615"},
        {SString(1.5), "1.500000"},
        {SString(-0.25), "-0.250000"},
        {SString(1e300), "1.000000e+300"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text.GetStr(), c.expected);
    // Written out with six decimals this value takes 34 characters: the sign, 26 digits, the point
    // and 6 more. The bound of 31 holds only if such large values take a shorter form.
    EXPECT_LE(SString(-1.234e25).Len(), 31u);
}

// A char is appended as a character but an unsigned char as a number, so 65 adds "65" and not "A".
// The expected tail reads 7, -3, -4, 5, 65 without separators.
TEST(SStringNumber, AppendingNumbers) {
    SString s("n=");
    s += 42;
    s += ',';
    s += 7u;
    s += static_cast<short>(-3);
    s += -4L;
    s += 5ul;
    s += static_cast<unsigned char>(65);
    EXPECT_STREQ(s.GetStr(), "n=42,7-3-4565");
}

// The caller passes the start of a 32-byte array; the function ends the text at index 31 and moves
// the cursor back to the first digit, so 0 leaves it at index 30. The result is the number of
// digits. The cursor must be set to the start again before a second call, since the first one
// moved it.
TEST(SStringNumber, ImpUNToAWritesDigitsAtTheEnd) {
    char digits[32];
    char* cursor = digits;
    EXPECT_EQ(ImpUNToA(0, cursor), 1);
    EXPECT_EQ(cursor, digits + 30);
    EXPECT_STREQ(cursor, "0");
    cursor = digits;
    EXPECT_EQ(ImpUNToA(1234567, cursor), 7);
    EXPECT_STREQ(cursor, "1234567");
    EXPECT_EQ(digits[31], '\0');
}

TEST(SStringFormat, FormatsAndCutsAtTheLimit) {
    SString s("old");
    s.Format("%s-%d-%05.1f-%c", "a", 42, 2.5, 'z');
    EXPECT_STREQ(s.GetStr(), "a-42-002.5-z");
    // The arguments point into the buffer of s itself, so Format must finish the new text before
    // it overwrites or releases the old one.
    s.Format("%s|%s", s.GetStr(), s.GetStr());
    EXPECT_STREQ(s.GetStr(), "a-42-002.5-z|a-42-002.5-z");
    // A width of 300000 is more than a string may hold, so the result is cut to StringMaxLength
    // instead of failing.
    s.Format("%*d", 300000, 1);
    EXPECT_EQ(s.Len(), StringMaxLength);
    s.Format("%s", "");
    EXPECT_EQ(s.Len(), 0u);
}

TEST(SStringLineEnd, ConvertLineEnd) {
    struct Case {
        const char* text;
        LineEnd target;
        const char* expected;
    };
    // CR and LF next to each other form one line end in either order, while the same character
    // twice is two. So "a\n\rb" becomes "a\nb", but "a\r\rb" becomes "a\n\nb".
    const Case cases[] = {
        {"a\nb", LineEndCrLf, "a\r\nb"},       {"a\rb", LineEndCrLf, "a\r\nb"},
        {"a\r\nb", LineEndCrLf, "a\r\nb"},     {"a\n\rb", LineEndCrLf, "a\r\nb"},
        {"a\n\nb", LineEndCrLf, "a\r\n\r\nb"}, {"a\r\n\r\nb", LineEndLf, "a\n\nb"},
        {"a\r\rb", LineEndLf, "a\n\nb"},       {"a\n\rb", LineEndLf, "a\nb"},
        {"a\nb\r", LineEndCr, "a\rb\r"},       {"a\r\nb", LineEndCr, "a\rb"},
        {"a\r\nb\nc", LineEndCr, "a\rb\rc"},   {"", LineEndCrLf, ""},
        {"plain", LineEndLf, "plain"},
    };
    for (const Case& c : cases) {
        SString s(c.text);
        s.ConvertLineEnd(c.target);
        EXPECT_EQ(Bytes(s), c.expected) << c.text << " to " << c.target;
    }
    SString system("x\ny");
    EXPECT_STREQ(system.ConvertLineEnd().GetStr(), "x\r\ny");
    EXPECT_EQ(GetSystemLineEnd(), LineEndCrLf);
}

// The text is exactly StringMaxLength long, and its ten LF would each grow by one character.
// ConvertLineEnd then keeps the old text whole; it neither cuts the result nor converts only a
// part.
TEST(SStringLineEnd, TooLongResultLeavesTheText) {
    const std::string text = std::string(StringMaxLength - 10, 'a') + std::string(10, '\n');
    SString s(text.c_str());
    s.ConvertLineEnd(LineEndCrLf);
    EXPECT_EQ(Bytes(s), text);
}

TEST(SStringCharSet, ConvertBetweenSets) {
    SString s("\xC4\xE9");
    const SString keep(s);
    s.Convert(CharSetWindows, CharSetDos437);
    EXPECT_STREQ(s.GetStr(), "\x8E\x82");
    EXPECT_STREQ(keep.GetStr(), "\xC4\xE9");
    // CharSetSystem behaves as the Windows set here, so the codes from before the first conversion
    // come back.
    s.Convert(CharSetDos437, CharSetSystem);
    EXPECT_STREQ(s.GetStr(), "\xC4\xE9");
    // Converting between the system and Windows sets, or with a raw or unknown set on either side,
    // leaves the bytes alone. The 0x15 would show a conversion, since from DOS 437 it becomes
    // 0xA7, as checked below.
    SString unchanged("\xC4\x15");
    unchanged.Convert(CharSetSystem, CharSetWindows);
    unchanged.Convert(CharSetRaw, CharSetDos850);
    unchanged.Convert(CharSetWindows, CharSetUnknown);
    EXPECT_STREQ(unchanged.GetStr(), "\xC4\x15");
    SString section("\x15");
    EXPECT_STREQ(section.Convert(CharSetDos437, CharSetWindows).GetStr(), "\xA7");
    // 0xC4 in DOS 437 is a box-drawing line, which the Windows set lacks; the one-character form
    // reports that with a zero.
    EXPECT_EQ(SString::Convert('\xC4', CharSetDos437, CharSetWindows), '\0');
    EXPECT_EQ(SString::Convert('\xE9', CharSetWindows, CharSetDos437), '\x82');
    EXPECT_EQ(SString::Convert('a', CharSetWindows, CharSetDos437), 'a');
}

// Only the three leading mark bytes count: the mark alone is enough, two of its bytes are not, and
// text without it is not recognised.
TEST(SStringUtf8, ByteOrderMark) {
    EXPECT_TRUE(SString("\xEF\xBB\xBF").IsUTF8());
    EXPECT_TRUE(SString("\xEF\xBB\xBFtext").IsUTF8());
    EXPECT_FALSE(SString("\xEF\xBB").IsUTF8());
    EXPECT_FALSE(SString("text").IsUTF8());
}

TEST(SStringUtf8, Conversions) {
    EXPECT_STREQ(SString("Gr\xFC\xDF").AnsiToUTF8().GetStr(), "Gr\xC3\xBC\xC3\x9F");
    // Every euro sign takes three bytes, more than twice the ANSI length.
    EXPECT_STREQ(SString("\x80\x80\x80\x80").AnsiToUTF8().GetStr(),
                 "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
    EXPECT_EQ(SString().AnsiToUTF8().Len(), 0u);
    // "Привет" and "Γειά" in UTF-8.
    const SString russian("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    // Each letter shrinks from two bytes to one code of the Cyrillic Windows set, 12 bytes to 6.
    // The Greek case below works the same way with its own set.
    EXPECT_STREQ(russian.UTF8ToRussian().GetStr(), "\xCF\xF0\xE8\xE2\xE5\xF2");
    const SString greek("\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC");
    EXPECT_STREQ(greek.UTF8ToGreek().GetStr(), "\xC3\xE5\xE9\xDC");
    EXPECT_STREQ(SString("plain").UTF8ToRussian().GetStr(), "plain");
}

TEST(SStringTranscript, DependsOnTheLibraryAlphabet) {
    // The alphabet is reached through this process-wide pointer, so the earlier value is kept and
    // put back at the end. With a null pointer the answer must be false, not a crash.
    ZWBaseData* previous = GetPZWBaseData();
    SetPZWBaseData(nullptr);
    EXPECT_FALSE(SString("\xC0\xC1\xC2").IsTranscript());
    {
        ZWBaseData data;
        SetPZWBaseData(&data);
        data.GetTranscriptData()->SetToCyrillic();
        // Four of the seven characters belong to the alphabet, more than half. The literal is
        // split so that "abc" is not read as part of the hex escape.
        EXPECT_TRUE(SString("\xC0\xC1\xC2\xC3"
                            "abc")
                        .IsTranscript());
        // Three of five are letters of the alphabet, also more than half, yet one letter repeated
        // is not accepted.
        EXPECT_FALSE(SString("\xC0\xC0\xC0"
                             "ab")
                         .IsTranscript());
        EXPECT_TRUE(SString::IsTranscript("\xC0\xC1\xC2\xC3"
                                          "abc"));
        EXPECT_FALSE(SString::IsTranscript(""));
        EXPECT_FALSE(SString::IsTranscript(nullptr));
        EXPECT_FALSE(SString().IsTranscript());
        // A longer text is judged on its first StringMaxLength characters: just over half of
        // them are letters of the alphabet.
        std::string longText(StringMaxLength / 2 + 1, '\xC0');
        // Alternates two letters, because a run of a single one is refused above.
        for (std::size_t i = 1; i < longText.size(); i += 2)
            longText[i] = '\xC1';
        // Pads with plain letters to one character over the limit, so the C-string form has to
        // stop counting at StringMaxLength.
        longText.resize(StringMaxLength + 1, 'a');
        EXPECT_TRUE(SString::IsTranscript(longText.c_str()));
        data.GetTranscriptData()->Disable();
        EXPECT_FALSE(SString("\xC0\xC1\xC2\xC3"
                             "abc")
                         .IsTranscript());
        // The object lives only to the end of this block, so the pointer must be withdrawn first
        // or it would dangle.
        SetPZWBaseData(nullptr);
    }
    SetPZWBaseData(previous);
}
