// The mail store: its files byte for byte (prolog, slots, the ids file), the chains it keeps
// through posting, marking and removing, the reuse of freed slots, the older file's move, and
// damaged files: refused, cut, looping or linking out of range, without losing the messages of
// the undamaged slots.
#include "app/core/data/databuffer.h"
#include "app/online/mail/mailstore.h"
#include "app/online/mail/tests/mailtestfolder.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "common/testing/testfolders.h"
#include "framework/base/direntry.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(ARDENIX_MAIL_DATA) / name;
}

// Follows the links from the head and fetches the mails by id, so the names come in chain order,
// which differs from slot order once freed slots have been reused.
std::vector<std::string> Senders(const MailStore& store, std::int32_t head) {
    std::vector<std::string> senders;
    for (const std::int32_t id : store.ChainIds(head)) {
        MessagingItem item;
        store.Get(item, id);
        senders.push_back(item.sender.GetStr());
    }
    return senders;
}

// Has to run before the store is constructed, since the tests expect the heads right after
// construction. A 0 stands for an empty chain.
void WriteIds(const std::filesystem::path& path, int inbox, int outbox) {
    RZConfig ids(DirEntry(SString(path.string().c_str())));
    ids.ResetGroup(SString("Ids"));
    ids.WriteInt(SString("Inbox"), inbox);
    ids.WriteInt(SString("Outbox"), outbox);
}

TEST(MailStore, TheFirstMessageOfANewStoreGetsId1AndTheFileItsProlog) {
    MailTestFolder folder;
    {
        MailStore store(folder.folders);
        EXPECT_EQ(store.count, 0);
        MessagingItem item = Mail("Aldo", "Fenna", "Hello");
        ASSERT_TRUE(store.PostToInbox(item));
        EXPECT_EQ(item.id, 1);
        EXPECT_EQ(store.inboxHead, 1);
        EXPECT_EQ(store.nextFree, 2);
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(store.GetError().Len() == 0);
    }
    const std::vector<std::uint8_t> bytes = FileBytes(folder.Mail());
    // The prolog takes 512 bytes and the slots follow without a gap, so one record makes 1701
    // bytes however short its texts are.
    ASSERT_EQ(bytes.size(), 512u + 1189u);
    EXPECT_EQ(WordAt(bytes, 0), 1u) << "kind";
    EXPECT_EQ(WordAt(bytes, 4), 1189u) << "record size";
    EXPECT_EQ(WordAt(bytes, 8), 1u) << "records";
    EXPECT_EQ(WordAt(bytes, 12), 2u) << "user word: the next free slot";
    EXPECT_EQ(WordAt(bytes, 16), 0u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 20, bytes.begin() + 512),
              std::vector<std::uint8_t>(492, 0));
    // Slot 1 starts with the sender's text.
    EXPECT_EQ(WordAt(bytes, 512), 4u);
    // A text is a four-byte length followed by its characters: the 4 stands at 512, "Aldo" fills
    // 516 to 519, and the recipient's length would begin at 520.
    EXPECT_EQ(std::string(bytes.begin() + 516, bytes.begin() + 520), "Aldo");
}

TEST(MailStore, AGoldenFileLoadsWithItsChainAndSavesBackIdentical) {
    MailTestFolder folder;
    std::filesystem::copy_file(Fixture("threemails.mail"), folder.Mail());
    // The mail file holds the links between the slots but not where a chain begins; the inbox head
    // comes from the ids file.
    WriteIds(folder.folders.client / "duelhallmail.rzini", 1, 0);
    {
        MailStore store(folder.folders);
        EXPECT_EQ(store.count, 3);
        EXPECT_EQ(store.loadedCount, 3);
        // One past the last of the three slots: no slot in between is free, so the next post would
        // append.
        EXPECT_EQ(store.nextFree, 4);
        EXPECT_EQ(store.inboxHead, 1);
        EXPECT_EQ(Senders(store, store.inboxHead),
                  (std::vector<std::string>{"Aldo", "Bram", "Cato"}));
        MessagingItem third;
        ASSERT_TRUE(store.Get(third, 3));
        EXPECT_EQ(std::string(third.subject.GetStr()), "Third");
        EXPECT_EQ(std::string(third.text.GetStr()), "{\\rtf1 three}");
        EXPECT_EQ(third.date.GetYear(), 2026u);
        EXPECT_EQ(third.time.GetHours(), 14u);
        // The bias counts minutes west of UTC, so -60 is a zone one hour east of it.
        EXPECT_EQ(third.timeZoneBias, -60);
        EXPECT_EQ(third.reservedB, 1);
        EXPECT_TRUE(store.GetError().Len() == 0);
    }
    // Compared after the store is destroyed, so that a write made on closing would show here as
    // well.
    EXPECT_EQ(FileBytes(folder.Mail()), FileBytes(Fixture("threemails.mail")));
}

