/*
 * Checks the library items for players, tournaments, sources, annotators and teams: how texts are
 * parsed and shown, and how the items are stored and ordered. An item travels in two forms, a
 * fixed-width record made by ToRecord and a stream form made by Write and taken back by Read.
 * Ordering is tested on records, which RecordOf produces, and on the sort keys made from an item.
 * Several tests change one field at a time to show which fields count towards equality or order.
 */
#include "app/chess/rzannotator.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rzsource.h"
#include "app/chess/rzteam.h"
#include "app/chess/rztournament.h"

#include "app/core/data/databuffer.h"
#include "app/core/files/disktree.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives ToRecord a buffer larger than the record and trims it to the length reported back. The
// 0xEE filling keeps a byte that ToRecord leaves unwritten from passing as a zero.
template <typename T> Bytes RecordOf(const T& item) {
    Bytes bytes(128, 0xEE);
    int length = 0;
    item.ToRecord(bytes, length);
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

TEST(RZPlayer, ParsesNameTexts) {
    // Blanks around either part are dropped, and so is a rating in parentheses after the first
    // name.
    for (const char* text : {"Last,First", "Last , First ", " Last, First", "Last, First (2500)"}) {
        const RZPlayer player{SString(text)};
        EXPECT_STREQ(player.LastName.GetStr(), "Last") << text;
        EXPECT_STREQ(player.FirstName.GetStr(), "First") << text;
    }
    // A comma with nothing after it does not split the text, so it stays in the last name.
    const RZPlayer comma{SString("Last,")};
    EXPECT_STREQ(comma.LastName.GetStr(), "Last,");
    const RZPlayer noComma{SString("Kasparov Garry")};
    EXPECT_STREQ(noComma.LastName.GetStr(), "Kasparov Garry");
    EXPECT_EQ(noComma.FirstName.Len(), 0u);
}

// A name text longer than its field is cut at 29 (last name) or 19 (first name) bytes, and a
// UTF-8 character that the cut would split is left out whole; a character that ends at the
// limit stays, and Latin-1 letters (single bytes) are cut at the limit itself.
TEST(RZPlayer, ParsedNamesAreNeverCutInsideACharacter) {
    struct Case {
        const char* name;
        const char* text;
        const char* last;
        const char* first;
    };
    // In the first case 18 single bytes and five two-byte letters make 28, and a sixth letter
    // would end at 30, past the limit of 29. With 26 single bytes a three-byte letter ends exactly
    // at 29 and stays. The Latin-1 case keeps 19 of 20 bytes: its last one, C9, could open a
    // two-byte UTF-8 character, but the E9 after it is no continuation byte, so C9 must not be
    // dropped.
    const Case cases[] = {
        {"LastSplitsATwoByteLetter",
         "Kramnik Vladimir A\xD0\x92\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBC\xD0\xB8\xD1\x80",
         "Kramnik Vladimir A\xD0\x92\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xB8", ""},
        {"LastEndsOnALetter",
         "Kramnik Vladimir AB\xD0\x92\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBC\xD0\xB8\xD1\x80",
         "Kramnik Vladimir AB\xD0\x92\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xB8", ""},
        {"LastSplitsAThreeByteLetterBeforeItsLastByte",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaa\xE3\x81\xA6\xE3\x81\x99", "aaaaaaaaaaaaaaaaaaaaaaaaaaaa",
         ""},
        {"LastSplitsAThreeByteLetterAfterItsLead",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaa\xE3\x81\xA6\xE3\x81\x99", "aaaaaaaaaaaaaaaaaaaaaaaaaaa", ""},
        {"LastKeepsAThreeByteLetterThatEndsAtTheLimit",
         "aaaaaaaaaaaaaaaaaaaaaaaaaa\xE3\x81\xA6\xE3\x81\x99",
         "aaaaaaaaaaaaaaaaaaaaaaaaaa\xE3\x81\xA6", ""},
        {"FirstSplitsATwoByteLetter",
         "Tal,Mikhail \xD0\x9C\xD0\xB8\xD1\x85\xD0\xB0\xD0\xB8\xD0\xBB", "Tal",
         "Mikhail \xD0\x9C\xD0\xB8\xD1\x85\xD0\xB0\xD0\xB8"},
        {"Latin1LettersAreCutAtTheLimit",
         "Tal,\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9",
         "Tal", "\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9\xE9\xC9"},
    };
    for (const Case& c : cases) {
        const RZPlayer player{SString(c.text)};
        EXPECT_STREQ(player.LastName.GetStr(), c.last) << c.name;
        EXPECT_STREQ(player.FirstName.GetStr(), c.first) << c.name;
    }
}

TEST(RZPlayer, NamesAndRecordWidths) {
    RZPlayer player(SString("Carlsen"), SString("Magnus"));
    // The argument is the number of first name letters to add. With 0 the comma goes too, and a
    // number past the end gives the whole first name. Without an argument the result is the first
    // name alone, not the full name.
    EXPECT_STREQ(player.GetName(3).GetStr(), "Carlsen,Mag");
    EXPECT_STREQ(player.GetShortName().GetStr(), "Carlsen,M");
    EXPECT_STREQ(player.GetName(0).GetStr(), "Carlsen");
    EXPECT_STREQ(player.GetName(99).GetStr(), "Carlsen,Magnus");
    EXPECT_STREQ(player.GetName().GetStr(), "Magnus");

    const SString thirty("abcdefghijklmnopqrstuvwxyz1234");
    RZPlayer longName(thirty, SString("F"));
    longName.GameCount = 12;
    longName.FirstGame = 3;
    // The object holds all 30 characters; only the record cuts the name to 29. An item read back
    // from a record therefore gives the same record again, though its name is shorter than the one
    // first stored.
    EXPECT_EQ(longName.LastName.Len(), 30u);
    const Bytes record = RecordOf(longName);
    ASSERT_EQ(record.size(), RZPlayer::kRecordSize);
    const RZPlayer back(record);
    EXPECT_EQ(back.LastName.Len(), 29u);
    EXPECT_EQ(back.GameCount, 12u);
    EXPECT_EQ(back.FirstGame, 3u);
    EXPECT_EQ(RecordOf(back), record);
}

TEST(RZPlayer, StreamFormAndItsLimits) {
    const RZPlayer player(SString("Tal"), SString("Mikhail"));
    DataBuffer buffer;
    player.Write(buffer);
    buffer.Rewind();
    RZPlayer back;
    EXPECT_TRUE(back.Read(buffer));
    EXPECT_TRUE(back == player);

    DataBuffer bad;
    bad.WriteByte(40);
    bad.Rewind();
    // The item starts with names so that the effect of a failed Read can be seen: the last name is
    // emptied while the first name keeps its old value. A caller must not take the item as
    // unchanged after a false result.
    RZPlayer refused(SString("Keep"), SString("Me"));
    EXPECT_FALSE(refused.Read(bad));
    EXPECT_EQ(refused.LastName.Len(), 0u);
    EXPECT_STREQ(refused.FirstName.GetStr(), "Me");
    DataBuffer cut;
    // The length byte promises ten characters but only three follow, so Read has to fail.
    cut.WriteByte(10);
    cut.Write("abc", 3);
    cut.Rewind();
    EXPECT_FALSE(refused.Read(cut));
}

TEST(RZPlayer, KeyOrderAndPrefix) {
    const Bytes a = RecordOf(RZPlayer(SString("Anand"), SString("V")));
    const Bytes b = RecordOf(RZPlayer(SString("Anand"), SString("Viswanathan")));
    const Bytes c = RecordOf(RZPlayer(SString("\xC4lter"), SString("")));
    EXPECT_LT(RZPlayer::CompareRecords(a, b), 0);
    // The byte C4 counts as 196 here and sorts after 'A' (65). The < operator compares it as a
    // signed character, -60, and puts it first, so the two orders must not be mixed in one sorted
    // list.
    EXPECT_GT(RZPlayer::CompareRecords(c, a), 0); // unsigned characters
    EXPECT_EQ(RZPlayer::CompareRecords(a, a), 0);
    EXPECT_EQ(RZPlayer::CompareRecords(a, Bytes{}), -3);
    EXPECT_TRUE(RZPlayer::IsRecordPrefix(a, b));
    EXPECT_FALSE(RZPlayer::IsRecordPrefix(b, a));
    EXPECT_TRUE(RZPlayer(SString("\xC4lter"), SString("")) <
                RZPlayer(SString("Anand"), SString(""))); // signed
}

TEST(RZTournament, ParsesTitleTexts) {
    // A trailing year is dropped and a semicolon ends the title. Parentheses hold the round and,
    // after a dot, the subround, while square brackets hold the subround alone. Numbers above 255
    // become 0, yet their text is still removed from the title. "Title (3.2)", with a single digit
    // before the dot, is left whole, unlike "Title (12.3)".
    const struct {
        const char* text;
        const char* title;
        int round, subRound;
    } cases[] = {
        {"Title 1999", "Title", 0, 0},      {"Title (12.3)", "Title", 12, 3},
        {"Title (3)", "Title", 3, 0},       {"Title (3.2)", "Title (3.2)", 0, 0},
        {"Title 2nd", "Title 2nd", 0, 0},   {"  Open;x", "Open", 0, 0},
        {"Cup [4]", "Cup", 0, 4},           {"Title (255)", "Title", 255, 0},
        {"Title (256)", "Title", 0, 0},     {"Title (12.255)", "Title", 12, 255},
        {"Title (12.256)", "Title", 12, 0},
    };
    for (const auto& c : cases) {
        // Both are set to 0 for each case, so an expected 0 cannot be a number left over from the
        // case before.
        int round = 0;
        int subRound = 0;
        const RZTournament tournament(SString(c.text), 2001, round, subRound);
        EXPECT_STREQ(tournament.Title.GetStr(), c.title) << c.text;
        EXPECT_EQ(round, c.round) << c.text;
        EXPECT_EQ(subRound, c.subRound) << c.text;
        // The year is stored above the low nine bits of the date, hence the factor 512.
        EXPECT_EQ(tournament.Date, 2001u * 512u);
    }
}

TEST(RZTournament, TypeTextsAndEventNames) {
    EXPECT_STREQ(RZTournament::TypeText(4, true).GetStr(), "swiss");
    // The type joins a kind in its low bits with speed flags: 0x24 is 0x20 (blitz) plus 4 (swiss),
    // and 0x83 is 0x80 (corr) plus 3 (tourn).
    EXPECT_STREQ(RZTournament::TypeText(0x24, true).GetStr(), "swiss (blitz)");
    EXPECT_STREQ(RZTournament::TypeText(0x40, true).GetStr(), "rapid");
    EXPECT_STREQ(RZTournament::TypeText(0x83, true).GetStr(), "tourn (corr)");
    EXPECT_EQ(RZTournament::ParseTypeText("team-swiss"), 4);
    // The same text goes to two parsers, one returning only the kind and the other only the speed
    // flag; a full type needs both.
    EXPECT_EQ(RZTournament::ParseTypeText("swiss (rapid)"), 4);
    EXPECT_EQ(RZTournament::ParseSpeedText("swiss (rapid)"), 0x40);
    EXPECT_EQ(RZTournament::ParseSpeedText("swiss (blitz)"), 0x20);
    EXPECT_EQ(RZTournament::ParseTypeText("k.o."), 6);
    EXPECT_EQ(RZTournament::ParseSpeedText(""), 0);

    RZTournament event(SString("Open"), SString("Biel"), 1999u << 9);
    // Both the blitz flag (0x20) and the rapid flag (0x40) are set, and the name shows blitz
    // alone.
    event.Type = 0x60;
    EXPECT_STREQ(event.GetEventName().GetStr(), "Open Biel blitz");
    EXPECT_STREQ(event.GetDisplayNameWithYear().GetStr(), "Open Biel blitz 1999");
    RZTournament blitz(SString("World blitz championship"), SString("Moscow"), 0);
    blitz.Type = 0x20;
    // The title already contains "blitz", so the word is not added again; the place does not
    // appear in this name either.
    EXPECT_STREQ(blitz.GetEventName().GetStr(), "World blitz championship");
    RZTournament placeOnly(SString(""), SString("Biel"), 0);
    EXPECT_STREQ(placeOnly.GetDisplayName().GetStr(), "Biel");
}

TEST(RZTournament, RecordsStreamsAndKeyOrder) {
    RZTournament t(SString("Corus"), SString("Wijk aan Zee"), (1999u << 9) | 33u);
    t.Type = 3;
    t.Country = 103;
    t.Rounds = 13;
    t.GameCount = 91;
    const Bytes record = RecordOf(t);
    ASSERT_EQ(record.size(), RZTournament::kRecordSize);
    const RZTournament back(record);
    EXPECT_TRUE(back.EqualsAll(t));
    EXPECT_EQ(back.GameCount, 91u);
    DataBuffer buffer;
    t.Write(buffer);
    buffer.Rewind();
    RZTournament streamed;
    EXPECT_TRUE(streamed.Read(buffer));
    EXPECT_TRUE(streamed.EqualsAll(t));

    RZTournament older = t;
    older.Date = 1998u << 9;
    EXPECT_LT(RZTournament::CompareRecords(record, RecordOf(older)), 0); // later year first
    EXPECT_TRUE(RZTournament::IsTitlePrefix("Cor", record));
    EXPECT_TRUE(RZTournament::IsTitlePrefix("", record));
    EXPECT_FALSE(RZTournament::IsTitlePrefix("Cx", record));
    EXPECT_FALSE(t == older);
    // Same year as t, but other low bits (5 against 33). The == operator ignores that difference
    // and EqualsAll does not, so only EqualsAll shows that two tournaments agree in their full
    // date.
    older.Date = (1999u << 9) | 5u;
    EXPECT_TRUE(t == older);
    EXPECT_FALSE(t.EqualsAll(older));
}

TEST(RZSource, ParsesSourceTexts) {
    const RZSource reference(SString("xxx45/(123)"));
    EXPECT_EQ(reference.VolumeNumber, 45);
    // The number in parentheses is stored negative, which keeps it apart from a plain one.
    EXPECT_EQ(reference.EntryNumber, -123);
    EXPECT_STREQ(reference.Name.GetStr(), "Inf 45");
    // Text after a semicolon is taken as the name itself.
    const RZSource named(SString("abc;Chess Review"));
    EXPECT_STREQ(named.Name.GetStr(), "Chess Review");
    const RZSource nothing(SString("plain"));
    EXPECT_EQ(nothing.Name.Len(), 0u);
}

TEST(RZSource, IdentityIsNameAndSecondText) {
    RZSource a;
    a.SetName("Informant");
    a.SetSecondText("one");
    RZSource b = a;
    b.SetSecondText("two");
    EXPECT_FALSE(a.Equals(b));
    // Two library entries: a game of the second keeps its own second text.
    EXPECT_LT(RZSource::CompareRecords(RecordOf(a), RecordOf(b)), 0);
    EXPECT_GT(RZSource::CompareRecords(RecordOf(b), RecordOf(a)), 0);
    EXPECT_EQ(RZSource::CompareRecords(RecordOf(a), RecordOf(RZSource(a))), 0);
    a.Grade = 7;
    const RZSource back(RecordOf(a));
    // The record does not hold the grade in full: 7 comes back as 3.
    EXPECT_EQ(back.Grade, 3);
    DataBuffer buffer;
    a.Write(buffer);
    buffer.Rewind();
    RZSource streamed;
    EXPECT_TRUE(streamed.Read(buffer));
    EXPECT_STREQ(streamed.SecondText.GetStr(), "one");
}

// Sources are told apart by name, second text and date, the name first: each is a library entry
// of its own, ordered after the earlier one; the numbers of the source dialog are not.
TEST(RZSource, KeyOrdersNameThenSecondTextThenDate) {
    RZSource base;
    base.SetSecondText("New in Chess");
    base.Date = 1990u << 9;
    // Copies base on each call, so every variant differs from it in just the one field that the
    // lambda changes. As base has no name set, a variant with any name sorts after it.
    const auto later = [&base](auto change) {
        RZSource other = base;
        change(other);
        return other;
    };
    const RZSource variants[] = {
        later([](RZSource& s) { s.SetName("A"); }),
        later([](RZSource& s) { s.SetSecondText("New in Chess 1990/4"); }),
        later([](RZSource& s) { s.Date = (1990u << 9) | 1; }),
    };
    for (const RZSource& other : variants) {
        EXPECT_LT(RZSource::CompareRecords(RecordOf(base), RecordOf(other)), 0)
            << other.Name.GetStr() << "/" << other.SecondText.GetStr();
        EXPECT_GT(RZSource::CompareRecords(RecordOf(other), RecordOf(base)), 0);
    }
    // The name decides before the second text does.
    RZSource named = base;
    named.SetName("B");
    // Its second text is the longer one and would sort it after named; the names "A" and "B" must
    // override that.
    RZSource longer = variants[1];
    longer.SetName("A");
    EXPECT_GT(RZSource::CompareRecords(RecordOf(named), RecordOf(longer)), 0);
    RZSource numbered = base;
    numbered.SecondDate = 1;
    numbered.Number = 1;
    numbered.Grade = 1;
    EXPECT_EQ(RZSource::CompareRecords(RecordOf(base), RecordOf(numbered)), 0);
}

TEST(RZAnnotator, FullWidthNameHasNoTerminator) {
    const SString name("123456789012345678901234567890123456789012345");
    // The 48 characters are cut to the field width of 45.
    RZAnnotator annotator(name + "xyz");
    EXPECT_EQ(annotator.Name.Len(), 45u);
    const Bytes record = RecordOf(annotator);
    // The name fills the field to its last byte, leaving no room for a zero. Reading a record must
    // therefore stop at the width instead of looking for a terminator.
    EXPECT_EQ(record[44], '5');
    const RZAnnotator back(record);
    EXPECT_TRUE(back.Equals(annotator));
    DataBuffer buffer;
    annotator.Write(buffer);
    buffer.Rewind();
    RZAnnotator streamed;
    EXPECT_TRUE(streamed.Read(buffer));
    EXPECT_EQ(streamed.Name, name);
}

TEST(RZTeam, YearTextsAndDisplayNames) {
    RZTeam team(SString("Bayern"), 2);
    // With true the year is shown as a season running into the next one, with two digits each, so
    // 1999 wraps to "99 / 00". With false and year 0 there is no year text at all.
    team.SetYear(true, 2009);
    EXPECT_STREQ(team.GetYearText().GetStr(), "09 / 10");
    team.SetYear(true, 1999);
    EXPECT_STREQ(team.GetYearText().GetStr(), "99 / 00");
    // The team number 2 is shown as a Roman numeral, and two blanks separate the parts.
    EXPECT_STREQ(team.GetDisplayName().GetStr(), "Bayern  II  99 / 00");
    team.SetYear(false, 0);
    EXPECT_EQ(team.GetYearText().Len(), 0u);
    const RZTeam none;
    EXPECT_STREQ(none.GetDisplayName().GetStr(), "no team");
    EXPECT_EQ(none.GetDisplayName(true).Len(), 0u);
}

TEST(RZTeam, RecordStreamAndOrder) {
    RZTeam team(SString("Zug"), 3);
    team.SetYear(false, 2004);
    team.Country = 9;
    const Bytes record = RecordOf(team);
    ASSERT_EQ(record.size(), RZTeam::kRecordSize);
    const RZTeam back(record);
    EXPECT_TRUE(back == team);
    DataBuffer buffer;
    team.Write(buffer);
    buffer.Rewind();
    RZTeam streamed;
    EXPECT_TRUE(streamed.Read(buffer));
    EXPECT_TRUE(streamed == team);
    // Only the season flag differs, and of two teams with the same name, number and year the one
    // with a season sorts first.
    RZTeam season = team;
    season.Season = 1;
    EXPECT_LT(RZTeam::CompareRecords(RecordOf(season), record), 0);
    EXPECT_TRUE(RZTeam::IsRecordPrefix(RecordOf(RZTeam(SString("Zu"))), record));
}

TEST(HeaderLibItem, SortKeysCarryTheRecordAndTheKindOrder) {
    RZTournament newer(SString("Open"), SString("Biel"), 1999u << 9);
    RZTournament older(SString("Open"), SString("Biel"), 1998u << 9);
    const std::unique_ptr<ByteKey> a = newer.MakeSortKey();
    const std::unique_ptr<ByteKey> b = older.MakeSortKey();
    EXPECT_EQ(a->GetLength(), RZTournament::kRecordSize);
    // Title and place are equal, so the year decides, and as with the records the later year comes
    // first.
    EXPECT_LT(a->Compare(*b), 0);
    // The player is a temporary that is gone after this statement, while the key is still used
    // below, so the key must not depend on the item it was made from.
    const std::unique_ptr<ByteKey> player = RZPlayer(SString("A"), SString("")).MakeSortKey();
    EXPECT_EQ(player->GetLength(), RZPlayer::kRecordSize);
    EXPECT_LT(player->Compare(*RZPlayer(SString("B"), SString("")).MakeSortKey()), 0);
    EXPECT_EQ(RZTeam(SString("T")).MakeSortKey()->GetLength(), RZTeam::kRecordSize);
    EXPECT_EQ(RZAnnotator(SString("N")).MakeSortKey()->GetLength(), RZAnnotator::kRecordSize);
    EXPECT_EQ(RZSource().MakeSortKey()->GetLength(), RZSource::kRecordSize);
}

// The kind keywords of the type's low five bits run from 1 "game" to 8 "schev"; 0 and the kinds
// above 8 have none.
TEST(RZTournament, TypeTextsOfTheFirstAndLastKindAndPastThem) {
    // 0x21 is the blitz flag 0x20 plus kind 1, and 0x1F has all five kind bits set, which is kind
    // 31.
    const struct {
        std::uint16_t type;
        const char* text;
    } cases[] = {{0, ""}, {1, "game"}, {8, "schev"}, {9, ""}, {0x1F, ""}, {0x21, "game (blitz)"}};
    for (const auto& c : cases)
        EXPECT_STREQ(RZTournament::TypeText(c.type, true).GetStr(), c.text) << c.type;
}

// A tournament equals no item of another kind, in its full comparison as in its short one.
TEST(RZTournament, EqualsNoItemOfAnotherKind) {
    const RZTournament tournament(SString("Open"), SString("Biel"), 1999u << 9);
    // The annotator gets the tournament's title as its name, so matching text alone must not make
    // the two equal.
    RZAnnotator annotator;
    annotator.SetName(SString("Open"));
    EXPECT_FALSE(tournament.Equals(annotator));
    EXPECT_FALSE(tournament.EqualsAll(annotator));
    EXPECT_TRUE(tournament.EqualsAll(tournament));
}

} // namespace
