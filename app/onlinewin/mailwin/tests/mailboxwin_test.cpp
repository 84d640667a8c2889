// The mailbox pane on the screen over a lobby manager's store: the inbox lists the user's
// messages, selecting one shows its text and marks it read, deleting the only message leaves
// nothing selected, and the viewer shows only from a height of 147 pixels on.
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/mailwin/mailboxwin.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/richedit.h"
#include "framework/window/zwinit.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Paints the window and every window inside it.
void PaintAll(plat::HWND window) {
    // The window paints before its children and the recursion repeats this at each level, so
    // controls nested inside the viewer or the list get painted too; a window without children
    // ends the descent.
    plat::UpdateWindow(window);
    for (plat::HWND child = plat::GetWindow(window, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        PaintAll(child);
}

// Gives each test a shown host window and a manager logged on as Fenna, the name whose mail the
// pane lists. The pane is left to the test, because what is posted before MakePane is listed at
// once, while later mail needs a refresh or a mailbox event.
class MailboxPane : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object and ZWInit come before the first window; TearDown calls ZWExit
        // only after the last one is gone.
        plat::EnsureGuiApplication();
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(420, 320));
        host->Show();
        manager = std::make_unique<LobbyManager>(LogonIdentity("Fenna"), nullptr);
    }
    void TearDown() override {
        // The pane is a child of the host and its callback reads the manager, so it goes before
        // both.
        pane.reset();
        host.reset();
        manager.reset();
        ZWExit();
    }
    // Puts the mail straight into the store's inbox and tells no pane about it. Tests that post
    // after the pane exists must send event 27 themselves.
    void Post(const char* sender, const char* recipient, const char* subject) {
        MessagingItem mail;
        mail.sender = sender;
        mail.recipient = recipient;
        mail.subject = subject;
        // The colour change sits in the middle of the sentence, so the viewer yields "Hello from
        // Aldo" only if it has parsed the RTF. The space after \cf1 ends the control word and is
        // not text, which leaves a single space before the name.
        mail.text =
            "{\\rtf1\\ansi{\\colortbl;\\red0\\green128\\blue0;}Hello from \\cf1 Aldo\\cf0\\par}";
        manager->GetMailStore()->PostToInbox(mail);
    }
    // Does by hand what the tab page test goes without: settings are applied and the list is
    // refreshed after the pane is shown.
    void MakePane() {
        pane = std::make_unique<MailboxWin>(host.get(), MessagingItemList::kInbox,
                                            [this] { return manager.get(); });
        pane->SetPosSizePixel(Point(0, 0), Size(420, 320));
        pane->Show();
        pane->ApplySettings();
        pane->Refresh();
    }

    // Declared first, so it is constructed before the pointers below and destroyed after them.
    LobbyTestBed bed;
    std::unique_ptr<Window> host;
    std::unique_ptr<LobbyManager> manager;
    std::unique_ptr<MailboxWin> pane;
};

TEST_F(MailboxPane, AsATabPageItShowsItsListWithItsColumnsUnderTheTitle) {
    Post("Aldo", "Fenna", "Friday");
    // As the chat tabs make it: no grid applies settings to the page.
    pane = std::make_unique<MailboxWin>(host.get(), MessagingItemList::kInbox,
                                        [this] { return manager.get(); });
    pane->SetPosSizePixel(Point(0, 0), Size(420, 320));
    pane->Show();
    // Neither ApplySettings nor Refresh has been called, so the columns and the one row checked
    // below must come from making and showing the pane.
    MessageListControl& list = pane->GetListControl();
    EXPECT_EQ(list.GetNColumns(), MessagingItemList::kColumns);
    EXPECT_TRUE(list.IsVisible());
    EXPECT_EQ(list.GetPosPixel().Y(), pane->GetClientOrigin().Y()) << "below the title";
    EXPECT_EQ(pane->GetItems().GetItemCount(), 1);
}

