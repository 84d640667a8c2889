// The mail record as it comes in a mail message's payload, damaged: cut short inside each field,
// a text length that lies (negative, past the end, one past its limit), and an empty payload.
// A refused record leaves the item as it was; a record that ends before its subject reads the
// rest as empty and 0.
#include "app/core/data/databuffer.h"
#include "app/online/mail/messagingitem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

// A sound record built field by field, with the offset of each field by name.
struct RecordBytes {
    std::vector<std::uint8_t> bytes;
    std::map<std::string, std::size_t> offsets;

    void Number(const char* field, std::uint32_t value, int size) {
        offsets[field] = bytes.size();
        for (int n = 0; n < size; ++n)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * n)));
    }
    void Text(const char* field, const std::string& text) {
        Number(field, static_cast<std::uint32_t>(text.size()), 4);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    void SetWord(const char* field, std::int32_t value) {
        for (int n = 0; n < 4; ++n)
            bytes[offsets.at(field) + std::size_t(n)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * n));
    }
};

RecordBytes SoundRecord(const std::string& sender = "Aldo", const std::string& text = "Hi",
                        const std::string& subject = "Re") {
    RecordBytes record;
    record.Text("sender", sender);
    record.Text("recipient", "Fenna");
    record.Text("text", text);
    record.Number("date", 0x07E30105, 4);
    record.Number("time", 0x00000C22, 4);
    record.Number("receiptRequested", 1, 1);
    record.Number("reservedA", 7, 4);
    record.Number("userWritten", 1, 4);
    record.Number("next", 12, 4);
    record.Text("subject", subject);
    record.Number("reservedB", 1, 4);
    record.Number("outgoing", 1, 4);
    record.Number("reservedC", 0, 1);
    record.Number("timeZoneBias", static_cast<std::uint32_t>(-60), 2);
    record.Number("daylightFlag", 1, 2);
    record.Number("reservedD", 0, 1);
    record.Number("autoReceipt", 1, 1);
    record.Number("read", 1, 1);
    return record;
}

