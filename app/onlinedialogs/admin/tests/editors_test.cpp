// The greeting and broadcast entries editors: the greeting's two languages taken on OK and
// kept on Cancel; broadcast entries that come back as they came unless edited, numbers outside
// 0 .. 65535 refused, equal names both kept, deletion, and the lobby manager's round trip of
// 150 server entries cut to 100 (screenshots/online_admin_greeting.png,
// online_admin_broadcasts.png).
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/mail/messagingitem.h"
#include "app/onlinedialogs/admin/adminbroadcasts.h"
#include "app/onlinedialogs/admin/admininstall.h"
#include "app/onlinedialogs/admin/cadmingreetingdia.h"
#include "platform/controls/listboxcontrol.h"

#include <string>
#include <vector>

namespace editorstest {

class RecordingManager : public QuarnLobbyManager {
public:
    using QuarnLobbyManager::QuarnLobbyManager;
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 0;
    }
    std::vector<SocketsMessage> sent;
};

class EditorsTest : public EntryDialogTest {
protected:
    void TearDown() override {
        QuarnLobbyManager::StaffDialogs::Get() = {};
        EntryDialogTest::TearDown();
    }
    static void SetEdit(plat::HWND dialog, int id, const std::string& text) {
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text.c_str()));
    }
    static void Select(plat::HWND dialog, int line) {
        const plat::HWND list = plat::GetDlgItem(dialog, AdminBroadcasts::kList);
        plat::SendMessage(list, plat::LB_SETCURSEL, static_cast<plat::WPARAM>(line), 0);
        plat::SendMessage(dialog, plat::WM_COMMAND,
                          plat::MAKEWPARAM(AdminBroadcasts::kList, plat::LBN_SELCHANGE),
                          reinterpret_cast<plat::LPARAM>(list));
    }

    LobbyTestBed bed;
    ModalDialogDriver driver;
};

