// The user administration dialogs over a manager that keeps what it sends: actions greyed
// until an account arrives and while the name is edited, Find (402, or 455 restricted), the
// rank display and Save (404) with the title, flags, remarks and expiry, the locks with their
// dialog (423, 424), the look-ups (421, 425), Kick Out (405), Extend (450) and Reset PW; and
// their pictures (screenshots/online_admin_users.png, online_sysop_users.png,
// online_admin_lock.png).
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinedialogs/admin/admininstall.h"
#include "app/onlinedialogs/admin/cadminextendsubscriptiondia.h"
#include "app/onlinedialogs/admin/cadminlockguiddia.h"
#include "app/onlinedialogs/admin/cmanageusersdia.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/datetimepickcontrol.h"
#include "platform/controls/editcontrol.h"

#include <string>
#include <vector>

namespace manageuserstest {

// Stands in for the connection: Send is overridden without calling the base, so a request ends up
// in the list and goes no further. Tests read the type and payload back from there, in sending
// order.
class RecordingManager : public QuarnLobbyManager {
public:
    using QuarnLobbyManager::QuarnLobbyManager;
    // The message is stored by value because the reference is only good for the length of the
    // call. The second argument is not recorded, so no test can check it.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 0;
    }
    std::vector<SocketsMessage> sent;
};

// An account whose values are picked for the checks below: both rank bounds are 3, so the rank box
// has one rank to show; the title flags are 12, which Save turns into 48; the two flag bits must
// both survive a Save; and a date word of 0 means no expiry.
RZPlayerDataEx Joe() {
    RZPlayerDataEx joe;
    joe.name = "Joe";
    joe.firstName = "Joseph";
    joe.lastName = "Miller";
    joe.email = "joe@example.test";
    joe.remark = "watch";
    joe.networkAddress = SocketAddress(192, 168, 1, 20, 0);
    // No test compares the guid's value, only the length of its shown text, the start of the lock
    // caption and the 16 bytes of the look-up.
    joe.guid.Create();
    joe.rankBoundLow = 3;
    joe.rankBoundHigh = 3;
    joe.rank = MemberRank(3, 0);
    joe.titleFlags = 12;
    joe.flagWord = 0x40 | 0x8000;
    joe.dateC = PackedDate(0);
    return joe;
}

// The account as the save request carries it.
RZPlayerDataEx SavedAccount(const SocketsMessage& message) {
    // Reading goes through a copy, since the recorded message is const here. A failed read is
    // reported by the expectation, and the account is still returned as far as it was filled.
    SocketsMessage copy(message);
    RZPlayerDataEx account;
    EXPECT_TRUE(account.Read(copy.GetReadStream()));
    return account;
}

// Reads just the first string of the payload, which is enough for Find and Kick Out, where the
// name comes first.
std::string FirstText(const SocketsMessage& message) {
    SocketsMessage copy(message);
    SString text;
    copy.GetReadStream().ReadString(text, 1000);
    return text.GetStr();
}

