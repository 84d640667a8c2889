// Texts made to break the XML reader: deep nesting, tokens beyond the token limit, tags
// without ">", a million siblings, megabyte texts and seeded random damage. None may crash,
// exhaust the stack or lose the tree's bounds; these run under AddressSanitizer too.
#include "app/core/xml/xmldocument.h"

#include "app/core/xml/xmlmarkupreader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

int DepthOfDeepestElement(const XmlElement& root) {
    int depth = 0;
    for (const XmlElement* at = &root; at->GetFirstChild(); at = at->GetFirstChild())
        ++depth;
    return depth;
}

std::string NestedXml(int levels, const std::string& inner) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<n>";
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += "</n>";
    return text;
}

TEST(XmlHostileInputTest, NestingIsFollowedToTheCapAndNoDeeper) {
    const XmlDocument shallow(NestedXml(XmlElement::kMaxDepth + 1, "leaf"));
    EXPECT_EQ(DepthOfDeepestElement(*shallow.GetRoot()), XmlElement::kMaxDepth);
    EXPECT_STREQ(shallow.FindElement("n")->GetName(), "n");

    const XmlDocument exact(NestedXml(XmlElement::kMaxDepth, "leaf"));
    EXPECT_EQ(DepthOfDeepestElement(*exact.GetRoot()), XmlElement::kMaxDepth - 1);
    EXPECT_EQ(exact.FindElement("leaf"), nullptr);

    const XmlDocument deep(NestedXml(200000, "leaf") + std::string(100000, '<'));
    EXPECT_EQ(DepthOfDeepestElement(*deep.GetRoot()), XmlElement::kMaxDepth);
}

TEST(XmlHostileInputTest, AMillionSiblingsAreReadAndDeletedWithoutDeepCalls) {
    constexpr int kSiblings = 1000000;
    std::string text = "<r>";
    text.reserve(kSiblings * 7 + 10);
    for (int i = 0; i < kSiblings; ++i)
        text += "<s>x</s>";
    text += "</r>";
    auto document = std::make_unique<XmlDocument>(text);
    int count = 0;
    for (const XmlElement* child = document->GetRoot()->GetFirstChild(); child;
         child = child->GetNextSibling())
        ++count;
    EXPECT_EQ(count, kSiblings);
    EXPECT_EQ(document->FindElement("none"), nullptr);
    document.reset();
}

TEST(XmlHostileInputTest, TokensBeyondTheLimit) {
    const std::string longName(XmlMarkupReader::kMaxToken + 10, 'n');
    const XmlDocument longTag("<" + longName + ">x</" + longName + ">");
    EXPECT_STREQ(longTag.GetRoot()->GetName(), "");

    const std::string fitting(XmlMarkupReader::kMaxToken, 'f');
    const XmlDocument fittingTag("<" + fitting + ">x</" + fitting + ">");
    EXPECT_EQ(fittingTag.GetRoot()->GetName().Len(), XmlMarkupReader::kMaxToken);
    EXPECT_STREQ(fittingTag.GetRoot()->GetText(), "x");

    // A text longer than a token is cut at the limit; the rest counts as the closing piece.
    const XmlDocument longText("<t>" + std::string(XmlMarkupReader::kMaxToken * 3, 'y') + "</t>");
    EXPECT_EQ(longText.GetRoot()->GetText().Len(), XmlMarkupReader::kMaxToken);
}

TEST(XmlHostileInputTest, MissingClosingBracketsAndMegabyteTexts) {
    // Each damaged text gives the tree read up to the damage: the root's name and text, and its
    // first child's name ("-" for none). A text without its closing tag is not kept.
    const struct {
        const char* text;
        const char* root;
        const char* rootText;
        const char* child;
    } broken[] = {
        {"<a", "", "", "-"},
        {"<a><b", "a", "", ""},
        {"<a>text", "a", "", "-"},
        {"<a><b>text</b", "a", "", "b"},
        {"</a>", "", "", "-"},
        {"<a\n>x</a>", "", "", "-"},
        {"<?xml", "", "", "-"},
        {"<?xml?>", "", "", "-"},
        {"<?xml?>x", "?xml?", "", "-"}, // one character after it: the text is read whole
        {"<?xml?>ab", "", "", "-"},
        {"<?XML ?><a>1</a>", "a", "1", "-"},
    };
    for (const auto& c : broken) {
        const XmlDocument document(c.text);
        ASSERT_NE(document.GetRoot(), nullptr) << c.text;
        EXPECT_STREQ(document.GetRoot()->GetName(), c.root) << c.text;
        EXPECT_STREQ(document.GetRoot()->GetText(), c.rootText) << c.text;
        const XmlElement* child = document.GetRoot()->GetFirstChild();
        EXPECT_STREQ(child ? child->GetName().GetStr() : "-", c.child) << c.text;
    }
    // A child tag that cannot be read ends the reading instead of adding empty children forever.
    const XmlDocument cut("<a><b");
    ASSERT_NE(cut.GetRoot()->GetFirstChild(), nullptr);
    EXPECT_EQ(cut.GetRoot()->GetFirstChild()->GetNextSibling(), nullptr);
    EXPECT_STREQ(cut.GetRoot()->GetFirstChild()->GetName(), "");

    const std::string megabyte(1 << 20, 'm');
    for (const std::string& text :
         {megabyte, "<" + megabyte, "<a>" + megabyte, "<a " + megabyte + ">v</a>",
          std::string(1 << 20, '<'), std::string(1 << 20, '>'), std::string(1 << 20, ' ')}) {
        const XmlDocument document(text);
        EXPECT_NE(document.GetRoot(), nullptr);
    }
}

TEST(XmlHostileInputTest, SeededRandomMarkupNeverBreaksTheTree) {
    std::mt19937 random(20261214);
    const std::string pieces[] = {"<a>", "</a>", "<b x=\"1\">", "</b>", "text",   " ",
                                  "\n",  "<",    ">",           "/",    "<?xml ", "?>",
                                  "=",   "\"",   "</a >",       "<>"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 200);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        const XmlDocument document(text);
        // Every child points back at its parent.
        std::vector<const XmlElement*> pending = {document.GetRoot()};
        while (!pending.empty()) {
            const XmlElement* element = pending.back();
            pending.pop_back();
            for (const XmlElement* child = element->GetFirstChild(); child;
                 child = child->GetNextSibling()) {
                ASSERT_EQ(child->GetParent(), element) << text;
                pending.push_back(child);
            }
        }
    }
}

} // namespace
