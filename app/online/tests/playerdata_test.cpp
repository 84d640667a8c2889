// Player data records: the golden bytes of the fixtures, the checks a received record must
// pass (a refused record keeps its old fields), long texts skipped whole, the name that is too
// long to send, the record built from a client record, and the conduct texts.
#include "app/core/texts/messagecatalog.h"
#include "app/online/clientdata.h"
#include "app/online/rzplayerdata.h"
#include "app/online/tests/payloadfixture.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using onlinetest::BytesOf;

// The record the fixture player-good.bin holds.
RZPlayerData GoodPlayer() {
    // The writing test compares this record with the fixture byte for byte, so a value changed
    // here, or a default changed in a field left unset, needs a matching fixture.
    RZPlayerData player;
    player.name = "Ilse Brandt";
    player.email = "ilse@example.org";
    player.fingerNote = "Likes the French";
    player.infoValue = 77;
    player.firstName = "Ilse";
    player.lastName = "Brandt";
    player.playerKind = 2;
    player.rating = 1875;
    player.rank = MemberRank(5, 0x11);
    player.titleFlags = 0x10;
    player.geoPosition = GeoPosition{53.5, 10.0, 75};
    player.birthDate.SetFields(3, 7, 1990);
    player.fingerText = "Club player from Hamburg.";
    player.guid.Set(0x04030201, 0x08070605, 0x0C0B0A09, 0x100F0E0D);
    player.ratings.SetByIndex(0, 1700);
    player.ratings.SetByIndex(1, 1875);
    player.ratings.SetByIndex(2, 1990);
    player.ratings.SetByIndex(5, 1500);
    player.ratings.SetByIndex(10, 1400);
    player.connectionWord = 0x0312;
    // Eleven counters, in the order bad, good, fair, unfair and so on. std::copy checks no bounds,
    // so the list must not grow beyond the counter array.
    const std::int16_t conduct[] = {-1, 12, 30, -2, 4, 5, 6, -3, 1, 2, 3};
    std::copy(std::begin(conduct), std::end(conduct), player.conduct.counters);
    return player;
}

TEST(PlayerData, WritesTheFixturesBytesAndReadsThemBack) {
    RZPlayerData player = GoodPlayer();
    DataBuffer out;
    ASSERT_TRUE(player.Write(out));
    const DataBuffer fixture = onlinetest::ReadPayload("player-good.bin");
    // A missing fixture comes back as an empty buffer; this stops the test with a clear cause
    // before the bytes are compared.
    ASSERT_GT(fixture.GetDataLength(), 0);
    EXPECT_EQ(BytesOf(out), BytesOf(fixture));

    // Reading moves the buffer's position, so it is done on a copy and the fixture can stay const.
    DataBuffer in = fixture;
    in.Rewind();
    RZPlayerData read;
    ASSERT_TRUE(read.Read(in));
    EXPECT_EQ(in.Available(), 0);
    EXPECT_STREQ(read.GetName().GetStr(), "Ilse Brandt");
    EXPECT_STREQ(read.GetEMail().GetStr(), "ilse@example.org");
    EXPECT_EQ(read.GetMemberRank().code, 5);
    EXPECT_EQ(read.GetMemberRank().extra, 0x11);
    EXPECT_EQ(read.GetGeoPosition().latitude, 53.5);
    EXPECT_EQ(read.birthDate.GetYear(), 1990u);
    EXPECT_EQ(read.GetGuid(), player.guid);
    EXPECT_EQ(read.ratings, player.ratings);
    EXPECT_TRUE(read.GetConduct() == player.conduct);
    EXPECT_EQ(read.connectionWord, 0x0312);
}

class RefusedPlayerRecord : public testing::TestWithParam<const char*> {};