// Users dialogs are not modal, so a test opens one, drives it with messages and then looks at what
// the manager recorded. The modal lock and extend dialogs that open from it are handled by
// functions armed on the driver beforehand.
class ManageUsersTest : public EntryDialogTest {
protected:
    // Some tests close their dialogs themselves, so the list may hold pointers to dialogs that are
    // gone. Each pointer is compared with the current dialog before m_hWnd is read; the other way
    // round would read through a stale pointer.
    void TearDown() override {
        for (CManageUsersDia* dialog : opened)
            if (dialog == CManageUsersDia::CurrentUserDialog() && dialog->m_hWnd)
                plat::DestroyWindow(dialog->m_hWnd);
        // The callback is static and outlives the test, while the one set below captures a local
        // vector by reference. Left in place, a later password reset would write into a vector
        // that no longer exists.
        CManageUsersDia::SetPasswordShown({});
        EntryDialogTest::TearDown();
    }
    CAdminUsersDia& OpenAdmin() {
        CAdminUsersDia* dialog = OpenAdminUsersDialog(&manager);
        EXPECT_NE(dialog, nullptr);
        opened.push_back(dialog);
        return *dialog;
    }
    // Both operator dialogs share one class; the flag decides whether the full or the restricted
    // one opens.
    CSysopUsersDia& OpenSysop(bool restricted) {
        CSysopUsersDia* dialog = OpenSysopUsersDialog(&manager, restricted);
        EXPECT_NE(dialog, nullptr);
        opened.push_back(dialog);
        return *dialog;
    }
    static bool IsEnabled(CManageUsersDia& dialog, int id) {
        return plat::IsWindowEnabled(dialog.GetDlgItem(id)) != 0;
    }
    // IsWindowVisible takes the parent windows into account too, so a control counts as shown only
    // while its dialog is on the screen.
    static bool IsShown(CManageUsersDia& dialog, int id) {
        return plat::IsWindowVisible(dialog.GetDlgItem(id)) != 0;
    }
    static void Click(CManageUsersDia& dialog, int id) {
        ModalDialogDriver::Click(dialog.m_hWnd, id);
    }
    // With nothing selected CB_GETCURSEL answers CB_ERR, which is -1; the rank table uses that
    // value for "no rank shown".
    static int RankSelection(CManageUsersDia& dialog) {
        return static_cast<int>(
            plat::SendMessage(dialog.GetDlgItem(CManageUsersDia::kRank), plat::CB_GETCURSEL, 0, 0));
    }
    // CB_SETCURSEL does not notify the parent of a change, so the dialog learns of this choice
    // only when Save reads the box.
    static void SelectRank(CManageUsersDia& dialog, int rank) {
        plat::SendMessage(dialog.GetDlgItem(CManageUsersDia::kRank), plat::CB_SETCURSEL,
                          static_cast<plat::WPARAM>(rank), 0);
    }
    // The reference points into the recorded list, so it must not be kept across another Send or a
    // clear(). Callers that go on reading make a copy first.
    const SocketsMessage& LastSent() {
        EXPECT_FALSE(manager.sent.empty());
        return manager.sent.back();
    }

    LobbyTestBed bed;
    // "Operator" turns up again in the lock dialog's preset remarks, "Locked by Operator".
    RecordingManager manager{LogonIdentity("Operator"), nullptr};
    ModalDialogDriver driver;
    // Does not own the dialogs; it only tells TearDown which ones to look at.
    std::vector<CManageUsersDia*> opened;
};

