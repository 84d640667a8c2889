// Link operations on stored format strings: finding, collecting, renaming, renumbering,
// retargeting, checking and stripping the link records of hand-made format strings.
#include "app/editor/ctextformatinfo.h"

#include "app/core/files/direntrylist.h"
#include "app/editor/rztextitem.h"
#include "app/editor/tests/formatbuilder.h"
#include "app/editor/textlinkdatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace formattest;

namespace {

// A database that knows texts by title and games by white player's last name.
class FakeDatabase : public TextLinkDatabase {
public:
    int GetGameCount() override { return 0; }
    // The lookup uses the short form of the name, so a key in games reads "Smith,J" for a player
    // given as "Smith, John". A header without an entry gives 0, the value that CollectLinkedGames
    // is later expected to pass on.
    int FindByHeader(GameHeader& header, bool /*strict*/) override {
        const auto found = games.find(header.whitePlayer.GetShortName().GetStr());
        return found == games.end() ? 0 : found->second;
    }
    // Each question is logged before the search, so a failed lookup appears in asked too. The
    // texts are tried in ascending number and the first matching title wins; the tournament is
    // logged but plays no part in the match. No match gives -1.
    int FindText(const SString& title, RZTournament& tournament) override {
        asked.push_back(std::string(title.GetStr()) + "|" + tournament.Title.GetStr());
        for (const auto& [number, text] : texts)
            if (text.MatchesTitle(title, false))
                return number;
        return -1;
    }
    // Hands out a fresh copy, so whatever the caller does to the text leaves the map as the test
    // set it up. An unknown number gives a null pointer.
    std::unique_ptr<RZBaseTextItem> LoadText(int n) override {
        const auto found = texts.find(n);
        return found == texts.end() ? nullptr : std::make_unique<RZTextItem>(found->second);
    }
    DirEntry GetMediaFilePath(const SString& name, int /*type*/) override { return DirEntry(name); }
    bool CopyMediaFileFrom(TextLinkDatabase&, const SString&, SString& newName, int) override {
        newName = SString();
        return false;
    }

    std::map<std::string, int> games;
    std::map<int, RZTextItem> texts;
    std::vector<std::string> asked;
};

GameHeader Header(const char* white, const char* black) {
    GameHeader header;
    header.whitePlayer = RZPlayer(SString(white));
    header.blackPlayer = RZPlayer(SString(black));
    header.tournament = RZTournament(SString("Open"), 2000);
    return header;
}

// A format string with links of every kind the operations handle.
SString MixedFormat() {
    // Seven of these records are media links, numbered by FindMediaLink from 0 in this order:
    // types 6, 23, 20, 21, 22, 37 and 33. The game link in front and the table and key links at
    // the end take no number. Two tests rely on these indexes and counts, so a record added here
    // can shift them.
    return FormatBuilder()
        .Record(26, 1, GameData(Header("Smith, John", "Doe, Jane"), 3))
        .Record(6, 3, MediaData("pic", "", false))
        .Record(23, 3, MediaData("pic", "picture two"))
        .Record(20, 5, MediaData("pic", ""))
        .Record(21, 7, MediaData("snd", "sound two"))
        .Record(22, 9, MediaData("", "no name"))
        .Record(37, 11,
                [] {
                    // Type 37 carries more than its two names: two words and a byte follow them,
                    // and the name must still be read as "mov".
                    Bytes d = MediaData("mov", "s2");
                    Append(d, Word(40));
                    Append(d, Word(30));
                    d.push_back(0);
                    return d;
                }())
        .Record(33, 13, MediaData("aud", ""))
        .Record(4, 15, Long(2))
        .Record(10, 17,
                [] {
                    // A key link is two longs, an entry number and then an id, here 5 and 4. A
                    // table link, type 4, has a single long.
                    Bytes d = Long(5);
                    Append(d, Long(4));
                    return d;
                }())
        .BuildString();
}

} // namespace

