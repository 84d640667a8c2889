// The recipient chooser: its history of at most 15 entries, list entries that restore their
// players, list entries that become person entries after a send, and channels.
#include "app/onlinewin/chatwin/tests/chattesthelpers.h"

namespace chattest {
namespace {

// The helpers go through chat, so a test calls MakeChat before it uses any of them.
class ChooserTest : public ChatTest {
protected:
    ReceiversDropList& Box() { return chat->GetChooser()->GetDropList(); }
    // Copies the texts in list order, so comparing them checks places and duplicates as well as
    // contents.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (int k = 0; k < Box().Count(); ++k)
            texts.emplace_back(Box().GetItem(k)->text.GetStr());
        return texts;
    }
    // Gives an empty string when nothing is selected, so a comparison with a name fails instead of
    // reading a null item.
    std::string Selected() {
        const ReceiversItem* item = Box().GetSelectedItem();
        return item ? item->text.GetStr() : "";
    }
};

struct FillCase {
    const char* name;
    int persons;
    int countAfter;
    bool firstPersonKept;
};

class ChooserHistory : public ChooserTest, public ::testing::WithParamInterface<FillCase> {};

// Full: room entry, list entry and 13 persons make 15; the newcomer would be the 16th, so player0
// goes. OneFree: 2 + 12 + 1 = 15, and player0 stays.
TEST_P(ChooserHistory, DropsTheOldestPersonOnlyWhenFull) {
    TestChatWin& win = MakeChat();
    ReceiversWinEx& chooser = *win.GetChooser();
    // The room and list entries go in first and are thus the oldest. Dropping simply the oldest
    // entry would remove the room entry, and the kind checks below would fail.
    chooser.AddRoomEntry();
    chooser.SetEntry(ReceiversItem(SString("Anna+Boris"), ReceiversItem::kPlayerList));
    for (int k = 0; k < GetParam().persons; ++k)
        chooser.SetEntry(
            ReceiversItem(SString(("player" + std::to_string(k)).c_str()), ReceiversItem::kPerson));
    chooser.SetEntry(ReceiversItem(SString("newcomer"), ReceiversItem::kPerson));
    EXPECT_EQ(Box().Count(), GetParam().countAfter);
    EXPECT_TRUE(Box().HasKind(ReceiversItem::kRoom));
    EXPECT_TRUE(Box().HasKind(ReceiversItem::kPlayerList));
    EXPECT_EQ(Box().FindStringExact(SString("player0")) >= 0, GetParam().firstPersonKept);
    EXPECT_EQ(Selected(), "newcomer");
}

// Room and list entries plus the persons: 15 entries before the newcomer keep 15, 14 grow to
// 15.
INSTANTIATE_TEST_SUITE_P(Fill, ChooserHistory,
                         ::testing::Values(FillCase{"Full", 13, 15, false},
                                           FillCase{"OneFree", 12, 15, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ChooserTest, AListEntryRestoresItsPlayersStillInTheRoom) {
    TestChatWin& win = MakeChat();
    ReceiversWinEx& chooser = *win.GetChooser();
    chooser.SetEntry(ReceiversItem(SString("Anna+Boris+Gone"), ReceiversItem::kPlayerList));
    // Moves the chat away from the players first, so the mode and recipients checked below can
    // only come from OnSelect.
    win.SetMode(ChatWin::kModeObservers);
    chooser.OnSelect();
    EXPECT_EQ(win.GetMode(), ChatWin::kModePlayers);
    EXPECT_EQ(win.GetRecipients(), (std::vector<std::int32_t>{kAnna, kBoris}));
}

TEST_F(ChooserTest, SendingToTheListKeepsItAsAPersonEntry) {
    TestChatWin& win = MakeChat();
    win.SetRecipients({kAnna, kBoris});
    win.RefreshChooserEntry();
    // Pins the state before the send: without a selected list entry here, the checks after Send
    // would not show a change of kind.
    ASSERT_EQ(Selected(), "Anna+Boris");
    ASSERT_EQ(Box().GetSelectedItem()->kind, ReceiversItem::kPlayerList);
    Type("hello you two");
    win.Send();
    EXPECT_FALSE(Box().HasKind(ReceiversItem::kPlayerList));
    // Selected copes with a missing selection, but the kind check below reads through the pointer,
    // so the test has to stop here on null.
    ASSERT_NE(Box().GetSelectedItem(), nullptr);
    EXPECT_EQ(Selected(), "Anna+Boris");
    EXPECT_EQ(Box().GetSelectedItem()->kind, ReceiversItem::kPerson);
}

// A list entry of a text the chooser already shows, the first entry's too, selects that entry
// and adds none.
TEST_F(ChooserTest, AListEntryOfAShownTextOnlySelectsIt) {
    TestChatWin& win = MakeChat();
    ReceiversWinEx& chooser = *win.GetChooser();
    chooser.SetEntry(ReceiversItem(SString("Anna+Boris"), ReceiversItem::kPerson));
    chooser.SetEntry(ReceiversItem(SString("Carla"), ReceiversItem::kPerson));
    // "Carla" is selected when the loop starts, so the first round must move the selection to
    // index 0 and the second back to index 1. A search result of 0 has to count as found.
    for (const char* shown : {"Anna+Boris", "Carla"}) {
        chooser.SetEntry(ReceiversItem(SString(shown), ReceiversItem::kPlayerList));
        EXPECT_EQ(Texts(), (std::vector<std::string>{"Anna+Boris", "Carla"})) << shown;
        EXPECT_EQ(Selected(), shown);
        EXPECT_EQ(Box().GetSelectedItem()->kind, ReceiversItem::kPerson) << shown;
    }
}

TEST_F(ChooserTest, AListedChannelIsOnlySelected) {
    TestChatWin& win = MakeChat();
    ReceiversWinEx& chooser = *win.GetChooser();
    chooser.SelectChannel(SString("Openings"));
    // Takes the selection off the channel, so the second SelectChannel has to bring it back.
    chooser.SetEntry(ReceiversItem(SString("Anna"), ReceiversItem::kPerson));
    const int count = Box().Count();
    chooser.SelectChannel(SString("Openings"));
    EXPECT_EQ(Box().Count(), count);
    EXPECT_EQ(Selected(), "Openings");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Openings", "Anna"}));
}

TEST_F(ChooserTest, RenamingKeepsTheEntrysPlaceItemAndSelection) {
    TestChatWin& win = MakeChat();
    ReceiversWinEx& chooser = *win.GetChooser();
    chooser.SetEntry(ReceiversItem(SString("Anna"), ReceiversItem::kPerson));
    // The room entry stands between two others, so a rename done by removing and adding again at
    // either end would change the order of the texts.
    chooser.AddRoomEntry();
    chooser.SetEntry(ReceiversItem(SString("observers"), ReceiversItem::kObservers));
    // SetEntry selects what it adds, here the observers, so the room has to be selected again
    // before the rename.
    chooser.SelectRoomEntry();
    chooser.RenameKind(SString("Main hall"), ReceiversItem::kRoom);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Anna", "Main hall", "observers"}));
    EXPECT_EQ(Selected(), "Main hall");
    EXPECT_EQ(Box().GetSelectedItem()->kind, ReceiversItem::kRoom);
}

} // namespace
} // namespace chattest
