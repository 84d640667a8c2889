/*
 * Checks how SString stores and edits text: handles share a buffer until one of them is changed,
 * and no text grows beyond StringMaxLength. Comparing GetStr() addresses shows whether a buffer
 * was shared, reused or replaced, while content checks on a second handle show that an edit did
 * not leak into it. Calls with a source inside the edited buffer check that old characters are
 * read before they are overwritten. Results that would be too long are cut at the end without an
 * error.
 */
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A text of `n` copies of `c`.
std::string Repeated(std::size_t n, char c) {
    return std::string(n, c);
}

// The text of an SString with its embedded zeros, for comparing with std::string.
std::string SStringBytes(const SString& s) {
    return std::string(s.GetStr(), s.Len());
}

} // namespace

// A null pointer, "" and a zero character all lead to the one EmptyBuffer, so an empty handle
// still has a valid, terminated text. Code that writes through a handle must therefore never write
// into that buffer.
TEST(SStringBasics, EmptyTextsShareTheEmptyBuffer) {
    const SString a;
    const SString b(static_cast<const char*>(nullptr));
    const SString c("");
    const SString d('\0');
    EXPECT_EQ(a.Len(), 0u);
    EXPECT_TRUE(!a);
    EXPECT_EQ(static_cast<char>(a), '\0');
    EXPECT_EQ(a.GetStr(), EmptyBuffer.Chars());
    EXPECT_EQ(b.GetStr(), a.GetStr());
    EXPECT_EQ(c.GetStr(), a.GetStr());
    EXPECT_EQ(d.GetStr(), a.GetStr());
    EXPECT_STREQ(a.GetStr(), "");
}

TEST(SStringBasics, CopyingSharesUntilTheCopyChanges) {
    SString original("abc");
    SString copy(original);
    EXPECT_EQ(copy.GetStr(), original.GetStr());
    // Index access on a non-const handle has to separate the buffer before handing out a place to
    // write, or the original would change too.
    copy[1] = 'X';
    EXPECT_STREQ(original.GetStr(), "abc");
    EXPECT_STREQ(copy.GetStr(), "aXc");
    EXPECT_NE(copy.GetStr(), original.GetStr());
}

TEST(SStringBasics, AssignmentSharesAndSelfAssignmentKeepsTheText) {
    SString a("first");
    SString b("second");
    a = b;
    EXPECT_EQ(a.GetStr(), b.GetStr());
    const SString& alias = a;
    // A self-assignment through a reference: releasing the old buffer before taking the new one
    // would lose the text.
    a = alias;
    EXPECT_STREQ(a.GetStr(), "second");
    a = "third";
    EXPECT_STREQ(a.GetStr(), "third");
    EXPECT_STREQ(b.GetStr(), "second");
    a = static_cast<const char*>(nullptr);
    EXPECT_EQ(a.Len(), 0u);
}

TEST(SStringBasics, AssigningATextReusesAnUnsharedBufferInPlace) {
    SString s("a longer text than the next");
    const char* before = s.GetStr();
    // The buffer belongs to s alone and the new text fits, so it is overwritten and the address
    // stays the same.
    s = "short";
    EXPECT_EQ(s.GetStr(), before);
    // The source starts one place inside the buffer being written, so the copy must cope with
    // overlapping ranges.
    s = s.GetStr() + 1; // overlapping source
    EXPECT_STREQ(s.GetStr(), "hort");
}

TEST(SStringBasics, OverlongTextsAreCutToTheLimit) {
    const std::string text = Repeated(StringMaxLength + 50, 'x');
    const SString s(text.c_str());
    EXPECT_EQ(s.Len(), StringMaxLength);
    SString t;
    t = text.c_str();
    EXPECT_EQ(t.Len(), StringMaxLength);
}

