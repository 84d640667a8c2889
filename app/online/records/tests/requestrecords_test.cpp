#include "app/online/records/conductvote.h"
#include "app/online/records/eventinvitation.h"
#include "app/online/records/gameheaderupdate.h"
#include "app/online/records/ondemandrating.h"
#include "app/online/records/paymentrecords.h"
#include "app/online/records/premiumthalers.h"
#include "app/online/records/statusanswer.h"
#include "app/online/records/tests/recordtesting.h"
#include "app/online/records/toplistentry.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using recordtest::Bytes;
using recordtest::ByteWriter;
using recordtest::PayloadOf;
using recordtest::ReaderCase;
using recordtest::Routed;

// ---- What the client sends ----

struct RequestWriterCase {
    std::string name;
    std::function<SocketsMessage()> build;
    std::uint16_t subType;
    Bytes bytes;
};

SocketsMessage Written(std::uint16_t subType, const std::function<void(DataBuffer&)>& write) {
    UserDataMessage message(subType);
    write(message.GetStream());
    return message;
}

Bytes ChatLineBytes(const RZChatStreamData& line) {
    MessageDraft draft;
    line.ToMessage(draft);
    return onlinetest::BytesOf(draft.payload);
}

RZChatStreamData InvitationLine() {
    return RZChatStreamData("Simultaneous exhibition at eight", 4711, 1);
}

EventInvitation SimultaneousInvitation() {
    EventInvitation invitation(InvitationLine(), 1);
    invitation.inviteFlag = 1;
    invitation.ratingMin = 1200;
    invitation.ratingMax = 2100;
    invitation.clock = ClockParams(15, 10, 0);
    return invitation;
}

GameHeaderUpdate FullHeaderUpdate() {
    GameHeaderUpdate update(-77);
    update.SetWhiteName("Anders");
    update.SetBlackName("Berit");
    update.SetEventName("Club final");
    update.SetWhiteElo(2310);
    update.SetBlackElo(2288);
    update.SetRound(5);
    update.SetResult(2);
    update.SetImportant(true);
    update.SetEcoCode(0xBEEF);
    return update;
}

std::vector<RequestWriterCase> RequestWriterCases() {
    return {
        {"PremiumThalersAnswer",
         [] {
             return Written(RZPremiumThalersData::kSubType, [](DataBuffer& out) {
                 RZPremiumThalersData("Gold board", "Smith", 77, RZPremiumThalersData::kYes)
                     .WritePayload(out);
             });
         },
         468, ByteWriter().Text("Gold board").Text("Smith").I32(2).I32(77).bytes},
        {"OnDemandRatingRequest",
         [] {
             return Written(RZRequestOnDemandRating::kSubType, [](DataBuffer& out) {
                 RZRequestOnDemandRating(4711).WritePayload(out);
             });
         },
         469, ByteWriter().I32(4711).bytes},
        {"OnDemandRating",
         [] {
             return Written(RZOnDemandRatingData::kSubType, [](DataBuffer& out) {
                 RZOnDemandRatingData(-4711, 1, 5).WritePayload(out);
             });
         },
         470, ByteWriter().I32(-4711).U8(1).I32(5).bytes},
        {"AccountExtension",
         [] {
             return AccountExtensionRequest{3, "Smith", 0}.ToMessage();
         },
         471, ByteWriter().I32(3).I32(0).Text("Smith").bytes},
        {"Voucher",
         [] {
             return VoucherRequest{"ABCD-1234", "Smith", 0}.ToMessage();
         },
         473, ByteWriter().Text("ABCD-1234").I32(0).Text("Smith").bytes},
        {"HeaderUpdateOfTheWhiteNameOnly",
         [] {
             GameHeaderUpdate update(12);
             update.SetWhiteName("Anders");
             return update.ToMessage();
         },
         39,
         ByteWriter()
             .I32(12)
             .I32(0x1)
             .Text("Anders")
             .Text("")
             .Text("")
             .I32(0)
             .I32(0)
             .I32(0)
             .I32(0)
             .U8(0)
             .U16(0)
             .bytes},
        {"HeaderUpdateOfEveryField", [] { return FullHeaderUpdate().ToMessage(); }, 39,
         ByteWriter()
             .I32(-77)
             .I32(0x1FF)
             .Text("Anders")
             .Text("Berit")
             .Text("Club final")
             .I32(2310)
             .I32(2288)
             .I32(5)
             .I32(2)
             .U8(1)
             .U16(0xBEEF)
             .bytes},
        {"InvitationAsBuilt", [] { return EventInvitation(InvitationLine(), 9).ToMessage(); }, 23,
         ByteWriter()
             .Append(ChatLineBytes(InvitationLine()))
             .I32(0)
             .I32(0)
             .I32(9)
             .I32(0)
             .I32(4000)
             .I32(5)
             .I32(0)
             .U16(0)
             .U16(0)
             .I32(0)
             .bytes},
        {"SimultaneousExhibitionInvitation", [] { return SimultaneousInvitation().ToMessage(); },
         23,
         ByteWriter()
             .Append(ChatLineBytes(InvitationLine()))
             .I32(1)
             .I32(0)
             .I32(1)
             .I32(1200)
             .I32(2100)
             .I32(15)
             .I32(10)
             .U16(0)
             .U16(0)
             .I32(0)
             .bytes},
        {"ConductVoteOfAnEvaluation",
         [] {
             ConductVote vote(SString("Vesna"));
             vote.marks = {1, 0, -1, 0, 1, 0, 0};
             return vote.ToMessage();
         },
         402,
         ByteWriter().Text("Vesna").U16(1).U16(0).U16(0xFFFF).U16(0).U16(1).U16(0).U16(0).bytes},
    };
}