TEST(MailStore, PostingLinksTheNewMessageBehindTheLastOfItsChain) {
    MailTestFolder folder;
    MailStore store(folder.folders);
    std::int32_t head = 0;
    MessagingItem first = Mail("Aldo", "Fenna", "1");
    ASSERT_TRUE(store.PostMail(first, head));
    EXPECT_EQ(head, 1) << "an empty chain returns the new head";
    for (const char* sender : {"Bram", "Cato"}) {
        // PostMail takes the head by reference and leaves the new mail's id in it, so every post
        // starts from a fresh 1. Below, the fourth post turns 1 into 4.
        std::int32_t at = 1;
        MessagingItem item = Mail(sender, "Fenna", "n");
        ASSERT_TRUE(store.PostMail(item, at));
    }
    std::int32_t at = 1;
    MessagingItem fourth = Mail("Dirk", "Fenna", "4");
    ASSERT_TRUE(store.PostMail(fourth, at));
    EXPECT_EQ(at, 4);
    MessagingItem third;
    store.Get(third, 3);
    EXPECT_EQ(third.next, 4) << "the third message is rewritten";
    // The walk starts at a literal 1, because this test kept the head in its own variable and did
    // not use the store's inbox head.
    EXPECT_EQ(Senders(store, 1), (std::vector<std::string>{"Aldo", "Bram", "Cato", "Dirk"}));
}

TEST(MailStore, ReadingByIdStopsAtBothEndsOfTheSlots) {
    MailTestFolder folder;
    MailStore store(folder.folders);
    for (const char* sender : {"Aldo", "Bram", "Cato"}) {
        MessagingItem item = Mail(sender, "Fenna", "s");
        ASSERT_TRUE(store.PostToInbox(item));
    }
    struct Case {
        std::int32_t id;
        bool found;
        std::int32_t next;
    };
    // GetMail replaces the id by the link of the mail it read: slot 1 gives 2, and slot 3, the
    // last, gives 0. The ids 0 and 4 lie just outside the three slots. For these two the next
    // column is not consulted, as the expected id is then the one passed in.
    for (const Case& c :
         {Case{0, false, 0}, Case{1, true, 2}, Case{3, true, 0}, Case{4, false, 4}}) {
        MessagingItem item;
        EXPECT_EQ(store.Get(item, c.id), c.found) << "slot " << c.id;
        std::int32_t id = c.id;
        EXPECT_EQ(store.GetMail(item, id), c.found) << "slot " << c.id;
        EXPECT_EQ(id, c.found ? c.next : c.id) << "a missing slot leaves the id as it was";
    }
}

TEST(MailStore, AnOutboxHeadThatNamesNoSlotFailsThePostAndTheNextStartsTheChainAnew) {
    MailTestFolder folder;
    {
        MailStore store(folder.folders);
        for (const char* sender : {"Aldo", "Bram"}) {
            MessagingItem item = Mail(sender, "Fenna", "s");
            ASSERT_TRUE(store.PostToInbox(item));
        }
        // Two slots exist, so 3 is the first number that names none. It is set by hand, as a
        // damaged head would be.
        store.outboxHead = 3;
        MessagingItem lost = Mail("Fenna", "Aldo", "first");
        EXPECT_FALSE(store.PostToOutbox(lost)) << "slot 3 does not exist";
        EXPECT_EQ(store.outboxHead, 0);
        EXPECT_EQ(store.count, 2) << "nothing was stored";
        MessagingItem sent = Mail("Fenna", "Bram", "second");
        ASSERT_TRUE(store.PostToOutbox(sent));
        // The same number as the bad head before, but now a real one: the failed post stored
        // nothing, so the second mail is appended as slot 3 and begins a chain of its own.
        EXPECT_EQ(store.outboxHead, 3);
        EXPECT_EQ(Senders(store, store.outboxHead), std::vector<std::string>{"Fenna"});
    }
    MailStore reloaded(folder.folders);
    EXPECT_EQ(reloaded.outboxHead, 3) << "the new head is in the ids file";
    EXPECT_EQ(Senders(reloaded, reloaded.inboxHead), (std::vector<std::string>{"Aldo", "Bram"}));
}

