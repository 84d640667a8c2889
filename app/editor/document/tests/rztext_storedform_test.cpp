// The stored form of texts: golden bytes from the fixture script, versions, runs, styles,
// links, and damaged format strings that must leave the text unchanged.
#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/dynarray.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/tablelink.h"
#include "app/editor/textlink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the bytes as stored. A missing file is reported here and read as an empty
// string, so the calling test goes on and may fail again further down.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(ARDENIX_TEXT_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The length is passed along, because a format string holds zero bytes that would end a plain C
// string early.
SString Str(const std::string& bytes) {
    return SString(bytes.data(), 0, static_cast<unsigned>(bytes.size()), true);
}

// Copies by length for the same reason as Str, so comparisons cover the bytes after a zero too.
std::string Std(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

struct Fixture {
    std::string chars;
    std::string format;
};

Fixture Load(const std::string& name) {
    return {ReadFixture(name + ".chars"), ReadFixture(name + ".format")};
}

struct Saved {
    std::string chars;
    std::string format;
};

// EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
// value.
Saved SaveText(const RZText& text) {
    SString chars;
    SString format;
    EXPECT_TRUE(text.Save(chars, format));
    return {Std(chars), Std(format)};
}

} // namespace

TEST(RZTextStoredForm, EmptyTextIsTheGoldenEmptyFormat) {
    RZText text;
    const Saved saved = SaveText(text);
    EXPECT_EQ(saved.chars, "");
    // A text without characters still has a format of its own; only the character string is empty.
    EXPECT_EQ(saved.format.size(), 250u);
    EXPECT_EQ(saved.format, Load("empty").format);
}

// Fixtures that the writer gives back byte for byte after reading them.
class RoundTrip : public testing::TestWithParam<const char*> {};

// Characters and format are compared separately, so a failure tells which of the two strings
// changed.
TEST_P(RoundTrip, LoadsAndSavesTheSameBytes) {
    const Fixture fixture = Load(GetParam());
    RZText text;
    EditorLinkManager links;
    ASSERT_TRUE(text.Load(Str(fixture.chars), Str(fixture.format), links));
    const Saved saved = SaveText(text);
    EXPECT_EQ(saved.chars, fixture.chars);
    EXPECT_EQ(saved.format, fixture.format);
}

// The fixture's name becomes the test's name, so it may hold only letters, digits and underscores,
// and must not occur twice.
INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip, testing::Values("empty", "styled300", "links300"),
                         [](const auto& info) { return std::string(info.param); });

// Every prefix of a fixture's format string is refused and leaves the text empty.
class Truncated : public testing::TestWithParam<const char*> {};

// The characters are passed whole and only the format is cut, at each length from 0 to one byte
// short of complete. Each cut gets a new text, so nothing left by one load can affect the next.
TEST_P(Truncated, EveryShortFormatFailsAndKeepsTheTextEmpty) {
    const Fixture fixture = Load(GetParam());
    EditorLinkManager links;
    for (std::size_t n = 0; n < fixture.format.size(); ++n) {
        RZText text;
        EXPECT_FALSE(text.Load(Str(fixture.chars), Str(fixture.format.substr(0, n)), links))
            << "cut at " << n;
        EXPECT_EQ(text.GetLength(), 0u);
        EXPECT_TRUE(text.GetLinks().GetNodes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Truncated,
                         testing::Values("empty", "styled300", "links300", "links310", "old150",
                                         "unknowntag"),
                         [](const auto& info) { return std::string(info.param); });

TEST(RZTextStoredForm, StylesKindsAndLinksComeFromTheFixtures) {
    EditorLinkManager links;
    RZText styled;
    const Fixture s = Load("styled300");
    ASSERT_TRUE(styled.Load(Str(s.chars), Str(s.format), links));
    // Index 0 has a heading kind, so its height comes from the heading's style.
    EXPECT_EQ(styled.StyleAt(0).height, 30); // heading 1
    EXPECT_TRUE(styled.StyleAt(6).bold);
    EXPECT_EQ(styled.StyleAt(6).tabs, (CTabStopList{120, 200}));
    EXPECT_EQ(styled.StyleAt(6).red, 255);
    EXPECT_FALSE(styled.StyleAt(11).bold);

    RZText linked;
    const Fixture l = Load("links310");
    ASSERT_TRUE(linked.Load(Str(l.chars), Str(l.format), links));
    ASSERT_EQ(linked.GetLinks().GetNodes().size(), 3u);
    // LinkAt takes the anchor's index plus one: the three anchors stand at indexes 4, 10 and 15.
    // The casts check that each record became an object of the right class.
    const auto* intro = dynamic_cast<const TextLink*>(linked.LinkAt(5));
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->IsNewFormat());
    EXPECT_EQ(Std(intro->GetText()), "the intro");
    const auto* table = dynamic_cast<const TableLink*>(linked.LinkAt(11));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTournamentNumber(), 42);
    EXPECT_NE(dynamic_cast<const TextLink*>(linked.LinkAt(16)), nullptr);
}

