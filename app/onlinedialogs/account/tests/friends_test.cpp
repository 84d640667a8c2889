// The friends and foes dialog: names stored in lower case, numbers kept for names that stay
// and the next ones for new names, prefixes refused whatever their case, a name in both sets,
// and Cancel changing nothing (screenshots/online_friends.png).
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/friendsfoes.h"
#include "app/onlinedialogs/account/friendsdia.h"
#include "platform/controls/listboxcontrol.h"

#include <string>

namespace friendstest {

class FriendsTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        // Each test starts from sets of its own in the test bed's folder. The bed is declared
        // before the sets, so the sets are destroyed first.
        sets = std::make_unique<FriendsFoes>(bed.folder);
        // Adding in this order gives friend1 to friend7 the numbers 1 to 7, which the tests below
        // rely on.
        for (int k = 1; k <= 7; ++k)
            sets->AddFriend(SString("friend") + SString(k));
        sets->AddFoe(SString("spammer"));
    }
    // Types a name and presses the button. A refused name stays in the edit, which is how a test
    // can tell.
    static void Add(plat::HWND dialog, int edit, int button, const char* name) {
        plat::SendMessage(plat::GetDlgItem(dialog, edit), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(name));
        ModalDialogDriver::Click(dialog, button);
    }
    static void RemoveLine(plat::HWND dialog, int list, int button, int line) {
        // LB_SETCURSEL sends no selection notice to the dialog, so the remove button has to work
        // from the list's current line. Lines count from 0.
        plat::SendMessage(plat::GetDlgItem(dialog, list), plat::LB_SETCURSEL,
                          static_cast<plat::WPARAM>(line), 0);
        ModalDialogDriver::Click(dialog, button);
    }

    LobbyTestBed bed;
    ModalDialogDriver driver;
    std::unique_ptr<FriendsFoes> sets;
};

TEST_F(FriendsTest, NewNamesTakeTheNextNumbersAndStayingNamesKeepTheirs) {
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, FriendsDia::kFriendsLabel), "Friends (7)");
        // Seven friends are there already, so Anna gets 8 and Bert 9, in the order they were
        // added.
        Add(dialog, FriendsDia::kFriendName, FriendsDia::kAddFriend, "Anna");
        Add(dialog, FriendsDia::kFriendName, FriendsDia::kAddFriend, "Bert");
        // friend1 leaves and comes back within the run.
        RemoveLine(dialog, FriendsDia::kFriends, FriendsDia::kRemoveFriend, 0);
        // The name returns in capitals and must still be taken as friend1, with its old number 1
        // and not 10.
        Add(dialog, FriendsDia::kFriendName, FriendsDia::kAddFriend, "FRIEND1");
        // A prefix of an entry is refused whatever its case; the edit keeps it.
        Add(dialog, FriendsDia::kFoeName, FriendsDia::kAddFoe, "SPA");
        EXPECT_EQ(Text(dialog, FriendsDia::kFoeName), "SPA");
        // The name is already on the friends' side; the check for listed names looks only at the
        // foes, so it is accepted.
        Add(dialog, FriendsDia::kFoeName, FriendsDia::kAddFoe, "anna");
        EXPECT_EQ(Text(dialog, FriendsDia::kFoesLabel), "Foes (2)");
        Screenshot(dialog, "online_friends");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunFriendsDialog(*sets));
    // Seven plus the two new names; friend1 was removed and added again, which does not change the
    // count.
    EXPECT_EQ(sets->GetFriendCount(), 9);
    EXPECT_EQ(sets->GetFriendNumber(SString("friend1")), 1);
    EXPECT_EQ(sets->GetFriendNumber(SString("anna")), 8);
    EXPECT_EQ(sets->GetFriendNumber(SString("bert")), 9);
    EXPECT_TRUE(sets->IsFoe(SString("anna"))) << "a name may stand in both sets";
    // The set holds "anna", so the lookup must ignore case as well.
    EXPECT_TRUE(sets->IsFriend(SString("Anna")));
}

TEST_F(FriendsTest, AListedNameInAnotherCaseIsRefusedAndTheFirstLineCanGo) {
    driver.Arm([](plat::HWND dialog) {
        // The refusal works one way: a typed name that equals an entry or begins one is refused,
        // while "spammers", which goes beyond the entry "spammer", is accepted.
        Add(dialog, FriendsDia::kFoeName, FriendsDia::kAddFoe, "SPAMMER");
        EXPECT_EQ(Text(dialog, FriendsDia::kFoesLabel), "Foes (1)") << "the same name";
        Add(dialog, FriendsDia::kFoeName, FriendsDia::kAddFoe, "spammers");
        EXPECT_EQ(Text(dialog, FriendsDia::kFoesLabel), "Foes (2)") << "a longer name";
        RemoveLine(dialog, FriendsDia::kFoes, FriendsDia::kRemoveFoe, 0);
        EXPECT_EQ(Text(dialog, FriendsDia::kFoesLabel), "Foes (1)");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunFriendsDialog(*sets));
    EXPECT_FALSE(sets->IsFoe(SString("spammer")));
    EXPECT_TRUE(sets->IsFoe(SString("spammers")));
}

TEST_F(FriendsTest, CancelChangesNothing) {
    driver.Arm([](plat::HWND dialog) {
        Add(dialog, FriendsDia::kFriendName, FriendsDia::kAddFriend, "Anna");
        // Removing changes the dialog's list alone until OK; after Cancel the set must still hold
        // the foe and no eighth friend.
        RemoveLine(dialog, FriendsDia::kFoes, FriendsDia::kRemoveFoe, 0);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunFriendsDialog(*sets));
    EXPECT_EQ(sets->GetFriendCount(), 7);
    EXPECT_TRUE(sets->IsFoe(SString("spammer")));
}

} // namespace friendstest