TEST_F(EditorsTest, TheGreetingsTwoLanguagesOnOkAndNothingOnCancel) {
    GreetingRecord greeting;
    greeting.first = "Welcome";
    greeting.second = "Willkommen";
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, CAdminGreetingDia::kSecondLabel), "Second language:");
        EXPECT_EQ(Text(dialog, CAdminGreetingDia::kSecond), "Willkommen");
        SetEdit(dialog, CAdminGreetingDia::kFirst, "Changed");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunGreetingDialog(greeting));
    EXPECT_EQ(greeting.first, SString("Welcome"));
    driver.Arm([](plat::HWND dialog) {
        SetEdit(dialog, CAdminGreetingDia::kFirst, "Welcome to Ardenix");
        Screenshot(dialog, "online_admin_greeting");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(RunGreetingDialog(greeting));
    EXPECT_EQ(greeting.first, SString("Welcome to Ardenix"));
    EXPECT_EQ(greeting.second, SString("Willkommen"));
}

TEST_F(EditorsTest, BroadcastEntriesComeBackAsTheyCameUnlessEdited) {
    std::vector<QuarnLobbyManager::BroadcastAccount> entries = {{SString("Chairman"), 70000, 65536},
                                                                {SString("Chairman"), 5, 10},
                                                                {SString("Relay"), 1, 2}};
    driver.Arm([](plat::HWND dialog) {
        Select(dialog, 0);
        EXPECT_EQ(Text(dialog, AdminBroadcasts::kCosts), "70000");
        // Numbers outside 0 .. 65535 are refused, not wrapped.
        for (const char* refused : {"-1", "65536", "x"}) {
            SetEdit(dialog, AdminBroadcasts::kCosts, refused);
            ModalDialogDriver::Click(dialog, AdminBroadcasts::kAdd);
        }
        SetEdit(dialog, AdminBroadcasts::kName, "Media");
        SetEdit(dialog, AdminBroadcasts::kCosts, "65535");
        SetEdit(dialog, AdminBroadcasts::kDuration, "30");
        ModalDialogDriver::Click(dialog, AdminBroadcasts::kAdd);
        Select(dialog, 2);
        ModalDialogDriver::Click(dialog, AdminBroadcasts::kDelete);
        Screenshot(dialog, "online_admin_broadcasts");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunBroadcastsDialog(entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, 70000) << "untouched";
    EXPECT_EQ(entries[0].second, 65536) << "untouched";
    EXPECT_EQ(entries[1].name, SString("Chairman")) << "equal names both kept";
    EXPECT_EQ(entries[2].name, SString("Media"));
    EXPECT_EQ(entries[2].first, 65535);
    EXPECT_TRUE(bed.BoxSays("from 0 to 65535"));
    EXPECT_EQ(bed.ui.boxes.size(), 3u);
}

TEST_F(EditorsTest, TheServersHundredFiftyEntriesComeBackAsAHundred) {
    InstallAdminDialogs();
    RecordingManager manager(LogonIdentity("Staff"), nullptr);
    SocketsMessage accounting(QuarnLobbyManager::kBroadcastAccounting, 1, 0);
    DataBuffer& payload = accounting.GetStream();
    payload.WriteInt(150);
    for (int k = 0; k < 150; ++k) {
        payload.WriteString(SString("Broadcast ") + SString(k));
        payload.WriteInt(k);
        payload.WriteInt(1);
    }
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::SendMessage(plat::GetDlgItem(dialog, AdminBroadcasts::kList),
                                    plat::LB_GETCOUNT, 0, 0),
                  100);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(manager.Dispatch(accounting));
    ASSERT_EQ(manager.sent.size(), 1u);
    SocketsMessage reply(manager.sent[0]);
    EXPECT_EQ(reply.type, QuarnLobbyManager::kBroadcastAccounting);
    EXPECT_EQ(reply.GetReadStream().ReadInt(), 100);
}

// Each number of a new entry is taken from 0 to 65535, the limits too; outside them, or not a
// number, the entry is refused; a selection of no line shows nothing.
TEST_F(EditorsTest, ANewBroadcastEntrysNumbersAreTakenWithinTheirLimitsOnly) {
    std::vector<QuarnLobbyManager::BroadcastAccount> entries = {{SString("Relay"), 1, 2}};
    driver.Arm([](plat::HWND dialog) {
        const auto lines = [dialog] {
            return plat::SendMessage(plat::GetDlgItem(dialog, AdminBroadcasts::kList),
                                     plat::LB_GETCOUNT, 0, 0);
        };
        Select(dialog, -1);
        EXPECT_EQ(Text(dialog, AdminBroadcasts::kName), "");
        struct Case {
            const char* costs;
            const char* duration;
            bool taken;
        };
        for (const Case& c :
             {Case{"-1", "5", false}, Case{"5", "-1", false}, Case{"65536", "5", false},
              Case{"5", "65536", false}, Case{"x", "5", false}, Case{"5", "x", false},
              Case{"0", "65535", true}, Case{"65535", "0", true}}) {
            const auto before = lines();
            SetEdit(dialog, AdminBroadcasts::kName, "Media");
            SetEdit(dialog, AdminBroadcasts::kCosts, c.costs);
            SetEdit(dialog, AdminBroadcasts::kDuration, c.duration);
            ModalDialogDriver::Click(dialog, AdminBroadcasts::kAdd);
            EXPECT_EQ(lines(), before + (c.taken ? 1 : 0)) << c.costs << " " << c.duration;
        }
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunBroadcastsDialog(entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].first, 0);
    EXPECT_EQ(entries[1].second, 65535);
    EXPECT_EQ(entries[2].first, 65535);
    EXPECT_EQ(entries[2].second, 0);
}

// The server's message to every user is edited in the compose dialog: on OK the edited entry
// replaces the server's, cancelled or without a compose dialog it stays as it was.
TEST_F(EditorsTest, TheServersMessageIsKeptEditedOnlyOnOk) {
    InstallAdminDialogs();
    auto& serverMessage = QuarnLobbyManager::StaffDialogs::Get().serverMessage;
    auto& compose = MailDialogs::Get().compose;
    const auto kept = compose;
    MessagingItem item;
    item.subject = SString("Maintenance");
    item.text = SString("tonight");
    DataBuffer entry;
    item.Write(entry);
    const auto subjectOf = [](DataBuffer& buffer) {
        buffer.Rewind();
        MessagingItem read;
        read.Read(buffer);
        return std::string(read.subject.GetStr());
    };
    compose = nullptr;
    EXPECT_FALSE(serverMessage(entry));
    EXPECT_EQ(subjectOf(entry), "Maintenance");
    compose = [](MessagingItem& message, const std::vector<SString>&) {
        message.subject = SString("cancelled");
        return false;
    };
    EXPECT_FALSE(serverMessage(entry));
    EXPECT_EQ(subjectOf(entry), "Maintenance");
    compose = [](MessagingItem& message, const std::vector<SString>&) {
        message.subject = SString("Maintenance at ten");
        return true;
    };
    EXPECT_TRUE(serverMessage(entry));
    EXPECT_EQ(subjectOf(entry), "Maintenance at ten");
    compose = kept;
}

} // namespace editorstest