// A full disk, made with a file-size limit: a post that cannot reach the file says so and
// keeps the message in memory, linked in its chain (the outbox is not given up), and the first
// save once the disk takes it again writes every message.
TEST(MailStore, APostThatCannotReachTheDiskFailsAndIsSavedOnceTheDiskTakesIt) {
    MailTestFolder folder;
    {
        MailStore store(folder.folders);
        MessagingItem first = Mail("Aldo", "Fenna", "first");
        ASSERT_TRUE(store.PostToInbox(first));
        MessagingItem answer = Mail("Fenna", "Aldo", "answer");
        ASSERT_TRUE(store.PostToOutbox(answer));
        {
            // The limit is the file's present size, 512 + 2 * 1189 = 2890 bytes, so a third slot
            // finds no room. It holds until the end of this block; the post after the block relies
            // on its being gone.
            plat::FileSizeLimit full(std::filesystem::file_size(folder.Mail()));
            ASSERT_TRUE(full.IsActive());
            MessagingItem received = Mail("Bram", "Fenna", "second");
            EXPECT_FALSE(store.PostToInbox(received)) << "the new slot was not written";
            MessagingItem sent = Mail("Fenna", "Bram", "reply");
            EXPECT_FALSE(store.PostToOutbox(sent));
            MessagingItem posted = Mail("Cato", "Fenna", "third");
            // A copy of the head, because PostMail would otherwise leave the new mail's id in the
            // store's inbox head and the two mails before it would drop out of the chain.
            std::int32_t head = store.inboxHead;
            EXPECT_FALSE(store.PostMail(posted, head));
        }
        EXPECT_NE(std::string(store.GetError().GetStr()).find("Cannot write mail database"),
                  std::string::npos)
            << store.GetError().GetStr();
        EXPECT_EQ(Senders(store, store.inboxHead),
                  (std::vector<std::string>{"Aldo", "Bram", "Cato"}));
        // Both outbox mails carry the same sender: the first was posted before the limit, the
        // second while it held.
        EXPECT_EQ(Senders(store, store.outboxHead), (std::vector<std::string>{"Fenna", "Fenna"}))
            << "the outbox is kept";
        MessagingItem later = Mail("Dirk", "Fenna", "fourth");
        EXPECT_TRUE(store.PostToInbox(later)) << "the file is written whole again";
    }
    // Six mails come back although three of the posts returned false: a false result speaks of the
    // file, not of the mail in memory, so a caller that posted again after it would store the mail
    // twice.
    const MailStore reloaded(folder.folders);
    EXPECT_EQ(Senders(reloaded, reloaded.inboxHead),
              (std::vector<std::string>{"Aldo", "Bram", "Cato", "Dirk"}));
    EXPECT_EQ(Senders(reloaded, reloaded.outboxHead), (std::vector<std::string>{"Fenna", "Fenna"}));
}

TEST(MailStore, RemovingRelinksTheChainAndAnAbsentIdChangesNothing) {
    struct Case {
        const char* name;
        std::int32_t removed;
        bool result;
        std::int32_t head;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"the head", 1, true, 2, {"Bram", "Cato"}},
        {"a middle message", 2, true, 1, {"Aldo", "Cato"}},
        {"the last message", 3, true, 1, {"Aldo", "Bram"}},
        {"an absent id", 7, false, 1, {"Aldo", "Bram", "Cato"}},
        {"an id of the other chain", 4, false, 1, {"Aldo", "Bram", "Cato"}},
    };
    // Every case gets a folder and a store of its own, as a removal changes the links that the
    // next case counts on.
    for (const Case& c : cases) {
        MailTestFolder folder;
        MailStore store(folder.folders);
        for (const char* sender : {"Aldo", "Bram", "Cato"}) {
            MessagingItem item = Mail(sender, "Fenna", "s");
            store.PostToInbox(item);
        }
        // The fourth post takes slot 4, the id that the last row of the table tries to remove
        // through the inbox.
        MessagingItem sent = Mail("Fenna", "Aldo", "out");
        store.PostToOutbox(sent);
        std::int32_t head = store.inboxHead;
        EXPECT_EQ(store.Remove(c.removed, head), c.result) << c.name;
        // The head moves when the first mail goes, from 1 to 2 here; in the other rows it comes
        // back as 1, also where the result is false.
        EXPECT_EQ(head, c.head) << c.name;
        EXPECT_EQ(Senders(store, head), c.left) << c.name;
        EXPECT_EQ(Senders(store, store.outboxHead), std::vector<std::string>{"Fenna"}) << c.name;
    }
}

