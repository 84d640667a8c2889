// The link operations of plain text items over their languages, the media flags they derive
// and the server-file descriptor of their first text.
#include "app/editor/rztextitem.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/files/direntrylist.h"
#include "app/editor/ctextformatinfo.h"
#include "app/editor/tests/formatbuilder.h"
#include "app/editor/textlinkdatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace formattest;

namespace {

// A media store that copies the files it is told of under numbered names.
class FakeMediaDatabase : public TextLinkDatabase {
public:
    // The store holds no games or texts: the count and both searches answer 0, so a link that
    // looks for one here finds nothing.
    int GetGameCount() override { return 0; }
    int FindByHeader(GameHeader&, bool) override { return 0; }
    int FindText(const SString&, RZTournament&) override { return 0; }
    std::unique_ptr<RZBaseTextItem> LoadText(int) override { return nullptr; }
    DirEntry GetMediaFilePath(const SString& name, int) override { return DirEntry(name); }
    bool CopyMediaFileFrom(TextLinkDatabase&, const SString& name, SString& newName,
                           int type) override {
        // The entry joins name and type, so file "5" asked for as type 17 is kept as "5/17". It is
        // added before the name is looked at, so a refused file is listed too.
        copies.push_back(std::string(name.GetStr()) + "/" + std::to_string(type));
        // "missing" is the one name that fails. It empties newName as well as answering false,
        // which lets a test see what becomes of a link whose file could not be copied.
        if (std::string(name.GetStr()) == "missing") {
            newName = SString();
            return false;
        }
        // The first copied file is named folder\100 and the second folder\101. A number is used up
        // only by a copy that succeeds.
        newName = SString("folder\\");
        newName += next++;
        return true;
    }

    std::vector<std::string> copies;
    int next = 100;
};

// The data of a key link is the entry number followed by the id, both as longs. Renumbering
// changes the first and keeps the second, as in Key(3, 4) becoming Key(30, 4).
Bytes Key(std::int32_t entry, std::int32_t id) {
    Bytes d = Long(entry);
    Append(d, Long(id));
    return d;
}

} // namespace

// The name runs up to the paragraph end, and the id must follow that byte 13 directly: with 13 10
// between them the id is not found and -1 comes back. Of the id, leading digits count, so "12x"
// gives 12, "x" gives 0, and 99999999999 is held at 0x7FFFFFFF. An empty name still makes a server
// file but leaves the caller's string alone.
TEST(RZTextItemLinks, ServerFileDescriptor) {
    const struct {
        const char* text;
        bool isServerFile;
        int id;
        const char* name;
    } cases[] = {
        {"ServerFileName=", true, -1, "unchanged"},
        {"ServerFileName=a.pgn\rServerFileId=12x", true, 12, "a.pgn"},
        {"ServerFileName=a.pgn\rServerFileId=", true, -1, "a.pgn"},
        {"ServerFileName=a.pgn\r\nServerFileId=12", true, -1, "a.pgn"},
        {"ServerFileName=b.pgn", true, -1, "b.pgn"},
        {"ServerFileName=c\rServerFileId=x", true, 0, "c"},
        {"ServerFileName=c\rServerFileId=99999999999", true, 0x7FFFFFFF, "c"},
        {"Plain text", false, -1, "unchanged"},
        {"", false, -1, "unchanged"},
    };
    for (const auto& c : cases) {
        RZTextItem item;
        item.SetText(SString(c.text), 0);
        // A starting value that no case contains separates a name that was left alone from one
        // that was set or emptied.
        SString name("unchanged");
        EXPECT_EQ(item.IsServerFile(), c.isServerFile) << c.text;
        EXPECT_EQ(item.GetServerFileId(name), c.id) << c.text;
        EXPECT_EQ(name, SString(c.name)) << c.text;
    }
}

