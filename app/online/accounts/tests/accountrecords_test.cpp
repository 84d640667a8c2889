// The account records of the administration: the time locks' payloads and texts, the full
// account record's wire form, its member-rank qualification and honours, and the name code.
#include "app/core/data/databuffer.h"
#include "app/online/accounts/rzplayerdataex.h"
#include "app/online/staffrecords.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <string>

using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

namespace {

// A fixed Guid made of the bytes 1 to 16, so that a test can spell out its wire form. The buffer
// is rewound because writing leaves its position behind the last byte.
Guid SampleGuid() {
    Guid guid;
    DataBuffer bytes;
    for (int k = 0; k < 16; ++k)
        bytes.WriteByte(static_cast<std::uint8_t>(k + 1));
    bytes.Rewind();
    guid.Read(bytes);
    return guid;
}

// An account that meets the profile check.
RZPlayerDataEx ProfiledAccount() {
    RZPlayerDataEx account;
    // The values the profile check looks at: names, note, position and a nation other than 0.
    // Tests break a single one of them to make the profile incomplete.
    account.name = "tester";
    account.firstName = "Jo";
    account.lastName = "Smith";
    account.fingerNote = "likes chess";
    account.geoPosition.latitude = 48.1;
    account.geoPosition.longitude = 11.5;
    account.geoPosition.nation = 7;
    return account;
}

// The latest date at least the given number of days before today. Packed words grow with the date,
// so counting the word down from today's meets later dates first; if no date fits, the zero date
// is returned.
PackedDate DaysAgo(int days) {
    PackedDate date;
    PackedDate past(0);
    // Walk back from today by taking today minus days through the calendar.
    for (std::uint32_t word = date.GetWord(); word > 0; --word) {
        PackedDate candidate(word);
        // Not every word is a date. A month takes 32 words (1 January 1990 is 1990 * 512 + 1 * 32
        // + 1 = 1018913), so below the first of a month comes a day 0, and below January come
        // months that do not exist.
        if (candidate.GetDay() == 0 || candidate.GetDay() > 31 || candidate.GetMonth() == 0 ||
            candidate.GetMonth() > 12)
            continue;
        if (PackedDate::DaysBetween(date, candidate) >= days) {
            past = candidate;
            break;
        }
    }
    return past;
}

} // namespace

// Pins the lock's wire form byte for byte: the key's 16 bytes, the date, the days, the user name,
// the remarks and then the block. A field moved or resized in the writer fails here.
TEST(TimeLocks, AFreshLockCarriesAnEmptyExtraTextInAFourByteBlock) {
    LockedGuid lock(SampleGuid(), 3);
    lock.userName = "joe";
    EXPECT_EQ(lock.date.GetWord(), PackedDate().GetWord());
    DataBuffer buffer;
    lock.Write(buffer);
    ByteWriter expected;
    for (int k = 0; k < 16; ++k)
        expected.U8(static_cast<std::uint8_t>(k + 1));
    expected.I32(static_cast<std::int32_t>(PackedDate().GetWord())).I32(3).Text("joe").Text("");
    // The block's length, 4, and its content: an empty text, which is just a zero length word.
    expected.I32(4).I32(0);
    EXPECT_EQ(BytesOf(buffer), expected.bytes);
}

// Tries the reader on both sides of its limits, 500 characters of remarks and 80 of user name,
// with a block that holds more than the lock knows.
TEST(TimeLocks, ReadersTakeWhatTheServerMayGrowAndRefuseLongTexts) {
    struct Case {
        const char* name;
        std::size_t remarks;
        std::size_t userName;
        bool read;
    };
    for (const Case& c :
         {Case{"remarks of 251 read", 251, 3, true}, Case{"remarks of 500 read", 500, 3, true},
          Case{"remarks of 501 refused", 501, 3, false},
          Case{"a name of 81 refused", 10, 81, false}}) {
        ByteWriter bytes;
        // The address as text, then 16 bytes in the layout of a sockaddr_in: family 2, port 0, the
        // four address bytes and eight zeros.
        bytes.Text("10.0.0.7").U16(2).U16(0).U8(10).U8(0).U8(0).U8(7);
        for (int k = 0; k < 8; ++k)
            bytes.U8(0);
        // A later server may append items to the block; the 99 after the text stands for one.
        ByteWriter grown;
        grown.Text("extra").I32(99);
        // The date word is 1 January 1990. The word after the block is a marker that shows where
        // the reader stopped.
        bytes.I32(1018913)
            .I32(-1)
            .Text(std::string(c.userName, 'j'))
            .Text(std::string(c.remarks, 'r'))
            .Append(grown.AsBlock())
            .I32(0x5A5A);
        DataBuffer buffer = bytes.Buffer();
        // Built with 1 day, so the -1 expected below can only come from the payload.
        LockedIP lock(SocketAddress(), 1);
        EXPECT_EQ(lock.Read(buffer), c.read) << c.name;
        // After a refusal neither the fields nor the buffer's position are checked.
        if (!c.read)
            continue;
        EXPECT_EQ(lock.days, -1) << c.name;
        EXPECT_EQ(lock.remarks.Len(), c.remarks) << c.name;
        EXPECT_EQ(lock.GetAddress().GetIpText(), SString("10.0.0.7")) << c.name;
        // The grown block is skipped to its end.
        EXPECT_EQ(buffer.ReadInt(), 0x5A5A) << c.name;
    }
}

