// The HTML document's reader: which '<' opens an element and which stays text, and attributes
// with and without a value, each page written back as it was read.
#include "app/html/htmldocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct TagCase {
    const char* name;
    const char* html;
    const char* tag;
    std::size_t elements;
};

TEST(HtmlDocumentTest, OnlyALetterAfterTheBracketOpensAnElement) {
    const TagCase cases[] = {
        {"an element", "<b>bold</b>", "b", 1},
        {"an end tag alone is text", "a</b>c", "b", 0},
        {"a bracket before a space is text", "x < y <b>z</b>", "b", 1},
        {"a bracket before a digit is text", "1 <2 and 3>", "2", 0},
        {"a bracket at the very end is text", "x <", "x", 0},
        {"a comment hides its tags", "<!-- <b>no</b> --><i>yes</i>", "b", 0},
    };
    for (const TagCase& c : cases) {
        HtmlDocument document(c.html);
        EXPECT_EQ(document.Elements(c.tag).size(), c.elements) << c.name;
        EXPECT_EQ(document.ToHtml(), c.html) << c.name << ": the page is written back as read";
    }
}

TEST(HtmlDocumentTest, AnAttributeWithoutAValueLeavesTheNextOneItsOwn) {
    HtmlDocument document("<input checked name=\"move\" value=e4 disabled>");
    const std::vector<HtmlElement*> inputs = document.Elements("input");
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0]->Get("checked"), std::optional<std::string>(""));
    EXPECT_EQ(inputs[0]->Get("name"), std::optional<std::string>("move"));
    EXPECT_EQ(inputs[0]->Get("value"), std::optional<std::string>("e4"));
    EXPECT_EQ(inputs[0]->Get("disabled"), std::optional<std::string>(""));
    EXPECT_EQ(inputs[0]->Get("src"), std::nullopt);
}

// A page cut short or with a quote never closed, as a broken download or a careless page
// gives it: what the reader makes an element of, its attribute, and the page written back as
// it was read.
TEST(HtmlDocumentTest, ADamagedPageKeepsItsElementsUpToTheDamageAndIsWrittenBackAsRead) {
    const struct {
        const char* name;
        const char* html;
        const char* tag;
        std::size_t elements;
        std::optional<std::string> src; // of the first element, where it has one
    } cases[] = {
        {"CutInsideTheTagName", "<p>a</p><im", "img", 0, std::nullopt},
        {"CutAfterTheTagName", "<p>a</p><img", "img", 0, std::nullopt},
        {"CutInsideTheAttributeName", "<img sr", "img", 0, std::nullopt},
        {"CutAfterTheEqualSign", "<img src=", "img", 0, std::nullopt},
        {"CutInsideTheQuotedValue", "<img src=\"a.pn", "img", 0, std::nullopt},
        {"CutBeforeTheClosingBracket", "<img src=\"a.png\"", "img", 0, std::nullopt},
        {"Whole", "<img src=\"a.png\">", "img", 1, "a.png"},
        {"BracketInsideTheQuotedValue", "<img src=\"a>b.png\">", "img", 1, "a>b.png"},
        // A tag whose quote never closes stays text, and the next tag opens an element.
        {"QuoteNeverClosed", "<img src=\"a.png><b>x</b>", "b", 1, std::nullopt},
        {"CommentNeverClosed", "<!-- <img src=\"a.png\">", "img", 0, std::nullopt},
        {"EndTagCut", "<b>x</", "b", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HtmlDocument document(c.html);
        const std::vector<HtmlElement*> found = document.Elements(c.tag);
        EXPECT_EQ(found.size(), c.elements);
        if (!found.empty())
            EXPECT_EQ(found[0]->Get("src"), c.src);
        EXPECT_EQ(document.ToHtml(), c.html);
    }
}

} // namespace