TEST(RZTextItemLinks, MediaFlagsComeFromTheOwnedFilesOfLanguagesZeroToSix) {
    RZTextItem item;
    // Old bits are set first to show that the flags are worked out anew: an item without formats
    // has to end at 0, not keep the 0x7.
    item.header.SetContentFlags(0x7);
    item.UpdateMediaFlags();
    EXPECT_EQ(item.header.GetContentFlags(), 0u);

    item.SetFormat(
        FormatBuilder().Record(23, 1, MediaData("1")).Record(21, 2, MediaData("2")).BuildString(),
        0);
    item.SetFormat(
        FormatBuilder().Record(22, 1, MediaData("3")).Record(20, 2, MediaData("4")).BuildString(),
        3);
    // This record stands in language 7 and must add nothing: the expected bits come from the four
    // records in languages 0 and 3.
    item.SetFormat(FormatBuilder().Record(33, 1, MediaData("5")).BuildString(), 7);
    item.UpdateMediaFlags();
    EXPECT_EQ(item.header.GetContentFlags(), 0x20000u | 0x10000u | 0x40000u);

    // Language 6 is the last one that counts. Its record adds 0x4000000, and the three earlier
    // bits stay because languages 0 and 3 still hold their records.
    item.SetFormat(FormatBuilder()
                       .Record(37, 1,
                               [] {
                                   // Record 37 carries more than the other media records here:
                                   // after the media data come two words, 40 and 30, and one byte.
                                   Bytes d = MediaData("6");
                                   Append(d, Word(40));
                                   Append(d, Word(30));
                                   d.push_back(1);
                                   return d;
                               }())
                       .BuildString(),
                   6);
    item.UpdateMediaFlags();
    EXPECT_EQ(item.header.GetContentFlags(), 0x20000u | 0x10000u | 0x40000u | 0x4000000u);
    DirEntryList files(10);
    item.CollectLinkedFiles(files, false);
    // The formats name six files, "1" to "6", but four are collected, so the list is not simply
    // one entry for each media record.
    EXPECT_EQ(files.GetCount(), 4);
}

TEST(RZTextItemLinks, KeyLinksOfEveryLanguageButSevenAreRenumbered) {
    RZTextItem item;
    // Language 7 gets the same link as language 0, so the same renumbering would visibly change it
    // if it were not left out.
    const SString seven = FormatBuilder().Record(10, 1, Key(3, 4)).BuildString();
    item.SetFormat(FormatBuilder().Record(10, 1, Key(3, 4)).BuildString(), 0);
    item.SetFormat(FormatBuilder().Record(10, 1, Key(8, 4)).BuildString(), 2);
    item.SetFormat(seven, 7);
    std::vector<std::int32_t> numbers;
    item.CollectNumberedLinks(numbers);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{3, 8}));
    // Number 3 is in the list and becomes 30. Number 8 is not, so its link takes the table's other
    // value, -5. The answer is true because links were changed; the empty item at the end of the
    // test answers false.
    EXPECT_TRUE(item.RenumberLinksChecked({3}, NumberTable{{30}, -5}));
    EXPECT_EQ(ToBytes(item.GetFormat(0)), FormatBuilder().Record(10, 1, Key(30, 4)).Build());
    EXPECT_EQ(ToBytes(item.GetFormat(2)), FormatBuilder().Record(10, 1, Key(-5, 4)).Build());
    EXPECT_EQ(item.GetFormat(7), seven);

    // Renumbering passes over language 7 but comparison does not: a copy that lacks just that
    // format is no longer equal.
    RZTextItem other = item;
    other.SetFormat(SString(), 7);
    EXPECT_FALSE(item.IsEqual(other));
    EXPECT_FALSE(RZTextItem().RenumberLinksChecked({3}, NumberTable{{30}, -5}));
}

// File "5" is linked four times, by records 6 and 23 in language 0 and by records 23 and 20 in
// language 1. It is copied once, and all four links then carry the new name 100.
TEST(RZTextItemLinks, ImportCopiesEachFileOnceAndRenamesEveryLinkToIt) {
    RZTextItem item;
    item.SetFormat(FormatBuilder()
                       .Record(6, 1, MediaData("5", "", false))
                       .Record(23, 1, MediaData("5", "pic"))
                       .Record(21, 2, MediaData("missing", ""))
                       .Record(20, 3, MediaData("9", ""))
                       .BuildString(),
                   0);
    item.SetFormat(FormatBuilder()
                       .Record(23, 1, MediaData("5", "again"))
                       .Record(20, 2, MediaData("5", ""))
                       .BuildString(),
                   1);
    FakeMediaDatabase source;
    FakeMediaDatabase target;
    // The feedback manager has to exist before the import runs, since the messages are read from
    // its list afterwards.
    FeedBackManager feedback;
    // The answer is true although one of the files could not be copied, so it does not mean that
    // every file arrived.
    EXPECT_TRUE(item.ImportLinkedFiles(source, target, false));
    // File "9", linked only by a record 20, is never asked for. A record 20 follows a copy made
    // for another record, as "5" does in language 1, but causes none itself.
    EXPECT_EQ(target.copies, (std::vector<std::string>{"5/17", "missing/16"}));
    // The file that could not be copied is named in the message list.
    const std::vector<SString>& lines = feedback.GetMessageList().GetTexts();
    // This must stop the test on a mismatch, because the next check reads the first line and an
    // empty list has none.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].Search("missing"), StringNotFound);
    // Links to "missing" and "9" keep their records and places but lose their names, so the
    // anchors in the text still have something to match.
    EXPECT_EQ(ToBytes(item.GetFormat(0)), FormatBuilder()
                                              .Record(6, 1, MediaData("100", "", false))
                                              .Record(23, 1, MediaData("100", "pic"))
                                              .Record(21, 2, MediaData("", ""))
                                              .Record(20, 3, MediaData("", ""))
                                              .Build());
    EXPECT_EQ(ToBytes(item.GetFormat(1)), FormatBuilder()
                                              .Record(23, 1, MediaData("100", "again"))
                                              .Record(20, 2, MediaData("100", ""))
                                              .Build());
}