// SetFields takes day, month, year, and the text pads day and month to two digits. Empty remarks
// still show their quotes, and -1 days is printed as a plain number.
TEST(TimeLocks, ToTextNamesUserKeyDateRemarksAndDays) {
    LockedIP lock(SocketAddress(10, 0, 0, 7, 0), 7);
    lock.userName = "joe";
    lock.remarks = "spam";
    lock.date.SetFields(1, 3, 2008);
    EXPECT_EQ(lock.ToText(), SString("joe, 10.0.0.7, 01.03.2008, 'spam', 7 days."));
    LockedGuid guid(SampleGuid(), -1);
    guid.userName = "joe";
    guid.date.SetFields(1, 3, 2008);
    EXPECT_EQ(guid.ToText(),
              SString("joe, ") + SampleGuid().ToString() + SString(", 01.03.2008, '', -1 days."));
}

// Sends one record through the writer and the reader. Values differ from field to field, so two
// fields swapped on one side would show up.
TEST(AccountRecord, WritesAndReadsBackItsAccountFields) {
    RZPlayerDataEx account = ProfiledAccount();
    account.counter1 = 11;
    account.counter2 = 22;
    account.counter3 = 33;
    account.remark = "watch him";
    account.remark2 = "second";
    account.networkAddress = SocketAddress(192, 168, 1, 20, 0);
    // The lowest byte is the first part of the address: C0, A8, 01, 14 are 192, 168, 1, 20.
    account.networkAddressValue = 0x14'01'A8'C0;
    account.timeRecord.first = 5;
    // b and c share one 16-bit word with a, four bits for each value. a stays at its default 10
    // here and must come back unharmed by its neighbours.
    account.timeRecord.b = 3;
    account.timeRecord.c = 2;
    account.entryList.entries = {{7, 8}, {9, 10}};
    account.sevenValues[6] = 77;
    account.honoursEnabled = 1;
    account.rankBoundLow = 1;
    account.rankBoundHigh = 9;
    DataBuffer buffer;
    ASSERT_TRUE(account.Write(buffer));
    // Writing leaves the position at the end; without this the reader would find nothing.
    buffer.Rewind();
    RZPlayerDataEx read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.name, SString("tester"));
    EXPECT_EQ(read.counter1, 11);
    EXPECT_EQ(read.counter2, 22);
    EXPECT_EQ(read.counter3, 33);
    EXPECT_EQ(read.remark, SString("watch him"));
    EXPECT_EQ(read.remark2, SString("second"));
    EXPECT_EQ(read.networkAddress.GetIpText(), SString("192.168.1.20"));
    EXPECT_EQ(read.GetNetworkAddress().GetIpText(), SString("192.168.1.20"));
    EXPECT_EQ(read.timeRecord.first, 5);
    EXPECT_EQ(read.timeRecord.a, 10);
    EXPECT_EQ(read.timeRecord.b, 3);
    EXPECT_EQ(read.timeRecord.c, 2);
    ASSERT_EQ(read.entryList.entries.size(), 2u);
    EXPECT_EQ(read.entryList.entries[1].shortValue, 10);
    EXPECT_EQ(read.sevenValues[6], 77);
    // Not set above, so this is the reset value after its trip through the buffer.
    EXPECT_EQ(read.dateC.GetWord(), RZPlayerDataEx::kFarDate);
    // The reader took exactly what the writer put in; a field missing on one side would leave
    // bytes over or run short.
    EXPECT_EQ(buffer.Available(), 0);
}

