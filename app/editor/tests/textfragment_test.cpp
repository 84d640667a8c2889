// A text fragment's plain text (anchors replaced by their links' texts, line ends as 13 10)
// and its copies under each newline mode; its stored form read back and refused when cut, and
// the builder's length limit.
#include "app/editor/textfragment.h"

#include "app/editor/cbuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Byte 4 marks a link's anchor, 13 a paragraph's end, 10 a line feed.
TextFragment Fragment(const std::string& bytes, const char* linkTexts = nullptr) {
    // The bytes go through a C string, so a case must not contain a zero byte: the text would end
    // there.
    TextFragment fragment{SString(bytes.c_str())};
    // A null pointer makes a fragment without links, which is not the same as one with links whose
    // texts are empty.
    if (linkTexts) {
        fragment.hasLinks = true;
        fragment.linkTexts = SString(linkTexts);
    }
    return fragment;
}

TEST(TextFragmentTest, PlainTextShowsEachAnchorsLinkTextAndEveryLineEndOnce) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* linkTexts;
        std::string plain;
    };
    // In "a//b#c/#d#" the first text ends at the first hash without a slash before it and reads
    // "a/b". The second steps over "/#" and reads "c#d". The two anchors of "\4|\4" thus give
    // "a/b|c#d".
    const Case cases[] = {
        {"two anchors take their texts in order", "see \4 and \4.", "e4#Nf3#", "see e4 and Nf3."},
        {"a doubled slash is one slash, a slashed hash a hash", "\4|\4", "a//b#c/#d#", "a/b|c#d"},
        {"an anchor beyond the texts shows nothing", "\4 \4", "x#", "x "},
        {"anchors of a fragment without links show nothing", "a\4b", nullptr, "ab"},
        {"a paragraph end with its line feed is one line end", "a\r\nb", nullptr, "a\r\nb"},
        {"a paragraph end alone is a line end", "a\rb", nullptr, "a\r\nb"},
        {"a line feed alone is a line end", "a\nb", nullptr, "a\r\nb"},
        {"two paragraph ends are two line ends", "a\r\rb", nullptr, "a\r\n\r\nb"},
        {"a paragraph end at the very end", "a\r", nullptr, "a\r\n"},
        {"the last text needs no hash", "\4.", "e4", "e4."},
    };
    for (const Case& c : cases) {
        const SString plain = Fragment(c.bytes, c.linkTexts).ToPlainText();
        EXPECT_EQ(std::string(plain.GetStr(), plain.Len()), c.plain) << c.name;
    }
}

TEST(TextFragmentTest, CopiesTurnLineEndsAsTheModeSays) {
    struct Case {
        const char* name;
        std::string bytes;
        TextFragment::NewlineMode mode;
        std::string copied;
    };
    // Each mode turns one byte into one byte, so a copy is as long as its range. That is why a
    // line feed after a paragraph end becomes a space and is not dropped: "\na\r\nb\n" and "\ra\r
    // b\r" both have six bytes.
    const Case cases[] = {
        {"as is", "a\r\nb\n", TextFragment::NewlinesAsIs, "a\r\nb\n"},
        {"paragraph ends to line feeds", "a\r\nb\r", TextFragment::NewlinesToLf, "a\n\nb\n"},
        {"line feeds to paragraph ends, one after a paragraph end to a space", "\na\r\nb\n",
         TextFragment::NewlinesFromLf, "\ra\r b\r"},
    };
    for (const Case& c : cases) {
        const TextFragment fragment = Fragment(c.bytes);
        CTextContainer target;
        ASSERT_TRUE(fragment.CopyRangeTo(target, 0, 0, fragment.GetLength(), c.mode)) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&target[0]), target.GetLength()),
                  c.copied)
            << c.name;
    }
    CTextContainer target;
    // Start 2 lies inside the three characters, but only one remains from there, so a count of 2
    // is refused.
    EXPECT_FALSE(Fragment("abc").CopyRangeTo(target, 0, 2, 2, TextFragment::NewlinesAsIs))
        << "a range past the end";
    // Start 3 equals the length and leaves room for a count of 0, so it is accepted.
    EXPECT_TRUE(Fragment("abc").CopyRangeTo(target, 0, 3, 0, TextFragment::NewlinesAsIs))
        << "an empty range at the end";
}

TEST(TextFragmentTest, ACopyFillsOnlyItsRoomAndLooksBackOnlyInsideItsRange) {
    // One character copied before "xy" leaves the "xy" as it was.
    CTextContainer target;
    ASSERT_TRUE(Fragment("xy").CopyRangeTo(target, 0, 0, 2, TextFragment::NewlinesAsIs));
    // Room for one character is opened at index 0, which moves "xy" up by one instead of
    // overwriting it.
    ASSERT_TRUE(Fragment("ab").CopyRangeTo(target, 0, 0, 1, TextFragment::NewlinesAsIs));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&target[0]), target.GetLength()), "axy");
    // A line feed first in the range becomes a paragraph end, whatever stands before the range.
    CTextContainer fromLf;
    // The range starts at the line feed, with the paragraph end just outside it. Looking back past
    // the start would give a space in place of the paragraph end.
    ASSERT_TRUE(Fragment("\r\nx").CopyRangeTo(fromLf, 0, 1, 2, TextFragment::NewlinesFromLf));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&fromLf[0]), fromLf.GetLength()), "\rx");
}

TEST(TextFragmentTest, AStoredFragmentReadsBackAndEveryCutOneIsRefused) {
    TextFragment linked = Fragment("a\4b", "e4#");
    // The link section is carried as plain bytes here and not interpreted, so three arbitrary ones
    // are enough to check it.
    linked.linkSection = {1, 2, 3};
    CBuffer writer(linked.StoredSize());
    linked.Write(writer);
    const SString stored = writer.ToString();
    CBuffer reader(stored);
    TextFragment back;
    ASSERT_TRUE(back.Read(reader));
    // A successful read leaves the reader exactly behind the fragment, so whatever is stored next
    // can be read from there.
    EXPECT_EQ(reader.GetPosition(), stored.Len());
    ASSERT_EQ(back.GetLength(), 3u);
    EXPECT_EQ(back.chars[1], 4);
    EXPECT_TRUE(back.hasLinks);
    EXPECT_EQ(back.linkSection, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(back.linkTexts, SString("e4#"));
    // Every shorter length is tried, from nothing at all to one byte too few, so the cut falls in
    // each section in turn.
    for (unsigned cut = 0; cut < stored.Len(); ++cut) {
        CBuffer part(SString(stored.GetStr(), 0, cut, true));
        // Each try needs a new fragment, because Read inserts into the characters it finds and a
        // read that fails late has already filled them.
        TextFragment partial;
        EXPECT_FALSE(partial.Read(part)) << cut;
    }
}

TEST(TextFragmentTest, ABuilderTakesTextUpToTheLimitOnly) {
    SString almost;
    // The text is one short of the limit, so one more character fits exactly and the next is
    // refused with the length unchanged.
    almost.Fill(static_cast<unsigned>(TextBuilder::kMaxLength - 1), 'a');
    TextBuilder builder;
    ASSERT_TRUE(builder.Append(almost));
    EXPECT_TRUE(builder.Append(SString("b")));
    EXPECT_EQ(builder.GetLength(), TextBuilder::kMaxLength);
    EXPECT_FALSE(builder.Append(SString("c")));
    EXPECT_EQ(builder.GetLength(), TextBuilder::kMaxLength);
}

} // namespace