TEST(RZTextItemLinks, ImportWithStripRemovesTheMediaLinks) {
    RZTextItem item;
    // The text is anchor, x, anchor. The letter x is no hex digit, so the first escape ends at 04.
    // The records' second numbers, 1 and 3, are the anchors' places counted from one.
    item.SetText(SString("\x04x\x04"), 0);
    item.SetFormat(
        FormatBuilder().Record(4, 1, Long(2)).Record(23, 3, MediaData("5", "")).BuildString(), 0);
    item.SetText(SString("plain"), 1);
    // Language 1 has a record of type 4 and no media link, so it gives the strip nothing to
    // remove.
    item.SetFormat(FormatBuilder().Record(4, 1, Long(2)).BuildString(), 1);
    FakeMediaDatabase source;
    FakeMediaDatabase target;
    EXPECT_TRUE(item.ImportLinkedFiles(source, target, true));
    EXPECT_TRUE(target.copies.empty());
    // The stripped link's anchor at place 3 becomes a blank rather than vanishing, so the text
    // keeps its length and the places of other records stay right. The anchor at place 1 stays
    // with its record 4.
    EXPECT_EQ(item.GetText(0), SString("\x04x "));
    EXPECT_EQ(ToBytes(item.GetFormat(0)), FormatBuilder().Record(4, 1, Long(2)).Build());
    // A second run finds no media link left and answers false, so with strip the result tells
    // whether anything was removed.
    EXPECT_FALSE(item.ImportLinkedFiles(source, target, true));
}

TEST(RZTextItemLinks, NegativeLanguageIsRefused) {
    RZTextItem item;
    // Language 7 is filled first because -1 would land there if negative indexes wrapped round as
    // 15 does. Its text and format must survive the refused calls.
    item.SetText(SString("seven"), 7);
    item.SetFormat(SString("format seven"), 7);
    item.SetText(SString("refused"), -1);
    item.SetFormat(SString("refused"), -1);
    item.SetTitle(SString("refused"), -1);
    EXPECT_EQ(item.GetText(7), SString("seven"));
    EXPECT_EQ(item.GetFormat(7), SString("format seven"));
    // Reading with a negative language gives an empty string, not the contents of language 7.
    EXPECT_EQ(item.GetText(-1).Len(), 0u);
    EXPECT_EQ(item.GetFormat(-1).Len(), 0u);
    EXPECT_EQ(item.GetTitle(-1).Len(), 0u);
    EXPECT_FALSE(item.HasText(-1));
    EXPECT_EQ(item.GetText(15), SString("seven")); // indexes are taken modulo 8
}

// The link check names each language it checks in the message list, before that language's
// findings: English, German, then any other language.
TEST(RZTextItemLinks, TheLinkCheckNamesEachLanguageItChecks) {
    RZTextItem item;
    const SString format =
        FormatBuilder().Record(25, 1, TextData("Intro", "Open", "Bern", 2000)).BuildString();
    // The same format goes into all three languages, so only the language decides which name is
    // printed.
    for (const int language : {0, 1, 2})
        item.SetFormat(format, language);
    FakeMediaDatabase database;
    FeedBackManager feedback;
    item.CheckTextLinks(database);
    std::vector<std::string> named;
    for (const SString& line : feedback.GetMessageList().GetTexts()) {
        const std::string text = line.GetStr();
        // Lines are compared whole, blanks included, so the findings listed between the names drop
        // out and only the order of the names is tested.
        if (text == " Englisch: " || text == " Deutsch: " || text == " andere Sprache: ")
            named.push_back(text);
    }
    EXPECT_EQ(named, (std::vector<std::string>{" Englisch: ", " Deutsch: ", " andere Sprache: "}));
}