// The name is one character over the limit. The writer has to refuse before its first byte, so
// that a caller is not left with half a record in the buffer.
TEST(AccountRecord, ANameTooLongToSendWritesNothingAndSaysSo) {
    RZPlayerDataEx account = ProfiledAccount();
    account.name = SString(std::string(RZPlayerData::kMaxSentName + 1, 'x').c_str());
    DataBuffer out;
    EXPECT_FALSE(account.Write(out));
    EXPECT_EQ(out.GetDataLength(), 0);
}

// The limits are the reader's: the writer sends these values as they are, which is how the test
// gets a damaged payload. Each case lies just outside its range, such as 10000001 against
// kMaxCounter.
TEST(AccountRecord, ACounterOutOfRangeOrALongRemarkStopsTheReader) {
    struct Case {
        const char* name;
        void (*damage)(RZPlayerDataEx&);
    };
    for (const Case& c :
         {Case{"counter 1 above ten million", [](RZPlayerDataEx& a) { a.counter1 = 10000001; }},
          Case{"negative counter 2", [](RZPlayerDataEx& a) { a.counter2 = -1; }},
          Case{"penalties above a million", [](RZPlayerDataEx& a) { a.penaltyCount = 1000001; }},
          Case{"remark of 91", [](RZPlayerDataEx& a) { a.remark = std::string(91, 'x').c_str(); }},
          Case{"remark 2 of 81",
               [](RZPlayerDataEx& a) { a.remark2 = std::string(81, 'x').c_str(); }}}) {
        RZPlayerDataEx account = ProfiledAccount();
        c.damage(account);
        DataBuffer buffer;
        ASSERT_TRUE(account.Write(buffer)) << c.name;
        buffer.Rewind();
        RZPlayerDataEx read;
        EXPECT_FALSE(read.Read(buffer)) << c.name;
        // The player data comes first on the wire, so the name has been read by the time an
        // account field fails, and it stays.
        EXPECT_EQ(read.name, SString("tester")) << c.name;
    }
    // Every shorter cut of a good record fails without reading past its end.
    RZPlayerDataEx account = ProfiledAccount();
    DataBuffer whole;
    ASSERT_TRUE(account.Write(whole));
    const Bytes bytes = BytesOf(whole);
    // Steps of 7 bytes leave the remainders 0, 3, 2 and 1 by 4 in turn, so the cuts fall inside
    // words as well as between them. The full length is left out because it would read well.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        DataBuffer part(bytes.data(), static_cast<std::int32_t>(cut));
        part.Rewind();
        RZPlayerDataEx read;
        EXPECT_FALSE(read.Read(part)) << cut;
    }
}

// An account that passes level 3 (30 points, 1000 minutes, 70 recent games of kind 1 at 1500)
// and falls short of level 4's points.
RZPlayerDataEx LevelThreeAccount() {
    // Values are picked to sit near the limits the tests probe: each test copies or rebuilds this
    // account and changes one thing, so a change here shifts the results of several tests.
    RZPlayerDataEx account = ProfiledAccount();
    account.counter2 = 30;
    account.counter3 = 1000;
    account.rankBoundLow = 1;
    account.rankBoundHigh = 9;
    account.ratingStatistics.SetTotalGames(1, 70);
    account.ratingStatistics.SetBaseRating(1, 1500);
    // 3 days ago is recent enough for kind 1; the level test below shows that 12 days is not.
    account.ratingStatistics.SetLastDate(1, DaysAgo(3).GetWord());
    return account;
}

// One account is varied a step at a time, and a single status serves all the calls, so it also
// shows that a call does not depend on what the previous one left in it.
TEST(AccountRank, TheLevelsAndLimitsOfTheExamples) {
    RZPlayerDataEx account = LevelThreeAccount();
    RankStatus status;
    EXPECT_EQ(account.ComputeMemberRank(status).code, 3);
    EXPECT_EQ(status.rank, 3);
    EXPECT_NE(status.flags & RankStatus::kFewPoints, 0u);
    // Level 4 asks for 100 points and the account has 30.
    EXPECT_EQ(status.missing, 70);
    EXPECT_EQ(status.counter2, 30);

    // Played too long ago: enough games of kind 1 but level 2 fails on their age.
    RZPlayerDataEx idle = account;
    idle.ratingStatistics.SetLastDate(1, DaysAgo(12).GetWord());
    EXPECT_EQ(idle.ComputeMemberRank(status).code, 1);
    EXPECT_NE(status.flags & RankStatus::kKind1TooOld, 0u);

    RZPlayerDataEx stateless = account;
    // Without a nation the profile is incomplete and the rank stays at 1. That equals the low
    // bound, so nothing was raised; with the bound at 2 below, the same account is lifted and the
    // flag is set.
    stateless.geoPosition.nation = 0;
    EXPECT_EQ(stateless.ComputeMemberRank(status).code, 1);
    EXPECT_NE(status.flags & RankStatus::kNoNation, 0u);
    EXPECT_EQ(status.flags & RankStatus::kRaisedToMinimum, 0u);
    stateless.rankBoundLow = 2;
    EXPECT_EQ(stateless.ComputeMemberRank(status).code, 2);
    EXPECT_NE(status.flags & RankStatus::kRaisedToMinimum, 0u);

    RZPlayerDataEx capped = account;
    // The account still qualifies for 3, and the high bound takes it down to 2.
    capped.rankBoundHigh = 2;
    EXPECT_EQ(capped.ComputeMemberRank(status).code, 2);
    EXPECT_NE(status.flags & RankStatus::kLoweredToMaximum, 0u);

    RZPlayerDataEx penalised = account;
    penalised.penaltyCount = 5;
    EXPECT_EQ(penalised.ComputeMemberRank(status).code, 1);
    // For penalties the missing amount is a fixed marker, not a number of points or minutes to
    // gain.
    EXPECT_EQ(status.missing, RankStatus::kPenaltyMissing);
}