TEST(SStringBasics, PieceConstructorStopsAtZeroUnlessExact) {
    // The array has no terminator after 'd', so the exact form relies on the count of 5. Without
    // the flag the piece ends at the embedded zero, after "ab".
    const char bytes[] = {'a', 'b', '\0', 'c', 'd'};
    EXPECT_EQ(SStringBytes(SString(bytes, 0, 5, false)), "ab");
    EXPECT_EQ(SStringBytes(SString(bytes, 0, 5, true)), std::string(bytes, 5));
    EXPECT_EQ(SStringBytes(SString("abcdef", 2, StringToEnd)), "cdef");
    EXPECT_EQ(SStringBytes(SString("abcdef", 2, 3)), "cde");
    // A start beyond the end gives an empty piece; the characters past the terminator must not be
    // read.
    EXPECT_EQ(SString("abc", 5, 2).Len(), 0u);
    EXPECT_EQ(SString("abc", 3, StringToEnd).Len(), 0u);
    EXPECT_EQ(SString(static_cast<const char*>(nullptr), 0, 3).Len(), 0u);
}

TEST(SStringBasics, PieceOfAnotherString) {
    const SString s("abcdef");
    EXPECT_STREQ(SString(s, 2, 3).GetStr(), "cde");
    EXPECT_STREQ(SString(s, 4, StringToEnd).GetStr(), "ef");
    EXPECT_EQ(SString(s, 6, 1).Len(), 0u);
    EXPECT_EQ(SString(s, 7, 1).Len(), 0u);
}

TEST(SStringBasics, OneCharacterAndClassLibraryStrings) {
    EXPECT_STREQ(SString('q').GetStr(), "q");
    const plat::CString cs("from the class library");
    const SString s(cs);
    EXPECT_STREQ(s.GetStr(), "from the class library");
    const plat::CString back = s.GetCString();
    EXPECT_STREQ(back.GetString(), "from the class library");
    EXPECT_EQ(back.GetLength(), 22);
}

TEST(SStringAppend, AppendingStopsAtTheLimitWithoutReport) {
    SString s;
    const std::string piece = Repeated(1000, 'p');
    // 300 pieces of 1000 characters exceed the limit, so a later piece is cut and the following
    // ones add nothing.
    for (int i = 0; i < 300; ++i)
        s += piece.c_str();
    EXPECT_EQ(s.Len(), StringMaxLength);
    // The terminator sits at index StringMaxLength, so a full buffer needs one place more than the
    // limit.
    EXPECT_EQ(s.GetStr()[StringMaxLength], '\0');
    s += 'c';
    s += SString("more");
    EXPECT_EQ(s.Len(), StringMaxLength);
}

TEST(SStringAppend, CharactersOneByOneStopAtTheLimit) {
    SString s;
    for (unsigned i = 0; i < StringMaxLength + 10; ++i)
        s += 'z';
    EXPECT_EQ(s.Len(), StringMaxLength);
}

TEST(SStringAppend, AppendingReusesAnUnsharedBufferWhileItHasRoom) {
    SString s("a");
    const char* first = s.GetStr();
    s += "bcdefghijklmno"; // 15 characters in the 16 places of the first buffer
    EXPECT_EQ(s.GetStr(), first);
    // The 16th character leaves no place for the terminator in the first buffer, so the address
    // may change here and only the text is checked.
    s += 'p';
    EXPECT_EQ(s.Len(), 16u);
    EXPECT_STREQ(s.GetStr(), "abcdefghijklmnop");
}

TEST(SStringAppend, EmptyHandleSharesTheAppendedBuffer) {
    const SString source("shared");
    SString s;
    s += source;
    // Nothing has to be kept in front, so the empty handle takes the other buffer without copying.
    // Appending an empty string, a null pointer or a zero character afterwards changes nothing.
    EXPECT_EQ(s.GetStr(), source.GetStr());
    s += SString();
    s += static_cast<const char*>(nullptr);
    s += '\0';
    EXPECT_STREQ(s.GetStr(), "shared");
    EXPECT_STREQ(source.GetStr(), "shared");
}