TEST(MailStore, FreedSlotsAreReusedInTheOrderTheyWereFreed) {
    MailTestFolder folder;
    MailStore store(folder.folders);
    for (int n = 0; n < 6; ++n) {
        MessagingItem item = Mail("Aldo", "Fenna", "s");
        store.PostToInbox(item);
    }
    std::int32_t head = store.inboxHead;
    ASSERT_TRUE(store.Remove(2, head));
    // Slot 5 joins the free chain behind slot 2. Slot 1 stays in the inbox, so the head is still 1
    // after both removals.
    ASSERT_TRUE(store.Remove(5, head));
    MessagingItem freed;
    store.Get(freed, 2);
    EXPECT_TRUE(freed.sender.Len() == 0) << "a freed slot loses its content";
    std::vector<std::int32_t> ids;
    for (int n = 0; n < 3; ++n) {
        MessagingItem item = Mail("Bram", "Fenna", "s");
        // The head is read again for each post, since the call before left the new mail's id in
        // the variable.
        store.PostMail(item, head = store.inboxHead);
        ids.push_back(item.id);
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 5, 7}));
    // The count is of slots, free ones included: two posts reuse slots 2 and 5 and the third adds
    // slot 7 to the six.
    EXPECT_EQ(store.count, 7);
    // A reused slot stands where its mail was posted, not where its number would put it: 2 and 5
    // come behind 6.
    EXPECT_EQ(store.ChainIds(store.inboxHead), (std::vector<std::int32_t>{1, 3, 4, 6, 2, 5, 7}));
}

TEST(MailStore, MarkReadSetsTheFlagOnlyInsideTheChain) {
    MailTestFolder folder;
    MailStore store(folder.folders);
    for (const char* sender : {"Aldo", "Bram"}) {
        MessagingItem item = Mail(sender, "Fenna", "s");
        store.PostToInbox(item);
    }
    MessagingItem sent = Mail("Fenna", "Aldo", "out");
    store.PostToOutbox(sent);
    // The inbox chain is 1, 2 and the outbox mail has slot 3. All three slots exist, so membership
    // in the walked chain decides, not whether the id is in range.
    std::int32_t head = store.inboxHead;
    EXPECT_TRUE(store.MarkRead(1, head));
    EXPECT_TRUE(store.MarkRead(2, head));
    EXPECT_FALSE(store.MarkRead(3, head)) << "the outbox message is not in the inbox";
    // The flags are read back from the slots, because the false result alone would not show that
    // slot 3 was left untouched.
    for (std::int32_t id : {1, 2, 3}) {
        MessagingItem item;
        store.Get(item, id);
        EXPECT_EQ(item.read, id == 3 ? 0 : 1) << id;
    }
}

TEST(MailStore, OnlyTheOlderFileIsLoadedThenReplaced) {
    MailTestFolder folder;
    std::filesystem::copy_file(Fixture("threemails.mail"), folder.Legacy());
    {
        MailStore store(folder.folders);
        EXPECT_EQ(store.count, 3);
        // Walked from slot 1 directly, as this test writes no ids file that would name a head.
        EXPECT_EQ(Senders(store, 1), (std::vector<std::string>{"Aldo", "Bram", "Cato"}));
        EXPECT_TRUE(std::filesystem::exists(folder.Legacy())) << "kept until saved";
    }
    // Closing the store is what completes the move: the mails are then in the store's own file,
    // byte for byte the same, and the older file is gone.
    EXPECT_FALSE(std::filesystem::exists(folder.Legacy()));
    EXPECT_EQ(FileBytes(folder.Mail()), FileBytes(Fixture("threemails.mail")));
}

