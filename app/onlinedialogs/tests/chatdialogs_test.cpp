// The chat windows with the program's dialogs installed: the chat list's minimum-rank command
// runs the minimum-rank dialog on the window's rank, and the list's menu offers the chat
// settings.
#include "app/onlinedialogs/chatdialogs.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/onlinedialogs/csetminrankdia.h"
#include "app/onlinewin/chatwin/chatlist.h"
#include "app/onlinewin/chatwin/chesschatwin.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/controls/comboboxcontrol.h"

#include <memory>

namespace {

// Builds a chat window inside a tool window and sends its list the minimum-rank command before and
// after the program's dialogs are installed. The command reaches a dialog only through a runner
// held statically by ChessChatWin, so without one the rank stays as it was. With one, the dialog
// opens on the window's rank and OK stores the selected index there.
class ChatDialogs : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        chat = std::make_unique<ChessChatWin>(host.get(), SString("Chat"), false);
        chat->CreateChildren();
    }
    void TearDown() override {
        // The runners are static and outlive the window; left set, they would break the next test
        // that expects a chat without dialogs.
        ChessChatWin::SetMinRankRunner(nullptr);
        ChessChatWin::SetChatSettingsRunner(nullptr);
        // The chat was created on the host's raw pointer, so it goes first, and both windows go
        // before ZWExit undoes ZWInit.
        chat.reset();
        host.reset();
        ZWExit();
        EntryDialogTest::TearDown();
    }
    std::unique_ptr<Window> host;
    std::unique_ptr<ChessChatWin> chat;
};

TEST_F(ChatDialogs, TheMinimumRankCommandRunsTheDialogAndTheSettingsAreOffered) {
    chat->SetMinRank(2);
    chat->GetList()->OnCommand(ChatList::kCmdMinRank);
    EXPECT_EQ(chat->GetMinRank(), 2) << "no dialog without the program's";
    EXPECT_FALSE(chat->HasChatSettings());

    InstallChatDialogs();
    EXPECT_TRUE(chat->HasChatSettings());
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND list = plat::GetDlgItem(dialog, CSetMinRankDia::kRankList);
        EXPECT_EQ(plat::SendMessage(list, plat::CB_GETCURSEL, 0, 0), 2) << "the window's rank";
        plat::SendMessage(list, plat::CB_SETCURSEL, 5, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    chat->GetList()->OnCommand(ChatList::kCmdMinRank);
    EXPECT_EQ(chat->GetMinRank(), 5);
}

} // namespace