TEST_P(RefusedPlayerRecord, LeavesTheRecordAsItWas) {
    DataBuffer in = onlinetest::ReadPayload(GetParam());
    ASSERT_GT(in.GetDataLength(), 0);
    RZPlayerData record;
    // Marker values that a refused read must leave in place. The email starts empty, so the check
    // on it further down catches a record that was filled partway before the fault was found.
    record.name = "Before";
    record.rating = 1234;
    EXPECT_FALSE(record.Read(in));
    EXPECT_STREQ(record.name.GetStr(), "Before");
    EXPECT_EQ(record.rating, 1234);
    EXPECT_EQ(record.email.Len(), 0u);
    // The position runs four ahead of the data offset, a buffer read to its end standing at length
    // + 4. The check therefore says that a refused read did not run past the data.
    EXPECT_LE(in.GetPosition() - 4, in.GetDataLength());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RefusedPlayerRecord,
                         testing::Values("player-name-1.bin", "player-name-41.bin",
                                         "player-rank-11.bin", "player-title-32768.bin",
                                         "player-title-negative.bin", "player-country-455.bin",
                                         "player-kind-6.bin", "player-cut.bin"),
                         [](const auto& info) {
                             // Cuts off the 7 characters of "player-" and the 4 of ".bin", then
                             // the hyphens: "player-name-1.bin" becomes "name1". gtest does not
                             // accept hyphens in test names, and the names must stay distinct.
                             std::string name = info.param;
                             name = name.substr(7, name.size() - 11);
                             std::erase(name, '-');
                             return name;
                         });

TEST(PlayerData, EveryCutInTheFieldsIsRefusedAndTheLastKindReads) {
    RZPlayerData player = GoodPlayer();
    // The highest kind still accepted, so the whole record also checks the upper limit before it
    // is cut.
    player.playerKind = RZPlayerData::kMaxPlayerKind;
    DataBuffer out;
    ASSERT_TRUE(player.Write(out));
    const onlinetest::Bytes bytes = BytesOf(out);
    DataBuffer whole = onlinetest::ByteWriter{bytes}.Buffer();
    RZPlayerData read;
    ASSERT_TRUE(read.Read(whole));
    EXPECT_EQ(read.playerKind, RZPlayerData::kMaxPlayerKind);
    // Every cut before the closing extension block (an empty block: its length word) fails;
    // the fields are all read by then.
    constexpr std::size_t kExtensionBlock = 4;
    // Starts at length 0, the empty buffer, and uses a fresh record for each cut so that no
    // earlier read can help a later one.
    for (std::size_t length = 0; length < bytes.size() - kExtensionBlock; ++length) {
        DataBuffer cut = onlinetest::ByteWriter{{bytes.begin(), bytes.begin() + length}}.Buffer();
        EXPECT_FALSE(RZPlayerData().Read(cut)) << length;
    }
}

TEST(PlayerData, ANameLengthWordAbove2GigabytesIsRefused) {
    DataBuffer out;
    ASSERT_TRUE(GoodPlayer().Write(out));
    onlinetest::Bytes bytes = BytesOf(out);
    // The record begins with the name's length word. Four bytes of 0xFF are 4294967295 unsigned
    // and -1 signed; neither reading may get past the length check.
    std::fill(bytes.begin(), bytes.begin() + 4, 0xFF);
    DataBuffer in = onlinetest::ByteWriter{bytes}.Buffer();
    EXPECT_FALSE(RZPlayerData().Read(in));
}

TEST(PlayerData, NamesOf2To40CharactersPass) {
    // Both ends of the accepted range; the fixtures with names of 1 and 41 cover the first refused
    // length on either side.
    for (const std::size_t length : {2u, 40u}) {
        RZPlayerData player = GoodPlayer();
        player.name = std::string(length, 'n').c_str();
        // Written by hand: the writer refuses names over 30.
        DataBuffer good = onlinetest::ReadPayload("player-good.bin");
        good.Rewind();
        // Takes the stored name's length, 11 for "Ilse Brandt". The copy then skips 4 + 11 = 15
        // bytes, the length word and the name, and puts the unchanged rest behind the new name.
        const std::int32_t nameLength = good.ReadInt();
        DataBuffer in;
        in.WriteString(player.name);
        in.Write(good.GetData() + 4 + nameLength, good.GetDataLength() - 4 - nameLength);
        in.Rewind();
        RZPlayerData read;
        EXPECT_TRUE(read.Read(in)) << length;
        EXPECT_EQ(read.name.Len(), length);
    }
}