TEST_F(ManageUsersTest, ActionsWaitForAnAccountAndGreyAgainWhileTheNameIsEdited) {
    CAdminUsersDia& dialog = OpenAdmin();
    // Before a search the account's fields show nothing.
    for (int id :
         {CManageUsersDia::kIpNumber, CManageUsersDia::kEMail, CManageUsersDia::kClient,
          CManageUsersDia::kRankText, CManageUsersDia::kGuidText, CManageUsersDia::kApplause})
        EXPECT_EQ(Text(dialog.m_hWnd, id), "") << id;
    // The same list is checked before and after the account arrives, so a button that is always
    // grey or always enabled fails one of the two loops.
    const int actions[] = {CManageUsersDia::kSave,          CManageUsersDia::kKickOut,
                           CManageUsersDia::kLockGuid,      CManageUsersDia::kLockIp,
                           CManageUsersDia::kResetPassword, CManageUsersDia::kTraceRoute,
                           CManageUsersDia::kViewElo,       CManageUsersDia::kRankInfo};
    for (int id : actions)
        EXPECT_FALSE(IsEnabled(dialog, id)) << id;
    EXPECT_TRUE(IsEnabled(dialog, CManageUsersDia::kPicture));
    EXPECT_FALSE(IsShown(dialog, CManageUsersDia::kIps));
    // Hands the account over directly, without a Find or an answer from a server.
    dialog.ShowUser(Joe());
    for (int id : actions)
        EXPECT_TRUE(IsEnabled(dialog, id)) << id;
    EXPECT_EQ(Text(dialog.m_hWnd, CManageUsersDia::kUserName), "Joe");
    EXPECT_EQ(Text(dialog.m_hWnd, CManageUsersDia::kIpNumber), "192.168.1.20");
    EXPECT_EQ(Text(dialog.m_hWnd, CManageUsersDia::kGuidText).size(), 8u);
    // As typing does: the edit reports the change.
    plat::SendMessage(dialog.GetDlgItem(CManageUsersDia::kUserName), plat::WM_SETTEXT, 0,
                      reinterpret_cast<plat::LPARAM>("Jo"));
    // The field now says "Jo" while the dialog still holds the account "Joe", so Save and Kick Out
    // must not act on a name that differs from the one shown.
    EXPECT_FALSE(IsEnabled(dialog, CManageUsersDia::kSave));
    EXPECT_FALSE(IsEnabled(dialog, CManageUsersDia::kKickOut));
    // The subclass's rank and remarks stay as they were.
    EXPECT_TRUE(IsEnabled(dialog, CManageUsersDia::kRank));
    EXPECT_TRUE(IsEnabled(dialog, CManageUsersDia::kRemarks));
    Screenshot(dialog.m_hWnd, "online_admin_users");
}

TEST_F(ManageUsersTest, FindSendsTheTypedNameAndTheRestrictedDialogItsOwnRequest) {
    CAdminUsersDia& admin = OpenAdmin();
    Type(admin.m_hWnd, CManageUsersDia::kUserName, "joe");
    Click(admin, CManageUsersDia::kFind);
    EXPECT_EQ(LastSent().type, CManageUsersDia::kFindRequest);
    EXPECT_EQ(FirstText(LastSent()), "joe");
    // The first dialog is closed before the second opens, so that there is one users dialog at a
    // time.
    plat::DestroyWindow(admin.m_hWnd);

    CSysopUsersDia& restricted = OpenSysop(true);
    Type(restricted.m_hWnd, CManageUsersDia::kUserName, "joe");
    Click(restricted, CManageUsersDia::kFind);
    EXPECT_EQ(LastSent().type, CManageUsersDia::kRestrictedFindRequest);
    EXPECT_EQ(Text(restricted.m_hWnd, CManageUsersDia::kUserName), "joe");
    restricted.ShowUser(Joe());
    // The restricted dialog was given the same full account, yet address and guid stay empty.
    EXPECT_EQ(Text(restricted.m_hWnd, CManageUsersDia::kIpNumber), "");
    EXPECT_EQ(Text(restricted.m_hWnd, CManageUsersDia::kGuidText), "");
    // These are hidden and not merely greyed, so the arrival of an account must not bring them
    // back.
    for (int id :
         {CManageUsersDia::kSave, CManageUsersDia::kKickOut, CManageUsersDia::kLockGuid,
          CManageUsersDia::kLockIp, CSysopUsersDia::kExtend, CManageUsersDia::kResetPassword})
        EXPECT_FALSE(IsShown(restricted, id)) << id;
    for (int id : {CManageUsersDia::kFind, CManageUsersDia::kViewElo, CManageUsersDia::kRankInfo,
                   CManageUsersDia::kPicture})
        EXPECT_TRUE(IsShown(restricted, id)) << id;
}

