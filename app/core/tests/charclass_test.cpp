/*
 * Pins down the byte classes and the text conversions, which work on single bytes of an ANSI code
 * page and not on UTF-8. Where a class depends on the page, the test holds a scope object that
 * overrides the page, a setting shared by the whole process, and puts the old one back. Converters
 * that rewrite a buffer in place run through a helper that hands them a copy and returns it. The
 * expected values are plain byte numbers, so they hold whatever encoding the source is read in.
 */
#include "app/core/texts/charclass.h"

#include "app/core/system/systeminfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the test body under a chosen ANSI code page and restores the system's afterwards.
class CodePageScope {
public:
    // The page in force is read in the initializer, before the body overrides it; the other way
    // round the destructor would restore the override.
    explicit CodePageScope(int codePage) : saved_(GetAnsiCodePage()) {
        OverrideAnsiCodePage(codePage);
    }
    ~CodePageScope() { OverrideAnsiCodePage(saved_); }

private:
    int saved_;
};

// The text comes by value, so the converter may write into its buffer. The string keeps its
// length, so this suits converters that map byte for byte.
std::string Converted(std::string text, void (*convert)(char*)) {
    convert(text.data());
    return text;
}

TEST(CharClass, CentralEuropeanLettersDependOnTheCodePage) {
    {
        // Byte 191 is an inverted question mark in page 1252 and a dotted z in 1250. The braces
        // end this scope before the next one opens, so the overrides do not nest.
        CodePageScope western(1252);
        EXPECT_FALSE(IsLetter(191));
        EXPECT_FALSE(IsLetter(161));
        EXPECT_TRUE(IsLetter(200));
        EXPECT_FALSE(IsNameChar(191));
    }
    {
        CodePageScope central(1250);
        EXPECT_TRUE(IsLetter(191));
        EXPECT_TRUE(IsLetter(161));
        EXPECT_TRUE(IsLetter(200));
        EXPECT_TRUE(IsNameChar(191));
    }
}

