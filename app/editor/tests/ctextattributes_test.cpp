// Character styles, their shared table with use counts, the runs of the stored attribute section
// and the links anchored at characters.
#include "app/editor/ctextattributes.h"

#include "app/editor/cbuffer.h"
#include "app/editor/ctextlinklist.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/hyperlink.h"
#include "app/editor/internaltextlink.h"
#include "app/editor/webpagelink.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

CTextStyle SizedStyle(std::uint16_t height) {
    CTextStyle style;
    style.present = CTextStyle::HasSize;
    style.height = height;
    return style;
}

// A link that shows a fixed text.
class NamedLink : public EmptyLink {
public:
    explicit NamedLink(const char* text) : text(text) {}
    SString GetText() const override { return SString(text); }

private:
    const char* text;
};

TEST(CStyleTable, StyleWithoutUsesIsFoundAgain) {
    CStyleTable table;
    const std::uint16_t first = table.Add(SizedStyle(20));
    const std::uint16_t second = table.Add(SizedStyle(24));
    table.Release(first);
    EXPECT_EQ(table.GetUseCount(first), 0u);
    ASSERT_NE(table.Find(first), nullptr) << "the slot stays";
    EXPECT_EQ(table.Add(SizedStyle(20)), first);
    EXPECT_EQ(table.GetUseCount(first), 1u);
    EXPECT_EQ(table.Add(SizedStyle(24)), second);
    EXPECT_EQ(table.GetUseCount(second), 2u);
}

// An index at the table's capacity or beyond has no uses and releases nothing; the last slot
// does. A cleared table has no slots left to count.
TEST(CStyleTable, UsesAreCountedOnlyInsideTheTable) {
    CStyleTable table;
    for (std::uint16_t k = 0; k < 16; ++k)
        for (std::uint16_t use = k; use < 16; ++use)
            table.Add(SizedStyle(static_cast<std::uint16_t>(10 + k)));
    ASSERT_EQ(table.GetCapacity(), 16u);
    EXPECT_EQ(table.GetUseCount(0), 16u);
    EXPECT_EQ(table.GetUseCount(15), 1u);
    EXPECT_EQ(table.GetUseCount(16), 0u);
    EXPECT_EQ(table.Release(16), 0u);
    EXPECT_EQ(table.Release(15), 0u);
    table.Clear();
    EXPECT_EQ(table.GetUseCount(0), 0u);
    EXPECT_EQ(table.Release(0), 0u);
    EXPECT_EQ(table.ToCss(), "");
}

TEST(CStyleTable, SeventeenthStyleGrowsTheTableBySixteen) {
    CStyleTable table;
    for (std::uint16_t k = 0; k < 16; ++k)
        ASSERT_EQ(table.Add(SizedStyle(static_cast<std::uint16_t>(10 + k))), k);
    EXPECT_EQ(table.GetCapacity(), 16u);
    EXPECT_EQ(table.Add(SizedStyle(40)), 16);
    EXPECT_EQ(table.GetCapacity(), 32u);
    EXPECT_EQ(table.Find(17), nullptr);
}

TEST(CTextStyle, CssNamesOnlyThePresentProperties) {
    EXPECT_EQ(SizedStyle(22).ToCss(), " font-size:15pt; ");
    CTextStyle style = CTextAttributes().GetHeading(3);
    style.present = CTextStyle::HasFace | CTextStyle::HasBold | CTextStyle::HasRgb;
    style.red = 0x12FF; // the channels are in the 16-bit scale: their high bytes count
    style.green = 0x3400;
    style.blue = 0x5680;
    EXPECT_EQ(style.ToCss(), " font-family: Times New Roman; font-weight:bold; color:#123456;");
}

TEST(CTextAttributes, HeadingCharactersAreDrawnInTheHeadingStyleButKeepTheirOwn) {
    CTextAttributes attributes;
    CTextStyle own = CTextStyle::Base();
    own.bold = true;
    const std::uint16_t index = attributes.GetTable().Intern(own);
    ASSERT_TRUE(attributes.Insert(0, 3, index, KindBody));
    attributes.SetKind(1, KindHeading2);
    attributes.SetKind(2, 7); // any other kind is a heading of level 1
    EXPECT_EQ(*attributes.GetStyle(0, false), own);
    EXPECT_EQ(*attributes.GetStyle(1, false), attributes.GetHeading(2));
    EXPECT_EQ(attributes.GetStyle(1, false)->height, 24);
    EXPECT_TRUE(attributes.GetStyle(1, false)->italic);
    EXPECT_EQ(*attributes.GetStyle(2, false), attributes.GetHeading(1));
    EXPECT_EQ(*attributes.GetTable().Find(attributes.GetStyleIndex(1)), own);
}

