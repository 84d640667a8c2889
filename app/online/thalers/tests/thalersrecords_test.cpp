// The thalers records byte for byte: the account with its extension blocks, the payment, the
// voucher code; damaged texts and blocks refuse a record whole, a short one reads zeros.
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/thalers/moneyaccount.h"
#include "app/online/thalers/payment.h"
#include "app/online/thalers/vouchercode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Little-endian bytes written by hand, independent of DataBuffer.
class Bytes {
public:
    Bytes& Word(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    Bytes& Half(std::uint16_t v) {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    Bytes& Byte(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Bytes& Text(const std::string& text) {
        Word(std::uint32_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Block(const std::vector<std::uint8_t>& block) {
        Word(std::uint32_t(block.size()));
        bytes.insert(bytes.end(), block.begin(), block.end());
        return *this;
    }
    DataBuffer Buffer() const {
        DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        buffer.Rewind();
        return buffer;
    }
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> BytesOf(const DataBuffer& buffer) {
    DataBuffer copy = buffer;
    copy.Rewind();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(copy.Available()));
    copy.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

Bytes AccountBytes(const std::vector<std::uint8_t>& first,
                   const std::vector<std::uint8_t>& second) {
    return Bytes()
        .Word(150)
        .Word(2)
        .Half(3)
        .Half(4)
        .Word(5)
        .Word(6)
        .Word(0x00FD5189)
        .Byte(1)
        .Word(7)
        .Text("A")
        .Text("B")
        .Block(first)
        .Text("C")
        .Text("D")
        .Text("E")
        .Block(second);
}

TEST(MoneyAccount, ReadsItsFieldsSkipsTheExtensionBlocksAndWritesThemEmpty) {
    DataBuffer payload = AccountBytes({9, 9, 9}, {1, 2, 3, 4, 5}).Buffer();
    MoneyAccount account;
    ASSERT_TRUE(account.Read(payload));
    EXPECT_EQ(payload.Available(), 0);
    EXPECT_EQ(account.balance, 150);
    EXPECT_EQ(account.shortB, 4);
    EXPECT_EQ(account.holderKind, 7);
    EXPECT_EQ(std::string(account.holderTextC.GetStr()), "C");
    EXPECT_EQ(std::string(account.holderTextE.GetStr()), "E");
    EXPECT_EQ(std::string(account.FormatBalance().GetStr()), "150 Thalers");
    DataBuffer written;
    account.Write(written);
    EXPECT_EQ(BytesOf(written), AccountBytes({}, {}).bytes);
}

// The account's numbers up to the holder kind: 29 bytes.
Bytes AccountNumbers(std::uint32_t balance) {
    return Bytes().Word(balance).Word(0).Half(0).Half(0).Word(0).Word(0).Word(0).Byte(0).Word(0);
}

TEST(MoneyAccount, DamagedTextsAndBlocksRefuseTheRecordAndAShortOneReadsZeros) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool read;
    };
    // The first block's count follows the 29 bytes of numbers and the texts "A" and "B"; the
    // zeros behind it would read as three empty texts and an empty block if it were not
    // skipped.
    const std::size_t firstCount = 29 + 5 + 5;
    const auto withFirstCount = [&](std::uint32_t count, std::size_t rest) {
        Bytes bytes = AccountNumbers(42).Text("A").Text("B").Word(count);
        bytes.bytes.resize(firstCount + 4 + rest, 0);
        return bytes.bytes;
    };
    const Case cases[] = {
        {"the balance only", Bytes().Word(42).bytes, true},
        {"a holder text of 50 characters", AccountNumbers(42).Text(std::string(50, 'x')).bytes,
         true},
        {"a holder text of 51 characters", AccountNumbers(42).Text(std::string(51, 'x')).bytes,
         false},
        {"a first block holding the rest", withFirstCount(12, 12), true},
        {"a first block one byte longer than the rest", withFirstCount(13, 12), false},
        {"a first block of negative length", withFirstCount(0xFFFFFFFF, 12), false},
        {"a last block holding the rest", AccountBytes({}, {7, 7, 7}).bytes, true},
    };
    for (const Case& c : cases) {
        DataBuffer payload(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()));
        payload.Rewind();
        MoneyAccount account;
        account.balance = -1;
        EXPECT_EQ(account.Read(payload), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(account.balance, c.bytes[0]) << c.name;
            EXPECT_EQ(payload.Available(), 0) << c.name;
        } else {
            EXPECT_EQ(account.balance, -1) << c.name;
        }
    }
}

Payment SamplePayment() {
    Payment payment;
    payment.kind = PaymentKind::kCompleted;
    payment.amount = 25;
    payment.reason = "lesson";
    payment.code = "T-77";
    payment.from = "Fenna";
    payment.to = "Aldo";
    payment.date = PackedDate(0x00FD5189);
    payment.time = PackedTime(0x0E1E0000);
    return payment;
}

TEST(Payment, WritesAndReadsItsFieldsInWireOrder) {
    const std::vector<std::uint8_t> expected = Bytes()
                                                   .Word(21)
                                                   .Word(25)
                                                   .Text("lesson")
                                                   .Word(0)
                                                   .Text("T-77")
                                                   .Text("Fenna")
                                                   .Text("Aldo")
                                                   .Word(0x00FD5189)
                                                   .Word(0x0E1E0000)
                                                   .bytes;
    DataBuffer written;
    SamplePayment().Write(written);
    EXPECT_EQ(BytesOf(written), expected);
    DataBuffer payload = Bytes{expected}.Buffer();
    Payment read;
    ASSERT_TRUE(read.Read(payload));
    DataBuffer again;
    read.Write(again);
    EXPECT_EQ(BytesOf(again), expected);

    const SocketsMessage message = SamplePayment().ToMessage(12, 77);
    EXPECT_EQ(message.type, 1000);
    EXPECT_EQ(message.subType, 452);
    EXPECT_EQ(message.userId, 12);
    EXPECT_EQ(message.value, 77);
}

TEST(Payment, EachTextOverItsLimitRefusesThePaymentWhole) {
    struct Case {
        const char* name;
        std::size_t reason, code, from, to;
        bool read;
    };
    const Case cases[] = {
        {"every text at its limit", 500, 1000, 50, 50, true},
        {"a reason of 501", 501, 4, 5, 4, false},
        {"a code of 1001", 6, 1001, 5, 4, false},
        {"a sender of 51", 6, 4, 51, 4, false},
        {"a receiver of 51", 6, 4, 5, 51, false},
    };
    for (const Case& c : cases) {
        DataBuffer payload = Bytes()
                                 .Word(2)
                                 .Word(25)
                                 .Text(std::string(c.reason, 'r'))
                                 .Word(0)
                                 .Text(std::string(c.code, 'c'))
                                 .Text(std::string(c.from, 'f'))
                                 .Text(std::string(c.to, 't'))
                                 .Word(0x00FD5189)
                                 .Word(0x0E1E0000)
                                 .Buffer();
        Payment read = SamplePayment();
        EXPECT_EQ(read.Read(payload), c.read) << c.name;
        DataBuffer written;
        read.Write(written);
        if (c.read) {
            EXPECT_EQ(read.kind, PaymentKind::kConfirmed) << c.name;
            EXPECT_EQ(read.code.Len(), 1000u) << c.name;
            EXPECT_EQ(read.to.Len(), 50u) << c.name;
        } else {
            DataBuffer sample;
            SamplePayment().Write(sample);
            EXPECT_EQ(BytesOf(written), BytesOf(sample)) << c.name << ": left unchanged";
        }
    }
}

TEST(Payment, DescribeNamesTheReasonOnlyWhenThereIsOne) {
    ProgramMessageManager messages(0);
    SetProgramMessageManager(&messages);
    const std::string from = GetMessageText(1118).GetStr();
    Payment payment = SamplePayment();
    EXPECT_EQ(std::string(payment.Describe().GetStr()),
              "25 Thalers. Re: 'lesson', " + from + ": Fenna -> Aldo, code= T-77");
    payment.reason = SString();
    EXPECT_EQ(std::string(payment.Describe().GetStr()),
              "25 Thalers., " + from + ": Fenna -> Aldo, code= T-77");
    SetProgramMessageManager(nullptr);
}

TEST(Payment, AmountsAreClampedToOneRange) {
    const struct {
        std::int64_t typed;
        std::int32_t amount;
    } cases[] = {{2500, 1000}, {1000, 1000}, {5, 5}, {0, 0}, {-3, 0}, {1LL << 40, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(PaymentRequest::ClampAmount(c.typed), c.amount) << c.typed;
}

} // namespace

namespace {

TEST(VoucherCode, ClipboardTextsOf25And29CharactersFillTheFiveFields) {
    using vouchercode::Groups;
    const struct {
        const char* name;
        std::string text;
        std::optional<Groups> groups;
    } cases[] = {
        {"25 characters", "AAAAABBBBBCCCCCDDDDDEEEEE",
         Groups{"AAAAA", "BBBBB", "CCCCC", "DDDDD", "EEEEE"}},
        {"29 with dashes", "AAAAA-BBBBB-CCCCC-DDDDD-EEEEE",
         Groups{"AAAAA", "BBBBB", "CCCCC", "DDDDD", "EEEEE"}},
        {"28 characters", "AAAAA-BBBBB-CCCCC-DDDDD-EEEE", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vouchercode::FromClipboard(c.text), c.groups) << c.name;
        if (c.groups)
            EXPECT_TRUE(vouchercode::IsComplete(*c.groups)) << c.name;
    }
}

TEST(VoucherCode, AFullFieldMovesTheFocusToTheNextEmptyOne) {
    using vouchercode::Groups;
    const struct {
        Groups groups;
        int next;
    } cases[] = {
        {{"ABCDE", "", "", "", ""}, 1},
        {{"ABCD", "", "", "", ""}, -1},
        {{"ABCDE", "FGHIJ", "", "", ""}, 2},
        {{"ABCDE", "", "KLMNO", "", ""}, 3},
        {{"ABCDE", "FGHIJ", "KLMNO", "PQRST", ""}, 4},
        {{"ABCDE", "FGHIJ", "KLMNO", "PQRST", "UVWXY"}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vouchercode::NextField(c.groups), c.next) << vouchercode::Join(c.groups);
}

} // namespace