TEST(CTextFormatInfo, FormatWithoutLinksChangesNothing) {
    // Three ways to have no links: a built format without records, an empty string, and a format
    // cut after two bytes. Those two bytes are 300 with the low byte first, a version without the
    // rest of its header.
    for (const SString& format :
         {FormatBuilder().BuildString(), SString(), ToString({0x2C, 0x01})}) {
        CTextFormatInfo info(SString("abc"), format);
        DirEntryList files(10);
        std::vector<std::int32_t> numbers;
        FakeDatabase database;
        SString name;
        std::size_t start = 0;
        EXPECT_EQ(info.FindMediaLink(0, name, start, false), 0);
        EXPECT_EQ(info.CollectLinkedFiles(files, false), 0);
        info.CollectNumberedLinks(numbers);
        info.CollectLinkedGames(numbers, database);
        EXPECT_TRUE(numbers.empty());
        EXPECT_FALSE(info.RemapIndexLinks(NumberTable{{1, 2}, 0}));
        EXPECT_FALSE(info.RenumberLinks({1}, NumberTable{{2}, 0}));
        EXPECT_FALSE(info.RelinkTexts(TextChange{}));
        EXPECT_FALSE(info.CheckTextLinks(database));
        EXPECT_EQ(info.ReplaceMediaLinkName(0, SString("x")), -1);
        // The remapping, relinking and checking calls above answer false because they changed
        // nothing. Stripping answers true here: with no link to remove it has succeeded.
        EXPECT_TRUE(info.StripFileLinks());
        EXPECT_EQ(ToBytes(info.ToString()), ToBytes(format));
        EXPECT_EQ(info.GetChars(), SString("abc"));
    }
}

TEST(CTextFormatInfo, MediaLinksAreCountedWithAliasAndOlderKinds) {
    const CTextFormatInfo info(MixedFormat());
    // Here n counts the media records and second asks for the second name instead of the first.
    // Record types 6, 23 and 20 share kind 1, types 21, 22, 37 and 33 give kinds 2 to 5, and kind
    // 0 means that there is no such link, as at n = 7.
    const struct {
        int n;
        bool second;
        int kind;
        const char* name;
    } cases[] = {{0, false, 1, "pic"}, {1, false, 1, "pic"},      {1, true, 1, "picture two"},
                 {2, false, 1, "pic"}, {3, true, 2, "sound two"}, {4, false, 3, ""},
                 {5, false, 4, "mov"}, {6, false, 5, "aud"},      {7, false, 0, ""}};
    for (const auto& c : cases) {
        SString name("unchanged");
        std::size_t start = 0;
        const int kind = info.FindMediaLink(c.n, name, start, c.second);
        EXPECT_EQ(kind, c.kind) << c.n;
        if (kind != 0) {
            EXPECT_EQ(name, SString(c.name)) << c.n;
        }
    }
    SString name;
    std::size_t start = 0;
    EXPECT_EQ(info.FindOwnedFileLink(0, name, start, false), 1);
    EXPECT_EQ(name, SString("pic"));
    EXPECT_EQ(info.CountOwnedFileLinks(), 5);
}

TEST(CTextFormatInfo, CollectedFilesAreTheOwnedNamedOnesWithTheirTags) {
    const CTextFormatInfo info(MixedFormat());
    DirEntryList files(20);
    EXPECT_EQ(info.CollectLinkedFiles(files, false), 4);
    ASSERT_EQ(files.GetCount(), 4);
    // The files come in record order, each with the tag of its kind. "pic" appears once although
    // three records carry that name, and the type 22 record, whose name is empty, yields no file.
    const std::vector<std::pair<std::string, int>> expected = {
        {"pic", 17}, {"snd", 16}, {"mov", 26}, {"aud", 38}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::string(files.GetAt(i).GetName().GetStr()), expected[std::size_t(i)].first);
        EXPECT_EQ(files.GetTag(i), expected[std::size_t(i)].second);
    }
}

