// Text records of the game file: their byte layout, both kinds of text item read back, the
// length width chosen by the longest text, and records that are damaged or of another kind.
#include "app/db/members/filerzg.h"

#include "app/chess/gameheader.h"
#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Returns the file from the given offset to its end, and an empty vector when the offset is past
// the end, so a missing record shows up as a failed comparison.
std::vector<std::uint8_t> Bytes(const ScratchDir& dir, std::size_t from) {
    const std::vector<std::uint8_t> all = ReadAll(dir.Path("db.rzg"));
    return from <= all.size()
               ? std::vector<std::uint8_t>(all.begin() + static_cast<long>(from), all.end())
               : std::vector<std::uint8_t>();
}

// The text passes through c_str, so c must not be the null character, which would end it at once.
SString Repeated(char c, std::size_t count) {
    return SString(std::string(count, c).c_str());
}

// Languages 0 and 3 have titles, language 1 has both text parts, and language 2 has a format part
// alone. The damage tests below address bytes of this record by offset, so a change here moves
// their targets.
RZTextItem SamplePlainText() {
    RZTextItem item;
    item.SetTitle(SString("Ab"), 0);
    item.SetTitle(SString("X"), 3);
    item.SetText(SString("hi"), 1);
    item.SetFormat(SString("F"), 1);
    item.SetFormat(SString("zz"), 2); // no body text: not stored
    return item;
}
} // namespace

// The 31 bytes are 4 for the head, 2 for the version, 2 for the title count, 6 and 5 for the
// titles, 1 for the flag, 2 for the body count, and 6 and 3 for the two texts. The head's length
// is big-endian; the fields behind it are little-endian.
TEST(FileRzgText, PlainTextRecordLayout) {
    ScratchDir dir;
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    RZTextItem item = SamplePlainText();
    ASSERT_EQ(file.AppendPlainText(item), EC_OK);
    EXPECT_EQ(item.header.GetGamePosition(), 26);
    EXPECT_EQ(file.GetEndOfData(), 26 + 31);
    // The file is closed before its bytes are read back from disk.
    file.Close();
    const std::vector<std::uint8_t> expected = {
        0x80, 0x00, 0x00, 0x1F,           // recordKind, recordLength 31 (big-endian)
        0x01, 0x00,                       // textVersion 1
        0x02, 0x00,                       // titleCount 2
        0x00, 0x00, 0x02, 0x00, 'A', 'b', // language 0, length 2, "Ab"
        0x03, 0x00, 0x01, 0x00, 'X',      // language 3, length 1, "X"
        0x01,                             // itemFlag
        0x01, 0x00,                       // bodyCount 1
        0x01, 0x00, 0x02, 0x00, 'h', 'i', // language 1, body "hi"
        0x01, 0x00, 'F'};                 // second text "F"
    EXPECT_EQ(Bytes(dir, 26), expected);
}

// In version 3 the title length stays 2 bytes wide while both text lengths take 4. The sum is 4 +
// 2 + 2 + 5 + 1 + 2 + 9 + 4 = 29. The second text is present even when empty, as four zero bytes.
TEST(FileRzgText, HtmlTextRecordLayout) {
    ScratchDir dir;
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    RZHtmlTextItem item;
    item.SetTitle(SString("T"), 7);
    item.SetText(SString("<p>"), 0);
    item.SetItemFlag(5);
    ASSERT_EQ(file.AppendHtmlText(item), EC_OK);
    EXPECT_TRUE(file.IsHtmlText(item.header));
    file.Close();
    const std::vector<std::uint8_t> expected = {
        0x80, 0x00, 0x00, 0x1D,                            // recordKind, recordLength 29
        0x03, 0x00,                                        // textVersion 3
        0x01, 0x00,                                        // titleCount 1
        0x07, 0x00, 0x01, 0x00, 'T',                       // language 7, "T"
        0x05,                                              // itemFlag
        0x01, 0x00,                                        // bodyCount 1
        0x00, 0x00, 0x03, 0x00, 0x00, 0x00, '<', 'p', '>', // language 0, 4-byte length
        0x00, 0x00, 0x00, 0x00};                           // empty second text
    EXPECT_EQ(Bytes(dir, 26), expected);
}

