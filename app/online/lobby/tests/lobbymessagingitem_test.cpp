// The mailbox item: read from a payload and kept as its bytes, written back byte for byte;
// damaged mails are refused whole; the lobby stores what arrives and what it posts.
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/messagingitem.h"
#include "app/online/lobby/tests/lobbytestbed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void WriteMailTexts(DataBuffer& payload, const std::string& sender) {
    payload.WriteString(SString(sender.c_str()));
    payload.WriteString(SString("tester"));
    payload.WriteString(SString("Hello"));
    payload.WriteString(SString("{\\rtf1 hi}"));
}

std::vector<std::uint8_t> BytesOf(DataBuffer& payload) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(payload.Available()));
    payload.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

struct MailCase {
    const char* name;
    std::vector<std::uint8_t> tail; // the bytes behind the texts
    bool receiptRequested;
    bool isReceipt;
};

TEST(MessagingItem, ReadsItsFieldsAndKeepsItsBytes) {
    const MailCase cases[] = {
        {"plain mail", {0}, false, false},
        {"asks for a receipt", {1}, true, false},
        {"a receipt", {0, 1}, false, true},
    };
    for (const MailCase& c : cases) {
        DataBuffer payload;
        payload.WriteInt(77); // a field before the mail
        WriteMailTexts(payload, "Fenna");
        payload.Write(c.tail.data(), static_cast<std::int32_t>(c.tail.size()));
        payload.Rewind();
        payload.ReadInt();
        const std::int32_t start = payload.GetPosition();
        MessagingItem item;
        ASSERT_TRUE(item.Read(payload)) << c.name;
        EXPECT_EQ(payload.Available(), 0) << c.name;
        EXPECT_EQ(std::string(item.sender.GetStr()), "Fenna") << c.name;
        EXPECT_EQ(std::string(item.recipient.GetStr()), "tester") << c.name;
        EXPECT_EQ(std::string(item.subject.GetStr()), "Hello") << c.name;
        EXPECT_EQ(item.receiptRequested, c.receiptRequested) << c.name;
        EXPECT_EQ(item.isReceipt, c.isReceipt) << c.name;
        EXPECT_FALSE(item.sent) << c.name;

        payload.SetPosition(start);
        EXPECT_EQ(item.bytes, BytesOf(payload)) << c.name << ": the mail's bytes only";
        DataBuffer written;
        item.Write(written);
        written.Rewind();
        EXPECT_EQ(BytesOf(written), item.bytes) << c.name;
    }
}

TEST(MessagingItem, ADamagedMailIsRefusedWhole) {
    struct Damage {
        const char* name;
        std::string sender;
        bool receiptByte;
    };
    const Damage cases[] = {
        {"no receipt byte", "Fenna", false},
        {"a sender of 101 characters", std::string(101, 'x'), true},
    };
    for (const Damage& c : cases) {
        DataBuffer payload;
        WriteMailTexts(payload, c.sender);
        if (c.receiptByte)
            payload.WriteByte(0);
        payload.Rewind();
        MessagingItem item;
        item.sender = "before";
        EXPECT_FALSE(item.Read(payload)) << c.name;
        EXPECT_EQ(std::string(item.sender.GetStr()), "before") << c.name;
        EXPECT_TRUE(item.bytes.empty()) << c.name;
    }
}

class LobbyMailbox : public ::testing::Test {
protected:
    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
};

TEST_F(LobbyMailbox, ADamagedMailIsNeitherStoredNorAnnounced) {
    SocketsMessage mail(175, 1, 0);
    WriteMailTexts(mail.GetStream(), "Fenna");
    manager.RunReceiveQueue(mail);
    EXPECT_TRUE(manager.GetMailStore()->record.calls.empty());
    EXPECT_FALSE(bed.output.Has(GetMessageText(2548).GetStr()));
    EXPECT_EQ(manager.GetDamagedCount(), 1);
}

TEST_F(LobbyMailbox, ArrivingMailIsStoredUnsentAndPostedMailSent) {
    SocketsMessage mail(175, 1, 4);
    WriteMailTexts(mail.GetStream(), "Fenna");
    mail.GetStream().WriteByte(0);
    manager.RunReceiveQueue(mail);
    SocketsMessage posted(175, 0, 0);
    WriteMailTexts(posted.GetStream(), "tester");
    posted.GetStream().WriteByte(0);
    EXPECT_TRUE(manager.PostMessageItem(posted));
    EXPECT_EQ(manager.GetMailStore()->record.calls,
              (std::vector<std::string>{"Add 4 Fenna", "Add 0 tester sent"}));
}

} // namespace