TEST(CharClass, ClassesOfSingleBytes) {
    CodePageScope western(1252);
    struct Case {
        unsigned char c;
        bool letter, ascii, digit, hex, printable, name, blank, punctuation;
    };
    // Classes overlap: '_' is both a name character and punctuation, while 215 and 247 count as
    // letters but not as name characters, which splits the name ranges at 214/216 and 246/248.
    const Case cases[] = {
        {'a', true, true, false, true, true, true, false, false},
        {'G', true, true, false, false, true, true, false, false},
        {'7', false, false, true, true, true, true, false, false},
        {' ', false, false, false, false, true, true, true, false},
        {'\t', false, false, false, false, false, false, true, false},
        {'@', false, false, false, false, true, true, false, false},
        {'_', false, false, false, false, true, true, false, true},
        {'!', false, false, false, false, true, false, false, true},
        {'{', false, false, false, false, true, false, false, false},
        {215, true, false, false, false, true, false, false, false},
        {233, true, false, false, false, true, true, false, false},
        // The first byte above ASCII, and the ends of the letter ranges of names.
        {0x7F, false, false, false, false, true, false, false, false},
        {0x80, true, false, false, false, true, false, false, false},
        {191, false, false, false, false, true, false, false, false},
        {192, true, false, false, false, true, true, false, false},
        {214, true, false, false, false, true, true, false, false},
        {216, true, false, false, false, true, true, false, false},
        {246, true, false, false, false, true, true, false, false},
        {247, true, false, false, false, true, false, false, false},
        {248, true, false, false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        // The checks share their lines for all rows, so the trace adds the byte's number to a
        // failure.
        SCOPED_TRACE(static_cast<int>(c.c));
        EXPECT_EQ(IsLetter(c.c), c.letter);
        EXPECT_EQ(IsAsciiLetter(c.c), c.ascii);
        EXPECT_EQ(IsDigit(c.c), c.digit);
        EXPECT_EQ(IsLetterOrDigit(c.c), c.letter || c.digit);
        EXPECT_EQ(IsHexDigit(c.c), c.hex);
        EXPECT_EQ(IsPrintable(c.c), c.printable);
        EXPECT_EQ(IsNameChar(c.c), c.name);
        EXPECT_EQ(IsBlank(c.c), c.blank);
        EXPECT_EQ(IsPunctuation(c.c), c.punctuation);
    }
}

TEST(CharClass, ToUpperCharMapsAsciiAndLatin1LowerCase) {
    EXPECT_EQ(ToUpperChar('q'), 'Q');
    EXPECT_EQ(ToUpperChar('Q'), 'Q');
    // Lower case lies 32 above upper case: 233 - 32 = 201. As 224, 247 and 255 stay unchanged,
    // subtracting 32 over the whole range would fail here.
    EXPECT_EQ(ToUpperChar(233), 201);
    EXPECT_EQ(ToUpperChar(254), 222);
    EXPECT_EQ(ToUpperChar(224), 224);
    EXPECT_EQ(ToUpperChar(247), 247);
    EXPECT_EQ(ToUpperChar(255), 255);
}

TEST(CharClass, FindWordExaminesOnlyTheFirstOccurrence) {
    EXPECT_EQ(FindWord("a cat.", "cat"), 2);
    EXPECT_EQ(FindWord("cat", "cat"), 0);
    // The first "cat" stands at 3 inside "concat"; the search ends there and does not go on to the
    // separate word at 7.
    EXPECT_EQ(FindWord("concat cat", "cat"), -1);
    EXPECT_EQ(FindWord("cats", "cat"), -1);
    EXPECT_EQ(FindWord("dog", "cat"), -1);
}

TEST(CharClass, CutAtLastChar) {
    EXPECT_EQ(CutAtLastChar("a/b/c", '/'), "a/b");
    // A separator in last place cuts nothing, while one in first place leaves an empty text.
    EXPECT_EQ(CutAtLastChar("a/b/", '/'), "a/b/");
    EXPECT_EQ(CutAtLastChar("/abc", '/'), "");
    EXPECT_EQ(CutAtLastChar("abc", '/'), "abc");
}

TEST(CharClass, EraseTrailingBlanks) {
    SString text("move  ");
    EraseTrailingBlanks(text);
    EXPECT_EQ(text, "move");
}

TEST(CharClass, EscapeAndUnescapeRoundTrip) {
    const SString text("line\none\r\\two\\n");
    // The line feed becomes two characters, the carriage return stays raw and a backslash is
    // doubled. The doubling keeps a real backslash followed by n apart from an escaped line feed
    // on the way back.
    EXPECT_EQ(EscapeControlChars(text), "line\\none\\r\\\\two\\\\n");
    EXPECT_EQ(UnescapeControlChars(EscapeControlChars(text)), text);
    // An unknown escape and a lone backslash at the end are kept as they are.
    EXPECT_EQ(UnescapeControlChars("a\\tb\\"), "a\\tb\\");
}

TEST(CharClass, OldTextToAnsi) {
    EXPECT_EQ(Converted("\x81\x04x", OldTextToAnsi), "\xFC\x9Ex");
    EXPECT_EQ(Converted("\x80\xFF", OldTextToAnsi), "\xC7\xFF");
}

TEST(CharClass, AnsiToOldTextReversesLetters) {
    EXPECT_EQ(Converted("\xFC\xE9\xC7", AnsiToOldText), "\x81\x82\x80");
    EXPECT_EQ(Converted(Converted("Sch\xF6n", AnsiToOldText), OldTextToAnsi), "Sch\xF6n");
}

TEST(CharClass, EarlyTextConversions) {
    // The literal is split because 'a' is a hexadecimal digit and would otherwise be read as part
    // of the escape before it.
    EXPECT_EQ(Converted("\x08\xBC"
                        "a",
                        EarlyTextToOld),
              "\xD8\xC9"
              "a");
    EXPECT_EQ(Converted("\x9E", EarlyTextToAnsi), "\xDF");
}

TEST(CharClass, FigurinesToLetters) {
    EXPECT_EQ(Converted("\xA2\xA3\xA4\xA5\xA6\xA7", FigurinesToLetters), "KQNBRP");
    EXPECT_EQ(Converted("e4\xC0", FigurinesToLetters), "e4\xC0");
}

TEST(CharClass, SymbolFromCode) {
    // Code 61 has no symbol, which shows as 0.
    EXPECT_EQ(SymbolFromCode(60), 254);
    EXPECT_EQ(SymbolFromCode(239), 130);
    EXPECT_EQ(SymbolFromCode(61), 0);
}

} // namespace