TEST(ConductVote, CountsTheMarksSetAtThePositionsInsideTheVote) {
    ConductVote vote(SString("Vesna"));
    vote.marks = {0, 3, 0, -1, 0, 0, 2};
    EXPECT_EQ(vote.CountSet({0, 1, 2, 3}), 2);
    EXPECT_EQ(vote.CountSet({0, 2, 4}), 0);
    EXPECT_EQ(vote.CountSet({6, 7, -1}), 1) << "positions outside the vote count nothing";
    vote.marks = {5, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(vote.CountSet({0, 2}), 1) << "the first mark counts";
}

class RequestRecordWriting : public ::testing::TestWithParam<RequestWriterCase> {};

TEST_P(RequestRecordWriting, WritesTheGoldenBytesInARoutedMessage) {
    const RequestWriterCase& c = GetParam();
    SocketsMessage message = c.build();
    EXPECT_EQ(message.type, UserDataMessage::kType);
    EXPECT_EQ(message.subType, c.subType);
    // The senders put the own user id and 1 in; the records leave the server's words.
    EXPECT_EQ(message.userId, 1);
    EXPECT_EQ(message.value, 0);
    EXPECT_EQ(PayloadOf(message), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Records, RequestRecordWriting, ::testing::ValuesIn(RequestWriterCases()),
                         [](const auto& info) { return info.param.name; });

TEST(GameHeaderUpdate, EachSetterMarksItsOwnField) {
    const struct {
        const char* field;
        std::function<void(GameHeaderUpdate&)> set;
        std::uint32_t bit;
    } setters[] = {
        {"white name", [](GameHeaderUpdate& u) { u.SetWhiteName("A"); }, 0x1},
        {"black name", [](GameHeaderUpdate& u) { u.SetBlackName("B"); }, 0x2},
        {"event name", [](GameHeaderUpdate& u) { u.SetEventName("E"); }, 0x4},
        {"white Elo", [](GameHeaderUpdate& u) { u.SetWhiteElo(0); }, 0x8},
        {"black Elo", [](GameHeaderUpdate& u) { u.SetBlackElo(0); }, 0x10},
        {"round", [](GameHeaderUpdate& u) { u.SetRound(0); }, 0x20},
        {"result", [](GameHeaderUpdate& u) { u.SetResult(0); }, 0x40},
        {"important", [](GameHeaderUpdate& u) { u.SetImportant(false); }, 0x80},
        {"ECO code", [](GameHeaderUpdate& u) { u.SetEcoCode(0); }, 0x100},
    };
    for (const auto& setter : setters) {
        GameHeaderUpdate update(1);
        setter.set(update);
        EXPECT_EQ(update.presentMask, setter.bit) << setter.field;
    }
}

// ---- What the client reads ----

std::string Describe(const RZRequestPremiumThalers& r) {
    std::ostringstream out;
    out << r.IsValid() << " '" << r.itemName.GetStr() << "' " << r.amountA << ' ' << r.amountB
        << ' ' << r.requestRef << ' ' << r.requestKind;
    return out.str();
}

std::string Describe(const RZRequestOnDemandRating& r) {
    std::ostringstream out;
    out << r.IsValid() << ' ' << r.sessionId;
    return out.str();
}

std::string Describe(const PaymentAnswer& r) {
    std::ostringstream out;
    out << r.result << ' ' << r.detail;
    return out.str();
}

std::string Describe(const StatusAnswer& r) {
    std::ostringstream out;
    out << r.valueA << ' ' << r.valueB << ' ' << r.valueC << ' ' << r.status << " '"
        << r.statusText.GetStr() << "'";
    return out.str();
}

std::string Describe(const TopList& r) {
    std::ostringstream out;
    out << r.listKind;
    for (const TopListEntry& e : r.entries)
        out << " | '" << e.name.GetStr() << "' " << e.score << ' ' << e.extraValue << ' '
            << e.date.GetWord();
    return out.str();
}

template <typename Record> std::string EmptyOf() {
    return Describe(Record());
}

ReaderCase PremiumThalersCase(std::string name, Bytes bytes, std::string expected) {
    return {std::move(name), RZRequestPremiumThalers::kSubType, std::move(bytes),
            [](SocketsMessage& m, std::string& d) {
                RZRequestPremiumThalers r(m);
                d = Describe(r);
                return r.IsValid();
            },
            std::move(expected)};
}

ReaderCase OnDemandCase(std::string name, Bytes bytes, std::string expected) {
    return {std::move(name), RZRequestOnDemandRating::kSubType, std::move(bytes),
            [](SocketsMessage& m, std::string& d) {
                RZRequestOnDemandRating r(m);
                d = Describe(r);
                return r.IsValid();
            },
            std::move(expected)};
}

template <typename Record>
ReaderCase FromMessageCase(std::string name, std::uint16_t subType, Bytes bytes,
                           std::string expected) {
    return {std::move(name), subType, std::move(bytes),
            [](SocketsMessage& m, std::string& d) {
                Record r;
                const bool read = r.FromMessage(m);
                d = Describe(r);
                return read;
            },
            std::move(expected)};
}

Bytes TopListEntryBlock(const std::string& name, std::int32_t score, std::int32_t extra,
                        std::int32_t date, const Bytes& later = {}) {
    return ByteWriter().Text(name).I32(score).I32(extra).I32(date).Append(later).AsBlock();
}

std::vector<ReaderCase> RequestReaderCases() {
    return {
        PremiumThalersCase("PremiumThalersRequest",
                           ByteWriter().Text("Gold board").I32(250).I32(-3).I32(77).I32(1).bytes,
                           "1 'Gold board' 250 -3 77 1"),
        OnDemandCase("OnDemandRatingRequest", ByteWriter().I32(4711).bytes, "1 4711"),
        FromMessageCase<PaymentAnswer>("ExtensionAnswer", PaymentAnswer::kExtensionAnswer,
                                       ByteWriter().I32(1).I32(35).bytes, "1 35"),
        FromMessageCase<PaymentAnswer>("VoucherAnswer", PaymentAnswer::kVoucherAnswer,
                                       ByteWriter().I32(-2).I32(0).bytes, "-2 0"),
        FromMessageCase<StatusAnswer>("StatusAnswer", StatusAnswer::kSubType,
                                      ByteWriter()
                                          .I32(1)
                                          .I32(2)
                                          .I32(3)
                                          .U16(2)
                                          .Text("Account renewed")
                                          .Append(ByteWriter().I32(9).Text("later").AsBlock())
                                          .bytes,
                                      "1 2 3 2 'Account renewed'"),
        FromMessageCase<StatusAnswer>(
            "StatusAnswerWithAnEmptyBlock", StatusAnswer::kSubType,
            ByteWriter().I32(0).I32(0).I32(0).U16(0xFFFF).Text("").I32(0).bytes, "0 0 0 -1 ''"),
        FromMessageCase<TopList>(
            "RankingList", TopListEntry::kSubType,
            ByteWriter()
                .I32(3)
                .I32(2)
                .Append(TopListEntryBlock("Abc", 2500, 7, 0x3F3A1))
                .Append(TopListEntryBlock("Zed", 2400, 0, 0, ByteWriter().I32(99).bytes))
                .bytes,
            "3 | 'Abc' 2500 7 258977 | 'Zed' 2400 0 0"),
        FromMessageCase<TopList>("EmptyRankingList", TopListEntry::kSubType,
                                 ByteWriter().I32(8).I32(0).bytes, "8"),
    };
}

class RequestRecordReading : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(RequestRecordReading, ReadsTheGoldenBytes) {
    const ReaderCase& c = GetParam();
    SocketsMessage message = Routed(c.subType, c.bytes);
    std::string description;
    EXPECT_TRUE(c.read(message, description));
    EXPECT_EQ(description, c.expected);
}

TEST_P(RequestRecordReading, RefusesEveryCutOffPayloadAndKeepsNothing) {
    const ReaderCase& c = GetParam();
    std::string empty;
    SocketsMessage none = Routed(c.subType, {});
    c.read(none, empty);
    for (std::size_t length = 0; length < c.bytes.size(); ++length) {
        SocketsMessage message =
            Routed(c.subType, Bytes(c.bytes.begin(), c.bytes.begin() + std::ptrdiff_t(length)));
        std::string description;
        EXPECT_FALSE(c.read(message, description)) << "prefix of " << length << " bytes";
        EXPECT_EQ(description, empty) << "prefix of " << length << " bytes";
    }
}

TEST_P(RequestRecordReading, LeavesAWholeRecordOrNoneOfDamagedBytes) {
    recordtest::ExpectWholeRecordOrNone(GetParam(), 20261219);
}

INSTANTIATE_TEST_SUITE_P(Records, RequestRecordReading, ::testing::ValuesIn(RequestReaderCases()),
                         [](const auto& info) { return info.param.name; });

// Damaged payloads that are long enough: each is refused and leaves the empty record.
std::vector<ReaderCase> RequestDamagedCases() {
    return {
        PremiumThalersCase(
            "ItemNameOf101Characters",
            ByteWriter().Text(std::string(101, 'i')).I32(1).I32(1).I32(1).I32(1).bytes,
            EmptyOf<RZRequestPremiumThalers>()),
        PremiumThalersCase("NegativeItemNameLength",
                           ByteWriter().I32(-1).I32(1).I32(1).I32(1).I32(1).bytes,
                           EmptyOf<RZRequestPremiumThalers>()),
        FromMessageCase<PaymentAnswer>("PaymentAnswerOfAnotherSubType", 473,
                                       ByteWriter().I32(1).I32(35).bytes, EmptyOf<PaymentAnswer>()),
        FromMessageCase<StatusAnswer>(
            "StatusAnswerOfAnotherSubType", 29,
            ByteWriter().I32(1).I32(2).I32(3).U16(2).Text("").I32(0).bytes,
            EmptyOf<StatusAnswer>()),
        FromMessageCase<StatusAnswer>(
            "StatusTextOf201Characters", StatusAnswer::kSubType,
            ByteWriter().I32(1).I32(2).I32(3).U16(2).Text(std::string(201, 's')).I32(0).bytes,
            EmptyOf<StatusAnswer>()),
        FromMessageCase<StatusAnswer>(
            "StatusBlockLongerThanThePayload", StatusAnswer::kSubType,
            ByteWriter().I32(1).I32(2).I32(3).U16(2).Text("x").I32(5).I32(0).bytes,
            EmptyOf<StatusAnswer>()),
        FromMessageCase<StatusAnswer>(
            "StatusBlockOfNegativeLength", StatusAnswer::kSubType,
            ByteWriter().I32(1).I32(2).I32(3).U16(2).Text("x").I32(-4).I32(0).bytes,
            EmptyOf<StatusAnswer>()),
        FromMessageCase<TopList>("RankingOfAnotherSubType", 502, ByteWriter().I32(3).I32(0).bytes,
                                 EmptyOf<TopList>()),
        FromMessageCase<TopList>("RankingCountNegative", TopListEntry::kSubType,
                                 ByteWriter().I32(3).I32(-1).bytes, EmptyOf<TopList>()),
        FromMessageCase<TopList>(
            "RankingCountBeyondThePayload", TopListEntry::kSubType,
            ByteWriter().I32(3).I32(1000000).Append(TopListEntryBlock("Abc", 1, 1, 1)).bytes,
            EmptyOf<TopList>()),
        FromMessageCase<TopList>("RankingNameOf51Characters", TopListEntry::kSubType,
                                 ByteWriter()
                                     .I32(3)
                                     .I32(2)
                                     .Append(TopListEntryBlock("Abc", 1, 1, 1))
                                     .Append(TopListEntryBlock(std::string(51, 'n'), 1, 1, 1))
                                     .bytes,
                                 EmptyOf<TopList>()),
        FromMessageCase<TopList>("RankingEntryBlockTooShortForItsFields", TopListEntry::kSubType,
                                 ByteWriter()
                                     .I32(3)
                                     .I32(1)
                                     .Append(ByteWriter().Text("Abc").I32(1).I32(1).AsBlock())
                                     .I32(1)
                                     .bytes,
                                 EmptyOf<TopList>()),
    };
}

class RequestRecordDamage : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(RequestRecordDamage, RefusesTheRecordAndKeepsNothing) {
    const ReaderCase& c = GetParam();
    SocketsMessage message = Routed(c.subType, c.bytes);
    std::string description;
    EXPECT_FALSE(c.read(message, description));
    EXPECT_EQ(description, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Records, RequestRecordDamage, ::testing::ValuesIn(RequestDamagedCases()),
                         [](const auto& info) { return info.param.name; });

// ---- Ranking lines ----

struct RankingLineCase {
    std::string name;
    std::int32_t index;
    std::string entryName;
    std::int32_t score;
    std::string line;
};

class RankingLine : public ::testing::TestWithParam<RankingLineCase> {};

TEST_P(RankingLine, PadsThePositionAndTheName) {
    const RankingLineCase& c = GetParam();
    TopListEntry entry;
    entry.name = c.entryName.c_str();
    entry.score = c.score;
    EXPECT_STREQ(entry.FormatLine(c.index).GetStr(), c.line.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Records, RankingLine,
    ::testing::Values(RankingLineCase{"FirstPlaceThreeLetters", 0, "Abc", 2500,
                                      "   1: Abc" + std::string(21, ' ') + " 2500"},
                      RankingLineCase{"NameOf24Characters", 11, std::string(24, 'x'), 1999,
                                      "  12: " + std::string(24, 'x') + "  1999"},
                      RankingLineCase{"NameCutTo24Characters", 99, "abcdefghijklmnopqrstuvwxyz", -5,
                                      " 100: abcdefghijklmnopqrstuvwx  -5"},
                      RankingLineCase{"FourDigitPositionKeepsOneSpace", 9998, "", 0,
                                      " 9999: " + std::string(24, ' ') + " 0"},
                      RankingLineCase{"SixDigitPosition", 99999, "Abc", 1,
                                      " 100000: Abc" + std::string(21, ' ') + " 1"}),
    [](const auto& info) { return info.param.name; });

} // namespace