TEST(MailStore, HeadsComeFromTheIdsFileAndOneBeyondTheSlotsReadsZero) {
    struct Case {
        const char* name;
        int inbox;
        int outbox;
        std::int32_t inboxRead;
        std::int32_t outboxRead;
    };
    // With three slots a usable head lies between 1 and 3, and 4 is the first one beyond. The two
    // heads are judged apart: an outbox of 99 reads 0 while the inbox beside it keeps its 1.
    const Case cases[] = {
        {"heads inside", 1, 0, 1, 0},
        {"inbox beyond the three slots", 4, 0, 0, 0},
        {"outbox beyond", 1, 99, 1, 0},
        {"negative", -2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MailTestFolder folder;
        std::filesystem::copy_file(Fixture("threemails.mail"), folder.Mail());
        WriteIds(folder.folders.client / "duelhallmail.rzini", c.inbox, c.outbox);
        MailStore store(folder.folders);
        EXPECT_EQ(store.inboxHead, c.inboxRead) << c.name;
        EXPECT_EQ(store.outboxHead, c.outboxRead) << c.name;
    }
}

TEST(MailStore, TheHeadsAreSavedIntoTheIdsFile) {
    MailTestFolder folder;
    {
        MailStore store(folder.folders);
        MessagingItem in = Mail("Aldo", "Fenna", "in");
        store.PostToInbox(in);
        MessagingItem out = Mail("Fenna", "Aldo", "out");
        store.PostToOutbox(out);
    }
    // Nothing called Save, so the heads reached the ids file through the posts or the closing of
    // the first store.
    MailStore again(folder.folders);
    EXPECT_EQ(again.inboxHead, 1);
    // Both chains share the slots of one file, so the first outbox mail gets id 2 rather than 1.
    EXPECT_EQ(again.outboxHead, 2);
    EXPECT_EQ(Senders(again, again.outboxHead), std::vector<std::string>{"Fenna"});
}

TEST(MailStore, LongTextsAreCutSoThatEveryRecordFitsItsSlot) {
    MailTestFolder folder;
    const SString long40(std::string(40, 's').c_str());
    const SString long1008(std::string(1008, 'x').c_str());
    {
        MailStore store(folder.folders);
        MessagingItem named = Mail("", "Fenna", "s");
        named.sender = long40;
        store.PostToInbox(named);
        // The tightest record: the names and the subject are cut to 32 + 32 + 64 = 128 characters,
        // which with the 53 fixed bytes leaves 1189 - 181 = 1008 for the body. This body is
        // exactly that long, so the record fills its slot to the last byte.
        MessagingItem largest;
        largest.sender = long1008;
        largest.recipient = long1008;
        largest.subject = long1008;
        largest.text = long1008;
        store.PostToInbox(largest);
        MessagingItem longBody = Mail("Aldo", "Fenna", "s");
        // Sender, recipient and subject take 4 + 5 + 1 = 10 characters, which would leave room for
        // 1126, so here the body's own limit of 1024 cuts the 1500.
        longBody.text = SString(std::string(1500, 'b').c_str());
        store.PostToInbox(longBody);
    }
    // A second store reads the file, so the lengths below are those on the disk and not those in
    // the first store's memory.
    MailStore store(folder.folders);
    MessagingItem item;
    ASSERT_TRUE(store.Get(item, 1));
    // Reading accepts names of up to 80 characters, so the 32 can only come from the cut made on
    // writing.
    EXPECT_EQ(item.sender.Len(), 32u) << "a 40-character sender is stored as 32";
    ASSERT_TRUE(store.Get(item, 2));
    EXPECT_EQ(item.sender.Len(), 32u);
    EXPECT_EQ(item.recipient.Len(), 32u);
    EXPECT_EQ(item.subject.Len(), 64u);
    EXPECT_EQ(item.text.Len(), 1008u) << "the body gives way so that the record fits";
    EXPECT_EQ(item.read, 0) << "the last field of a full record survives";
    ASSERT_TRUE(store.Get(item, 3));
    EXPECT_EQ(item.text.Len(), 1024u) << "short names leave room for the whole 1024";
    EXPECT_TRUE(store.GetError().Len() == 0);
}

// Each change is in the file as soon as it is made, written in place; the file then holds the
// bytes a whole save writes.
TEST(MailStore, EveryChangeIsInTheFileAtOnceAsAWholeSaveWritesIt) {
    MailTestFolder folder;
    std::filesystem::copy_file(Fixture("threemails.mail"), folder.Mail());
    WriteIds(folder.folders.client / "duelhallmail.rzini", 1, 0);
    // This store stays open to the end of the test; what the second store finds in the file was
    // therefore put there by the changes themselves, not by a save or by closing.
    MailStore store(folder.folders);
    MessagingItem received = Mail("Dirk", "Fenna", "Fourth");
    ASSERT_TRUE(store.PostToInbox(received));
    MessagingItem sent = Mail("Fenna", "Dirk", "Answer");
    ASSERT_TRUE(store.PostToOutbox(sent));
    std::int32_t head = store.inboxHead;
    ASSERT_TRUE(store.MarkRead(2, head));
    // Slot 1 is the inbox head, so this one removal changes the head, the free chain and the
    // slot's content together.
    ASSERT_TRUE(store.Remove(1, head));
    EXPECT_EQ(store.inboxHead, 2) << "the store moves the inbox head with the first mail";
    {
        const MailStore reopened(folder.folders);
        EXPECT_EQ(Senders(reopened, reopened.inboxHead),
                  (std::vector<std::string>{"Bram", "Cato", "Dirk"}));
        EXPECT_EQ(Senders(reopened, reopened.outboxHead), std::vector<std::string>{"Fenna"});
        MessagingItem bram;
        ASSERT_TRUE(reopened.Get(bram, 2));
        EXPECT_EQ(bram.read, 1);
        EXPECT_EQ(reopened.nextFree, 1) << "the removed slot is free";
    }
    // Taken before Save, which might otherwise hide a difference by writing over it.
    const std::vector<std::uint8_t> inPlace = FileBytes(folder.Mail());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(inPlace, FileBytes(folder.Mail()));
}

// A slot whose texts are longer than the writer keeps encodes otherwise than the file holds it:
// the first change writes the file whole rather than a link at a place the record does not
// have.
TEST(MailStore, AFileWrittenWithLongerTextsIsWrittenWholeAtTheFirstChange) {
    MailTestFolder folder;
    // One record laid down by hand in the order MessagingItem::Read expects, since
    // MessagingItem::Write would cut the sender. It takes 53 + 40 + 5 + 12 + 10 = 120 bytes; the
    // rest of the slot stays 0.
    DataBuffer record(MailStore::kRecordSize + 8);
    // 40 characters pass the reading limit of 80 but not the writing limit of 32. In the file the
    // link thus stands 86 bytes into the slot, while the record as the writer encodes it has it at
    // 78.
    record.WriteString(SString(std::string(40, 's').c_str()));
    record.WriteString(SString("Fenna"));
    record.WriteString(SString("{\\rtf1 long}"));
    for (const std::int32_t word : {0, 0})
        record.WriteInt(word);
    record.WriteByte(0);
    for (const std::int32_t word : {0, 0, 0}) // reserved, written by the user, next
        record.WriteInt(word);
    record.WriteString(SString("Long names"));
    record.WriteInt(1);
    record.WriteInt(0);
    record.WriteByte(0);
    record.WriteShort(0);
    record.WriteShort(0);
    for (int i = 0; i < 3; ++i)
        record.WriteByte(0);
    std::vector<std::uint8_t> bytes(512 + MailStore::kRecordSize, 0);
    // Kind 1, slots of 1189 bytes, one record, and 2 as the next free slot.
    const std::uint32_t prolog[] = {1, 1189, 1, 2};
    // The words are stored low byte first: 1189 is 0x04A5 and becomes A5 04 00 00.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<std::uint8_t>(prolog[i] >> (8 * b));
    std::copy(record.GetData(), record.GetData() + record.GetDataLength(), bytes.begin() + 512);
    std::ofstream(folder.Mail(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    WriteIds(folder.folders.client / "duelhallmail.rzini", 1, 0);
    {
        MailStore store(folder.folders);
        MessagingItem item = Mail("Aldo", "Fenna", "After");
        // The post has to set the link of slot 1 to the new mail, which is the write that would
        // land 8 bytes off if it were done in place.
        ASSERT_TRUE(store.PostToInbox(item));
    }
    const MailStore again(folder.folders);
    // The sender comes back with 32 characters, the sign that slot 1 was encoded anew along with
    // the rest.
    EXPECT_EQ(Senders(again, again.inboxHead),
              (std::vector<std::string>{std::string(32, 's'), "Aldo"}));
    EXPECT_TRUE(again.GetError().Len() == 0);
}

TEST(MailStore, AFileOfAnotherRecordSizeIsRefusedAndKeptAside) {
    MailTestFolder folder;
    std::filesystem::copy_file(Fixture("size1000.mail"), folder.Mail());
    {
        MailStore store(folder.folders);
        EXPECT_EQ(store.count, 0);
        EXPECT_NE(std::string(store.GetError().GetStr()).find("Cannot access mail database"),
                  std::string::npos);
        MessagingItem item = Mail("Aldo", "Fenna", "new");
        // The post writes a new file under the old name; the refused one has to be out of the way
        // by then, with its bytes unchanged.
        store.PostToInbox(item);
    }
    std::filesystem::path kept = folder.Mail();
    kept += ".damaged";
    EXPECT_EQ(FileBytes(kept), FileBytes(Fixture("size1000.mail")));
    MailStore again(folder.folders);
    EXPECT_EQ(Senders(again, again.inboxHead), std::vector<std::string>{"Aldo"});
}

TEST(MailStore, ACutFileKeepsTheMessagesOfItsWholeSlots) {
    MailTestFolder folder;
    std::filesystem::copy_file(Fixture("cutfile.mail"), folder.Mail());
    WriteIds(folder.folders.client / "duelhallmail.rzini", 1, 0);
    {
        MailStore store(folder.folders);
        // The slot that the file's end cuts through does not count, and the two whole ones before
        // it stay usable.
        EXPECT_EQ(store.count, 2);
        EXPECT_EQ(Senders(store, store.inboxHead), (std::vector<std::string>{"Aldo", "Bram"}))
            << "the link into the lost slot is cut";
        EXPECT_FALSE(store.GetError().Len() == 0);
        MessagingItem item = Mail("Dirk", "Fenna", "new");
        ASSERT_TRUE(store.PostToInbox(item));
    }
    // The new mail follows Bram: it was linked at the place where the link into the lost slot had
    // been cut.
    MailStore again(folder.folders);
    EXPECT_EQ(Senders(again, again.inboxHead), (std::vector<std::string>{"Aldo", "Bram", "Dirk"}));
}

// Writes the three-mail file with its links and user word replaced.
void WriteDamagedChain(const std::filesystem::path& path, std::int32_t next1, std::int32_t next2,
                       std::int32_t next3, std::uint32_t userWord) {
    std::vector<std::uint8_t> bytes = FileBytes(Fixture("threemails.mail"));
    const std::int32_t nexts[] = {next1, next2, next3};
    for (int slot = 0; slot < 3; ++slot) {
        // The link follows sender, recipient and body texts, date, time, the receipt byte and
        // two words.
        std::size_t at = 512 + std::size_t(slot) * 1189;
        // The texts have no fixed length, so the link's place is found by stepping over three of
        // them: four bytes of length plus the characters. In slot 1, "Aldo" and "Fenna" take 8 + 9
        // = 17 bytes before the body.
        for (int t = 0; t < 3; ++t)
            at += 4 + WordAt(bytes, at);
        at += 4 + 4 + 1 + 4 + 4;
        // The link is made unsigned before shifting, so a negative one is written as its two's
        // complement: -5 becomes FB FF FF FF.
        for (int b = 0; b < 4; ++b)
            bytes[at + b] = std::uint8_t(std::uint32_t(nexts[slot]) >> (8 * b));
    }
    // The user word, the next free slot, is the fourth word of the prolog.
    for (int b = 0; b < 4; ++b)
        bytes[12 + b] = std::uint8_t(userWord >> (8 * b));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A chain that leaves the slots or loops is cut there, and the messages it no longer reaches
// join it again behind.
TEST(MailStore, DamagedChainsAreMendedAndEveryWalkEnds) {
    struct Case {
        const char* name;
        std::int32_t next1, next2, next3;
        std::uint32_t userWord;
        std::vector<std::string> inbox;
    };
    // The head is 1 in every row. In the first, 1, 2, 3 leads back to 1 and is cut behind 3; in
    // the second, 2 names itself, so 3 is unreached and joins again. In the fifth the links are
    // sound, but the free list begins at slot 2, which holds Bram's mail; a post that believed it
    // would overwrite that mail.
    const Case cases[] = {
        {"a loop back to the head", 2, 3, 1, 4, {"Aldo", "Bram", "Cato"}},
        {"a link to itself", 2, 2, 0, 4, {"Aldo", "Bram", "Cato"}},
        {"a link beyond the slots", 2, 3000, 0, 4, {"Aldo", "Bram", "Cato"}},
        {"a negative link", -5, 3, 0, 4, {"Aldo", "Bram", "Cato"}},
        {"a free list into the inbox", 2, 3, 0, 2, {"Aldo", "Bram", "Cato"}},
        {"a user word beyond the slots", 2, 3, 0, 90, {"Aldo", "Bram", "Cato"}},
    };
    for (const Case& c : cases) {
        MailTestFolder folder;
        WriteDamagedChain(folder.Mail(), c.next1, c.next2, c.next3, c.userWord);
        WriteIds(folder.folders.client / "duelhallmail.rzini", 1, 0);
        MailStore store(folder.folders);
        EXPECT_EQ(Senders(store, store.inboxHead), c.inbox) << c.name;
        // The post shows that the mended chain has a proper end to link to and that the free list
        // no longer names a slot in use.
        MessagingItem item = Mail("Dirk", "Fenna", "new");
        ASSERT_TRUE(store.PostToInbox(item)) << c.name;
        EXPECT_GT(item.id, 3) << c.name << ": no stored message is overwritten";
        std::vector<std::string> after = c.inbox;
        after.push_back("Dirk");
        EXPECT_EQ(Senders(store, store.inboxHead), after) << c.name;
    }
}

TEST(MailStore, ASlotWhoseBodyReachesIntoTheNextIsDroppedAndTheNextKept) {
    MailTestFolder folder;
    std::vector<std::uint8_t> bytes = FileBytes(Fixture("threemails.mail"));
    // Slot 1's body length (behind "Aldo" and "Fenna") claims 1500 bytes.
    const std::size_t body = 512 + 4 + 4 + 4 + 5;
    // 1500 is 0x05DC, so the low byte is DC and the high one 05. The length passes the reading
    // limit of 4096, but the body would run from byte 533 to 2033, and slot 1 ends at 1701.
    bytes[body] = 1500 & 0xFF;
    bytes[body + 1] = 1500 >> 8;
    std::ofstream(folder.Mail(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    WriteIds(folder.folders.client / "duelhallmail.rzini", 1, 0);
    MailStore store(folder.folders);
    // The ids file names slot 1 as the head; with that slot dropped, the chain begins at Bram
    // instead of being lost with it.
    EXPECT_EQ(Senders(store, store.inboxHead), (std::vector<std::string>{"Bram", "Cato"}));
    EXPECT_NE(std::string(store.GetError().GetStr()).find("Cannot access mail database"),
              std::string::npos);
    MessagingItem item = Mail("Dirk", "Fenna", "new");
    ASSERT_TRUE(store.PostToInbox(item));
    EXPECT_EQ(item.id, 1) << "the damaged slot is free again";
}

TEST(MailStore, AWrongKindIsRefusedAndTheFailureReportedOnce) {
    MailTestFolder folder;
    std::vector<std::uint8_t> bytes = FileBytes(Fixture("threemails.mail"));
    // The low byte of the first word, which turns the kind from 1 into 7 and leaves the rest of
    // the file sound.
    bytes[0] = 7;
    std::ofstream(folder.Mail(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    MailStore store(folder.folders);
    EXPECT_EQ(store.count, 0);
    EXPECT_NE(std::string(store.GetError().GetStr()).find("not a mail file"), std::string::npos);
}

// The heads the chess settings keep stand beside a mail file, the store's own or the older
// one; without either the settings' heads start anew.
TEST(MailStore, TheSettingsHeadsStandOnlyBesideAMailFile) {
    struct Case {
        const char* name;
        bool own;
        bool older;
        std::int32_t inbox;
    };
    for (const Case& c : {Case{"the store's own file", true, false, 1},
                          Case{"the older file", false, true, 1}, Case{"none", false, false, 0}}) {
        MailTestFolder folder;
        if (c.own)
            std::filesystem::copy_file(Fixture("threemails.mail"), folder.Mail());
        if (c.older)
            std::filesystem::copy_file(Fixture("threemails.mail"), folder.Legacy());
        ChessParams chess;
        chess.SetDefaults();
        chess.InboxId = 1;
        chess.OutboxId = 2;
        // Bound before the store is constructed, because the store takes its heads from these
        // settings; this test writes no ids file.
        BindChessSettings(&chess);
        {
            MailStore store(folder.folders);
            EXPECT_EQ(store.inboxHead, c.inbox) << c.name;
            EXPECT_EQ(chess.InboxId, c.inbox) << c.name;
            // Without a mail file both heads go back to 0 in the settings too, as ids of mails
            // that do not exist; beside either file the outbox keeps its 2.
            EXPECT_EQ(chess.OutboxId, c.inbox == 0 ? 0 : 2) << c.name;
        }
        // The binding points at a local object, so it has to be undone before that object ends
        // with this round of the loop.
        BindChessSettings(nullptr);
    }
}

// A sound file that nothing changed is the same file on the disk afterwards: the store writes
// only what changes, in place, and makes a whole file anew only when it had to be mended or
// converted.
TEST(MailStore, ASoundFileLoadedAndClosedIsNotMadeAnew) {
    MailTestFolder folder;
    std::filesystem::copy_file(Fixture("threemails.mail"), folder.Mail());
    WriteIds(folder.folders.client / "duelhallmail.rzini", 1, 0);
    // Equal bytes cannot tell an untouched file from a copy put in its place; the inode can, since
    // a new file renamed over the old one brings its own.
    const auto inode = [&] {
        struct stat status {};
        return ::stat(folder.Mail().c_str(), &status) == 0 ? status.st_ino : 0;
    };
    const auto before = inode();
    // The lambda answers 0 when stat fails. Without this check a file missing both times would
    // compare as equal.
    ASSERT_NE(before, 0u);
    {
        MailStore store(folder.folders);
        EXPECT_EQ(Senders(store, store.inboxHead),
                  (std::vector<std::string>{"Aldo", "Bram", "Cato"}));
    }
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(FileBytes(folder.Mail()), FileBytes(Fixture("threemails.mail")));
}

// The last slot freed first heads the free chain; a slot freed after it joins the chain behind
// it rather than taking its place.
TEST(MailStore, ASlotFreedAfterTheLastSlotJoinsTheFreeChainBehindIt) {
    MailTestFolder folder;
    MailStore store(folder.folders);
    for (int n = 0; n < 3; ++n) {
        MessagingItem item = Mail("Aldo", "Fenna", "s");
        store.PostToInbox(item);
    }
    std::int32_t head = store.inboxHead;
    // Slot 3 is the last one, so its number is just below the 4 that nextFree holds while no slot
    // is free.
    ASSERT_TRUE(store.Remove(3, head));
    EXPECT_EQ(store.nextFree, 3);
    // Slot 1 is also the inbox head, so the inbox now consists of slot 2 alone, while the free
    // chain runs from 3 to 1.
    ASSERT_TRUE(store.Remove(1, head));
    EXPECT_EQ(store.nextFree, 3);
    std::vector<std::int32_t> ids;
    for (int n = 0; n < 3; ++n) {
        MessagingItem item = Mail("Bram", "Fenna", "s");
        store.PostMail(item, head = store.inboxHead);
        ids.push_back(item.id);
    }
    // The free chain is used from its head, 3 and then 1. Had slot 1 taken the place of slot 3,
    // the order would be different or slot 3 would be lost; the third post finds the chain empty
    // and appends slot 4.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 1, 4}));
    EXPECT_EQ(store.count, 4);
}

} // namespace