TEST_F(MailboxPane, TheColumnTitlesAreEnglishWordsWithACapital) {
    MakePane();
    MessagingItemList& items = pane->GetItems();
    // In column order and sized by kColumns: an added column would be compared with an empty
    // string here, and a removed one would not compile.
    const std::string titles[MessagingItemList::kColumns] = {"Subject", "From", "Recipient", "Time",
                                                             "Length"};
    for (int column = 0; column < MessagingItemList::kColumns; ++column)
        EXPECT_EQ(std::string(items.GetColumnTitle(column).GetStr()), titles[column]) << column;
}

TEST_F(MailboxPane, SelectingAMessageShowsItsTextAndMarksItRead) {
    Post("Aldo", "Fenna", "Friday");
    // Mail for another name, so that the count of 1 below shows the pane filters by recipient.
    Post("Bram", "Gerd", "Not hers");
    MakePane();
    ASSERT_EQ(pane->GetItems().GetCount(), 1);
    pane->GetListControl().Select(0, true);
    // Called directly, this both fills the viewer and marks the message read; the checks below
    // look at each effect.
    pane->ShowSelected();
    EXPECT_NE(std::string(pane->GetViewer().GetText().GetStr()).find("Hello from Aldo"),
              std::string::npos);
    EXPECT_EQ(pane->GetItems().GetItem(0)->GetImageIndex(), MessagingItemList::kRead);
    // The list works on copies, so a changed picture says nothing about the store. The stored
    // message is fetched by the entry's id and checked on its own.
    MessagingItem stored;
    manager->GetMailStore()->Get(stored, pane->GetItems().GetEntry(0)->id);
    EXPECT_EQ(stored.read, 1);
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    // No message loop runs in this test, so the pane is laid out and painted by hand before its
    // picture is saved.
    pane->ArrangeClient();
    PaintAll(pane->GetHWND());
    EXPECT_TRUE(plat::SaveWindowImage(pane->GetHWND(), (shots / "mailbox.png").string()));
}

TEST_F(MailboxPane, DeletingTheOnlyMessageLeavesNothingSelected) {
    Post("Aldo", "Fenna", "Only");
    MakePane();
    pane->GetListControl().Select(0, true);
    pane->DeleteSelected();
    EXPECT_EQ(pane->GetItems().GetCount(), 0);
    EXPECT_TRUE(pane->GetListControl().GetSelection().empty());
    // An empty list alone could be a matter of the pane's copies; the walk from the inbox head
    // shows that the message has left the store's chain too.
    const MailStore& store = *manager->GetMailStore();
    EXPECT_TRUE(store.ChainIds(store.inboxHead).empty());
}

TEST_F(MailboxPane, TheViewerShowsFromAHeightOf147) {
    Post("Aldo", "Fenna", "Friday");
    MakePane();
    // 140 pixels are under the limit of 147 even without the title. The 200 used next leave up to
    // 53 pixels for the title before the client area would fall below the limit.
    pane->SetPosSizePixel(Point(0, 0), Size(420, 140));
    pane->ArrangeClient();
    EXPECT_FALSE(pane->GetViewer().IsVisible());
    pane->SetPosSizePixel(Point(0, 0), Size(420, 200));
    pane->ArrangeClient();
    EXPECT_TRUE(pane->GetViewer().IsVisible());
}