bool ReadRecord(const std::vector<std::uint8_t>& bytes, MessagingItem& item) {
    DataBuffer payload(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    payload.Rewind();
    return item.Read(payload);
}

// An item that a refused record must leave as it is.
MessagingItem Kept() {
    MessagingItem item{MessagingItem::Blank{}};
    item.sender = SString("Kept");
    item.subject = SString("Old");
    item.next = 99;
    return item;
}

void ExpectKept(const MessagingItem& item) {
    EXPECT_EQ(item.sender, SString("Kept"));
    EXPECT_EQ(item.subject, SString("Old"));
    EXPECT_EQ(item.next, 99);
    EXPECT_EQ(item.recipient, SString());
}

TEST(MessagingItemRead, TheSoundRecordReadsEveryField) {
    MessagingItem item = Kept();
    ASSERT_TRUE(ReadRecord(SoundRecord().bytes, item));
    EXPECT_EQ(item.sender, SString("Aldo"));
    EXPECT_EQ(item.recipient, SString("Fenna"));
    EXPECT_EQ(item.text, SString("Hi"));
    EXPECT_EQ(item.date.GetWord(), 0x07E30105u);
    EXPECT_EQ(item.time.GetWord(), 0x00000C22u);
    EXPECT_EQ(item.receiptRequested, 1);
    EXPECT_EQ(item.reservedA, 7);
    EXPECT_EQ(item.userWritten, 1);
    EXPECT_EQ(item.next, 12);
    EXPECT_EQ(item.subject, SString("Re"));
    EXPECT_EQ(item.reservedB, 1);
    EXPECT_EQ(item.outgoing, 1);
    EXPECT_EQ(item.timeZoneBias, -60);
    EXPECT_EQ(item.daylightFlag, 1);
    EXPECT_EQ(item.autoReceipt, 1);
    EXPECT_EQ(item.read, 1);
}

// Cut short: the record ends `past` bytes into the named field.
struct CutCase {
    const char* name;
    const char* field;
    int past; // bytes kept of the field itself
    bool read;
};

class MessagingItemCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(MessagingItemCut, RefusedInsideATextAndReadAsZeroAfterTheTexts) {
    const CutCase& c = GetParam();
    RecordBytes record = SoundRecord();
    record.bytes.resize(record.offsets.at(c.field) + std::size_t(c.past));
    MessagingItem item = Kept();
    ASSERT_EQ(ReadRecord(record.bytes, item), c.read);
    if (!c.read) {
        ExpectKept(item);
        return;
    }
    // What was there is read; every field from the cut on reads as empty and 0.
    EXPECT_EQ(item.sender, SString("Aldo"));
    EXPECT_EQ(item.text, SString("Hi"));
    const std::size_t cut = record.bytes.size();
    const auto whole = [&](const char* field, int size) {
        return record.offsets.at(field) + std::size_t(size) <= cut;
    };
    EXPECT_EQ(item.date.GetWord(), whole("date", 4) ? 0x07E30105u : 0u);
    EXPECT_EQ(item.next, whole("next", 4) ? 12 : 0);
    EXPECT_EQ(item.subject, SString(whole("subject", 6) ? "Re" : ""));
    EXPECT_EQ(item.reservedB, whole("reservedB", 4) ? 1 : 0);
    EXPECT_EQ(item.timeZoneBias, whole("timeZoneBias", 2) ? -60 : 0);
    EXPECT_EQ(item.read, whole("read", 1) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, MessagingItemCut,
    ::testing::Values(
        CutCase{"Empty", "sender", 0, false}, CutCase{"InsideTheSendersLength", "sender", 3, false},
        CutCase{"InsideTheSendersName", "sender", 6, false},
        CutCase{"BeforeTheRecipient", "recipient", 0, false},
        CutCase{"InsideTheRecipientsName", "recipient", 8, false},
        CutCase{"BeforeTheBody", "text", 0, false},
        CutCase{"InsideTheBodysLength", "text", 2, false},
        CutCase{"InsideTheBody", "text", 5, false}, CutCase{"BeforeTheDate", "date", 0, true},
        CutCase{"InsideTheDate", "date", 3, true}, CutCase{"InsideTheNextLink", "next", 2, true},
        CutCase{"BeforeTheSubject", "subject", 0, true},
        CutCase{"InsideTheSubjectsLength", "subject", 1, false},
        CutCase{"InsideTheSubject", "subject", 5, false},
        CutCase{"AfterTheSubject", "reservedB", 0, true},
        CutCase{"InsideTheZoneBias", "timeZoneBias", 1, true},
        CutCase{"BeforeTheReadFlag", "read", 0, true}, CutCase{"Whole", "read", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A text length that lies, or a text at and one past its limit.
struct LengthCase {
    const char* name;
    const char* field;
    std::int32_t length; // written into the field's length word
    bool read;
};

class MessagingItemLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(MessagingItemLength, ALengthPastTheLimitOrTheEndIsRefused) {
    const LengthCase& c = GetParam();
    // Each text as long as its limit allows, so that a length up to the limit stays inside.
    RecordBytes record = SoundRecord(std::string(MessagingItem::kReadName, 'a'),
                                     std::string(MessagingItem::kReadText, 't'),
                                     std::string(MessagingItem::kReadSubject, 's'));
    record.SetWord(c.field, c.length);
    MessagingItem item = Kept();
    ASSERT_EQ(ReadRecord(record.bytes, item), c.read);
    if (!c.read)
        ExpectKept(item);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, MessagingItemLength,
    ::testing::Values(
        LengthCase{"SenderAtTheLimit", "sender", MessagingItem::kReadName, true},
        LengthCase{"SenderOnePastTheLimit", "sender", MessagingItem::kReadName + 1, false},
        LengthCase{"SenderNegative", "sender", -1, false},
        LengthCase{"SenderLongestNegative", "sender", INT32_MIN, false},
        // One byte more than the name: the body's length is read one byte late, far too long.
        LengthCase{"RecipientOneByteTooLong", "recipient", 6, false},
        LengthCase{"RecipientOnePastTheLimit", "recipient", MessagingItem::kReadName + 1, false},
        LengthCase{"BodyAtTheLimit", "text", MessagingItem::kReadText, true},
        LengthCase{"BodyOnePastTheLimit", "text", MessagingItem::kReadText + 1, false},
        LengthCase{"BodyNegative", "text", -4, false},
        LengthCase{"SubjectAtTheLimit", "subject", MessagingItem::kReadSubject, true},
        LengthCase{"SubjectOnePastTheLimit", "subject", MessagingItem::kReadSubject + 1, false},
        LengthCase{"SubjectNegative", "subject", -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessagingItemRead, ALengthPastTheEndOfThePayloadIsRefused) {
    // The subject claims more bytes than the record holds: 2 are there, 40 are claimed.
    for (const std::int32_t claimed : {3, 40, MessagingItem::kReadSubject}) {
        RecordBytes record = SoundRecord();
        record.bytes.resize(record.offsets.at("subject") + 6);
        record.SetWord("subject", claimed);
        MessagingItem item = Kept();
        EXPECT_FALSE(ReadRecord(record.bytes, item)) << claimed;
        ExpectKept(item);
    }
}

// A new message carries the local zone: its bias in minutes west of UTC and whether daylight
// saving time is in effect, for zones with and without it (POSIX zone texts, no zone files).
TEST(MessagingItemZone, ANewMessageCarriesTheLocalZone) {
    struct Case {
        const char* zone;
        std::int16_t bias;
        std::int16_t daylight;
    };
    const char* previous = std::getenv("TZ");
    const std::string kept = previous ? previous : "";
    for (const Case c :
         {Case{"UTC0", 0, 0}, Case{"IST-5:30", -330, 0}, Case{"AAA3BBB,J1/0,J365/25", 120, 1}}) {
        setenv("TZ", c.zone, 1);
        tzset();
        const MessagingItem item;
        EXPECT_EQ(item.timeZoneBias, c.bias) << c.zone;
        EXPECT_EQ(item.daylightFlag, c.daylight) << c.zone;
    }
    if (previous)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
