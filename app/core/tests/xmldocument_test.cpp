/*
 * Pins how XmlDocument turns a string into a tree of elements and how XmlMarkupReader cuts that
 * string into tokens. Most tests feed short literals and fix the exact outcome, including results
 * a standard XML parser would not give, such as attributes staying part of an element's name. The
 * XmlPeerTest cases read fixture files instead and compare each checked text with the answer of an
 * xmllint child process, so they need that program installed.
 */
#include "app/core/xml/xmldocument.h"

#include "app/core/xml/xmlmarkupreader.h"
#include "common/testing/generouswait.h"
#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A null element gives a placeholder, so a failed lookup shows up as a readable mismatch instead
// of a null dereference.
std::string XmlNameOf(const XmlElement* element) {
    return element ? std::string(element->GetName().GetStr()) : std::string("<none>");
}

std::vector<std::string> XmlChildNames(const XmlElement& element) {
    std::vector<std::string> names;
    for (const XmlElement* child = element.GetFirstChild(); child; child = child->GetNextSibling())
        names.emplace_back(child->GetName().GetStr());
    return names;
}

TEST(XmlDocumentTest, DeclarationIsSkippedAndChildrenAreCollectedInOrder) {
    const XmlDocument document(
        R"(<?xml version="1.0"?><production><name>X</name><engine>E</engine></production>)");
    ASSERT_NE(document.GetRoot(), nullptr);
    EXPECT_EQ(XmlNameOf(document.GetRoot()), "production");
    std::vector<XmlElement*> children;
    document.CollectChildren("production", children);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(XmlNameOf(children[0]), "name");
    EXPECT_STREQ(children[0]->GetText(), "X");
    EXPECT_EQ(XmlNameOf(children[1]), "engine");
    EXPECT_STREQ(children[1]->GetText(), "E");
    EXPECT_EQ(children[1]->GetParent(), document.GetRoot());
    // The vector still holds the two elements from the call before: a name without a match neither
    // adds to the list nor clears it.
    document.CollectChildren("missing", children);
    EXPECT_EQ(children.size(), 2u);
}

TEST(XmlDocumentTest, AttributesStayInTheNameAndAreParsedApart) {
    const XmlDocument document(R"(<list><item id="7" kind="a">v</item></list>)");
    // Lookup compares the whole tag text, so the bare name finds nothing while the full text with
    // both attributes does.
    EXPECT_EQ(document.FindElement("item"), nullptr);
    const XmlElement* item = document.FindElement(R"(item id="7" kind="a")");
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->GetText(), "v");
    const std::vector<XmlElement::Attribute> expected = {{"id", "7"}, {"kind", "a"}};
    EXPECT_EQ(item->GetAttributes(), expected);
    EXPECT_TRUE(document.GetRoot()->GetAttributes().empty());
}