TEST(RZTextStoredForm, Version150LoadsWithTheCurrentHeadingStyles) {
    EditorLinkManager links;
    RZText text;
    const Fixture f = Load("old150");
    ASSERT_TRUE(text.Load(Str(f.chars), Str(f.format), links));
    // A version 150 format stores no heading styles, so height 24 and italic can only come from
    // the program's own heading style.
    EXPECT_EQ(text.StyleAt(0).height, 24);
    EXPECT_TRUE(text.StyleAt(0).italic);
    EXPECT_EQ(Std(text.StyleAt(5).face), "Arial");
}

TEST(RZTextStoredForm, UnknownStyleTagIsSkippedAndTheNextPropertiesLoad) {
    EditorLinkManager links;
    RZText text;
    const Fixture f = Load("unknowntag");
    ASSERT_TRUE(text.Load(Str(f.chars), Str(f.format), links));
    // These values are stored behind the unknown tag; they come out right only if the reader skips
    // exactly the tag's own bytes.
    EXPECT_EQ(text.StyleAt(1).height, 40);
    EXPECT_TRUE(text.StyleAt(1).bold);
}

// A stored text of the longest length loads back; one character more is refused and leaves
// the text empty.
TEST(RZTextStoredForm, AStoredTextLoadsUpToTheLengthLimit) {
    RZText longest;
    // The text is filled to the limit in one insertion, and Save then supplies a matching pair of
    // strings to load.
    const std::vector<std::uint8_t> bytes(RZText::kMaxLength, 'a');
    ASSERT_TRUE(longest.InsertChars(0, bytes.data(), bytes.size(), false, false));
    const Saved saved = SaveText(longest);
    ASSERT_EQ(saved.chars.size(), RZText::kMaxLength);
    EditorLinkManager links;
    RZText loaded;
    ASSERT_TRUE(loaded.Load(Str(saved.chars), Str(saved.format), links));
    EXPECT_EQ(loaded.GetLength(), RZText::kMaxLength);
    EXPECT_EQ(loaded.GetChar(RZText::kMaxLength - 1), 'a');

    RZText tooLong;
    EXPECT_FALSE(tooLong.Load(Str(saved.chars + "a"), Str(saved.format), links));
    EXPECT_EQ(tooLong.GetLength(), 0u);
}

// The fixture is one that RoundTrip loads into an empty text, so the refusal here is due to the
// two characters already present, which must survive it.
TEST(RZTextStoredForm, AFormatLoadsOnlyIntoAnEmptyText) {
    const Fixture styled = Load("styled300");
    EditorLinkManager links;
    RZText text;
    const std::uint8_t typed[] = {'a', 'b'};
    ASSERT_TRUE(text.InsertChars(0, typed, 2, false, false));
    EXPECT_FALSE(text.Load(Str(styled.chars), Str(styled.format), links));
    ASSERT_EQ(text.GetLength(), 2u);
    EXPECT_EQ(text.GetChar(0), 'a');
    EXPECT_EQ(text.GetChar(1), 'b');
}

// The two lengths lie on either side of the switch: 0xFFFE characters still give version 300 with
// two-byte link positions, 0xFFFF give version 310 with four-byte ones.
TEST(RZTextStoredForm, VersionFollowsTheLengthOfTextAndFormat) {
    for (const auto& [length, version, positionBytes] :
         {std::tuple{std::size_t{0xFFFE}, 300, 2}, std::tuple{std::size_t{0xFFFF}, 310, 4}}) {
        RZText text;
        std::vector<std::uint8_t> bytes(length - 1, 'a'); // the link's anchor makes it length
        ASSERT_TRUE(text.InsertChars(0, bytes.data(), bytes.size(), false, false));
        text.InsertLink(3, std::make_unique<EmptyLink>(), false);
        SString chars;
        SString format;
        ASSERT_TRUE(text.Save(chars, format));
        CBuffer reader(format);
        EXPECT_EQ(reader.ReadWord(), version);
        EXPECT_EQ(reader.ReadWord(), 1); // one link
        // The second count of the header, of no interest here.
        reader.ReadWord();
        EXPECT_EQ(reader.ReadWord(), 1); // type of the empty link
        // The stored position is the anchor's index plus one: inserted at 3, stored as 4.
        EXPECT_EQ(positionBytes == 4 ? reader.ReadLong() : reader.ReadWord(), 4);
    }
}