TEST(SStringAppend, AppendingAHandleToItself) {
    SString s("ab");
    const SString other(s);
    // The source is the handle being changed, and its buffer is shared with other as well. The
    // text must be copied before the old buffer is let go, and other must keep "ab".
    s += s;
    EXPECT_STREQ(s.GetStr(), "abab");
    EXPECT_STREQ(other.GetStr(), "ab");
    // The pointer leads into the buffer of s, to the last "ab" of "abab", and must stay readable
    // until it has been appended.
    s += s.GetStr() + 2;
    EXPECT_STREQ(s.GetStr(), "ababab");
}

TEST(SStringAppend, PlusOperators) {
    const SString a("ab");
    EXPECT_STREQ((a + SString("cd")).GetStr(), "abcd");
    EXPECT_STREQ((a + "cd").GetStr(), "abcd");
    EXPECT_STREQ(("x" + a).GetStr(), "xab");
    EXPECT_STREQ(a.GetStr(), "ab");
}

// The separator is written only between two non-empty parts, so a list can be built from an empty
// string without a leading comma. A zero character or an empty string as separator joins the parts
// directly.
TEST(SStringAppend, AddSeparated) {
    const SString x("x");
    SString empty;
    EXPECT_STREQ(empty.AddSeparated(x, ',').GetStr(), "x");
    SString a("a");
    EXPECT_STREQ(a.AddSeparated(x, ',').GetStr(), "a,x");
    SString b("a");
    EXPECT_STREQ(b.AddSeparated(SString(), ',').GetStr(), "a");
    SString c("a");
    EXPECT_STREQ(c.AddSeparated(x, '\0').GetStr(), "ax");
    SString d("a");
    EXPECT_STREQ(d.AddSeparated(x, SString(", ")).GetStr(), "a, x");
    SString e("a");
    EXPECT_STREQ(e.AddSeparated(x, SString()).GetStr(), "ax");
    SString f;
    EXPECT_STREQ(f.AddSeparated(x, SString(", ")).GetStr(), "x");
}

TEST(SStringAccess, WritingThroughIndexUnsharesFirst) {
    SString s("abc");
    const SString keep(s);
    s[0] = 'A';
    // The casts pick the overloads for short index types, which must unshare just like the one for
    // int.
    s[static_cast<short>(1)] = 'B';
    s[static_cast<unsigned short>(2)] = 'C';
    EXPECT_STREQ(s.GetStr(), "ABC");
    EXPECT_STREQ(keep.GetStr(), "abc");
    SString t(s);
    t(static_cast<unsigned short>(1)) = '-';
    EXPECT_STREQ(t.GetStr(), "A-C");
    EXPECT_STREQ(s.GetStr(), "ABC");
    const SString& r = s;
    // Reading through a const handle may reach the terminator, index 3 of "ABC".
    EXPECT_EQ(r[3], '\0');
    EXPECT_EQ(r[1u], 'B');
    // Five characters from index 1 are more than the text has, so the piece ends with the text.
    EXPECT_STREQ(r(1, 5).GetStr(), "BC");
}

TEST(SStringRawBuffer, AllocStrBufAndAllocStrCapBuf) {
    SString s("old");
    // AllocStrBuf sets the length and the terminator at once but leaves the characters to the
    // caller, who must fill all five.
    char* chars = s.AllocStrBuf(5);
    EXPECT_EQ(s.Len(), 5u);
    EXPECT_EQ(chars[5], '\0');
    std::copy_n("hello", 5, chars);
    EXPECT_STREQ(s.GetStr(), "hello");
    char* room = s.AllocStrCapBuf(40);
    EXPECT_EQ(s.Len(), 0u);
    EXPECT_EQ(room[0], '\0');
    // AllocStrCapBuf gives room with length 0. The caller will write there, so it must not be the
    // shared empty buffer, although the text is empty.
    EXPECT_NE(room, EmptyBuffer.Chars());
}