// Level 3 asks for 900 minutes and both conduct values above -300 (bad behaviour is the
// first counter, unfair votes the fourth); the account falls back to rank 2 when it fails.
TEST(AccountRank, LevelThreeAtItsMinutesAndConductLimits) {
    struct Case {
        const char* what;
        std::int32_t minutes;
        std::int16_t behaviour, unfair;
        bool passes;
        std::uint32_t flag;
    };
    const Case cases[] = {
        {"the least minutes", 900, 0, 0, true, 0},
        {"a minute short", 899, 0, 0, false, RankStatus::kFewMinutes},
        {"both conduct values one above the floor", 1000, -299, -299, true, 0},
        {"bad behaviour at the floor", 1000, -300, 0, false, RankStatus::kConductTooLow},
        {"unfair votes at the floor", 1000, 0, -300, false, RankStatus::kConductTooLow},
    };
    for (const Case& c : cases) {
        RZPlayerDataEx account = LevelThreeAccount();
        account.counter3 = c.minutes;
        account.conduct.counters[0] = c.behaviour;
        account.conduct.counters[3] = c.unfair;
        RankStatus status;
        // Level 2 is still met in the failing cases, so the rank drops by one and not to 1.
        EXPECT_EQ(account.ComputeMemberRank(status).code, c.passes ? 3 : 2) << c.what;
        // Masked to the two bits under test, because an account that passes level 3 still carries
        // the points bit from failing level 4.
        EXPECT_EQ(status.flags & (RankStatus::kFewMinutes | RankStatus::kConductTooLow), c.flag)
            << c.what;
    }
}

// Without the rated games level 3 asks for, a player of more than 3000 fast games (kinds 8 and
// 12) or more than 10000 in all (with kind 9) passes when he played within the last days: fast
// games within 4 days, those of kind 9 within 2; otherwise rank 2 is his.
TEST(AccountRank, AVeryActivePlayerPassesLevelThreeOnHisRecentGames) {
    struct Case {
        const char* what;
        std::uint32_t kind;
        std::int32_t games;
        int daysAgo;
        bool passes;
    };
    // The limits are exclusive on both sides: 3000 games fail and 3001 pass, and games 3 days old
    // count while those 4 days old do not. For kind 9 the last day that counts is yesterday.
    const Case cases[] = {
        {"3000 fast games", 8, 3000, 1, false},
        {"3001 fast games", 8, 3001, 1, true},
        {"3001 fast games of kind 12", 12, 3001, 1, true},
        {"3001 fast games 3 days ago", 8, 3001, 3, true},
        {"3001 fast games 4 days ago", 8, 3001, 4, false},
        {"10000 games in all", 9, 10000, 1, false},
        {"10001 games in all", 9, 10001, 1, true},
        {"10001 games in all 2 days ago", 9, 10001, 2, false},
    };
    for (const Case& c : cases) {
        RZPlayerDataEx account = LevelThreeAccount();
        // Takes away the rated games, so that level 3 can be reached solely through the games of
        // the case's kind.
        account.ratingStatistics.SetTotalGames(1, 0);
        account.ratingStatistics.SetTotalGames(c.kind, c.games);
        account.ratingStatistics.SetLastDate(c.kind, DaysAgo(c.daysAgo).GetWord());
        RankStatus status;
        EXPECT_EQ(account.ComputeMemberRank(status).code, c.passes ? 3 : 2) << c.what;
    }
}