TEST(PlayerData, ALongProfileTextIsSkippedWholeAndTheRestStillReads) {
    DataBuffer in = onlinetest::ReadPayload("player-long-fingertext.bin");
    RZPlayerData read;
    // An overlong profile text is passed over without touching the field, so the old value stays
    // while the other fields are replaced. That differs from a refused record, which changes
    // nothing.
    read.fingerText = "kept";
    ASSERT_TRUE(read.Read(in));
    EXPECT_STREQ(read.GetFingerText().GetStr(), "kept");
    // A skip of the wrong length would shift the fields behind the text, so the GUID, the
    // connection word and the empty remainder together show that it ended in the right place.
    EXPECT_EQ(read.GetGuid(), GoodPlayer().guid);
    EXPECT_EQ(read.connectionWord, 0x0312);
    EXPECT_EQ(in.Available(), 0);
}

TEST(PlayerData, ANameTooLongToSendIsRefusedNotSentEmpty) {
    RZPlayerData player = GoodPlayer();
    // Sending is stricter than receiving: 31 characters are refused here, though a received name
    // may have 40.
    player.name = std::string(31, 'n').c_str();
    DataBuffer out;
    EXPECT_FALSE(player.Write(out));
    // The name is checked before anything goes out, so the caller's buffer stays empty and the
    // record keeps its name. ToMessage passes the refusal on as an empty optional.
    EXPECT_EQ(out.GetDataLength(), 0);
    EXPECT_EQ(player.name.Len(), 31u);
    EXPECT_FALSE(player.ToMessage(22).has_value());

    // 30 is the longest name that can be sent. The message takes its type from the argument; user
    // id 1 and value 0 are filled in by ToMessage.
    player.name = std::string(30, 'n').c_str();
    const auto message = player.ToMessage(22);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->type, 22);
    EXPECT_EQ(message->userId, 1);
    EXPECT_EQ(message->value, 0);
}

TEST(PlayerData, OtherOverlongTextsAreClearedBeforeWriting) {
    RZPlayerData player = GoodPlayer();
    // Email and profile text are each one character or more past what can be sent, while the
    // password of 30 still fits. Unlike a long name, they do not stop the record from going out.
    player.email = std::string(51, 'e').c_str();
    player.fingerText = std::string(401, 'f').c_str();
    player.password = std::string(30, 'p').c_str();
    DataBuffer out;
    ASSERT_TRUE(player.Write(out));
    // Write empties the overlong fields in the record itself, not just in the output, so a caller
    // who still needs such a text must keep a copy.
    EXPECT_EQ(player.email.Len(), 0u);
    EXPECT_EQ(player.fingerText.Len(), 0u);
    EXPECT_EQ(player.password.Len(), 30u);
    out.Rewind();
    RZPlayerData read;
    ASSERT_TRUE(read.Read(out));
    EXPECT_EQ(read.email.Len(), 0u);
    EXPECT_EQ(read.password.Len(), 30u);
}

TEST(PlayerData, BuiltFromAClientRecordHasDefaultBoundsAndKind) {
    ChessClientData client;
    client.name = "Ilse";
    client.rating = 1875;
    // The low half gives the code. The high half 0xFFFE is taken as signed 16 bits, 65534 - 65536
    // = -2.
    client.rankWord = 0xFFFE0003; // code 3, extra -2
    client.statusValue = 0x0312;
    client.ratings.Set(1, 1700);
    RZPlayerData player(client);
    // Bounds 1 to 5 and kind 0 are defaults of the player record; nothing set in the client record
    // above supplies them.
    EXPECT_EQ(player.rankBoundLow, 1);
    EXPECT_EQ(player.rankBoundHigh, 5);
    EXPECT_EQ(player.playerKind, 0);
    EXPECT_EQ(player.rank.code, 3);
    EXPECT_EQ(player.rank.extra, -2);
    EXPECT_EQ(player.connectionWord, 0x0312);
    EXPECT_EQ(player.ratings.Get(1), 1700);
    EXPECT_STREQ(player.GetName().GetStr(), "Ilse");

    RZPlayerData copy;
    copy.Assign(player);
    EXPECT_EQ(copy.rating, 1875);
    // Assigning a record to itself must not clear the fields before copying them.
    copy.Assign(copy);
    EXPECT_EQ(copy.rating, 1875);
}

