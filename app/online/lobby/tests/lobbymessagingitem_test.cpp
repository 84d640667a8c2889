// The mail record as the lobby sends and receives it: its bytes field by field, its limits, a
// damaged record refused whole; the lobby stores what arrives in the inbox and what it posts in
// the outbox, answers a receipt request with an automatic receipt that is not stored, and
// completes the mail the server hands over.
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/mail/messagingitem.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Little-endian bytes written by hand, independent of DataBuffer.
class Bytes {
public:
    // Puts the lowest byte first: 0x00FD5189 becomes 89 51 FD 00. Like the other writers it
    // returns the object, so a record can be written as one chain.
    Bytes& Word(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    // The first cast drops the high byte and the shift then fetches it, so 0xFFC4 becomes C4 FF.
    Bytes& Half(std::uint16_t v) {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    Bytes& Byte(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // A text is a four-byte length and then its characters without a closing zero: "Fenna" takes
    // nine bytes, 05 00 00 00 and five letters.
    Bytes& Text(const std::string& text) {
        Word(std::uint32_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Public so that a chain can end in .bytes, which copies the vector out before the temporary
    // writer is gone.
    std::vector<std::uint8_t> bytes;
};

// Works on a copy because rewinding and reading move the position, and the caller's buffer is
// const. After the rewind, Available gives the length of the whole content, not of an unread rest.
std::vector<std::uint8_t> BytesOf(const DataBuffer& buffer) {
    DataBuffer copy = buffer;
    copy.Rewind();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(copy.Available()));
    copy.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

// Sets all eighteen fields that go into the record; the id is not one of them. kSampleBytes below
// spells out the same values, so a change here needs the same change there.
MessagingItem SampleMail() {
    MessagingItem mail;
    mail.sender = "Fenna";
    mail.recipient = "tester";
    mail.subject = "Hello";
    mail.text = "{\\rtf1 hi}";
    mail.date = PackedDate(0x00FD5189);
    mail.time = PackedTime(0x0E1E0A05);
    mail.receiptRequested = 1;
    mail.reservedA = 7;
    mail.userWritten = 1;
    mail.next = 3;
    mail.reservedB = 1;
    mail.outgoing = 0;
    mail.reservedC = 9;
    // A negative value on purpose: as a signed 16-bit number -60 is 65536 - 60 = 65476, the 0xFFC4
    // in the bytes below.
    mail.timeZoneBias = -60;
    mail.daylightFlag = 1;
    mail.reservedD = 4;
    mail.autoReceipt = 0;
    mail.read = 1;
    return mail;
}

// The order is that of the record, not of the assignments above: the subject follows the date, the
// flags and the next field instead of standing with the other texts. The widths differ too, some
// flags taking one byte and others four. Together the fields make 79 bytes.
const std::vector<std::uint8_t> kSampleBytes = Bytes()
                                                   .Text("Fenna")
                                                   .Text("tester")
                                                   .Text("{\\rtf1 hi}")
                                                   .Word(0x00FD5189)
                                                   .Word(0x0E1E0A05)
                                                   .Byte(1)
                                                   .Word(7)
                                                   .Word(1)
                                                   .Word(3)
                                                   .Text("Hello")
                                                   .Word(1)
                                                   .Word(0)
                                                   .Byte(9)
                                                   .Half(0xFFC4)
                                                   .Half(1)
                                                   .Byte(4)
                                                   .Byte(0)
                                                   .Byte(1)
                                                   .bytes;

// Comparing the written bytes with the handmade ones pins order and widths. A plain round trip
// would miss two fields swapped in both Write and Read.
TEST(MessagingItem, WritesAndReadsItsEighteenFieldsInRecordOrder) {
    DataBuffer written;
    SampleMail().Write(written);
    EXPECT_EQ(BytesOf(written), kSampleBytes);

    DataBuffer payload(kSampleBytes.data(), static_cast<std::int32_t>(kSampleBytes.size()));
    payload.Rewind();
    MessagingItem read;
    ASSERT_TRUE(read.Read(payload));
    // Nothing may be left over: Read has to consume exactly the 79 bytes that Write produces.
    EXPECT_EQ(payload.Available(), 0);
    // Writing the record again checks all fields at once, since each of them has its place in the
    // bytes compared above.
    DataBuffer again;
    read.Write(again);
    EXPECT_EQ(BytesOf(again), kSampleBytes) << "every field survives reading";
    // Read as an unsigned number, the same two bytes would give 65476.
    EXPECT_EQ(read.timeZoneBias, -60);
}

// The defaults matter for mail written here; Read replaces them, as the next test shows with
// reservedB.
TEST(MessagingItem, ANewMessageHasTheDefaults) {
    const MessagingItem mail;
    EXPECT_EQ(mail.reservedB, 1);
    EXPECT_EQ(mail.next, 0);
    EXPECT_EQ(mail.outgoing, 0);
    EXPECT_NE(mail.date.GetYear(), 0u) << "today";
    EXPECT_EQ(mail.id, 0);
}

// Two kinds of short record are told apart: one that ends between fields is accepted, while one
// that ends inside a text is refused.
TEST(MessagingItem, ShortRecordsReadZerosAndOverlongTextsAreRefusedWhole) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool read;
    };
    // Each refused text is reached through valid fields before it. The subject case therefore
    // writes the date, the time, one byte and three words first, or Read would take its length for
    // one of those numbers. The last case announces nine characters and holds one.
    const Case cases[] = {
        {"the texts only", Bytes().Text("Fenna").Text("tester").Text("body").bytes, true},
        {"a sender of 81 characters", Bytes().Text(std::string(81, 'x')).bytes, false},
        {"a body of 4097 characters",
         Bytes().Text("a").Text("b").Text(std::string(4097, 'x')).bytes, false},
        {"a subject of 256 characters",
         Bytes()
             .Text("a")
             .Text("b")
             .Text("c")
             .Word(0)
             .Word(0)
             .Byte(0)
             .Word(0)
             .Word(0)
             .Word(0)
             .Text(std::string(256, 's'))
             .bytes,
         false},
        {"a text cut short", Bytes().Text("Fenna").Word(9).Byte('t').bytes, false},
    };
    for (const Case& c : cases) {
        DataBuffer payload(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()));
        payload.Rewind();
        MessagingItem item;
        // A marker that shows whether Read touched the item. The body and subject cases begin with
        // the valid sender "a", so a Read that filled the fields as it went would leave "a" here.
        item.sender = "before";
        EXPECT_EQ(item.Read(payload), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(std::string(item.sender.GetStr()), "Fenna") << c.name;
            // A new item has 1 in this field, so 0 proves that the missing number was read as zero
            // and not skipped.
            EXPECT_EQ(item.reservedB, 0) << c.name << ": a missing number reads 0";
        } else {
            EXPECT_EQ(std::string(item.sender.GetStr()), "before") << c.name;
        }
    }
}

// A manager that keeps every message it sends and sends nothing.
class MailManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    // Counts one type, so that a test does not depend on what else the manager sends.
    int Count(std::uint16_t type) const {
        int count = 0;
        for (const auto& message : sent)
            count += message.type == type ? 1 : 0;
        return count;
    }
    std::vector<SocketsMessage> sent;
};

class LobbyMailbox : public ::testing::Test {
protected:
    // The dialogs are shared by the whole program, and the tests install functions that refer to
    // their own local variables. Resetting them keeps such a function from being called in a later
    // test.
    ~LobbyMailbox() override { MailDialogs::Get() = MailDialogs(); }
    // Walks the chain from the given head and names the sender of each mail, with " sent" added
    // when it is marked outgoing. A posted mail gives "tester sent", an arrived one "Fenna", and
    // an empty folder an empty list.
    std::vector<std::string> Chain(std::int32_t head) const {
        std::vector<std::string> senders;
        const MailStore& store = *manager.GetMailStore();
        for (const std::int32_t id : store.ChainIds(head)) {
            MessagingItem item;
            store.Get(item, id);
            senders.push_back(std::string(item.sender.GetStr()) + (item.outgoing ? " sent" : ""));
        }
        return senders;
    }
    LobbyTestBed bed;
    MailManager manager{LogonIdentity("tester"), nullptr};
    // Declared last because it refers to both the output and the manager; members are destroyed in
    // reverse order, so it goes first.
    OutputHearing heard{bed.output, manager};
};

TEST_F(LobbyMailbox, ADamagedMailIsNeitherStoredNorAnnounced) {
    SocketsMessage mail(175, 1, 0);
    // The record holds a sender of 81 characters, a length that Read refuses, and nothing after
    // it.
    mail.GetStream().WriteString(SString(std::string(81, 'x').c_str()));
    manager.RunReceiveQueue(mail);
    EXPECT_TRUE(Chain(manager.GetMailStore()->inboxHead).empty());
    EXPECT_FALSE(bed.output.Has(GetMessageText(2548).GetStr()));
    EXPECT_EQ(manager.GetDamagedCount(), 1);
}

TEST_F(LobbyMailbox, ArrivingMailGoesToTheInboxAndPostedMailToTheOutbox) {
    SocketsMessage mail(175, 1, 4);
    MessagingItem arriving = SampleMail();
    // Without a receipt request the lobby has no automatic receipt to send, so the posted mail is
    // the one of type 175 here.
    arriving.receiptRequested = 0;
    // The arriving record claims to be an outgoing one. If the lobby stored it unchanged, the
    // inbox would list "Fenna sent".
    arriving.outgoing = 1;
    arriving.Write(mail.GetStream());
    manager.RunReceiveQueue(mail);
    manager.GetAccountLimits().Set(2, 5);
    // Stands in for the user: the dialog edits the item in place, and true means that he confirmed
    // it.
    MailDialogs::Get().compose = [](MessagingItem& item, const std::vector<SString>&) {
        item.subject = "Re: Hello";
        item.text = "{\\rtf1 answer}";
        return true;
    };
    MessagingItem posted;
    posted.recipient = "Fenna";
    EXPECT_TRUE(manager.PostMessageItem(posted));
    EXPECT_EQ(Chain(manager.GetMailStore()->inboxHead), std::vector<std::string>{"Fenna"})
        << "an arriving mail is not marked sent, whatever it says";
    // The test gave no sender, so the lobby put in the name of its own identity and marked the
    // mail as outgoing.
    EXPECT_EQ(Chain(manager.GetMailStore()->outboxHead), std::vector<std::string>{"tester sent"});
    ASSERT_FALSE(manager.sent.empty());
    const SocketsMessage& out = manager.sent.back();
    EXPECT_EQ(out.type, 175);
    EXPECT_EQ(out.subType, 1);
    MessagingItem onWire;
    SocketsMessage copy = out;
    ASSERT_TRUE(onWire.Read(copy.GetReadStream()));
    EXPECT_EQ(std::string(onWire.sender.GetStr()), "tester");
    EXPECT_EQ(std::string(onWire.subject.GetStr()), "Re: Hello");
}

TEST_F(LobbyMailbox, ACancelledComposeSendsAndStoresNothing) {
    manager.GetAccountLimits().Set(2, 5);
    MailDialogs::Get().compose = [](MessagingItem&, const std::vector<SString>&) { return false; };
    MessagingItem posted;
    EXPECT_FALSE(manager.PostMessageItem(posted));
    EXPECT_EQ(manager.Count(175), 0);
    EXPECT_TRUE(Chain(manager.GetMailStore()->outboxHead).empty());
}

TEST_F(LobbyMailbox, WithoutAComposeDialogNothingIsSentOrStored) {
    manager.GetAccountLimits().Set(2, 5);
    // Calling an empty std::function throws, so the lobby has to look for the dialog before it
    // uses it.
    MailDialogs::Get().compose = {};
    MessagingItem posted;
    posted.recipient = "Fenna";
    EXPECT_FALSE(manager.PostMessageItem(posted));
    EXPECT_EQ(manager.Count(175), 0);
    EXPECT_TRUE(Chain(manager.GetMailStore()->outboxHead).empty());
}

// The mail the user writes holds the lobby's commands while its dialog is open: a challenge
// asked for meanwhile starts nothing (not even the refusal of a challenge to himself). A mail
// the server hands to be completed is written beside the lobby, which keeps working.
TEST_F(LobbyMailbox, OnlyTheUsersOwnMailHoldsTheLobbyWhileItIsWritten) {
    manager.GetAccountLimits().Set(2, 5);
    std::vector<int> answers;
    MailDialogs::Get().compose = [&](MessagingItem&, const std::vector<SString>&) {
        // Called from inside the dialog, while PostMessageItem is still running.
        answers.push_back(manager.ChallengePlayer(manager.GetLocalPlayer()));
        return false;
    };
    MessagingItem posted;
    posted.recipient = "Fenna";
    EXPECT_FALSE(manager.PostMessageItem(posted));
    // The answer is 0 both when the challenge is held back and when it is refused, so it cannot
    // tell the two apart. The boxes do: none here, one after the mail from the server.
    ASSERT_EQ(answers, std::vector<int>{0});
    EXPECT_TRUE(bed.ui.boxes.empty()) << bed.ui.boxes.front().text;

    SocketsMessage handed(416, 1, 0);
    SampleMail().Write(handed.GetStream());
    manager.RunReceiveQueue(handed);
    // The second entry shows that the dialog did open for the handed mail; without it the box
    // count below would prove little.
    ASSERT_EQ(answers, (std::vector<int>{0, 0}));
    EXPECT_EQ(bed.ui.boxes.size(), 1u) << "the challenge to himself was refused with its box";
}

TEST_F(LobbyMailbox, TheComposeDialogIsOfferedTheFriendsButNotTheFoes) {
    manager.GetFriendsFoes().AddFriend("Fenna");
    manager.GetFriendsFoes().AddFriend("Arvid");
    manager.GetFriendsFoes().AddFoe("Boris");
    std::vector<std::string> offered;
    MailDialogs::Get().compose = [&offered](MessagingItem&, const std::vector<SString>& friends) {
        for (const SString& name : friends)
            offered.push_back(name.GetStr());
        return false;
    };
    MessagingItem posted;
    EXPECT_FALSE(manager.PostMessageItem(posted));
    // The names come back in lower case, with arvid before fenna although Fenna was added first.
    EXPECT_EQ(offered, (std::vector<std::string>{"arvid", "fenna"}));
    // The function refers to the local list, so it is removed before that list goes out of scope.
    MailDialogs::Get().compose = {};
}

// The sample mail asks for a receipt. The answer swaps the two names, and it must not ask for a
// receipt itself, or two lobbies could go on answering each other.
TEST_F(LobbyMailbox, AReceiptRequestIsAnsweredWithAnAutomaticReceipt) {
    SocketsMessage mail(175, 1, 4);
    SampleMail().Write(mail.GetStream());
    manager.RunReceiveQueue(mail);
    ASSERT_EQ(manager.Count(175), 1);
    SocketsMessage receipt = manager.sent.back();
    MessagingItem read;
    ASSERT_TRUE(read.Read(receipt.GetReadStream()));
    EXPECT_EQ(std::string(read.recipient.GetStr()), "Fenna");
    EXPECT_EQ(std::string(read.sender.GetStr()), "tester");
    EXPECT_EQ(read.autoReceipt, 1);
    EXPECT_EQ(read.receiptRequested, 0);
    EXPECT_NE(std::string(read.text.GetStr()).find("\\pard\\b\\f0"), std::string::npos);
    EXPECT_EQ(Chain(manager.GetMailStore()->inboxHead).size(), 1u) << "the receipt is not stored";
    EXPECT_TRUE(Chain(manager.GetMailStore()->outboxHead).empty());
}

// The dialog changes just the text, and the reply has to carry that change rather than the text
// that came in.
TEST_F(LobbyMailbox, AMailTheServerHandsOverGoesBackCompletedAs417) {
    MailDialogs::Get().compose = [](MessagingItem& item, const std::vector<SString>&) {
        item.text = "{\\rtf1 done}";
        return true;
    };
    SocketsMessage handed(416, 1, 0);
    SampleMail().Write(handed.GetStream());
    manager.RunReceiveQueue(handed);
    ASSERT_EQ(manager.Count(417), 1);
    SocketsMessage back = manager.sent.back();
    EXPECT_EQ(back.subType, 1);
    MessagingItem read;
    ASSERT_TRUE(read.Read(back.GetReadStream()));
    EXPECT_EQ(std::string(read.text.GetStr()), "{\\rtf1 done}");
}

// Does without the fixture, whose manager would exist before the test body could damage the file.
TEST(LobbyMailStore, ADamagedMailFileIsSaidOnceInTheOutputAndItsMessagesKept) {
    LobbyTestBed bed;
    {
        // The inner block ends this store before the file is edited, so the two do not work on it
        // at the same time.
        MailStore store(MailStore::Folders{bed.folder, bed.folder});
        MessagingItem mail = SampleMail();
        store.PostToInbox(mail);
    }
    // The prolog claims a second slot that the file does not hold.
    {
        // Opening for both reading and writing keeps the content; for writing alone the file would
        // be emptied.
        std::fstream file(bed.folder / "duelhall.mail",
                          std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(8);
        const char two[4] = {2, 0, 0, 0};
        file.write(two, 4);
    }
    MailManager manager{LogonIdentity("tester"), nullptr};
    // The output begins to listen after the manager was made, so the notice has to wait for it.
    // The test pumps messages until it appears.
    bed.output.Hear(manager);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return bed.output.Has("Cannot access mail database");
    })) << "said once the panes made after the manager listen";
    EXPECT_EQ(bed.output.Count("Cannot access mail database"), 1);
    const MailStore& store = *manager.GetMailStore();
    // The slot that really is in the file still reads, although the count before it is wrong.
    ASSERT_EQ(store.ChainIds(store.inboxHead).size(), 1u);
}

TEST_F(LobbyMailbox, TheOpenedInboxIsAnnouncedWith177) {
    manager.SendMailboxOpened();
    ASSERT_EQ(manager.Count(177), 1);
    EXPECT_EQ(manager.sent.back().subType, 1);
    EXPECT_EQ(manager.sent.back().value, 1);
}

} // namespace
