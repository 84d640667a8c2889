/*
 * Checks a 16-bit text handle from construction through sharing, editing, searching, comparing and
 * conversion to and from numbers, bytes and line ends. Most tests build a text, apply one
 * operation and compare the result through Units(), which trusts Len() rather than the terminator.
 * Copies share a buffer until one of them changes, so several tests compare GetStr() pointers to
 * tell sharing from copying. Lengths are capped at UStringMaxLength, and the limit tests pin down
 * which units are lost there. The transcript test alone switches process-wide data, which its
 * fixture holds.
 */
#include "framework/base/ustring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/tests/basetesting.h"

namespace {

// Built from pointer and length, so a wrong Len() or a zero inside the text shows up in the
// comparison instead of being cut off.
std::u16string Units(const UString& s) {
    return std::u16string(s.GetStr(), s.Len());
}

TEST(UStringBasics, TextsFromEverySourceCompareEqual) {
    UString from8("abc");
    UString fromSString(SString("abc"));
    UString from16(u"abc");
    UString fromWide(L"abc");
    EXPECT_TRUE(from8 == fromSString);
    EXPECT_TRUE(from8 == from16);
    EXPECT_TRUE(from16 == fromWide);
    EXPECT_EQ(from16.Len(), 3u);
}

// The byte C4 would open a two-byte UTF-8 sequence, but x cannot continue it, and 80 cannot start
// one. The text is therefore not UTF-8 and each byte is looked up in the code page, 80 giving
// U+20AC.
TEST(UStringBasics, EightBitTextIsReadInTheAnsiCodePage) {
    UString text("\xC4x\x80"); // Ä, x and the euro sign of code page 1252
    EXPECT_EQ(Units(text), u"\u00C4x\u20AC");
    SString back = text;
    EXPECT_EQ(std::string(back.GetStr()), "\xC4x\x80");
    // The array belongs to the caller, who frees it with delete[].
    std::unique_ptr<char[]> bytes(text.CreateCharArr());
    EXPECT_EQ(std::string(bytes.get()), "\xC4x\x80");
}

// A well-formed UTF-8 sequence is its character; a character the ANSI page lacks goes back as
// UTF-8 rather than a question mark, so a name in any script survives a trip through a control.
TEST(UStringBasics, Utf8TextIsReadAsItsCharactersAndGoesBackWhole) {
    // D0 96 carries the bits 10h and 16h, so 10h * 40h + 16h = U+0416.
    UString text("\xD0\x96 \xC3\xA4"); // Ж and ä in UTF-8
    EXPECT_EQ(Units(text), u"\u0416 \u00E4");
    // The choice of encoding is made for the whole text: because the page lacks U+0416, U+00E4
    // also goes back as C3 A4. Two lines below, where every character fits the page, the same
    // letter is the single byte E4.
    EXPECT_EQ(std::string(SString(text).GetStr()), "\xD0\x96 \xC3\xA4");
    EXPECT_EQ(std::string(UString(u"\u0416").GetCString().GetString()), "\xD0\x96");
    EXPECT_EQ(std::string(UString(u"\u00E4?").GetCString().GetString()), "\xE4?");
}

// U+1F600 less 10000h is F600h; its upper ten bits give D83D and its lower ten DE00, so with the
// 'a' the length is 3 units, not 2 characters. The single-character cases sit on the borders: FFFF
// is the last that fits one unit, 10FFFF the last code point, and 110000 becomes the replacement
// character.
TEST(UStringBasics, WideTextAboveTheBasicPlaneBecomesASurrogatePair) {
    UString text(L"a\U0001F600");
    EXPECT_EQ(Units(text), u"a\U0001F600");
    EXPECT_EQ(text.Len(), 3u);
    std::unique_ptr<char16_t[]> units(text.CreateWCHARArr());
    EXPECT_EQ(std::u16string(units.get()), u"a\U0001F600");
    EXPECT_EQ(Units(UString(static_cast<wchar_t>(0xFFFF))), u"\uFFFF");
    EXPECT_EQ(Units(UString(static_cast<wchar_t>(0x10000))), u"\U00010000");
    EXPECT_EQ(Units(UString(static_cast<wchar_t>(0x10FFFF))), u"\U0010FFFF");
    EXPECT_EQ(Units(UString(static_cast<wchar_t>(0x110000))), u"\uFFFD");
}

TEST(UStringBasics, EmptyTextAndPieces) {
    UString empty;
    // An empty text still points at a terminator, so callers may read GetStr() without a null
    // check.
    ASSERT_NE(empty.GetStr(), nullptr);
    EXPECT_EQ(empty.GetStr()[0], u'\0');
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(!empty);
    EXPECT_EQ(static_cast<char16_t>(empty), u'\0');
    EXPECT_TRUE(UString(u'\0').IsEmpty());

    // With a raw pointer the two numbers are start and end, the end not included: 1, 3 takes units
    // 1 and 2.
    EXPECT_EQ(Units(UString(u"abcd", 1, 3)), u"bc");
    EXPECT_EQ(Units(UString(u"abcd", 3, 1)), u""); // start is limited to end
    EXPECT_EQ(Units(UString(u"abcd", 1, StringToEnd)), u"bcd");
    EXPECT_EQ(Units(UString("abcd", 2, 4)), u"cd");
    // With a handle the second number is a count instead: 2, 2 takes "cd". A count past the end is
    // shortened, and a start past the end gives the empty text.
    EXPECT_EQ(Units(UString(UString(u"abcdef"), 2, 2)), u"cd");
    EXPECT_EQ(Units(UString(SString("abcdef"), 4, 10)), u"ef");
    EXPECT_TRUE(UString(UString(u"ab"), 3, 1).IsEmpty());
}

TEST(UStringSharing, CopiesShareUntilOneChanges) {
    UString first(u"chess");
    UString second(first);
    EXPECT_EQ(first.GetStr(), second.GetStr());
    // Writing through the index must first give this handle its own buffer, or the change would
    // show in the first one too.
    second[0] = u'C';
    EXPECT_EQ(Units(first), u"chess");
    EXPECT_EQ(Units(second), u"Chess");
    EXPECT_NE(first.GetStr(), second.GetStr());

    UString third;
    third = first;
    third += u"board";
    EXPECT_EQ(Units(first), u"chess");
    EXPECT_EQ(Units(third), u"chessboard");

    UString empty;
    empty += first; // an empty handle shares the appended buffer
    EXPECT_EQ(empty.GetStr(), first.GetStr());
}

// The source lies in the buffer being extended, so it must stay readable until it has been copied.
// The second append passes only a raw pointer, which holds no share of its own; the length goes 2,
// 4, 8.
TEST(UStringSharing, AppendingAHandleToItself) {
    UString text(u"ab");
    text += text;
    EXPECT_EQ(Units(text), u"abab");
    text += text.GetStr();
    EXPECT_EQ(Units(text), u"abababab");
}

// Each append must leave the shared buffer alone and work on a private one, giving 8 + 1 = 9
// units. A failed ASSERT_EQ returns from the lambda only, so it ends that thread's loop and not
// the test.
TEST(UStringSharing, HandlesOnManyThreadsShareOneBuffer) {
    const UString shared(u"position");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < 2000; ++i) {
                UString copy(shared);
                copy += u'!';
                ASSERT_EQ(copy.Len(), 9u);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(Units(shared), u"position");
}

// No append may be lost: 4 threads times 1000 gives 4000 units. Replace overwrites unit 0 without
// changing the length, and it follows an append, so there is a unit to overwrite. The copy in
// between adds a share that the next change has to separate from.
TEST(UStringSharing, OneHandleChangedFromManyThreads) {
    UString text;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&text] {
            for (int i = 0; i < 1000; ++i) {
                text += u'x';
                UString copy(text);
                text.Replace(u'y', 0);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(text.Len(), 4000u);
    EXPECT_EQ(text.Search(u'y'), 0u);
}

// Units past the limit are dropped silently, whether they arrive one by one or as 16-bit or 8-bit
// strings.
TEST(UStringLimits, AppendingUnitByUnitStopsAtTheLimit) {
    UString text;
    for (unsigned i = 0; i < UStringMaxLength + 5; ++i)
        text += u'x';
    EXPECT_EQ(text.Len(), UStringMaxLength);
    text += u"more";
    text += "more";
    EXPECT_EQ(text.Len(), UStringMaxLength);
}

TEST(UStringLimits, InsertingIntoANearlyFullTextDropsTheTail) {
    UString text;
    text.Fill(UStringMaxLength - 100, u'a');
    // The 'z' marks the old end. Inserting 500 units where 100 are free pushes the last 400 old
    // units out, the mark among them, so the final unit is an 'a' again.
    text.Replace(u'z', text.Len() - 1);
    text.Insert(UString(std::u16string(500, u'b').c_str()), 10);
    EXPECT_EQ(text.Len(), UStringMaxLength);
    EXPECT_EQ(text[static_cast<unsigned>(10)], u'b');
    EXPECT_EQ(text[UStringMaxLength - 1], u'a'); // the old last unit was dropped

    UString full;
    full.Fill(UStringMaxLength, u'a');
    // At the end of a full text the new unit is itself the one past the limit, so nothing changes.
    // At the front it goes in and the last 'a' falls off.
    full.Insert(u'b', full.Len());
    EXPECT_EQ(full.Len(), UStringMaxLength);
    EXPECT_EQ(full.Search(u'b'), StringNotFound);
    full.Insert(u'b', 0);
    EXPECT_EQ(full.Len(), UStringMaxLength);
    EXPECT_EQ(full[static_cast<unsigned>(0)], u'b');
}

TEST(UStringEditing, ErasingCopyingFilling) {
    UString text(u"abcdef");
    // Each edit runs on a temporary copy, so text stays "abcdef" for the next line. A count too
    // large is shortened to the end; a start beyond the text changes nothing.
    EXPECT_EQ(Units(UString(text).Erase(3, 100)), u"abc");
    EXPECT_EQ(Units(UString(text).Erase(7, 1)), u"abcdef");
    EXPECT_EQ(Units(text.Copy(2, StringToEnd)), u"cdef");
    EXPECT_TRUE(text.Copy(6, 1).IsEmpty());
    EXPECT_EQ(text.Copy(0, StringToEnd).GetStr(), text.GetStr()); // the whole text shares
    // Fill overwrites from the front and keeps what lies behind, growing the text only if it is
    // shorter than the count. Expand keeps the text and pads it up to the given length.
    EXPECT_EQ(Units(UString(text).Fill(3, u'*')), u"***def");
    EXPECT_EQ(Units(UString(u"ab").Fill(3, u'*')), u"***");
    EXPECT_EQ(Units(UString(u"ab").Expand(4, u'.')), u"ab..");

    UString cut(text);
    EXPECT_EQ(Units(cut.Cut(1, 2)), u"bc");
    EXPECT_EQ(Units(cut), u"adef");
    EXPECT_EQ(Units(UString(u"a.b.c").CopyToLastChar(u'.')), u"a.b");
    EXPECT_TRUE(UString(u".abc").CopyToLastChar(u'.').IsEmpty());
}

TEST(UStringEditing, InsertReplaceAndErase) {
    UString text(u"ace");
    // Each position counts in the text left by the call before: "ace", "abce", "abcde", and 99 is
    // limited to the end.
    text.Insert(u"b", 1).Insert("d", 3).Insert('f', 99);
    EXPECT_EQ(Units(text), u"abcdef");
    // The numbers are start and count in the source, then the position in the target: "yz" goes in
    // at 0.
    text.Insert(UString(u"xyz"), 1, 5, 0);
    EXPECT_EQ(Units(text), u"yzabcdef");
    // Replace never lengthens the text: it has 8 units, and what the source holds beyond them is
    // dropped.
    text.Replace(UString(u"YZ!!!!!!!!!"), 0);
    EXPECT_EQ(Units(text), u"YZ!!!!!!");
    text.ReplaceAllChars(u'!', '\xE9');
    EXPECT_EQ(Units(text), u"YZ\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9");

    // The search goes on behind each replacement. "aaaa" becomes "aa" and is not reduced again,
    // and replacing "-" by "--" comes to an end.
    EXPECT_EQ(Units(UString(u"aaaa").ReplaceAllPhrases(u"aa", u"a")), u"aa");
    EXPECT_EQ(Units(UString(u"a-b-c").ReplaceAllPhrases(u"-", u"--")), u"a--b--c");
    EXPECT_EQ(Units(UString(u"xxaxx").EraseLeadingChars(u'x')), u"axx");
    EXPECT_EQ(Units(UString(u"xxaxx").EraseTrailingChars(u'x')), u"xxa");
    EXPECT_EQ(Units(UString(u"xxaxx").EraseAllChars(u'x')), u"a");
    EXPECT_TRUE(UString(u"xx").EraseAllChars(u'x').IsEmpty());
    EXPECT_EQ(Units(UString(u"abc").Reverse()), u"cba");
    EXPECT_EQ(Units(UString(u"1 0").SpaceToZero()), u"100");
    EXPECT_EQ(Units(UString(u"1 0").ZeroToSpace()), u"1  ");
}

// Only the receiving text decides about the separator: if it is empty none is added, otherwise one
// is, even when nothing follows it.
TEST(UStringEditing, AddSeparatedAddsTheSeparatorForAnEmptyText) {
    EXPECT_EQ(Units(UString(u"a").AddSeparated(UString(), u',')), u"a,");
    EXPECT_EQ(Units(UString().AddSeparated(UString(u"x"), u',')), u"x");
    EXPECT_EQ(Units(UString(u"a").AddSeparated(UString(u"x"), UString(u", "))), u"a, x");
}

TEST(UStringSearch, SearchMatchAndTokens) {
    UString text(u"abcd");
    EXPECT_EQ(text.Search(UString()), StringNotFound);
    EXPECT_EQ(text.Search(u"cd", 3), StringNotFound);
    EXPECT_EQ(text.Search(u"cd", 2), 2u);
    EXPECT_EQ(text.Search(u'd'), 3u);
    EXPECT_EQ(UString(u"abab").SearchFromEnd(u'a'), 2u);

    UString abc(u"abc");
    // Match gives the first index at which the argument differs or has ended, and StringNotFound
    // when this whole text was matched. So "abc" against "ab" gives 2, but against "abcdef" finds
    // no difference.
    EXPECT_EQ(abc.Match(u"abx"), 2u);
    EXPECT_EQ(abc.Match(u"abcdef"), StringNotFound);
    EXPECT_EQ(abc.Match(u"ab"), 2u);
    EXPECT_EQ(abc.Match(abc), StringNotFound);

    // Three separators make four tokens, the one between the neighbouring commas being empty. An
    // index past the last gives the empty text too, so only GetTokenCount tells the two apart. An
    // empty text has no tokens, not one empty token.
    UString tokens(u"a,b,,c");
    EXPECT_EQ(tokens.GetTokenCount(u','), 4u);
    EXPECT_EQ(Units(UString(u"a,b").GetToken(1, u',')), u"b");
    EXPECT_TRUE(tokens.GetToken(2, u',').IsEmpty());
    EXPECT_EQ(Units(tokens.GetToken(3, u',')), u"c");
    EXPECT_TRUE(tokens.GetToken(4, u',').IsEmpty());
    EXPECT_EQ(UString().GetTokenCount(u','), 0u);
}

TEST(UStringCompare, UnitOrderAndCaseFolding) {
    EXPECT_EQ(UString(u"a").Compare(u"b"), CompareLess);
    // The count limits the comparison to the first 2 units, so the differing third is not seen.
    EXPECT_EQ(UString(u"abc").Compare(u"abx", 2), CompareEqual);
    EXPECT_EQ(UString(u"b").Compare(UString(u"a")), CompareGreater);
    EXPECT_TRUE(UString(u"ab") < UString(u"abc"));
    EXPECT_TRUE(UString(u"Z") < u"a");
    EXPECT_TRUE(UString(u"\u00E9") > u"z");
    EXPECT_TRUE(UString(u"\uFFFF") > u"\u00E9"); // units compare unsigned
    EXPECT_TRUE(u"abc" == UString(u"abc"));
    EXPECT_TRUE(UString(u"abc") != u"abd");
    EXPECT_EQ(UString(u"ABC").ICompare(u"abd"), CompareLess);
    EXPECT_EQ(UString(u"ABC").ICompare(UString(u"abc")), CompareEqual);
    EXPECT_TRUE(UString(u"Chess").NoCaseEqual(UString(u"cHESS")));
    EXPECT_FALSE(UString(u"Chess").NoCaseEqual(UString(u"Chess!")));
}

// One unit outside the class fails the whole text, and an empty text passes because no unit fails.
// IsNumber allows a sign where IsNumeric wants digits only.
TEST(UStringCase, ClassesTestEveryUnit) {
    EXPECT_FALSE(UString(u"AB1").IsUpper());
    EXPECT_TRUE(UString(u"AB").IsUpper());
    EXPECT_FALSE(UString(u"ab ").IsLower());
    EXPECT_TRUE(UString().IsUpper());
    EXPECT_TRUE(UString(u"abc").IsAlpha());
    EXPECT_FALSE(UString(u"ab1").IsAlpha());
    EXPECT_TRUE(UString(u"ab1").IsAlphaNumeric());
    EXPECT_TRUE(UString(u"123").IsNumeric());
    EXPECT_TRUE(UString(u"-12").IsNumber());
    EXPECT_FALSE(UString(u"-12").IsNumeric());
    EXPECT_EQ(Units(UString(u"aBc").Upper()), u"ABC");
    EXPECT_EQ(Units(UString(u"aBc").Lower()), u"abc");
}

TEST(UStringNumbers, ToAndFromText) {
    // The second number is a least width filled with zeros. The sign counts towards it, so -5 in 3
    // is "-05", and longer numbers are not cut.
    EXPECT_EQ(Units(UString(5, 3)), u"005");
    EXPECT_EQ(Units(UString(123, 2)), u"123");
    EXPECT_EQ(Units(UString(-5, 3)), u"-05");
    EXPECT_EQ(Units(UString(1.5)), u"1.500000");
    EXPECT_EQ(Units(UString(static_cast<long long>(-9000000000LL))), u"-9000000000");
    // An unsigned char is written as a number, not as the letter with code 65.
    EXPECT_EQ(Units(UString(static_cast<unsigned char>(65))), u"65");
    UString text(u"n=");
    text += 42;
    text += static_cast<long long>(7);
    EXPECT_EQ(Units(text), u"n=427");

    EXPECT_EQ(static_cast<int>(UString(u" -12")), -12);
    EXPECT_EQ(static_cast<int>(UString(u"x")), 0);
    // A value too large for int stops at the largest int instead of wrapping round.
    EXPECT_EQ(static_cast<int>(UString(u"99999999999")), 2147483647);
    // The result has 32 bits set even where unsigned long is wider.
    EXPECT_EQ(static_cast<unsigned long>(UString(u"-1")), 0xFFFFFFFFul);
    EXPECT_EQ(static_cast<long long>(UString(u"9000000000")), 9000000000LL);
    EXPECT_DOUBLE_EQ(static_cast<double>(UString(u"2.25")), 2.25);
}

TEST(UStringFormat, WidePrintfRules) {
    UString text;
    text.Format(L"%d-%ls-%05.1f", 5, L"x\u00E9", 2.5);
    EXPECT_EQ(Units(text), u"5-x\u00E9-002.5");
}

struct LineEndCase {
    const char16_t* in;
    LineEnd target;
    const char16_t* out;
};

class UStringLineEnd : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(UStringLineEnd, RewritesEveryLineEnd) {
    UString text(GetParam().in);
    text.ConvertLineEnd(GetParam().target);
    EXPECT_EQ(Units(text), GetParam().out);
}

// The case's name: the text with its line ends spelled out, then the line end wanted
// ("aCrLfb_ToLf").
std::string LineEndCaseName(const ::testing::TestParamInfo<LineEndCase>& info) {
    // Indexed by the LineEnd value, so the order here must follow the enumeration. Test names may
    // hold only letters, digits and underscores, which is why control characters are spelled out.
    static const char* const kEnds[] = {"Cr", "Lf", "CrLf"};
    std::string name;
    for (const char16_t* c = info.param.in; *c; ++c)
        name += *c == u'\r' ? "Cr" : *c == u'\n' ? "Lf" : std::string(1, static_cast<char>(*c));
    return name + "_To" + kEnds[info.param.target];
}

// The first row has all four forms: "\n", "\r", "\r\n" and "\n\r" each count as one line end. Two
// equal characters in a row are two line ends, as in the third row.
INSTANTIATE_TEST_SUITE_P(UString, UStringLineEnd,
                         ::testing::Values(LineEndCase{u"a\nb\rc\r\nd\n\re", LineEndCrLf,
                                                       u"a\r\nb\r\nc\r\nd\r\ne"},
                                           LineEndCase{u"a\r\n\r\nb", LineEndLf, u"a\n\nb"},
                                           LineEndCase{u"\n\n", LineEndCrLf, u"\r\n\r\n"},
                                           LineEndCase{u"a\r\nb", LineEndCr, u"a\rb"},
                                           LineEndCase{u"abc", LineEndCrLf, u"abc"}),
                         LineEndCaseName);

// Every unit would become two, far past the limit. The conversion is then given up as a whole, not
// cut short, so the first unit is still "\n".
TEST(UStringLineEndLimit, TooLongResultLeavesTheText) {
    UString text;
    text.Fill(UStringMaxLength - 1, u'\n');
    text.ConvertLineEnd(LineEndCrLf);
    EXPECT_EQ(text.Len(), UStringMaxLength - 1);
    EXPECT_EQ(text[static_cast<unsigned>(0)], u'\n');
}

// A string list ends each string with a zero and the list with one more. The new string starts on
// that last zero and a new one is written behind it; in an empty list this is the very first unit.
// The caller's array must have the room.
TEST(UStringBuffers, StringListAndRawBuffer) {
    char16_t list[16] = {u'A', 0, u'B', 0, 0};
    UString(u"C").AddToStringListBuffer(list);
    EXPECT_EQ(std::u16string(list, 7), std::u16string(u"A\0B\0C\0\0", 7));
    char16_t empty[8] = {0, 0};
    UString(u"C").AddToStringListBuffer(empty);
    EXPECT_EQ(std::u16string(empty, 3), std::u16string(u"C\0\0", 3));

    UString raw;
    // The text has its length of 2 as soon as the buffer is handed out, so the caller must fill
    // both units.
    char16_t* units = raw.AllocStrBuf(2);
    units[0] = u'o';
    units[1] = u'k';
    EXPECT_EQ(Units(raw), u"ok");
}

// The index equal to the length is allowed and reads the terminator; one further ends the process.
// EXPECT_DEATH runs the statement in a child process, so the test itself goes on.
TEST(UStringDeathTest, ReadingPastTheTerminatorStopsTheProgram) {
    const UString text(u"ab");
    EXPECT_EQ(text[static_cast<unsigned>(2)], u'\0');
    EXPECT_DEATH((void)text[static_cast<unsigned>(3)], "");
}

TEST(UStringMisc, SixteenBitTextIsNeverTranscriptOrUtf8) {
    EXPECT_FALSE(UString(u"\uFEFFabc").IsUTF8());
    EXPECT_FALSE(UString(u"\u0410\u0411").IsTranscript());
    EXPECT_FALSE(UString::IsTranscript("\xC0\xC1"));
    EXPECT_EQ(Units(UString(u"abc").UTF8ToRussian()), u"abc");
    EXPECT_EQ(UString::Convert('\xC4', CharSetWindows, CharSetDos437), '\x8E');
}

// A new fixture is made for each test, so globals_ is ready before the body runs and lives no
// longer than it.
class UStringTranscript : public ::testing::Test {
protected:
    InstalledBaseGlobals globals_;
};

// The bytes are converted when SetTranscript is called, so the alphabet has to be chosen first and
// the text set again after each switch. The same byte C0 becomes U+0410, U+0390 and, with the
// transcript disabled, U+00C0.
TEST_F(UStringTranscript, ReadsTheTextInTheLanguagesCodePage) {
    SString bytes("x\xC0\xC1");
    UString text;
    globals_.data.GetTranscriptData()->SetToCyrillic();
    text.SetTranscript(bytes, 1, StringToEnd);
    EXPECT_EQ(Units(text), u"\u0410\u0411");

    globals_.data.GetTranscriptData()->SetToGreek();
    text.SetTranscript(bytes, 0, 2);
    EXPECT_EQ(Units(text), u"x\u0390");

    globals_.data.GetTranscriptData()->Disable();
    text.SetTranscript(bytes);
    EXPECT_EQ(Units(text), u"x\u00C0\u00C1");

    text.SetTranscript(bytes, 9, 1); // a start beyond the text gives the empty text
    EXPECT_TRUE(text.IsEmpty());
}

} // namespace