TEST(CTextFormatInfo, OldTextReportsItsStoredFileLinkCount) {
    // The header says 3 while one link record follows, so the answer shows its source: 3 comes
    // from the stored count, 1 would come from counting records.
    const CTextFormatInfo old(
        FormatBuilder(150).FileCount(3).Record(23, 1, MediaData("a")).BuildString());
    EXPECT_EQ(old.CountOwnedFileLinks(), 3);
    const CTextFormatInfo current(
        FormatBuilder(300).FileCount(3).Record(23, 1, MediaData("a")).BuildString());
    EXPECT_EQ(current.CountOwnedFileLinks(), 1);
    // Version 200 is the first whose links are counted.
    const CTextFormatInfo lastStored(
        FormatBuilder(199).FileCount(3).Record(23, 1, MediaData("a")).BuildString());
    EXPECT_EQ(lastStored.CountOwnedFileLinks(), 3);
    const CTextFormatInfo firstCounted(
        FormatBuilder(200).FileCount(3).Record(23, 1, MediaData("a")).BuildString());
    EXPECT_EQ(firstCounted.CountOwnedFileLinks(), 1);
    // An old header without records still tells its count; one byte short of it, none.
    const Bytes header = {150, 0, 0, 0, 3, 0};
    // The six header bytes end with the count, low byte first. Dropping one leaves half of the
    // count word, which has to read as no count rather than as 3.
    const Bytes shortHeader(header.begin(), header.end() - 1);
    EXPECT_EQ(CTextFormatInfo(ToString(header)).CountOwnedFileLinks(), 3);
    EXPECT_EQ(CTextFormatInfo(ToString(shortHeader)).CountOwnedFileLinks(), 0);
}

// A record's size word holds up to 65535 bytes: a new name that fills it is taken, one byte more
// is refused and leaves the format as it was.
TEST(CTextFormatInfo, ARenamedRecordGrowsUpToTheLargestSizeItsWordHolds) {
    const SString format = FormatBuilder().Record(23, 1, MediaData("a", "second")).BuildString();
    constexpr unsigned kOtherBytes = 2 + 2 + 6; // the two length words and the second name
    SString fills;
    // 65535 - 10 leaves 65525 letters, so the renamed record takes 65525 + 10 = 65535 bytes, the
    // largest value of a 16-bit word.
    fills.Fill(0xFFFF - kOtherBytes, 'n');
    CTextFormatInfo filled(format);
    ASSERT_EQ(filled.ReplaceMediaLinkName(0, fills), 0);
    const Bytes bytes = ToBytes(filled.ToString());
    EXPECT_EQ(bytes[10] | (bytes[11] << 8), 0xFFFF);
    SString name;
    std::size_t start = 0;
    // Finding the second name shows that the first name's length word was updated too. With the
    // old length of 1 the search would look for the second name inside the run of letters.
    EXPECT_EQ(filled.FindMediaLink(0, name, start, true), 1);
    EXPECT_EQ(name, SString("second"));

    SString tooLong;
    // With 65526 letters the data would take 65536 bytes, which a 16-bit word would hold as 0.
    tooLong.Fill(0xFFFF - kOtherBytes + 1, 'n');
    CTextFormatInfo refused(format);
    EXPECT_EQ(refused.ReplaceMediaLinkName(0, tooLong), -1);
    EXPECT_EQ(ToBytes(refused.ToString()), ToBytes(format));
}

// A media record whose name field does not fit in it is left as it is: one without room for
// the name's length word, and one whose name would run past its end. A name that ends exactly
// at the record's end is renamed.
TEST(CTextFormatInfo, ANameThatDoesNotFitItsRecordIsNotReplaced) {
    // The length word promises three letters and the record has two, so following it would reach
    // into the bytes after the record.
    Bytes pastTheEnd = Word(3);
    Append(pastTheEnd, Bytes{'a', 'b'});
    Bytes toTheEnd = Word(2);
    Append(toTheEnd, Bytes{'a', 'b'});
    const struct {
        const char* name;
        Bytes data;
        int result;
    } cases[] = {
        {"NoLengthWord", Bytes{'a'}, -1},
        {"NamePastTheEnd", pastTheEnd, -1},
        {"NameToTheEnd", toTheEnd, 0},
    };
    for (const auto& c : cases) {
        const SString format = FormatBuilder().Record(23, 1, c.data).BuildString();
        CTextFormatInfo info(format);
        EXPECT_EQ(info.ReplaceMediaLinkName(0, SString("xy")), c.result) << c.name;
        // The new name is as long as "ab", so the accepted rename keeps the record's size and is
        // checked by reading the name back.
        if (c.result < 0)
            EXPECT_EQ(ToBytes(info.ToString()), ToBytes(format)) << c.name;
        else
            EXPECT_EQ(RecordStrings(info.ToString(), 0, 1), std::vector<std::string>{"xy"})
                << c.name;
    }
}

