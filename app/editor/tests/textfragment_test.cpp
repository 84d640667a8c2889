// A text fragment's plain text (anchors replaced by their links' texts, line ends as 13 10)
// and its copies under each newline mode.
#include "app/editor/textfragment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Byte 4 marks a link's anchor, 13 a paragraph's end, 10 a line feed.
TextFragment Fragment(const std::string& bytes, const char* linkTexts = nullptr) {
    TextFragment fragment{SString(bytes.c_str())};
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Fragment(c.bytes, c.linkTexts).ToPlainText().GetStr()), c.plain)
            << c.name;
}

TEST(TextFragmentTest, CopiesTurnLineEndsAsTheModeSays) {
    struct Case {
        const char* name;
        std::string bytes;
        TextFragment::NewlineMode mode;
        std::string copied;
    };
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
    EXPECT_FALSE(Fragment("abc").CopyRangeTo(target, 0, 2, 2, TextFragment::NewlinesAsIs))
        << "a range past the end";
    EXPECT_TRUE(Fragment("abc").CopyRangeTo(target, 0, 3, 0, TextFragment::NewlinesAsIs))
        << "an empty range at the end";
}

} // namespace