// An account's expiry shows in the date field when it is a date: day 1 to 31, month 1 to 12, a
// year; a damaged one shows no date.
TEST_F(ManageUsersTest, AnExpiryShowsOnlyWhenItIsADate) {
    struct Case {
        const char* name;
        unsigned year, month, day;
        bool shown;
    };
    // One dialog serves all cases in order. "day 0" comes right after 31.12.2030, so a damaged
    // date must also clear the date shown before it, not just fail to set a new one.
    CAdminUsersDia& dialog = OpenAdmin();
    for (const Case& c : {Case{"a date", 2030, 5, 17, true}, Case{"the first", 2030, 1, 1, true},
                          Case{"the last", 2030, 12, 31, true}, Case{"day 0", 2030, 5, 0, false},
                          Case{"month 0", 2030, 0, 17, false},
                          Case{"month 13", 2030, 13, 17, false}, Case{"year 0", 0, 5, 17, false}}) {
        RZPlayerDataEx account = Joe();
        // The day takes the low 5 bits, the month the next 4, and the year the rest: 17.05.2030 is
        // 2030 * 512 + 5 * 32 + 17 = 1039537. Four bits hold up to 15, so month 13 can occur; five
        // bits end at 31, so a day above that cannot.
        account.dateC = PackedDate(c.year << 9 | c.month << 5 | c.day);
        dialog.ShowUser(account);
        plat::SYSTEMTIME shown{};
        const plat::LRESULT state =
            plat::SendMessage(dialog.GetDlgItem(CAdminUsersDia::kExpires), plat::DTM_GETSYSTEMTIME,
                              0, reinterpret_cast<plat::LPARAM>(&shown));
        EXPECT_EQ(state == plat::GDT_VALID, c.shown) << c.name;
        // The fields of the structure mean something only when the control answered GDT_VALID.
        if (c.shown) {
            EXPECT_EQ(shown.wYear, c.year) << c.name;
            EXPECT_EQ(shown.wMonth, c.month) << c.name;
            EXPECT_EQ(shown.wDay, c.day) << c.name;
        }
    }
}

// The installed handlers open the users dialog of each kind: the administrators', the full
// operators' and the restricted one; the account the server sends shows in the newest, a
// damaged one is reported and leaves it as it was.
TEST_F(ManageUsersTest, TheInstalledHandlersOpenEachKindOfUsersDialogAndShowTheSentAccount) {
    // Has to run before the staff handlers are called below, as it puts them in place.
    InstallAdminDialogs();
    auto& staff = QuarnLobbyManager::StaffDialogs::Get();
    struct Case {
        std::int32_t kind;
        bool admin, restricted;
    };
    // The class tells administrators from operators. Kinds 1 and 2 share a class, so the Save
    // button tells those apart: shown for 1, hidden for 2.
    for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}}) {
        ASSERT_TRUE(staff.openUsers(manager, c.kind)) << c.kind;
        CManageUsersDia* dialog = CManageUsersDia::CurrentUserDialog();
        ASSERT_NE(dialog, nullptr) << c.kind;
        // This dialog came from a handler and not from OpenAdmin or OpenSysop, so it has to be
        // noted for TearDown by hand.
        opened.push_back(dialog);
        EXPECT_EQ(dynamic_cast<CAdminUsersDia*>(dialog) != nullptr, c.admin) << c.kind;
        EXPECT_EQ(IsShown(*dialog, CManageUsersDia::kSave), !c.restricted) << c.kind;
        plat::DestroyWindow(dialog->m_hWnd);
    }
    ASSERT_TRUE(staff.openUsers(manager, 0));
    CManageUsersDia* dialog = CManageUsersDia::CurrentUserDialog();
    opened.push_back(dialog);
    SocketsMessage record(CManageUsersDia::kFindRequest, 1, 0);
    ASSERT_TRUE(Joe().Write(record.GetStream()));
    staff.userRecord(record);
    EXPECT_EQ(Text(dialog->m_hWnd, CManageUsersDia::kEMail), "joe@example.test");
    SocketsMessage damaged(CManageUsersDia::kFindRequest, 1, 0);
    // A single number is too short for an account, so reading it fails.
    damaged.GetStream().WriteInt(5);
    staff.userRecord(damaged);
    EXPECT_EQ(Text(dialog->m_hWnd, CManageUsersDia::kEMail), "joe@example.test");
    // Exactly one box also shows that the good record before it raised none.
    EXPECT_EQ(bed.ui.boxes.size(), 1u) << "the damaged record is reported";
}