// The rank word's mark 0x800 makes a computer account; the rank code stays the low bits.
TEST(PlayerData, TheRankWordsComputerMarkMakesAComputerAccount) {
    ChessClientData client;
    // 0x0803 carries the mark in its low half, next to code 3; were the whole low half taken as
    // the code, it would come out as 2051.
    client.rankWord = 0x0803;
    const RZPlayerData computer(client);
    EXPECT_TRUE(computer.computerAccount);
    EXPECT_EQ(computer.rank.code, 3);
    client.rankWord = 0x0003;
    EXPECT_FALSE(RZPlayerData(client).computerAccount);
}

TEST(Conduct, ARecordAtThePayloadsEndReadsBack) {
    ConductRecord conduct;
    conduct.counters[4] = -7;
    DataBuffer out;
    conduct.Write(out);
    out.Rewind();
    ConductRecord read;
    ASSERT_TRUE(read.Read(out));
    EXPECT_EQ(read.counters[4], -7);
    // The record ends with its counters, leaving no byte unread behind them.
    EXPECT_EQ(out.Available(), 0);
}

TEST(Conduct, GradesAndCounts) {
    struct Case {
        std::int16_t bad, good, fair, unfair, modifier;
        std::int32_t behaviourText; // catalog number, or 0 for the literal
        const char* behaviour;
        std::int32_t fairnessText;
        const char* fairness;
    };
    // Each row feeds both grades. In the third, -5 + 9 = 4 just reaches the lowest behaviour grade
    // and a fair sum of 5 just reaches "OK"; in the last, 3 and 4 fall one short and both texts
    // are empty.
    const Case cases[] = {
        {-1, 42, 41, 0, -5, 2586, "", 2406, ""}, {-4, 25, 21, 0, -7, 2587, "", 2407, ""},
        {-5, 9, 5, 0, -9, 2588, "", 0, "OK"},    {-13, 20, 0, -5, 0, 0, "?!", 0, "?!"},
        {0, 3, 4, 0, 0, 0, "", 0, ""},
    };
    for (const Case& c : cases) {
        ConductRecord conduct;
        conduct.counters[0] = c.bad;
        conduct.counters[1] = c.good;
        conduct.counters[2] = c.fair;
        conduct.counters[3] = c.unfair;
        conduct.counters[7] = c.modifier;
        const SString behaviour =
            c.behaviourText != 0 ? GetMessageText(c.behaviourText) : SString(c.behaviour);
        const SString fairness =
            c.fairnessText != 0 ? GetMessageText(c.fairnessText) : SString(c.fairness);
        EXPECT_STREQ(conduct.GetBehaviourText(false).GetStr(), behaviour.GetStr()) << c.good;
        EXPECT_STREQ(conduct.GetFairnessText(false).GetStr(), fairness.GetStr()) << c.fair;
    }
    ConductRecord conduct;
    // With true the same getters give the raw counts instead of a grade. Good comes first in the
    // text although bad is stored first, and the bad count keeps its minus sign.
    conduct.counters[0] = -2;
    conduct.counters[1] = 7;
    conduct.counters[2] = 3;
    conduct.counters[3] = -1;
    conduct.counters[8] = 1;
    conduct.counters[9] = 2;
    conduct.counters[10] = 3;
    EXPECT_STREQ(conduct.GetBehaviourText(true).GetStr(), "good=7, bad=-2");
    EXPECT_STREQ(conduct.GetFairnessText(true).GetStr(), "fair=3, unfair=-1");
    // The sum of counters 8, 9 and 10: 1 + 2 + 3.
    EXPECT_STREQ(conduct.GetApplause().GetStr(), "6");
}

} // namespace