TEST(RZTextStoredForm, FormatOverTheLimitIsNotSavedAndTheStringsStay) {
    RZText text;
    // Alternating styles make one six-byte run per character.
    std::vector<std::uint8_t> bytes(0xAAAA, 'a');
    ASSERT_TRUE(text.InsertChars(0, bytes.data(), bytes.size(), false, false));
    // Every even character becomes a heading and every odd one stays body text, so no two
    // neighbours can share a run: 0xAAAA is 43690 runs, or 262140 bytes before the header and the
    // styles are added.
    for (std::size_t k = 0; k < bytes.size(); k += 2)
        const_cast<CTextAttributes&>(text.GetBody().attributes).SetKind(k, KindHeading1);
    // A buffer of size 0 stores nothing and only moves its position, so it measures the format
    // without building it.
    CBuffer counter(0);
    text.WriteFormat(counter, RZText::kLongVersion);
    // Makes sure the format really is too long; otherwise the refusal below could have another
    // cause.
    ASSERT_GT(counter.GetPosition(), RZText::kMaxFormat);
    // Both strings start with known contents, which shows that a failed Save writes to neither of
    // them.
    SString chars("kept");
    SString format("kept too");
    EXPECT_FALSE(text.Save(chars, format));
    EXPECT_EQ(Std(chars), "kept");
    EXPECT_EQ(Std(format), "kept too");
}

TEST(RZTextStoredForm, LongRunsAreSplitAt0x7FFF) {
    RZText text;
    // One character more than a single run can hold, so the same style is written as two runs, of
    // 0x7FFF and 1.
    std::vector<std::uint8_t> bytes(0x8000, 'x');
    ASSERT_TRUE(text.InsertChars(0, bytes.data(), bytes.size(), false, false));
    SString chars;
    SString format;
    ASSERT_TRUE(text.Save(chars, format));
    CBuffer reader(format);
    reader.SetPosition(8); // version, two counts, style count
    CTextStyle style;
    reader.ReadWord(); // table index
    // The style reads its own bytes, which leaves the reader at the first run.
    ASSERT_TRUE(style.Read(reader));
    EXPECT_EQ(reader.ReadWord(), 0x7FFF);
    // A run takes six bytes: its length word and four more, skipped here.
    reader.Skip(4);
    EXPECT_EQ(reader.ReadWord(), 1);
    reader.Skip(4);
    // The word 0xFFFF stands where the next run's length would be and ends the list.
    EXPECT_EQ(reader.ReadWord(), 0xFFFF);
}

TEST(RZTextStoredForm, UnknownLinkTypeIsSkippedWholeAndTheNextRecordReads) {
    // Version 150: word positions, no heading styles. An unknown type 40 with six bytes is skipped
    // whole; the record after it still reads.
    CBuffer writer(64);
    // The header is the version, the number of links and a second count. Each link record then
    // holds its type, its position, the byte count of its contents and the contents.
    writer.WriteWord(150);
    writer.WriteWord(2);
    writer.WriteWord(0);
    writer.WriteWord(40);
    writer.WriteWord(1);
    // The byte count lets the reader pass over a type it does not know. Were it ignored, the next
    // record would be read from the wrong place.
    writer.WriteWord(6);
    for (int k = 0; k < 6; ++k)
        writer.WriteByte(0xEE);
    writer.WriteWord(4);
    writer.WriteWord(2);
    writer.WriteWord(4);
    writer.WriteLong(7);
    // No styles, then the end mark of the runs.
    writer.WriteWord(0);
    writer.WriteWord(0xFFFF);
    RZText text;
    EditorLinkManager links;
    ASSERT_TRUE(text.Load(SString("\x04\x04"), writer.ToString(), links));
    // The skipped link still has an anchor in the text, which gets an empty link, type 1.
    EXPECT_EQ(text.LinkAt(1)->GetType(), 1);
    EXPECT_EQ(dynamic_cast<const TableLink&>(*text.LinkAt(2)).GetTournamentNumber(), 7);
}