TEST_F(ManageUsersTest, SaveWritesTitleFlagsRemarksAndKeepsAnExpiryOfZero) {
    CAdminUsersDia& dialog = OpenAdmin();
    dialog.ShowUser(Joe());
    EXPECT_EQ(Text(dialog.m_hWnd, CAdminUsersDia::kExpires), "") << "no expiry shows no date";
    EXPECT_TRUE(Checked(dialog.m_hWnd, CAdminUsersDia::kFideTitle));
    EXPECT_TRUE(Checked(dialog.m_hWnd, CAdminUsersDia::kGm));
    EXPECT_TRUE(Checked(dialog.m_hWnd, CManageUsersDia::kSilenced));
    ClickCheck(dialog.m_hWnd, CManageUsersDia::kNoRated);
    Type(dialog.m_hWnd, CManageUsersDia::kRemarks, "spams the chat");
    // Cleared so that the count below belongs to this Save alone.
    manager.sent.clear();
    Click(dialog, CManageUsersDia::kSave);
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(LastSent().type, CManageUsersDia::kSaveRequest);
    RZPlayerDataEx saved = SavedAccount(LastSent());
    // The title boxes were not touched, yet 12 (4 | 8) comes back as 48 (16 | 32): the bits that
    // set the boxes on reading are not the bits Save writes.
    EXPECT_EQ(saved.titleFlags, 48);
    // The ticked box adds 0x100, and the two bits Joe came with stay.
    EXPECT_EQ(saved.flagWord, 0x40 | 0x100 | 0x8000);
    EXPECT_EQ(saved.remark, SString("spams the chat"));
    EXPECT_EQ(saved.dateC.GetWord(), 0u) << "no expiry stays none";

    // A picked date is taken; remarks of 81 characters send nothing.
    plat::SYSTEMTIME picked{};
    picked.wYear = 2030;
    picked.wMonth = 5;
    picked.wDay = 17;
    plat::SendMessage(dialog.GetDlgItem(CAdminUsersDia::kExpires), plat::DTM_SETSYSTEMTIME,
                      plat::GDT_VALID, reinterpret_cast<plat::LPARAM>(&picked));
    Click(dialog, CManageUsersDia::kSave);
    EXPECT_EQ(SavedAccount(LastSent()).dateC.ToText(), SString("17.05.2030"));
    // The date taken out again is no expiry; a field that holds no date sends nothing.
    Type(dialog.m_hWnd, CAdminUsersDia::kExpires, "");
    Click(dialog, CManageUsersDia::kSave);
    EXPECT_EQ(SavedAccount(LastSent()).dateC.GetWord(), 0u);
    manager.sent.clear();
    Type(dialog.m_hWnd, CAdminUsersDia::kExpires, "soon");
    Click(dialog, CManageUsersDia::kSave);
    EXPECT_TRUE(manager.sent.empty());
    // The date is made acceptable again, so that it cannot be the reason why the next two Saves
    // send nothing.
    Type(dialog.m_hWnd, CAdminUsersDia::kExpires, "");
    manager.sent.clear();
    plat::SendMessage(dialog.GetDlgItem(CManageUsersDia::kRemarks), plat::EM_LIMITTEXT, 200, 0);
    Type(dialog.m_hWnd, CManageUsersDia::kRemarks, std::string(81, 'r'));
    Click(dialog, CManageUsersDia::kSave);
    // Valid remarks again, which leaves the rating of 4001 as the one thing that can stop the
    // second Save.
    Type(dialog.m_hWnd, CManageUsersDia::kRemarks, "ok");
    Type(dialog.m_hWnd, CAdminUsersDia::kElo, "4001");
    Click(dialog, CManageUsersDia::kSave);
    // Covers both clicks, the one with the long remarks and the one with the rating, as nothing
    // was cleared between them.
    EXPECT_TRUE(manager.sent.empty());
}