TEST(CTextFormatInfo, LongerNameGrowsTheSizeWordAndKeepsLaterRecordsReadable) {
    for (int version : {300, 310}) {
        const SString format = FormatBuilder(version)
                                   .Record(23, 1, MediaData("abcde", "second"))
                                   .Record(21, 70000, MediaData("later", "x"))
                                   .BuildString();
        CTextFormatInfo info(format);
        ASSERT_EQ(info.ReplaceMediaLinkName(0, SString("thirteen-char")), 0);
        const Bytes bytes = ToBytes(info.ToString());
        // Version 310 holds a record's position in two more bytes, which moves the size word
        // behind it from byte 10 to byte 12.
        const std::size_t sizeAt = version >= 310 ? 12 : 10;
        // The data was 2 + 5 + 2 + 6 = 15 bytes, and the new name has 13 letters against 5, so the
        // size word must say 23. Left at 15, it would make the walk start the next record in the
        // middle of this one.
        EXPECT_EQ(bytes[sizeAt] | (bytes[sizeAt + 1] << 8), 2 + 5 + 2 + 6 + 8);
        EXPECT_EQ(bytes.size(), ToBytes(format).size() + 8);
        EXPECT_TRUE(EndsWithTail(info.ToString()));
        SString name;
        std::size_t start = 0;
        EXPECT_EQ(info.FindMediaLink(0, name, start, false), 1);
        EXPECT_EQ(name, SString("thirteen-char"));
        EXPECT_EQ(info.FindMediaLink(0, name, start, true), 1);
        EXPECT_EQ(name, SString("second"));
        EXPECT_EQ(info.FindMediaLink(1, name, start, false), 2);
        EXPECT_EQ(name, SString("later"));
        int type = 0;
        std::int32_t position = 0;
        EXPECT_TRUE(info.PeekRecord(1, type, position));
        EXPECT_EQ(type, 21);
        // 70000 does not fit in a 16-bit position, so version 300 gives 70000 - 65536 = 4464,
        // while version 310 gives the whole number.
        EXPECT_EQ(position, version >= 310 ? 70000 : 70000 & 0xFFFF);
        EXPECT_FALSE(info.PeekRecord(2, type, position));
        // Asked after a failed look past the last record: one failure must not spoil later calls.
        EXPECT_TRUE(info.PeekRecord(0, type, position)) << "the first record";
        EXPECT_EQ(type, 23);
        EXPECT_EQ(position, 1);
        EXPECT_FALSE(info.PeekRecord(-1, type, position));
    }
}