TEST(CTextAttributes, RunsFollowStyleAndKindAndUsesFollowTheCharacters) {
    CTextAttributes attributes;
    const std::uint16_t plain = attributes.GetTable().Intern(SizedStyle(18));
    const std::uint16_t big = attributes.GetTable().Intern(SizedStyle(30));
    ASSERT_TRUE(attributes.Insert(0, 5, plain, KindBody));
    ASSERT_TRUE(attributes.Insert(5, 2, big, KindBody));
    attributes.SetKind(4, KindHeading3);
    EXPECT_EQ(attributes.RunLength(0, 100), 4u);
    EXPECT_EQ(attributes.RunLength(0, 3), 3u);
    EXPECT_EQ(attributes.RunLength(0, 2), 2u);
    EXPECT_EQ(attributes.RunLength(0, 1), 1u);
    EXPECT_EQ(attributes.RunLength(4, 100), 1u);
    EXPECT_EQ(attributes.RunLength(5, 100), 2u);
    EXPECT_EQ(attributes.GetTable().GetUseCount(plain), 5u);
    attributes.SetStyleIndex(0, big);
    attributes.Remove(5, 10);
    EXPECT_EQ(attributes.GetTable().GetUseCount(plain), 4u);
    EXPECT_EQ(attributes.GetTable().GetUseCount(big), 1u);
}

TEST(CTextAttributes, TruncatedSectionFailsAndKeepsTheTable) {
    CTextAttributes source;
    const std::uint16_t index = source.GetTable().Intern(CTextStyle::Base());
    ASSERT_TRUE(source.Insert(0, 4, index, KindBody));
    CBuffer counter(0);
    source.Write(counter, 0, 4);
    CBuffer writer(counter.GetPosition());
    source.Write(writer, 0, 4);
    const std::vector<std::uint8_t> bytes = writer.GetBytes();
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        CTextAttributes target;
        ASSERT_TRUE(target.Insert(0, 4, target.GetTable().Intern(CTextStyle()), KindBody));
        CBuffer reader(bytes.data(), cut);
        EXPECT_FALSE(target.Read(reader, 310, 0, 4)) << cut;
        EXPECT_EQ(target.GetCount(), 4u);
    }
    CTextAttributes whole;
    ASSERT_TRUE(whole.Insert(0, 4, whole.GetTable().Intern(CTextStyle()), KindBody));
    CBuffer reader(bytes.data(), bytes.size());
    EXPECT_TRUE(whole.Read(reader, 310, 0, 4));
    EXPECT_EQ(*whole.GetStyle(3, false), CTextStyle::Base());
}

// The heading styles are read from sections of the first version that stores them on, never
// from older ones.
TEST(CTextAttributes, HeadingStylesAreReadFromTheirFirstVersionOn) {
    CTextAttributes source;
    ASSERT_TRUE(source.Insert(0, 3, source.GetTable().Intern(CTextStyle::Base()), KindBody));
    for (std::uint16_t k = 0; k < 3; ++k)
        source.SetKind(k, static_cast<std::uint16_t>(KindHeading1 + k));
    const auto bytesOf = [](const auto& write) {
        CBuffer counter(0);
        write(counter);
        CBuffer writer(counter.GetPosition());
        write(writer);
        return writer.GetBytes();
    };
    std::vector<std::uint8_t> section = bytesOf([&](CBuffer& out) { source.Write(out, 0, 3); });
    // The section with its three heading records replaced by headings of height 40.
    std::vector<CTextStyle> headings;
    for (std::size_t k = 0; k < 3; ++k) {
        headings.push_back(*source.GetStyle(k, false));
        section.resize(section.size() -
                       bytesOf([&](CBuffer& out) { headings[k].Write(out); }).size());
        headings[k].height = 40;
    }
    for (const CTextStyle& heading : headings) {
        const std::vector<std::uint8_t> record = bytesOf([&](CBuffer& out) { heading.Write(out); });
        section.insert(section.end(), record.begin(), record.end());
    }
    for (const auto& [version, read] : {std::pair{CTextAttributes::kHeadingVersion, true},
                                        {CTextAttributes::kHeadingVersion - 1, false}}) {
        CTextAttributes target;
        ASSERT_TRUE(target.Insert(0, 3, target.GetTable().Intern(CTextStyle()), KindBody));
        CBuffer reader(section.data(), section.size());
        EXPECT_TRUE(target.Read(reader, version, 0, 3)) << version;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(target.GetStyle(k, false)->height,
                      read ? 40 : source.GetStyle(k, false)->height)
                << version << " heading " << k + 1;
    }
}