// Remarks of up to 80 characters are saved whole; one more and Save sends nothing (the edit's
// own limit raised, as a paste past it would be).
TEST_F(ManageUsersTest, RemarksAreSavedUpToEightyCharacters) {
    CAdminUsersDia& dialog = OpenAdmin();
    dialog.ShowUser(Joe());
    plat::SendMessage(dialog.GetDlgItem(CManageUsersDia::kRemarks), plat::EM_LIMITTEXT, 200, 0);
    for (const std::size_t length : {79u, 80u, 81u}) {
        // The last character differs from the rest, so a text cut at its end shows in the
        // comparison: length 80 is 79 times "r" and one "!".
        const std::string remark = std::string(length - 1, 'r') + "!";
        Type(dialog.m_hWnd, CManageUsersDia::kRemarks, remark);
        manager.sent.clear();
        Click(dialog, CManageUsersDia::kSave);
        // Leaves the pass here, since LastSent() on an empty list would have no element to return.
        if (length > 80) {
            EXPECT_TRUE(manager.sent.empty()) << length;
            continue;
        }
        ASSERT_EQ(manager.sent.size(), 1u) << length;
        EXPECT_EQ(SavedAccount(LastSent()).remark, SString(remark.c_str())) << length;
    }
}

TEST_F(ManageUsersTest, TheRankDisplayAndTheUpperBound) {
    // One row is one Save: the bounds the account comes with, the rank the box then shows, what
    // the user does, and the bounds that go out. In shown, -1 means no selection; in choose, it
    // means the box is left alone.
    struct Case {
        const char* name;
        bool admin;
        std::int32_t current, upper;
        int shown;
        bool checkUpperBound;
        int choose;
        std::int32_t savedCurrent, savedUpper;
    };
    for (const Case& c : {
             // Rank 3 with the upper bound ticked keeps 3 as the upper bound and drops the current
             // rank to 1.
             Case{"administrators: upper bound on the held rank", true, 3, 3, 3, true, 3, 1, 3},
             Case{"operators: the same changes nothing", false, 3, 3, 3, true, 3, 3, 3},
             Case{"upper 6 over current 1 shows none and keeps both", true, 1, 6, -1, false, -1, 1,
                  6},
             Case{"another rank sets both", true, 3, 3, 3, false, 5, 5, 5},
         }) {
        // The casts give both branches one type, which the conditional operator needs to bind a
        // reference to the shared base.
        CManageUsersDia& dialog = c.admin ? static_cast<CManageUsersDia&>(OpenAdmin())
                                          : static_cast<CManageUsersDia&>(OpenSysop(false));
        RZPlayerDataEx joe = Joe();
        // Only the bounds change; joe.rank stays at 3 in each row. The empty box of the third row
        // therefore comes from the bounds.
        joe.rankBoundLow = c.current;
        joe.rankBoundHigh = c.upper;
        dialog.ShowUser(joe);
        EXPECT_EQ(RankSelection(dialog), c.shown) << c.name;
        if (c.checkUpperBound)
            ClickCheck(dialog.m_hWnd, CManageUsersDia::kUpperBound);
        if (c.choose >= 0)
            SelectRank(dialog, c.choose);
        manager.sent.clear();
        Click(dialog, CManageUsersDia::kSave);
        ASSERT_EQ(manager.sent.size(), 1u) << c.name;
        const RZPlayerDataEx saved = SavedAccount(LastSent());
        EXPECT_EQ(saved.rankBoundLow, c.savedCurrent) << c.name;
        EXPECT_EQ(saved.rankBoundHigh, c.savedUpper) << c.name;
        plat::DestroyWindow(dialog.m_hWnd);
    }
}