TEST(CTextFormatInfo, StripLeavesOnlyTheGameLinkAndBlanksTheMediaAnchors) {
    const SString format = FormatBuilder()
                               .FileCount(2)
                               .Record(6, 3, MediaData("p", "", false))
                               .Record(26, 1, GameData(Header("Smith, John", "Doe, Jane"), 1))
                               .Record(23, 3, MediaData("p", "q"))
                               .Record(33, 5, MediaData("s", ""))
                               .BuildString();
    // The literals are split because a hex escape takes in every hex digit after it: "\x04a" would
    // be the one character 0x4A, not an anchor and the letter a. Positions count from 1, so the
    // anchors stand at 1, 3 and 5.
    CTextFormatInfo info(SString("\x04"
                                 "a\x04"
                                 "b\x04"),
                         format);
    ASSERT_TRUE(info.StripFileLinks());
    // The anchors at 3 and 5 become spaces and are not removed, so the text keeps its length and
    // the game link at 1 still meets its anchor.
    EXPECT_EQ(info.GetChars(), SString("\x04"
                                       "a b "));
    // Built without FileCount, so the stored count of 2 has to go together with the media records.
    const FormatBuilder expected =
        FormatBuilder().Record(26, 1, GameData(Header("Smith, John", "Doe, Jane"), 1));
    EXPECT_EQ(ToBytes(info.ToString()), expected.Build());

    // There are no anchors to blank here. Stripping answers false and leaves the records in place,
    // so text and format change together or not at all.
    CTextFormatInfo withoutChars(format);
    EXPECT_FALSE(withoutChars.StripFileLinks());
    EXPECT_EQ(ToBytes(withoutChars.ToString()), ToBytes(format));
}

TEST(CTextFormatInfo, TableLinksAreRemappedAndReplaced) {
    const SString format = FormatBuilder()
                               .Record(4, 1, Long(1))
                               .Record(4, 2, Long(-1))
                               .Record(4, 3, Long(7))
                               .Record(10, 4,
                                       [] {
                                           Bytes d = Long(1);
                                           Append(d, Long(4));
                                           return d;
                                       }())
                               .BuildString();
    CTextFormatInfo remapped(format);
    // A link's number is the index into the new table: 1 gives 11, while -1 and 7 lie outside the
    // three entries and give the default 99. The key link starts with 1 as well and must stay.
    EXPECT_TRUE(remapped.RemapIndexLinks(NumberTable{{10, 11, 12}, 99}));
    const SString expected = FormatBuilder()
                                 .Record(4, 1, Long(11))
                                 .Record(4, 2, Long(99))
                                 .Record(4, 3, Long(99))
                                 .Record(10, 4,
                                         [] {
                                             Bytes d = Long(1);
                                             Append(d, Long(4));
                                             return d;
                                         }())
                                 .BuildString();
    EXPECT_EQ(ToBytes(remapped.ToString()), ToBytes(expected));

    // Only table links are renumbered: the key link whose first number is 7 stays.
    const SString withKey = FormatBuilder()
                                .Record(4, 3, Long(7))
                                .Record(10, 4,
                                        [] {
                                            // Both numbers of this key link are 7, so a
                                            // replacement that looked at the numbers without the
                                            // record type would show here.
                                            Bytes d = Long(7);
                                            Append(d, Long(7));
                                            return d;
                                        }())
                                .BuildString();
    CTextFormatInfo onlyTables(withKey);
    EXPECT_TRUE(onlyTables.ReplaceIndexLink(7, 8));
    const SString renumbered = FormatBuilder()
                                   .Record(4, 3, Long(8))
                                   .Record(10, 4,
                                           [] {
                                               Bytes d = Long(7);
                                               Append(d, Long(7));
                                               return d;
                                           }())
                                   .BuildString();
    EXPECT_EQ(ToBytes(onlyTables.ToString()), ToBytes(renumbered));

    CTextFormatInfo replaced(format);
    EXPECT_TRUE(replaced.ReplaceIndexLink(7, 8));
    EXPECT_FALSE(replaced.ReplaceIndexLink(5, 6));
    // The format holds a 3 as the position of its third link, and this call must not take it for a
    // link number.
    EXPECT_FALSE(CTextFormatInfo(format).ReplaceIndexLink(3, 8));
}

// A table link's number is looked up in the new table: the first and last entries are
// taken, one place before the first or past the last gives the table's default.
TEST(CTextFormatInfo, TableLinksAtBothEndsOfTheNewTable) {
    const auto links = [](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        return FormatBuilder()
            .Record(4, 1, Long(a))
            .Record(4, 2, Long(b))
            .Record(4, 3, Long(c))
            .Record(4, 4, Long(d))
            .BuildString();
    };
    CTextFormatInfo info(links(-1, 0, 2, 3));
    EXPECT_TRUE(info.RemapIndexLinks(NumberTable{{10, 11, 12}, 99}));
    EXPECT_EQ(ToBytes(info.ToString()), ToBytes(links(99, 10, 12, 99)));
}