// The list is a run of zero-terminated texts closed by one more zero. The new text goes over that
// closing zero and a new one follows, so A0B00 becomes A0B0C00. The caller must provide the room,
// since the function gets no size.
TEST(SStringRawBuffer, AddToStringListBuffer) {
    char list[16] = {'A', 0, 'B', 0, 0};
    SString("C").AddToStringListBuffer(list);
    const char expected[] = {'A', 0, 'B', 0, 'C', 0, 0};
    EXPECT_EQ(std::string(list, 7), std::string(expected, 7));
    char emptyList[8] = {0, 0};
    SString("C").AddToStringListBuffer(emptyList);
    EXPECT_EQ(std::string(emptyList, 3), std::string("C\0\0", 3));
    // Leftover bytes behind the list show that its end is found by the first double zero, and that
    // the byte after the new closing zero stays untouched.
    char usedRoom[8] = {'A', 0, 0, 'x', 'x', 'x', 'x', 'x'};
    SString("C").AddToStringListBuffer(usedRoom);
    EXPECT_EQ(std::string(usedRoom, 6), std::string("A\0C\0\0x", 6));
}

TEST(SStringInsert, InsertsAtPositionAndAppendsBeyondTheEnd) {
    SString s("abef");
    s.Insert(SString("cd"), 2);
    EXPECT_STREQ(s.GetStr(), "abcdef");
    s.Insert("XY", 100);
    EXPECT_STREQ(s.GetStr(), "abcdefXY");
    s.Insert('-', 0);
    EXPECT_STREQ(s.GetStr(), "-abcdefXY");
    // The arguments after the source are start and count in the source, then the position in s:
    // "234" goes in at 1. In the next call the start 5 is beyond "01", so nothing is inserted.
    s.Insert(SString("0123456"), 2, 3, 1);
    EXPECT_STREQ(s.GetStr(), "-234abcdefXY");
    s.Insert(SString("01"), 5, 3, 0);
    s.Insert(static_cast<const char*>(nullptr), 0);
    s.Insert('\0', 0);
    EXPECT_STREQ(s.GetStr(), "-234abcdefXY");
}

TEST(SStringInsert, EmptyHandleSharesTheInsertedBuffer) {
    const SString source("text");
    SString s;
    s.Insert(source, 3);
    EXPECT_EQ(s.GetStr(), source.GetStr());
}

TEST(SStringInsert, OverflowKeepsTheStartAndDropsTheEnd) {
    // The text is 100 short of the limit and ends in 400 z. Inserting 500 characters makes it 400
    // too long, so exactly the z are pushed out.
    const std::string old = Repeated(StringMaxLength - 100 - 400, 'a') + Repeated(400, 'z');
    SString s(old.c_str());
    ASSERT_EQ(s.Len(), StringMaxLength - 100);
    s.Insert(SString(Repeated(500, 'i').c_str()), 10);
    ASSERT_EQ(s.Len(), StringMaxLength);
    const std::string expected =
        (old.substr(0, 10) + Repeated(500, 'i') + old.substr(10)).substr(0, StringMaxLength);
    EXPECT_EQ(SStringBytes(s), expected);
    EXPECT_EQ(SStringBytes(s).find('z'), std::string::npos); // the last 400 characters are lost
}

TEST(SStringInsert, OneCharacterIntoAFullText) {
    const std::string full = Repeated(StringMaxLength - 1, 'a') + "z";
    SString s(full.c_str());
    // Inserting at the end of a full text would put the character beyond the limit, so it is
    // dropped. At position 0 it goes in and the final z falls off instead.
    s.Insert('c', StringMaxLength);
    EXPECT_EQ(SStringBytes(s), full);
    s.Insert('c', 0);
    EXPECT_EQ(s.Len(), StringMaxLength);
    EXPECT_EQ(s.GetStr()[0], 'c');
    EXPECT_EQ(s.GetStr()[StringMaxLength - 1], 'a');
}