TEST_F(ManageUsersTest, LocksGoOutAfterTheLockDialogsOkAndLookUpsAtOnce) {
    CSysopUsersDia& dialog = OpenSysop(false);
    dialog.ShowUser(Joe());
    manager.sent.clear();
    // Armed before the click, because the click opens a modal dialog and returns only after that
    // has closed. The name is expected as "joe" although the account is called "Joe".
    driver.Arm([](plat::HWND lock) {
        EXPECT_EQ(Text(lock, CAdminLockGuidDia::kUserName), "joe");
        EXPECT_EQ(Text(lock, CAdminLockGuidDia::kRemarks), "Locked by Operator");
        EXPECT_EQ(Text(lock, CAdminLockGuidDia::kDays), "1");
        // rfind with position 0 tests for a prefix, so the guid after the brace is not compared.
        EXPECT_EQ(Text(lock, CAdminLockGuidDia::kCaption).rfind("Guid = {", 0), 0u);
        ModalDialogDriver::Click(lock, plat::IDOK);
    });
    Click(dialog, CManageUsersDia::kLockGuid);
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(LastSent().type, CManageUsersDia::kGuidLock);
    {
        SocketsMessage copy(LastSent());
        // The constructor's values are placeholders that Read replaces.
        LockedGuid lock(Guid(), 0);
        ASSERT_TRUE(lock.Read(copy.GetReadStream()));
        EXPECT_EQ(lock.userName, SString("joe"));
        EXPECT_EQ(lock.days, 1);
        EXPECT_EQ(lock.remarks, SString("Locked by Operator"));
    }
    // Days outside -1 .. 60 keep the lock dialog open; -1 goes out as the lift.
    driver.Arm([](plat::HWND lock) {
        EXPECT_EQ(Text(lock, CAdminLockGuidDia::kCaption), "IP = 192.168.1.20");
        // One value above the range, one below it and one that is no number; after each OK the
        // window must still be there.
        for (const char* refused : {"61", "-2", "x"}) {
            Type(lock, CAdminLockGuidDia::kDays, refused);
            ModalDialogDriver::Click(lock, plat::IDOK);
            EXPECT_TRUE(plat::IsWindowVisible(lock)) << refused;
        }
        Type(lock, CAdminLockGuidDia::kDays, "-1");
        Screenshot(lock, "online_admin_lock");
        ModalDialogDriver::Click(lock, plat::IDOK);
    });
    Click(dialog, CManageUsersDia::kLockIp);
    ASSERT_EQ(manager.sent.size(), 2u);
    {
        SocketsMessage copy(LastSent());
        LockedIP lock(SocketAddress(), 0);
        ASSERT_TRUE(lock.Read(copy.GetReadStream()));
        EXPECT_EQ(lock.days, -1);
        EXPECT_EQ(lock.GetAddress().GetIpText(), SString("192.168.1.20"));
    }
    // Cancel sends nothing.
    driver.Arm([](plat::HWND lock) { ModalDialogDriver::Click(lock, plat::IDCANCEL); });
    Click(dialog, CManageUsersDia::kLockGuid);
    EXPECT_EQ(manager.sent.size(), 2u);

    // No function is armed here, since the look-ups open no dialog and send right away.
    Click(dialog, CManageUsersDia::kIps);
    {
        SocketsMessage copy(LastSent());
        EXPECT_EQ(copy.type, CManageUsersDia::kIpLookUp);
        DataBuffer& payload = copy.GetReadStream();
        // The address travels as four bytes in the order it is written, 192 first.
        for (int expected : {192, 168, 1, 20})
            EXPECT_EQ(payload.ReadByte(), expected);
    }
    Click(dialog, CManageUsersDia::kGuids);
    EXPECT_EQ(LastSent().type, CManageUsersDia::kGuidLookUp);
    {
        SocketsMessage copy(LastSent());
        // The look-up carries the whole guid of 16 bytes, not the 8 characters the dialog shows.
        EXPECT_EQ(copy.GetReadStream().Available(), 16);
    }
    Click(dialog, CManageUsersDia::kKickOut);
    EXPECT_EQ(LastSent().type, CManageUsersDia::kKickRequest);
    // Kick Out sends the name as the account holds it, with its capital, unlike the lock.
    EXPECT_EQ(FirstText(LastSent()), "Joe");
    Screenshot(dialog.m_hWnd, "online_sysop_users");
}