TEST(CTextFormatInfo, KeyLinksAreCollectedAndRenumbered) {
    const auto key = [](std::int32_t entry, std::int32_t id) {
        Bytes d = Long(entry);
        Append(d, Long(id));
        return d;
    };
    const SString format = FormatBuilder()
                               .Record(10, 1, key(5, 4))
                               .Record(10, 2, key(6, 2))
                               .Record(10, 3, key(9, 4))
                               .BuildString();
    CTextFormatInfo info(format);
    std::vector<std::int32_t> numbers;
    // The id decides what is collected: entries 5 and 9 have id 4, entry 6 has id 2 and is left
    // out.
    info.CollectNumberedLinks(numbers);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{5, 9}));
    // A number's first place in the list is its index into the table: 9 at place 0 becomes 90, 5
    // at place 1 becomes 50. The second 5, at place 2, would give the default -1, so the first hit
    // has to win. Number 6 is not listed and gets -1, even though its id kept it out of the
    // collection above.
    EXPECT_TRUE(info.RenumberLinks({9, 5, 5}, NumberTable{{90, 50}, -1}));
    const SString expected = FormatBuilder()
                                 .Record(10, 1, key(50, 4))
                                 .Record(10, 2, key(-1, 2))
                                 .Record(10, 3, key(90, 4))
                                 .BuildString();
    EXPECT_EQ(ToBytes(info.ToString()), ToBytes(expected));
}

TEST(CTextFormatInfo, GameLinksAreFoundByTheirHeader) {
    FakeDatabase database;
    database.games["Smith,J"] = 4;
    const CTextFormatInfo info(
        FormatBuilder()
            .Record(26, 1, GameData(Header("Smith, John", "Doe, Jane"), 1))
            .Record(2, 1,
                    [] {
                        Bytes d = GameData(Header("Miller, Max", "Doe, Jane"), 1);
                        return Bytes(d.begin(), d.end() - 2); // type 2 has no display text
                    }())
            .BuildString());
    std::vector<std::int32_t> numbers;
    info.CollectLinkedGames(numbers, database);
    // One number per game link, in record order. Miller is not in the database, and the 0 for "not
    // found" stays in the list instead of being skipped.
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{4, 0}));
}

TEST(CTextFormatInfo, TextLinksFollowAnEditedText) {
    // The year sits above nine low bits of the date, which are left at zero, and corresponds to
    // the plain year 2000 given to TextData.
    const RZTournament open(SString("Open"), SString("Bern"), 2000u << 9);
    const RZTournament closed(SString("Closed"), SString("Biel"), 2001u << 9);
    // The first two records name the edited text through both link types. The third differs in its
    // title and the fourth in its year alone, so each tests one part of the match by itself.
    const SString format = FormatBuilder()
                               .Record(25, 1, TextData("Intro", "Open", "Bern", 2000))
                               .Record(5, 1, TextData("Intro", "Open", "Bern", 2000, false))
                               .Record(25, 2, TextData("Other", "Open", "Bern", 2000))
                               .Record(25, 3, TextData("Intro", "Open", "Bern", 1999))
                               .BuildString();
    CTextFormatInfo info(format);
    // TextChange takes the old and the new title, then the old and the new tournament. A link has
    // to match both old values before its strings are rewritten.
    ASSERT_TRUE(
        info.RelinkTexts(TextChange{SString("Intro"), SString("Opening words"), open, closed}));
    const SString result = info.ToString();
    EXPECT_EQ(RecordStrings(result, 0, 3),
              (std::vector<std::string>{"Opening words", "Closed", "Biel"}));
    EXPECT_EQ(RecordStrings(result, 1, 3),
              (std::vector<std::string>{"Opening words", "Closed", "Biel"}));
    EXPECT_EQ(RecordStrings(result, 2, 3), (std::vector<std::string>{"Other", "Open", "Bern"}));
    EXPECT_EQ(RecordStrings(result, 3, 3), (std::vector<std::string>{"Intro", "Open", "Bern"}));
    EXPECT_TRUE(EndsWithTail(result));

    // Nothing to do: the same title and tournament, or a change that no link names.
    EXPECT_FALSE(CTextFormatInfo(format).RelinkTexts(
        TextChange{SString("Intro"), SString("Intro"), open, open}));
    EXPECT_FALSE(
        CTextFormatInfo(format).RelinkTexts(TextChange{SString("X"), SString("Y"), closed, open}));
    // A text that moved to another tournament under its old title takes its links along.
    CTextFormatInfo moved(format);
    EXPECT_TRUE(moved.RelinkTexts(TextChange{SString("Intro"), SString("Intro"), open, closed}));
    EXPECT_EQ(RecordStrings(moved.ToString(), 0, 3),
              (std::vector<std::string>{"Intro", "Closed", "Biel"}));
    EXPECT_EQ(RecordStrings(moved.ToString(), 2, 3),
              (std::vector<std::string>{"Other", "Open", "Bern"}));
}