TEST(XmlDocumentTest, ParseAttributesCutsValuesAtBlanksAndKeepsTheLastPair) {
    struct Case {
        const char* tag;
        std::vector<XmlElement::Attribute> attributes;
    };
    // Blanks separate pairs even inside quotes: title="two words" splits into title="two, which
    // loses its quote, and words", which has no "=" and becomes a name with an empty value. A
    // piece without "=" that is followed by another one joins it, so "k l=2" gives the name "k l".
    // Only the first "=" divides, which leaves "=1" as the value of "x==1".
    const Case cases[] = {
        {"plain", {}},
        {"a x=1", {{"x", "1"}}},
        {R"(a title="two words")", {{"title", "two"}, {"words\"", ""}}},
        {"a ", {{"", ""}}},
        {"a k l=2", {{"k l", "2"}}},
        {"a x==1", {{"x", "=1"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlElement::ParseAttributes(c.tag), c.attributes) << c.tag;
}

TEST(XmlDocumentTest, TextAfterAChildIsNotKept) {
    const XmlDocument document("<a><b>1</b>text</a>");
    const XmlElement* root = document.GetRoot();
    EXPECT_EQ(XmlNameOf(root), "a");
    // The root's own text came after its child, so it is dropped and not attached to either
    // element.
    EXPECT_STREQ(root->GetText(), "");
    EXPECT_EQ(XmlChildNames(*root), std::vector<std::string>{"b"});
    EXPECT_STREQ(root->GetFirstChild()->GetText(), "1");
}

TEST(XmlDocumentTest, BlanksBetweenElementsAreSkippedAndTrailingBlanksOfTextsDropped) {
    const XmlDocument document("<a>\r\n\t<b>  inner  text \t</b>\n  <c></c>\n</a>");
    EXPECT_EQ(XmlChildNames(*document.GetRoot()), (std::vector<std::string>{"b", "c"}));
    // Blanks are trimmed at both ends, but the two between the words stay.
    EXPECT_STREQ(document.FindElement("b")->GetText(), "inner  text");
    EXPECT_STREQ(document.FindElement("c")->GetText(), "");
}

TEST(XmlDocumentTest, TextsThatCannotHoldAnElementGiveAnEmptyRoot) {
    // These cover no text at all, a tag without ">", bare characters and a declaration that lacks
    // its "?>". Callers can rely on a root that is not null, but its name may be empty.
    for (const char* text : {"", "<a", "ab", "<?xml version=\"1.0\"<a>x</a>", "plain text"}) {
        const XmlDocument document(text);
        ASSERT_NE(document.GetRoot(), nullptr) << text;
        EXPECT_EQ(XmlNameOf(document.GetRoot()), "") << text;
        EXPECT_EQ(document.GetRoot()->GetFirstChild(), nullptr) << text;
    }
}

TEST(XmlDocumentTest, FindElementSearchesDepthFirstInDocumentOrder) {
    const XmlDocument document("<r><a><t>1</t></a><t>2</t></r>");
    // The nested "t" comes first in the text; a search level by level would have returned "2".
    EXPECT_STREQ(document.FindElement("t")->GetText(), "1");
    // The search includes the root itself, and a document built from nothing answers null.
    EXPECT_EQ(document.FindElement("r"), document.GetRoot());
    EXPECT_EQ(XmlDocument().FindElement("r"), nullptr);
}

TEST(XmlDocumentTest, MarkupKindsFollowTheCharactersAroundTheToken) {
    struct Case {
        const char* text;
        XmlMarkupKind kind;
        const char* token;
    };
    // The kind hangs on the characters next to the token: a blank before ">" makes "</a >" count
    // as an opening tag, and "text" is text only when "<" follows it. The token can be filled even
    // when the kind is XmlMarkupNone, as for "<ab", so callers have to test the kind and not the
    // token.
    const Case cases[] = {
        {"<a>", XmlMarkupOpeningTag, "a"},   {"</a>", XmlMarkupClosingTag, "a"},
        {"</a >", XmlMarkupOpeningTag, "a"}, {"<a \n>", XmlMarkupNone, "a"},
        {"<ab", XmlMarkupNone, "ab"},        {"text<", XmlMarkupText, "text"},
        {"text", XmlMarkupNone, "text"},     {"  <>x", XmlMarkupOpeningTag, ""},
        {" a", XmlMarkupNone, ""},
    };
    for (const Case& c : cases) {
        XmlMarkupReader reader(c.text, 0);
        SString token;
        EXPECT_EQ(reader.ReadMarkup(token), c.kind) << c.text;
        EXPECT_STREQ(token, c.token) << c.text;
    }
}

TEST(XmlDocumentTest, PeekKindDoesNotMove) {
    XmlMarkupReader reader("  </a><b>x", 0);
    EXPECT_EQ(reader.PeekKind(), XmlMarkupClosingTag);
    SString token;
    EXPECT_EQ(reader.ReadMarkup(token), XmlMarkupClosingTag);
    EXPECT_EQ(reader.PeekKind(), XmlMarkupOpeningTag);
    reader.ReadMarkup(token);
    EXPECT_EQ(reader.PeekKind(), XmlMarkupText);
    // Peeking and reading judge the final "x" differently: the peek calls it text, while the read
    // gives XmlMarkupNone because no "<" ends it. That read does not change what the next peek
    // reports; Stop does.
    EXPECT_EQ(reader.ReadMarkup(token), XmlMarkupNone);
    EXPECT_EQ(reader.PeekKind(), XmlMarkupText);
    reader.Stop();
    EXPECT_EQ(reader.PeekKind(), XmlMarkupNone);
}

// The fixtures are checked by xmllint (package libxml2-utils): it must find them well formed
// and give the same element texts as the reader.
class XmlPeerTest : public ::testing::Test {
protected:
    static std::string Fixture(const char* name) {
        return std::string(ARDENIX_TEST_DATA) + "/xml/" + name;
    }
    static std::string ReadFile(const std::string& path) {
        // Binary mode passes the bytes on without line-end translation. A file that cannot be
        // opened gives an empty string, hence an empty root, and the tests then stop at their
        // ASSERT on the tree.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // xmllint's answer for the XPath expression on the file; exit status in `status`.
    std::string Xmllint(const std::string& path, const std::string& xpath, int& status) {
        plat::ChildProcess lint;
        std::string answer;
        if (!lint.Start(xmllint, {"--xpath", xpath, path})) {
            // A program that does not start is reported as -1, so the callers' check for status 0
            // fails as it would for an error of xmllint itself.
            status = -1;
            return answer;
        }
        std::string line;
        // Output is read until no line is left before the exit status is collected; the lines are
        // joined with nothing added between them.
        while (lint.ReadLine(line, ardenix_testing::kGenerousWaitMs))
            answer += line;
        status = lint.End();
        return answer;
    }
    void SetUp() override {
        xmllint = plat::FindProgram("xmllint", {});
        // A fatal failure in SetUp keeps the test body from running, so a missing program shows as
        // a failed test and not as a skipped one.
        if (xmllint.empty())
            GTEST_FAIL() << "xmllint is missing: install the package libxml2-utils";
    }
    std::string xmllint;
};

TEST_F(XmlPeerTest, EditionDescriptorTextsMatchXmllint) {
    const std::string path = Fixture("shellversion.xml");
    const XmlDocument document(ReadFile(path));
    std::vector<XmlElement*> settings;
    document.CollectChildren("production", settings);
    // Without this count an unreadable fixture would leave the loop empty and the test would pass
    // having compared nothing.
    ASSERT_EQ(settings.size(), 5u);
    for (const XmlElement* setting : settings) {
        int status = 0;
        const std::string expected =
            Xmllint(path, "string(/production/" + XmlNameOf(setting) + ")", status);
        EXPECT_EQ(status, 0) << XmlNameOf(setting);
        EXPECT_EQ(std::string(setting->GetText().GetStr()), expected) << XmlNameOf(setting);
    }
}

TEST_F(XmlPeerTest, NestedTextsMatchXmllintWithoutTrailingBlanks) {
    const std::string path = Fixture("nested.xml");
    const XmlDocument document(ReadFile(path));
    struct Case {
        const char* xpath;
        const XmlElement* element;
    };
    const XmlElement* firstSection = document.GetRoot()->GetFirstChild();
    // The table below follows these pointers while it is being built, so they have to be checked
    // first. It also relies on the title being the first child of its section or entry.
    ASSERT_NE(firstSection, nullptr);
    ASSERT_NE(firstSection->GetNextSibling(), nullptr);
    const Case cases[] = {
        {"string(/catalog/section[1]/title)", firstSection->GetFirstChild()},
        {"string(/catalog/section[1]/entry/title)", document.FindElement("entry")->GetFirstChild()},
        {"string(/catalog/section[2]/title)", firstSection->GetNextSibling()->GetFirstChild()},
    };
    for (const Case& c : cases) {
        int status = 0;
        std::string expected = Xmllint(path, c.xpath, status);
        EXPECT_EQ(status, 0) << c.xpath;
        // The reader drops trailing blanks and xmllint keeps them, so they are cut here: for "ab "
        // the last other character is at 1 and erasing starts at 2. For a text of blanks only,
        // npos + 1 wraps to 0 and everything goes.
        expected.erase(expected.find_last_not_of(" \t") + 1);
        EXPECT_EQ(std::string(c.element->GetText().GetStr()), expected) << c.xpath;
    }
}

} // namespace