TEST(SStringEdit, EraseCopyFillOnAbcdef) {
    const SString abcdef("abcdef");
    // Shares the buffer of abcdef, so the edits below must work on a separate copy; the later
    // check of abcdef proves it. A count too large is clipped to the end, and a start beyond the
    // end erases nothing.
    SString s(abcdef);
    EXPECT_STREQ(s.Erase(3, 100).GetStr(), "abc");
    s = abcdef;
    EXPECT_STREQ(s.Erase(7, 1).GetStr(), "abcdef");
    EXPECT_STREQ(s.Erase(2, 0).GetStr(), "abcdef");
    EXPECT_STREQ(s.Erase(1, 2).GetStr(), "adef");
    EXPECT_EQ(s.Erase(0, StringToEnd).Len(), 0u);
    EXPECT_STREQ(abcdef.Copy(2, StringToEnd).GetStr(), "cdef");
    EXPECT_EQ(abcdef.Copy(6, 1).Len(), 0u);
    // A copy of the whole text is only another handle on the same buffer.
    EXPECT_EQ(abcdef.Copy(0, StringToEnd).GetStr(), abcdef.GetStr());
    s = abcdef;
    EXPECT_STREQ(s.Fill(3, '*').GetStr(), "***def");
    EXPECT_STREQ(abcdef.GetStr(), "abcdef");
    SString ab("ab");
    // Filling more places than the text has lengthens it, up to the limit.
    EXPECT_STREQ(ab.Fill(3, '*').GetStr(), "***");
    SString huge("x");
    EXPECT_EQ(huge.Fill(StringMaxLength + 5, '-').Len(), StringMaxLength);
}

TEST(SStringEdit, CutAndCopyToLastChar) {
    SString s("path/to/file");
    // Cut returns the removed piece and leaves the rest in the handle, so "path/to/file" becomes
    // "path/file".
    EXPECT_STREQ(s.Cut(4, 3).GetStr(), "/to");
    EXPECT_STREQ(s.GetStr(), "path/file");
    EXPECT_STREQ(s.CopyToLastChar('/').GetStr(), "path");
    // Without the character the whole text is returned, whereas "/x" below gives an empty one
    // because nothing precedes the slash.
    EXPECT_STREQ(s.CopyToLastChar('#').GetStr(), "path/file");
    EXPECT_EQ(SString("/x").CopyToLastChar('/').Len(), 0u);
}

TEST(SStringEdit, ExpandAndReplace) {
    SString s("ab");
    // The argument is the length to reach, not the number of characters to add; a smaller value
    // leaves the text alone.
    EXPECT_STREQ(s.Expand(5, '.').GetStr(), "ab...");
    EXPECT_STREQ(s.Expand(3, '!').GetStr(), "ab...");
    EXPECT_STREQ(s.Replace('X', 1).GetStr(), "aX...");
    EXPECT_STREQ(s.Replace('Y', 5).GetStr(), "aX...");
    // Replace overwrites but never lengthens, so only "12" of "1234" fits from position 3.
    EXPECT_STREQ(s.Replace(SString("1234"), 3).GetStr(), "aX.12");
    EXPECT_STREQ(s.Replace(SString("1234"), 9).GetStr(), "aX.12");
    // Source and target are the same buffer: "aX.1" moves one place to the right. A plain forward
    // copy would read characters it had just written and give "aaaaa".
    EXPECT_STREQ(s.Replace(s, 1).GetStr(), "aaX.1");
}