TEST(CTextFormatInfo, TextLinkCheckRepairsTitlesTheTextNoLongerHoldsExactly) {
    FakeDatabase database;
    RZTextItem text;
    text.SetTitle(SString("The Intro part"), 0);
    text.SetTitle(SString("Exact"), 1);
    text.SetTitle(SString("Boxxing"), 2);
    database.texts.emplace(5, text);
    const SString format = FormatBuilder()
                               .Record(25, 1, TextData("Exact", "Open", "Bern", 2000))
                               .Record(25, 2, TextData("Intro", "Open", "Bern", 2000))
                               .Record(5, 3, TextData("Boing", "Open", "Bern", 2000, false))
                               .Record(25, 4, TextData("Missing", "Open", "Bern", 2000))
                               .BuildString();
    CTextFormatInfo info(format);
    // True means that a link was rewritten. "Exact" is one of the text's titles and stays, "Intro"
    // is part of a title and is widened to the full one, and "Missing", for which FindText gives
    // -1, is left alone.
    EXPECT_TRUE(info.CheckTextLinks(database));
    const SString result = info.ToString();
    EXPECT_EQ(RecordStrings(result, 0, 1)[0], "Exact");
    EXPECT_EQ(RecordStrings(result, 1, 1)[0], "The Intro part");
    EXPECT_EQ(RecordStrings(result, 3, 1)[0], "Missing");
    EXPECT_EQ(database.asked.front(), "Exact|Open");

    CTextFormatInfo exactOnly(
        FormatBuilder().Record(25, 1, TextData("Exact", "Open", "Bern", 2000)).BuildString());
    // The link finds its text and already has an exact title, so nothing is rewritten and the
    // answer is false.
    EXPECT_FALSE(exactOnly.CheckTextLinks(database));
}

TEST(CTextFormatInfo, TruncatedRecordsEndTheWalk) {
    Bytes bytes = FormatBuilder()
                      .Record(23, 1, MediaData("pic", ""))
                      .Record(21, 2, MediaData("snd", ""))
                      .Build();
    // Takes off the tail and the last 3 bytes of the second record. Its data was 2 + 3 + 2 = 7
    // bytes and its size word still says so, but 4 are left.
    bytes.resize(bytes.size() - Tail().size() - 3);
    CTextFormatInfo info(SString("\x04\x04"), ToString(bytes));
    SString name;
    std::size_t start = 0;
    EXPECT_EQ(info.FindMediaLink(0, name, start, false), 1);
    EXPECT_EQ(info.FindMediaLink(1, name, start, false), 0);
    EXPECT_EQ(info.ReplaceMediaLinkName(1, SString("x")), -1);
    // Stripping succeeds on the records it can reach. The first link's anchor becomes a space,
    // while the second, whose record is cut short, keeps its anchor.
    EXPECT_TRUE(info.StripFileLinks());
    EXPECT_EQ(info.GetChars(), SString(" \x04"));
}
