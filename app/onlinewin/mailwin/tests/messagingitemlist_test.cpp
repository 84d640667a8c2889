// The mailbox panes' list over a mail store of two user names: only the current name's
// messages, their states, marking read once, answering (not a receipt), deleting exactly the
// chosen message, and the layout of the list and the viewer.
#include "app/onlinewin/mailwin/messagingitemlist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Gives each test its own store in a fresh temporary folder. For Fenna the inbox rows are 0
// "First" (unread), 1 "Read one" and 2 "Receipt"; the tests rely on these numbers. The fourth
// inbox message belongs to Gerd, and the outbox holds a single message.
class MailboxList : public ::testing::Test {
protected:
    MailboxList() {
        // mkdtemp writes the folder's name over the six X's in place, so it needs a modifiable
        // buffer, not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "mailbox-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        store_ =
            std::make_unique<MailStore>(MailStore::Folders{root_ / "Client", root_ / "Program"});
        // The last two arguments are read and receipt. Fenna's name comes in three spellings, so a
        // filter that minds case would lose rows. The receipt is also marked read, so its picture
        // must win over the read one.
        Add("Aldo", "Fenna", "First", 0, 0);
        Add("Bram", "Gerd", "Not hers", 0, 0);
        Add("Cato", "FENNA", "Read one", 1, 0);
        Add("Dirk", "fenna", "Receipt", 1, 1);
        MessagingItem sent;
        sent.sender = "Fenna";
        sent.recipient = "Aldo";
        sent.subject = "Sent";
        sent.outgoing = 1;
        store_->PostToOutbox(sent);
    }
    ~MailboxList() override {
        // The store goes before the folders it was given. The overload with an error code keeps a
        // failed clean-up from throwing out of the destructor.
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // The body is the same for each message and 12 characters long, counted with its RTF marks;
    // the length column is checked against that number.
    void Add(const char* sender, const char* recipient, const char* subject, int read,
             int receipt) {
        MessagingItem item;
        item.sender = sender;
        item.recipient = recipient;
        item.subject = subject;
        item.text = "{\\rtf1 body}";
        item.read = static_cast<std::uint8_t>(read);
        item.autoReceipt = static_cast<std::uint8_t>(receipt);
        store_->PostToInbox(item);
    }
    // Reads column 0 through GetCellText, so the result follows the rows as the list shows them,
    // also after a sort.
    std::vector<std::string> Subjects(MessagingItemList& list) {
        std::vector<std::string> subjects;
        for (int row = 0; row < list.GetCount(); ++row)
            subjects.push_back(list.GetCellText(row, 0).GetStr());
        return subjects;
    }

    std::filesystem::path root_;
    std::unique_ptr<MailStore> store_;
};

TEST_F(MailboxList, TheInboxShowsOnlyTheCurrentNamesMessagesWithTheirStates) {
    MessagingItemList inbox;
    inbox.Fill(*store_, MessagingItemList::kInbox, SString("Fenna"));
    EXPECT_EQ(Subjects(inbox), (std::vector<std::string>{"First", "Read one", "Receipt"}));
    // In row order, one per state the inbox can show.
    const std::int16_t states[] = {MessagingItemList::kUnread, MessagingItemList::kRead,
                                   MessagingItemList::kReceipt};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(inbox.GetItem(row)->GetImageIndex(), states[row]) << row;
    EXPECT_EQ(std::string(inbox.GetCellText(0, 1).GetStr()), "Aldo");
    // The length counts the raw text "{\rtf1 body}" with its marks, 12 characters, not the 4 of
    // the visible word.
    EXPECT_EQ(std::string(inbox.GetCellText(0, 4).GetStr()), "12");
    EXPECT_EQ(std::string(inbox.GetColumnTitle(7).GetStr()), "??");
    EXPECT_EQ(inbox.GetDefaultColumnWidth(0), 100);
    EXPECT_EQ(inbox.GetDefaultColumnWidth(3), 80);

    MessagingItemList outbox;
    // The outbox is matched by sender, here again in another spelling: "fenna" finds the mail sent
    // by "Fenna".
    outbox.Fill(*store_, MessagingItemList::kOutbox, SString("fenna"));
    EXPECT_EQ(Subjects(outbox), std::vector<std::string>{"Sent"});
    EXPECT_EQ(outbox.GetItem(0)->GetImageIndex(), MessagingItemList::kSent);
}

TEST_F(MailboxList, DeletingOneMessageRemovesExactlyIt) {
    MessagingItemList inbox;
    inbox.Fill(*store_, MessagingItemList::kInbox, SString("Fenna"));
    // Row 1 is "Read one". DeleteRows changes the store and not the list, so the list must be
    // filled again before its row numbers can be used.
    inbox.DeleteRows({1}, *store_);
    inbox.Fill(*store_, MessagingItemList::kInbox, SString("Fenna"));
    EXPECT_EQ(Subjects(inbox), (std::vector<std::string>{"First", "Receipt"}));
    MessagingItemList other;
    other.Fill(*store_, MessagingItemList::kInbox, SString("Gerd"));
    EXPECT_EQ(Subjects(other), std::vector<std::string>{"Not hers"}) << "the other name keeps his";
    // After the refill the rows have moved up: 0 is "First" and 1 is "Receipt". Both go in one
    // call.
    inbox.DeleteRows({0, 1}, *store_);
    inbox.Fill(*store_, MessagingItemList::kInbox, SString("Fenna"));
    EXPECT_EQ(inbox.GetCount(), 0);
}

TEST_F(MailboxList, SelectingAnUnreadMessageMarksItReadOnce) {
    MessagingItemList inbox;
    inbox.Fill(*store_, MessagingItemList::kInbox, SString("Fenna"));
    EXPECT_TRUE(inbox.MarkRead(0, *store_));
    EXPECT_EQ(inbox.GetItem(0)->GetImageIndex(), MessagingItemList::kRead);
    // The entry's own state is already read after the first call, so there is nothing left to
    // change.
    EXPECT_FALSE(inbox.MarkRead(0, *store_)) << "a second time changes nothing";
    // The first call must have reached the store and not just the list's copy.
    MessagingItem stored;
    store_->Get(stored, inbox.GetEntry(0)->id);
    EXPECT_EQ(stored.read, 1);
    MessagingItemList outbox;
    outbox.Fill(*store_, MessagingItemList::kOutbox, SString("Fenna"));
    // The outbox has a row 0, so the refusal is due to its state and not to a missing entry.
    EXPECT_FALSE(outbox.MarkRead(0, *store_));
}

TEST_F(MailboxList, AnsweringProposesReAndTheSenderButNotForAReceipt) {
    MessagingItemList inbox;
    inbox.Fill(*store_, MessagingItemList::kInbox, SString("Fenna"));
    MessagingItem answer;
    // Row 0 went from Aldo to Fenna, so the answer goes from Fenna to Aldo.
    ASSERT_TRUE(inbox.ProposeAnswer(0, *store_, answer));
    EXPECT_EQ(std::string(answer.subject.GetStr()), "Re: First");
    EXPECT_EQ(std::string(answer.recipient.GetStr()), "Aldo");
    EXPECT_EQ(std::string(answer.sender.GetStr()), "Fenna");
    MessagingItem none;
    // Row 2 is the receipt. A refused proposal must also leave the caller's message as it was,
    // here with an empty subject.
    EXPECT_FALSE(inbox.ProposeAnswer(2, *store_, none));
    EXPECT_EQ(none.subject.Len(), 0u);
}

TEST(MailboxLayout, BelowTheViewersHeightTheListFillsThePane) {
    const MailboxLayout low = MailboxLayout::For(0, 0, 300, 140);
    EXPECT_FALSE(low.viewerShown);
    EXPECT_EQ(low.listHeight, 140);
    // With 200 pixels the list takes the upper 100. The border starts 6 below that, at 106, and
    // its 92 pixels end at 198, two above the bottom; across, 300 less twice 6 gives 288.
    const MailboxLayout high = MailboxLayout::For(0, 0, 300, 200);
    EXPECT_TRUE(high.viewerShown);
    EXPECT_EQ(high.listHeight, 100);
    EXPECT_EQ(high.borderY, 106);
    EXPECT_EQ(high.borderHeight, 92);
    EXPECT_EQ(high.borderWidth, 288);
}

TEST_F(MailboxList, RowsAndColumnsEndWhereTheListEnds) {
    MessagingItemList inbox;
    inbox.Fill(*store_, MessagingItemList::kInbox, SString("Fenna"));
    // The row checks below use 2 as the last row and 3 as the first one outside, so they mean
    // something only with exactly three entries.
    ASSERT_EQ(inbox.GetCount(), 3);
    EXPECT_EQ(inbox.GetEntry(-1), nullptr);
    EXPECT_EQ(inbox.GetEntry(3), nullptr);
    ASSERT_NE(inbox.GetEntry(2), nullptr);
    EXPECT_EQ(std::string(inbox.GetEntry(2)->subject.GetStr()), "Receipt");
    EXPECT_EQ(inbox.GetItem(3), nullptr);
    // Holds the widths for columns -1 to 5, hence the index column + 1. The first and the last
    // value belong to columns outside the list, which get 100 like the subject.
    const int widths[] = {100, 100, 80, 80, 80, 80, 100};
    for (int column = -1; column <= MessagingItemList::kColumns; ++column)
        EXPECT_EQ(inbox.GetDefaultColumnWidth(column), widths[column + 1]) << "column " << column;
    EXPECT_EQ(std::string(inbox.GetColumnTitle(-1).GetStr()), "??");
    EXPECT_EQ(std::string(inbox.GetColumnTitle(MessagingItemList::kColumns).GetStr()), "??");
}

// Every column sorts but the sender's; messages of one moment keep their order.
TEST_F(MailboxList, SortingTakesEveryColumnButTheSendersAndKeepsTiesInOrder) {
    MessagingItemList inbox;
    inbox.Fill(*store_, MessagingItemList::kInbox, SString("Fenna"));
    // The chain order is also the alphabetical order of the subjects, so an ascending sort by
    // subject would look like no sort at all; the toggled one below makes the change visible.
    const std::vector<std::string> listed = {"First", "Read one", "Receipt"};
    ASSERT_EQ(Subjects(inbox), listed);
    // A refused sort must leave the rows untouched as well as return false.
    EXPECT_FALSE(inbox.Sort(-1, false));
    EXPECT_FALSE(inbox.Sort(1, false)) << "the sender";
    EXPECT_FALSE(inbox.Sort(MessagingItemList::kColumns, false));
    EXPECT_EQ(Subjects(inbox), listed);
    // The three messages are posted in one go and share their time, so only a stable sort keeps
    // them in this order.
    EXPECT_TRUE(inbox.Sort(3, false)) << "one moment for all three";
    EXPECT_EQ(Subjects(inbox), listed);
    // The first toggle on the subject gives descending order, the second turns it back to
    // ascending.
    EXPECT_TRUE(inbox.Sort(0, true));
    EXPECT_EQ(Subjects(inbox), (std::vector<std::string>{"Receipt", "Read one", "First"}));
    EXPECT_TRUE(inbox.Sort(0, true));
    EXPECT_EQ(Subjects(inbox), (std::vector<std::string>{"First", "Read one", "Receipt"}));
    // Just the acceptance of these two columns is checked, not the order they give.
    EXPECT_TRUE(inbox.Sort(2, false));
    EXPECT_TRUE(inbox.Sort(4, false));
    MessagingItemList empty;
    // Column 0 can be sorted, so the refusal comes from the list being empty.
    EXPECT_FALSE(empty.Sort(0, false));
}

TEST(MailboxLayout, TheViewerShowsFromItsOwnHeightOn) {
    // The limit itself counts as high enough: 146 hides the viewer and 147 shows it.
    EXPECT_FALSE(MailboxLayout::For(0, 0, 300, MailboxLayout::kViewerHeight - 1).viewerShown);
    EXPECT_TRUE(MailboxLayout::For(0, 0, 300, MailboxLayout::kViewerHeight).viewerShown);
}

} // namespace