TEST(CTextLinkList, RemovingARangeDropsItsLinksAndMovesTheLaterOnes) {
    CTextLinkList links;
    for (std::int32_t position : {10, 11, 15, 16, 20})
        links.Insert(position, std::make_unique<NamedLink>("x"));
    const std::vector<CTextLinkList::Node> taken = links.RemoveRange(10, 5);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].position, 11);
    EXPECT_EQ(taken[1].position, 15);
    std::vector<std::int32_t> left;
    for (const CTextLinkList::Node& node : links.GetNodes())
        left.push_back(node.position);
    EXPECT_EQ(left, (std::vector<std::int32_t>{10, 11, 15}));
}

// A link is found at its anchor's position only; a range of characters holds the anchors numbered
// one past its start up to its end.
TEST(CTextLinkList, ALinkIsFoundAtItsAnchorAndARangeHoldsItsCharactersAnchors) {
    CTextLinkList links;
    links.Insert(3, std::make_unique<NamedLink>("a"));
    links.Insert(7, std::make_unique<NamedLink>("b"));
    EXPECT_EQ(links.FindAt(3), links.GetNodes()[0].link.get());
    EXPECT_EQ(links.FindAt(7), links.GetNodes()[1].link.get());
    EXPECT_EQ(links.FindAt(5), nullptr);
    EXPECT_TRUE(links.HasLinkIn(6, 1));
    EXPECT_TRUE(links.HasLinkIn(3, 4));
    EXPECT_FALSE(links.HasLinkIn(3, 3));
    EXPECT_FALSE(links.HasLinkIn(7, 2));
    EXPECT_TRUE(links.HasLinkIn(2, 1));
    // A stored range counts the records of the anchors it holds, no others.
    for (const auto& [start, count, records] :
         {std::tuple{2u, 1u, 1}, {3u, 4u, 1}, {0u, 10u, 2}, {3u, 3u, 0}, {7u, 5u, 0}})
        EXPECT_EQ(links.Count(false, start, count), records) << start << "+" << count;
}

// An empty record that shares its position with the record before or after it is dropped; one
// alone at its position stays. Version 150 stores positions as words.
TEST(CTextLinkList, AnEmptyRecordBesideAnotherAtItsPositionIsDropped) {
    CBuffer writer(64);
    writer.WriteWord(4);
    writer.WriteWord(0);
    const auto empty = [&](std::uint16_t position) {
        writer.WriteWord(1);
        writer.WriteWord(position);
        writer.WriteWord(0);
    };
    empty(2);
    writer.WriteWord(4);
    writer.WriteWord(2);
    writer.WriteWord(4);
    writer.WriteLong(7);
    empty(2);
    empty(6);
    CTextLinkList list;
    EditorLinkManager links;
    CBuffer reader(writer.GetBytes().data(), writer.GetPosition());
    ASSERT_TRUE(list.Read(reader, links, 150, 0, false));
    std::vector<std::pair<std::int32_t, int>> read;
    for (const CTextLinkList::Node& node : list.GetNodes())
        read.emplace_back(node.position, node.link->GetType());
    EXPECT_EQ(read, (std::vector<std::pair<std::int32_t, int>>{{2, 4}, {6, 1}}));
}

// The type and position of every link a list holds, with its text.
std::vector<std::pair<std::int32_t, std::string>> Held(const CTextLinkList& list) {
    std::vector<std::pair<std::int32_t, std::string>> held;
    for (const CTextLinkList::Node& node : list.GetNodes())
        held.emplace_back(node.position, std::to_string(node.link->GetType()) + " " +
                                             node.link->GetText().GetStr());
    return held;
}