// The result is a set of bits. In the example 0x13, the two counters give 0x1 and 0x2 and the 150
// honours give 0x10.
TEST(AccountRank, HonoursFollowCountersHonourCountAndFlagWord) {
    struct Case {
        const char* name;
        std::uint8_t enabled;
        std::int32_t counter2, counter3, honourCount, flagWord, honours;
    };
    // With honours not enabled the result is 0 whatever the other values are. The second mark
    // needs the first: 1000 in counter 2 gives nothing while counter 3 is at 2000.
    for (const Case& c : {Case{"the example", 1, 1200, 6000, 150, 0, 0x13},
                          Case{"not enabled", 0, 1200, 6000, 150, 0x1000, 0},
                          Case{"first mark only", 1, 500, 2501, 0, 0, 0x1},
                          Case{"second without first", 1, 1000, 2000, 0, 0, 0x0},
                          Case{"many honours and the flag", 1, 0, 0, 500, 0x1000, 0x70}}) {
        // No profile is filled in, since honours do not depend on it.
        RZPlayerDataEx account;
        account.honoursEnabled = c.enabled;
        account.counter2 = c.counter2;
        account.counter3 = c.counter3;
        account.honourCount = c.honourCount;
        account.flagWord = c.flagWord;
        EXPECT_EQ(account.ComputeHonours(), c.honours) << c.name;
    }
}

TEST(AccountRank, TheNameCodeIsFivePrintableCharactersOfTheLettersAndDigits) {
    const SString code = MakeNameCode("Ardenix2026");
    // An assertion that ends the test, because the loop indexes the characters.
    ASSERT_EQ(code.Len(), 5u);
    for (unsigned k = 0; k < code.Len(); ++k) {
        EXPECT_GT(code.GetStr()[k], ' ');
        EXPECT_LT(code.GetStr()[k], 127);
    }
    // The same text gives the same code, and a change in its last digit is enough to give another.
    EXPECT_EQ(MakeNameCode("Ardenix2026"), code);
    EXPECT_NE(MakeNameCode("Ardenix2027"), code);
}

// The codes of fixed names are pinned, names with signs other than letters and digits among
// them: the code mixes a sign in otherwise than a letter or a digit.
TEST(AccountRank, TheNameCodesOfFixedNames) {
    // An empty name has a code too. The quotes in the failure message keep that case visible.
    for (const auto& [name, code] :
         {std::pair{"Ardenix2026", "E2[-Y"}, std::pair{"Anna-Maria K.", "O90Z!"},
          std::pair{"z_9", "=1R>["}, std::pair{"", "R,CFX"}})
        EXPECT_EQ(std::string(MakeNameCode(name).GetStr()), code) << '"' << name << '"';
}

// An entry list of three: its count, six bytes an entry and the two last words read when the
// payload holds exactly them, and fail one byte short of them.
TEST(AccountEntries, AListReadsFromExactlyItsBytesAndFailsOneByteShort) {
    // 4 bytes of count, 3 * 6 of entries and 2 * 4 of last words: 30 bytes in all, and the
    // shortened copy below has 29.
    ByteWriter bytes;
    bytes.I32(3);
    for (int k = 0; k < 3; ++k)
        bytes.I32(100 + k).U16(static_cast<std::uint16_t>(7 * k));
    bytes.I32(-5).I32(9);
    DataBuffer whole = bytes.Buffer();
    AccountEntryList list;
    ASSERT_TRUE(list.Read(whole));
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[2].value, 102);
    EXPECT_EQ(list.entries[2].shortValue, 14);
    EXPECT_EQ(list.last1, -5);
    EXPECT_EQ(list.last2, 9);

    Bytes cut = bytes.bytes;
    cut.pop_back();
    ByteWriter shorter;
    shorter.Append(cut);
    DataBuffer shortBuffer = shorter.Buffer();
    AccountEntryList refused;
    EXPECT_FALSE(refused.Read(shortBuffer));
    // The cut is in the very last word, after three whole entries, yet none of them may be left in
    // a refused list.
    EXPECT_TRUE(refused.entries.empty());

    // One entry over the limit with all 108 bytes present, so the count alone is the reason for
    // the refusal.
    ByteWriter tooMany;
    tooMany.I32(AccountEntryList::kMaxEntries + 1);
    for (int k = 0; k <= AccountEntryList::kMaxEntries; ++k)
        tooMany.I32(k).U16(0);
    tooMany.I32(0).I32(0);
    DataBuffer tooManyBuffer = tooMany.Buffer();
    EXPECT_FALSE(refused.Read(tooManyBuffer)) << "16 entries, all of them in the payload";
}