TEST(SStringEdit, ReplaceAllCharsUnsharesOnlyWhenTheCharacterOccurs) {
    SString s("a-b-c");
    const SString keep(s);
    s.ReplaceAllChars('#', '+');
    EXPECT_EQ(s.GetStr(), keep.GetStr());
    s.ReplaceAllChars('-', '+');
    EXPECT_STREQ(s.GetStr(), "a+b+c");
    EXPECT_STREQ(keep.GetStr(), "a-b-c");
    SString digits("1 0 2");
    EXPECT_STREQ(digits.SpaceToZero().GetStr(), "10002");
    // Zeros that were there before SpaceToZero turn into spaces too, so the two calls do not undo
    // each other.
    EXPECT_STREQ(digits.ZeroToSpace().GetStr(), "1   2");
}

TEST(SStringEdit, ReplaceAllPhrases) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    // The search goes on behind each replacement and does not look into it: "aaaa" with "aa" to
    // "a" gives "aa", not "a", and "x" to "xx" comes to an end. An empty search phrase leaves the
    // text unchanged.
    const Case cases[] = {
        {"aaaa", "aa", "a", "aa"},   {"one two one", "one", "1", "1 two 1"},
        {"abc", "b", "bb", "abbc"},  {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},     {"a.b.c", ".", "", "abc"},
        {"xyx", "x", "xx", "xxyxx"}, {"abab", "ab", "cd", "cdcd"},
    };
    for (const Case& c : cases) {
        SString s(c.text);
        s.ReplaceAllPhrases(SString(c.find), SString(c.replacement));
        EXPECT_STREQ(s.GetStr(), c.expected) << c.text << " / " << c.find;
    }
}

TEST(SStringEdit, ReplaceAllPhrasesStaysWithinTheLimit) {
    SString s((Repeated(StringMaxLength - 4, 'a') + "bbbb").c_str());
    // There is room for only two of the four replacements: the limit minus 4, plus twice "cc",
    // fills the text, and the rest is dropped.
    s.ReplaceAllPhrases(SString("b"), SString("cc"));
    ASSERT_EQ(s.Len(), StringMaxLength);
    EXPECT_EQ(SStringBytes(s).substr(StringMaxLength - 4), "cccc");
}

TEST(SStringEdit, EraseRunsAndReverse) {
    SString s("xxabxcxx");
    // Each call edits a temporary copy, so s keeps its text; the temporary lives until the end of
    // the statement, which keeps GetStr() valid.
    EXPECT_STREQ(SString(s).EraseLeadingChars('x').GetStr(), "abxcxx");
    EXPECT_STREQ(SString(s).EraseTrailingChars('x').GetStr(), "xxabxc");
    EXPECT_STREQ(SString(s).EraseAllChars('x').GetStr(), "abc");
    EXPECT_EQ(SString("xxx").EraseLeadingChars('x').Len(), 0u);
    EXPECT_EQ(SString("xxx").EraseTrailingChars('x').Len(), 0u);
    EXPECT_EQ(SString("xxx").EraseAllChars('x').Len(), 0u);
    const char* before = s.GetStr();
    s.EraseAllChars('q');
    EXPECT_EQ(s.GetStr(), before);
    EXPECT_STREQ(SString("abc").Reverse().GetStr(), "cba");
}

TEST(SStringEdit, CreateWCHARArrAndWideConstructors) {
    const SString s("Gr\xFC\xDF");
    // The array comes from new[] and belongs to the caller, who must free it with delete[].
    char16_t* units = s.CreateWCHARArr();
    EXPECT_EQ(std::u16string(units), u"Gr\u00FC\u00DF");
    delete[] units;
    EXPECT_STREQ(SString(u"Gr\u00FC\u00DF").GetStr(), "Gr\xFC\xDF");
    EXPECT_STREQ(SString(L"Gr\u00FC\u00DF").GetStr(), "Gr\xFC\xDF");
    // 65001 is the Windows code page number for UTF-8, so ü becomes two bytes instead of the
    // single 0xFC.
    EXPECT_STREQ(SString(u"\u00FC", 65001).GetStr(), "\xC3\xBC");
    EXPECT_EQ(SString(static_cast<const char16_t*>(nullptr)).Len(), 0u);
}