// The list's menu commands reach the pane: a member who may send mail answers the selected
// message and writes a new one; a guest composes nothing; delete removes the selection.
TEST_F(MailboxPane, TheListsCommandsAnswerWriteAndDeleteForAMemberWhoMaySendMail) {
    Post("Aldo", "Fenna", "Friday");
    MakePane();
    std::vector<std::string> composed;
    // Stands in for the compose dialog: it records subject and recipient and returns true as if
    // the mail had been accepted. The hook is global and holds a reference to a local vector, so
    // it is cleared at the end of the test.
    MailDialogs::Get().compose = [&composed](MessagingItem& mail, const std::vector<SString>&) {
        composed.push_back(std::string(mail.subject.GetStr()) + " to " + mail.recipient.GetStr());
        return true;
    };
    MessageListControl& list = pane->GetListControl();
    list.Select(0, true);
    // True means only that the command was handled. The guest's commands are taken as well, yet no
    // dialog opens, as the empty record shows.
    EXPECT_TRUE(list.ProcessMenuCommand(MessageListControl::kCmdReply));
    EXPECT_TRUE(list.ProcessMenuCommand(MessageListControl::kCmdWrite));
    EXPECT_TRUE(composed.empty()) << "a guest";

    // These two settings are all that changes between the guest's commands and the member's, so
    // they are what lets the same commands compose mail.
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 3);
    manager->GetAccountLimits().Set(2, 5);
    list.Select(0, true);
    EXPECT_TRUE(list.ProcessMenuCommand(MessageListControl::kCmdReply));
    EXPECT_TRUE(list.ProcessMenuCommand(MessageListControl::kCmdWrite));
    // The answer swaps the parties of Aldo's mail, giving "Re: Friday" to "Aldo"; the new mail
    // starts with both fields empty, which leaves just " to ".
    EXPECT_EQ(composed, (std::vector<std::string>{"Re: Friday to Aldo", " to "}));
    EXPECT_FALSE(list.OnCommand(MessageListControl::kCmdWrite + 1)) << "not the pane's";

    // A second pane on the same manager, in outbox mode. The assertion ends the test if there is
    // no row, since row 0 is selected next.
    MailboxWin outbox(host.get(), MessagingItemList::kOutbox, [this] { return manager.get(); });
    outbox.Refresh();
    ASSERT_GT(outbox.GetItems().GetCount(), 0);
    outbox.GetListControl().Select(0, true);
    // Still holds the member's two mails, which would hide whether the outbox composed anything.
    composed.clear();
    EXPECT_TRUE(outbox.GetListControl().ProcessMenuCommand(MessageListControl::kCmdReply));
    EXPECT_TRUE(composed.empty()) << "no answers from the outbox";

    list.Select(0, true);
    EXPECT_TRUE(list.ProcessMenuCommand(MessageListControl::kCmdDelete));
    EXPECT_EQ(pane->GetItems().GetCount(), 0);
    MailDialogs::Get().compose = nullptr;
}

TEST_F(MailboxPane, OnlyTheMailboxEventStartsTheBatch) {
    MakePane();
    // A lobby event with another number, then a plain event that is not a lobby event at all:
    // neither may start the wait. The same pane then takes 27, which shows that it was able to
    // react.
    LobbyEvent other(26, manager->GetOwnId());
    pane->OnAppEvent(other);
    AppEvent notLobby(17, 0, 0);
    pane->OnAppEvent(notLobby);
    EXPECT_FALSE(pane->IsBatchWaiting());
    LobbyEvent mailbox(27, manager->GetOwnId());
    pane->OnAppEvent(mailbox);
    EXPECT_TRUE(pane->IsBatchWaiting());
}

} // namespace

// A server that sends mail after mail: the inbox lists them together, a quarter of a second
// after the first, not one listing for each.
TEST_F(MailboxPane, MailsArrivingInARowAreListedTogether) {
    // Made over an empty inbox, so the count starts at 0 and each row seen later comes from the
    // batch.
    MakePane();
    for (int k = 0; k < 200; ++k) {
        Post("Aldo", "Fenna", "Flood");
        LobbyEvent changed(27, manager->GetOwnId());
        pane->OnAppEvent(changed);
    }
    // The loop above pumps no messages, so the timer has had no chance to fire: 200 mails are in
    // the store and none is in the list.
    EXPECT_EQ(pane->GetItems().GetCount(), 0) << "nothing is listed mail by mail";
    EXPECT_TRUE(pane->IsBatchWaiting());
    // Pumping lets the timer fire. The wait ends when all 200 are listed, and the batch must be
    // over by then.
    EXPECT_TRUE(ardenix_testing::PumpUntil([this] { return pane->GetItems().GetCount() == 200; }));
    EXPECT_FALSE(pane->IsBatchWaiting());
}