TEST(CBuffer, CountingAndWritingPassesReachTheSamePositionAndPairsMirror) {
    // One function serves both passes, so counting and writing cannot differ in their calls.
    const auto write = [](CBuffer& out) {
        out.WritePair(1, 2);
        out.WriteCString("abc");
        out.WriteString(SString("de"));
        out.WriteVersionedValue(310, 5);
        out.WriteVersionedValue(300, 5);
        out.WriteByte(9);
    };
    CBuffer counter(0);
    write(counter);
    // The first pass gives the exact size the second one needs, 20 bytes in all.
    CBuffer writer(counter.GetPosition());
    write(writer);
    EXPECT_EQ(writer.GetPosition(), counter.GetPosition());
    EXPECT_EQ(counter.GetPosition(), 4u + 5u + 4u + 4u + 2u + 1u);
    // The pair's second value is stored first, each with its low byte in front: 2, 0, 1, 0.
    // ReadWordPair swaps them back to 1 and 2.
    EXPECT_EQ(writer.GetBytes()[0], 2);
    EXPECT_EQ(writer.GetBytes()[2], 1);
    CBuffer reader(writer.ToString());
    EXPECT_EQ(reader.ReadWordPair(), std::make_pair(std::int32_t{1}, std::int32_t{2}));
    std::vector<char> cstring;
    reader.ReadText(cstring);
    EXPECT_STREQ(cstring.data(), "abc");
}

TEST(DynArray, GrowsByItsInitialCapacityAndRefusesPastTheMaximum) {
    DynArrayUCHAR array(128, 0x3FFFF);
    std::vector<std::uint8_t> bytes(129, 7);
    ASSERT_TRUE(array.Insert(0, bytes.data(), bytes.size()));
    // 129 elements do not fit into 128; the new capacity is the 129 needed plus the initial 128.
    EXPECT_EQ(array.GetCapacity(), 257u);

    DynArrayUCHAR full(4, 6);
    ASSERT_TRUE(full.Insert(0, bytes.data(), 5));
    // 5 + 2 would be 7, over the maximum of 6. The insertion is refused as a whole, so not even
    // the one element that would fit goes in.
    EXPECT_FALSE(full.Insert(0, bytes.data(), 2));
    EXPECT_EQ(full.GetCount(), 5u);
    EXPECT_EQ(full[0], 7);

    // A new container already holds one element, a zero, so its count is 1 and not 0.
    CTextContainer text;
    EXPECT_EQ(text.GetCount(), 1u);
    EXPECT_EQ(text[0], 0);
}

TEST(RZTextStoredForm, LinkThatIsNotKeptLeavesAnEmptyLinkAtItsAnchor) {
    // A library link (type 24) is read and never kept: its anchor holds an empty link.
    CBuffer writer(64);
    writer.WriteWord(150);
    writer.WriteWord(1);
    writer.WriteWord(0);
    writer.WriteWord(24);
    writer.WriteWord(1);
    // The contents are the one four-byte number that follows.
    writer.WriteWord(4);
    writer.WriteLong(99);
    writer.WriteWord(0);
    writer.WriteWord(0xFFFF);
    RZText text;
    EditorLinkManager links;
    ASSERT_TRUE(text.Load(SString("\x04"), writer.ToString(), links));
    // The pointer is checked before it is used; a missing link would otherwise crash the test
    // instead of failing it.
    ASSERT_NE(text.LinkAt(1), nullptr);
    EXPECT_EQ(text.LinkAt(1)->GetType(), 1);
}

// A copy keeps the letters and the linked anchor; an anchor whose link is gone becomes a blank.
// The copy inserts again with its link.
TEST(RZTextStoredForm, ACopyTurnsOnlyUnlinkedAnchorsIntoBlanks) {
    RZText text;
    const std::uint8_t letters[] = {'a', 'b'};
    ASSERT_TRUE(text.InsertChars(0, letters, 2, false, false));
    text.InsertLink(2, std::make_unique<EmptyLink>(), false);
    // InsertChars puts in the bare anchor character without a link, which stands for an anchor
    // whose link is gone. The text is now a, b, linked anchor, bare anchor, c.
    const std::uint8_t unlinked[] = {RZText::kAnchor, 'c'};
    ASSERT_TRUE(text.InsertChars(3, unlinked, 2, false, false));
    TextFragment copy;
    text.CopyFragment(copy, 0, text.GetLength());
    const std::string chars(reinterpret_cast<const char*>(copy.chars.GetData()), copy.GetLength());
    EXPECT_EQ(chars, "ab\x04 c");
    EXPECT_TRUE(copy.hasLinks);
    // Inserted behind the text, the copy brings its link along to its own anchor.
    EditorLinkManager links;
    // Inserted at 5, the end of the text, the copied anchor moves from index 2 to index 7 and is
    // found at 8. Position 9 is the blank made from the bare anchor, so no link is there.
    ASSERT_TRUE(text.InsertFragment(copy, 0, copy.GetLength(), 5, links, false));
    EXPECT_EQ(text.GetLength(), 10u);
    EXPECT_NE(text.LinkAt(3), nullptr);
    EXPECT_NE(text.LinkAt(8), nullptr) << "the copied link";
    EXPECT_EQ(text.LinkAt(9), nullptr);
}
