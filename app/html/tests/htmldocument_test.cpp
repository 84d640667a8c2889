// The HTML document's reader: which '<' opens an element and which stays text, and attributes
// with and without a value, each page written back as it was read.
#include "app/html/htmldocument.h"

#include <gtest/gtest.h>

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

} // namespace