// A web link carries a companion record for older readers: the first link of a section writes
// it before its own record, every later link after it. Read back, the companions are gone and
// every link of the text is there again, also an internal text link first in the text or
// between two web links.
TEST(CTextLinkList, LinksWithCompanionRecordsReadBackAsWritten) {
    const struct {
        const char* name;
        std::vector<std::pair<std::int32_t, const char*>> links; // an address, or "=" text
    } cases[] = {
        {"web links around a text link",
         {{2, "www.a.example"}, {4, "=below"}, {6, "www.b.example"}}},
        {"a text link first", {{1, "=below"}, {5, "www.a.example"}, {7, "www.b.example"}}},
        {"web links alone", {{3, "www.a.example"}, {8, "www.b.example"}}},
    };
    for (const auto& c : cases) {
        CTextLinkList list;
        std::vector<std::pair<std::int32_t, std::string>> expected;
        for (const auto& [position, target] : c.links) {
            const bool internal = target[0] == '=';
            if (internal)
                list.Insert(position, std::make_unique<InternalTextLink>(SString(target + 1)));
            else
                list.Insert(position, std::make_unique<WebPageLink>(SString(target)));
            expected.emplace_back(position, std::string(internal ? "12 " : "16 ") +
                                                (internal ? target + 1 : target));
        }
        for (const int version : {300, 310}) {
            CBuffer writer(0x1000);
            list.Write(writer, 0, 10, false, version);
            CBuffer reader(writer.GetBytes().data(), writer.GetPosition());
            CTextLinkList read;
            EditorLinkManager links;
            ASSERT_TRUE(read.Read(reader, links, version, 0, false)) << c.name;
            EXPECT_EQ(Held(read), expected) << c.name << " at " << version;
            EXPECT_EQ(reader.GetPosition(), writer.GetPosition()) << c.name << " at " << version;
        }
    }
}

// The older layout put every companion record before its link: each is dropped where it
// shares the position of the web link after it.
TEST(CTextLinkList, CompanionRecordsBeforeEveryLinkAreDropped) {
    CBuffer writer(0x1000);
    writer.WriteWord(4);
    writer.WriteWord(0);
    const auto record = [&](std::uint16_t type, std::int32_t position, const char* text) {
        CBuffer counter(0);
        counter.WriteString(SString(text));
        writer.WriteWord(type);
        writer.WriteVersionedValue(310, position);
        writer.WriteWord(static_cast<std::uint16_t>(counter.GetPosition()));
        writer.WriteString(SString(text));
    };
    record(12, 2, "Link");
    record(16, 2, "www.a.example");
    record(12, 6, "Link");
    record(16, 6, "www.b.example");
    CBuffer reader(writer.GetBytes().data(), writer.GetPosition());
    CTextLinkList read;
    EditorLinkManager links;
    ASSERT_TRUE(read.Read(reader, links, 310, 0, false));
    EXPECT_EQ(Held(read), (std::vector<std::pair<std::int32_t, std::string>>{
                              {2, "16 www.a.example"}, {6, "16 www.b.example"}}));
}

// A link that records what the list tells it.
class ListeningLink : public EmptyLink {
public:
    explicit ListeningLink(std::vector<std::string>& heard, const char* name)
        : heard(heard), name(name) {}
    void ReleaseFile() override { heard.push_back(std::string(name) + " removed"); }
    void DesignChanged(int value) override {
        heard.push_back(name + std::string(" ") + std::to_string(value));
    }

private:
    std::vector<std::string>& heard;
    const char* name;
};

TEST(CTextLinkList, RemovingANodeTellsItsLinkAndClearingTellsNone) {
    std::vector<std::string> heard;
    CTextLinkList links;
    links.Insert(4, std::make_unique<ListeningLink>(heard, "a"));
    links.Insert(9, std::make_unique<ListeningLink>(heard, "b"));
    links.NotifyAll(32);
    EXPECT_EQ(heard, (std::vector<std::string>{"a 32", "b 32"}));
    heard.clear();
    CTextLinkList other;
    other.Insert(4, std::make_unique<ListeningLink>(heard, "c"));
    links.Remove(other.GetNodes()[0]);
    EXPECT_TRUE(heard.empty());
    links.Remove(links.GetNodes()[0]);
    EXPECT_EQ(heard, (std::vector<std::string>{"a removed"}));
    ASSERT_EQ(links.GetNodes().size(), 1u);
    EXPECT_EQ(links.GetNodes()[0].position, 9);
    links.Clear();
    EXPECT_EQ(heard.size(), 1u);
}

TEST(CTextLinkList, DescriptionEscapesSlashAndHash) {
    CTextLinkList links;
    links.Insert(3, std::make_unique<NamedLink>("a/b#c"));
    links.Insert(4, std::make_unique<NamedLink>("d"));
    links.Insert(9, std::make_unique<NamedLink>("outside"));
    EXPECT_EQ(links.Describe(2, 2), "a//b/#c#d#");
}

} // namespace