TEST(FileRzgText, TextItemsRoundTrip) {
    ScratchDir dir;
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    RZTextItem plain = SamplePlainText();
    plain.SetText(SString("seven"), 7);
    plain.SetItemFlag(0);
    RZHtmlTextItem html;
    html.SetTitle(SString("Seite"), 1);
    html.SetText(SString("<html>deutsch</html>"), 1);
    html.SetText(SString("<html>english</html>"), 0);
    ASSERT_EQ(file.AppendPlainText(plain), EC_OK);
    ASSERT_EQ(file.AppendHtmlText(html), EC_OK);
    EXPECT_FALSE(file.IsHtmlText(plain.header));

    RZTextItem plainRead;
    plainRead.header = plain.header;
    // Reading must clear this title: the stored record has none for language 5, and the loop below
    // compares the titles of all languages.
    plainRead.SetTitle(SString("old"), 5);
    ASSERT_EQ(file.ReadPlainText(plainRead), EC_OK);
    EXPECT_EQ(plainRead.GetFormat(2), SString()); // a format part without body text is dropped
    // The source still has the format part that was not stored. Clearing it makes the two items
    // comparable.
    plain.SetFormat(SString(), 2);
    // Comparing in both directions would also catch a part that just one of the items has.
    EXPECT_TRUE(plainRead.IsEqual(plain) && plain.IsEqual(plainRead));
    for (int language = 0; language < RZBaseTextItem::kLanguages; ++language)
        EXPECT_EQ(plainRead.GetTitle(language), plain.GetTitle(language)) << language;
    EXPECT_EQ(plainRead.GetItemFlag(), 0);

    RZHtmlTextItem htmlRead;
    htmlRead.header = html.header;
    ASSERT_EQ(file.ReadHtmlText(htmlRead), EC_OK);
    EXPECT_TRUE(htmlRead.IsEqual(html));
    EXPECT_EQ(htmlRead.GetTitle(1), SString("Seite"));
    EXPECT_EQ(htmlRead.GetItemFlag(), 1);

    // A plain record read as HTML keeps its texts and drops the format parts.
    RZHtmlTextItem plainAsHtml;
    plainAsHtml.header = plain.header;
    ASSERT_EQ(file.ReadHtmlText(plainAsHtml), EC_OK);
    EXPECT_EQ(plainAsHtml.GetText(1), SString("hi"));

    RZTextItem titles;
    titles.SetText(SString("kept"), 0);
    // This reader takes a record position instead of an item header and replaces the titles while
    // leaving the texts alone.
    ASSERT_EQ(file.ReadTextTitles(html.header.GetGamePosition(), titles), EC_OK);
    EXPECT_EQ(titles.GetTitle(1), SString("Seite"));
    EXPECT_EQ(titles.GetText(0), SString("kept"));
}

// A 2-byte length reaches 65535, so a text of that size still gives version 1. One character more
// needs 4-byte lengths and gives version 2, whether it is in the body or in the format part.
TEST(FileRzgText, LongestTextChoosesTheLengthWidth) {
    const struct {
        std::size_t length;
        bool inFormat;
        std::uint8_t version;
    } cases[] = {{65535, false, 1}, {65536, false, 2}, {65536, true, 2}};
    for (const auto& c : cases) {
        ScratchDir dir;
        FileRzg file(dir.SPath("db.rzh"), "rzg", true);
        RZTextItem item;
        item.SetText(SString("body"), 7);
        if (c.inFormat)
            item.SetFormat(Repeated('f', c.length), 7);
        else
            item.SetText(Repeated('t', c.length), 7);
        ASSERT_EQ(file.AppendPlainText(item), EC_OK);
        // Byte 4 of the record is the low byte of its version, behind the 4-byte head.
        EXPECT_EQ(Bytes(dir, 26).at(4), c.version) << c.length;
        RZTextItem read;
        read.header = item.header;
        ASSERT_EQ(file.ReadPlainText(read), EC_OK);
        EXPECT_TRUE(read.IsEqual(item)) << c.length;
    }
}

// A record of another kind or version is not an error: the result is EC_OK and the item keeps its
// old content. Callers cannot tell this from a successful read by the result code.
TEST(FileRzgText, OtherRecordsAreReadAsNothing) {
    ScratchDir dir;
    {
        FileRzg file(dir.SPath("db.rzh"), "rzg", true);
        RZTextItem item = SamplePlainText();
        ASSERT_EQ(file.AppendPlainText(item), EC_OK);
    }
    const std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rzg"));
    const struct {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
    } cases[] = {{"unknown version 4", 30, 4}, {"version 0", 30, 0}, {"a game record", 26, 0x01}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> changed = bytes;
        changed[c.offset] = c.value;
        WriteAll(dir.Path("db.rzg"), changed);
        FileRzg file(dir.SPath("db.rzh"), "rzg", false);
        RZTextItem read;
        read.header.SetGamePosition(26, 0);
        read.SetTitle(SString("previous"), 0);
        read.SetText(SString("text"), 0);
        EXPECT_EQ(file.ReadPlainText(read), EC_OK) << c.name;
        EXPECT_EQ(read.GetTitle(0), SString("previous")) << c.name;
        EXPECT_EQ(read.GetText(0), SString("text")) << c.name;
        EXPECT_EQ(file.ReadTextTitles(26, read), EC_OK) << c.name;
        EXPECT_EQ(read.GetTitle(0), SString("previous")) << c.name;
    }
}