TEST_F(ManageUsersTest, ExtendWaitsForTheNextAccountAndResetPasswordOnlyChangesTheCopy) {
    CSysopUsersDia& dialog = OpenSysop(false);
    dialog.ShowUser(Joe());
    manager.sent.clear();
    driver.Arm([](plat::HWND extend) {
        EXPECT_EQ(Text(extend, CAdminExtendSubscriptionDia::kDays), "31");
        // 156 days are refused and the dialog stays open, so the same armed function can go on to
        // type 40 and press OK again.
        Type(extend, CAdminExtendSubscriptionDia::kDays, "156");
        ModalDialogDriver::Click(extend, plat::IDOK);
        EXPECT_TRUE(plat::IsWindowVisible(extend));
        Type(extend, CAdminExtendSubscriptionDia::kDays, "40");
        Type(extend, CAdminExtendSubscriptionDia::kReason, "paid by letter");
        ModalDialogDriver::Click(extend, plat::IDOK);
    });
    Click(dialog, CSysopUsersDia::kExtend);
    ASSERT_EQ(manager.sent.size(), 1u);
    {
        SocketsMessage copy(LastSent());
        EXPECT_EQ(copy.type, CSysopUsersDia::kExtendRequest);
        DataBuffer& payload = copy.GetReadStream();
        SString name, reason;
        // The reads follow the order of the payload: name, days, reason. In another order the
        // bytes would be taken for the wrong field.
        payload.ReadString(name, 100);
        EXPECT_EQ(name, SString("Joe"));
        EXPECT_EQ(payload.ReadInt(), 40);
        payload.ReadString(reason, 300);
        EXPECT_EQ(reason, SString("paid by letter"));
    }
    // Extending greys the actions although the account is still on show; the next ShowUser brings
    // in an account to go on with.
    for (int id : {CManageUsersDia::kSave, CManageUsersDia::kKickOut, CSysopUsersDia::kExtend,
                   CManageUsersDia::kLockIp})
        EXPECT_FALSE(IsEnabled(dialog, id)) << id;

    dialog.ShowUser(Joe());
    std::vector<std::string> shown;
    // Takes the place of showing the password to the user. It captures shown by reference, which
    // is why TearDown removes it.
    CManageUsersDia::SetPasswordShown([&](const SString& name, const SString& password) {
        shown.push_back(std::string(name.GetStr()) + ":" + password.GetStr());
    });
    manager.sent.clear();
    Click(dialog, CManageUsersDia::kResetPassword);
    Click(dialog, CManageUsersDia::kResetPassword);
    EXPECT_TRUE(manager.sent.empty()) << "nothing goes out before Save";
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]) << "a fresh password each time";
    // "Joe:" has 4 characters, so substr(4) is the password alone. The account holds the second
    // one, as each reset replaces the one before.
    EXPECT_EQ(dialog.GetAccount().password, SString(shown[1].substr(4).c_str()));
    // OK closes the dialog without saving, so the new password is never sent. After this click the
    // dialog is no longer the current one and should not be used.
    Click(dialog, plat::IDOK);
    EXPECT_TRUE(manager.sent.empty());
    EXPECT_EQ(CManageUsersDia::CurrentUserDialog(), nullptr);
}

} // namespace manageuserstest