// In contrast to a foreign record, one whose counts or lengths do not fit gives EC_READ_FAILED,
// and the item's text is left unchanged.
TEST(FileRzgText, DamagedTextRecordsAreRefused) {
    ScratchDir dir;
    {
        FileRzg file(dir.SPath("db.rzh"), "rzg", true);
        RZTextItem item = SamplePlainText();
        ASSERT_EQ(file.AppendPlainText(item), EC_OK);
    }
    const std::vector<std::uint8_t> sound = ReadAll(dir.Path("db.rzg"));
    const struct {
        const char* name;
        std::size_t offset;
        std::vector<std::uint8_t> values;
    } cases[] = {
        {"record longer than the data", 26 + 3, {0x40}},
        {"record shorter than its head", 26 + 3, {0x05}},
        {"title count past the record", 26 + 6, {0x09}},
        {"title length past the record", 26 + 10, {0xFF}},
        {"body count past the record", 26 + 20, {0x03}},
        {"body length past the record", 26 + 24, {0x30}},
        {"second length past the record", 26 + 28, {0x02}},
        {"version 2 reads 4-byte lengths past the record", 26 + 4, {0x02}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = sound;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            bytes[c.offset + i] = c.values[i];
        WriteAll(dir.Path("db.rzg"), bytes);
        FileRzg file(dir.SPath("db.rzh"), "rzg", false);
        RZTextItem read;
        read.header.SetGamePosition(26, 0);
        read.SetText(SString("text"), 1);
        const std::int32_t result = file.ReadPlainText(read);
        EXPECT_EQ(result, EC_READ_FAILED) << c.name;
        // In the row with the bad second length, the body "hi" for language 1 is sound and lies
        // before the damage, yet the old text survives. A failed read must not leave a partly
        // replaced item.
        EXPECT_EQ(read.GetText(1), SString("text")) << c.name;
        RZHtmlTextItem html;
        html.header.SetGamePosition(26, 0);
        // The HTML reader drops the second text of a plain record but still checks its length, so
        // it fails on the same rows.
        EXPECT_EQ(file.ReadHtmlText(html), EC_READ_FAILED) << c.name;
    }
}

TEST(FileRzgText, TextOfTheMaximumStoredSizeIsRefused) {
    const struct {
        std::uint32_t length;
        std::int32_t expected;
    } cases[] = {{StringMaxLength, EC_OK}, {RZTextItem::kMaxStoredSize, EC_READ_FAILED}};
    // The record is built by hand and the prolog is encoded to match. This puts a length into the
    // file without going through the writer.
    for (const auto& c : cases) {
        ScratchDir dir;
        // Version 2, no titles, flag 1, one body entry of the length, empty second text.
        std::vector<std::uint8_t> record = {0x80, 0,    0,    0,    0x02, 0x00, 0x00,
                                            0x00, 0x01, 0x01, 0x00, 0x00, 0x00};
        // The body length is written with the lowest byte first, unlike the record length below.
        for (int i = 0; i < 4; ++i)
            record.push_back(static_cast<std::uint8_t>(c.length >> (8 * i)));
        record.resize(record.size() + c.length, 'a');
        record.insert(record.end(), 4, 0);
        // The record length can be filled in once the size is final. It is the text length plus
        // 21: 13 bytes before the body length, 4 for that length and 4 for the empty second text.
        record[1] = static_cast<std::uint8_t>(record.size() >> 16);
        record[2] = static_cast<std::uint8_t>(record.size() >> 8);
        record[3] = static_cast<std::uint8_t>(record.size());
        DataFileProlog prolog;
        prolog.SetEndOfData(26 + static_cast<std::int64_t>(record.size()));
        std::vector<std::uint8_t> bytes(26);
        ASSERT_TRUE(prolog.Encode(bytes));
        bytes.insert(bytes.end(), record.begin(), record.end());
        WriteAll(dir.Path("db.rzg"), bytes);
        FileRzg file(dir.SPath("db.rzh"), "rzg", false);
        RZTextItem read;
        read.header.SetGamePosition(26, 0);
        EXPECT_EQ(file.ReadPlainText(read), c.expected) << c.length;
        // A refused text leaves the item empty, with no shortened copy in it.
        EXPECT_EQ(read.GetText(0).Len(), c.expected == EC_OK ? c.length : 0u) << c.length;
    }
}
