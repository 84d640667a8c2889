// The lobby's room selector over a lobby manager that keeps what it sends: room lists build and
// replace the tree, count reports set the rooms' counts and the online total, the refresh
// button is guarded, folders load their rooms once, a click enters a room, and the pane answers
// the inquiries for rooms.
#include "app/onlinewin/rooms/groupselectorwin.h"

#include "app/core/data/databuffer.h"
#include "app/core/events/appeventbus.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/online/roomlistdata.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/tests/savedpicture.h"
#include "framework/window/treecontrol.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shorthand for a GroupItem: RoomList copies these five values and leaves the item's other fields
// at their defaults.
struct Room {
    const char* name;
    std::int32_t id;
    std::int32_t kind;
    bool folder;
    std::int32_t count;
};

// A room list record as the lobby manager hands it on: the parent id in the first word.
std::unique_ptr<RoomListData> RoomList(std::int32_t parent, const std::vector<Room>& rooms) {
    auto list = std::make_unique<RoomListData>();
    list->firstWord = parent;
    // GetRooms hands out a const list, so the cast is what lets the helper fill it.
    auto& items = const_cast<GroupItemList&>(list->GetRooms());
    for (const Room& room : rooms) {
        auto* item = new GroupItem();
        item->name = room.name;
        item->roomId = room.id;
        item->kind = room.kind;
        item->folder = room.folder ? 1 : 0;
        item->userCount = room.count;
        items.Append(item);
    }
    return list;
}

// A count report (114) of the triples.
SocketsMessage CountReport(const std::vector<std::array<std::int32_t, 3>>& triples) {
    // The stream holds the number of triples, then the triples, then a closing 0. For {{10, 7, 0},
    // {12, 4, 0}} the words are 2, 10, 7, 0, 12, 4, 0, 0; the room id stands first in a triple and
    // its count second.
    SocketsMessage message(114, 1, 0);
    message.GetStream().WriteInt(static_cast<std::int32_t>(triples.size()));
    for (const auto& triple : triples)
        for (const std::int32_t word : triple)
            message.GetStream().WriteInt(word);
    message.GetStream().WriteInt(0);
    return message;
}

// Runs a GroupSelectorWin in a host window against a capturing manager. Publish and Counts bring
// in server data, Node, Text and Count read the tree back, and SentTypes shows what the pane made
// the manager send.
class RoomSelectorTest : public ::testing::Test {
protected:
    // The order follows the dependencies: the toolkit starts before the first window, and host and
    // manager exist before the pane, which gets plain pointers to both.
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(320, 360));
        host->Show();
        manager = std::make_unique<chattest::CapturingManager>(LogonIdentity("tester"), nullptr);
        // The local player and the manager must carry the same user id, since the tests send
        // events under GetOwnId as the own user's.
        manager->GetLocalPlayer()->userId = manager->GetOwnId();
        pane = std::make_unique<GroupSelectorWin>(host.get(), manager.get());
        pane->SetPosSizePixel(Point(0, 0), Size(300, 340));
        pane->Show();
        // The beeper is set on the class and not on the pane, and it captures this fixture, so
        // TearDown has to take it out again.
        GroupSelectorWin::SetBeeper([this] { ++beeps; });
        Pump();
    }
    void TearDown() override {
        GroupSelectorWin::SetBeeper(nullptr);
        // The pane goes before the manager and the host it points to, and all windows are gone
        // before ZWExit.
        pane.reset();
        manager.reset();
        host.reset();
        Pump();
        ZWExit();
    }
    static void Pump() {
        // The condition is true from the start, so this waits for no particular state. Tests that
        // depend on a timer call PumpUntil with a condition of their own.
        ardenix_testing::PumpUntil([] { return true; });
    }
    void Publish(std::int32_t parent, const std::vector<Room>& rooms) {
        // The list goes straight to the rooms handler without a server message; Counts, by
        // contrast, takes the way through Dispatch.
        manager->GetRoomsHandler().TakeRoomList(RoomList(parent, rooms));
        Pump();
    }
    // The server's count report, as the manager takes it.
    void Counts(const std::vector<std::array<std::int32_t, 3>>& triples) {
        SocketsMessage report = CountReport(triples);
        // A failed ASSERT leaves only this helper, so the calling test still runs on to its own
        // checks.
        ASSERT_TRUE(manager->Dispatch(report));
        Pump();
    }
    // The standard tree: the server folder 1 with the rooms 10 to 12 and the unloaded folder
    // 20; the folder "Tournaments" 30 at the top.
    void PublishTree() {
        // The top-level list must come first. Folder 1 has to be in the tree before a list names
        // it as parent, because a list for an unknown parent replaces the whole tree.
        Publish(0, {{"Server", 1, 11, true, 0}, {"Tournaments", 30, 12, true, 12}});
        Publish(1, {{"Main Hall", 10, 1, false, 5},
                    {"Blitz", 11, 2, false, 3},
                    {"Quiet", 12, 3, false, 0},
                    {"Training", 20, 11, true, 0}});
        // Forgets what was sent while the tree was built, so a test sees only the messages it
        // causes itself.
        manager->sent.clear();
    }
    TreeItem Node(std::int32_t roomId) const {
        // An id the tree does not hold gives a null node, which GetText answers with "INCONS".
        const GroupTreeItem* item = pane->GetTreeData().FindRoomItem(roomId);
        return item ? item->node : nullptr;
    }
    std::string Text(std::int32_t roomId) const {
        return pane->GetTreeData().GetText(Node(roomId)).GetStr();
    }
    // The room must be in the tree: FindRoom answers null for an unknown id, and this does not
    // check for it.
    std::int32_t Count(std::int32_t roomId) const { return pane->FindRoom(roomId)->userCount; }
    std::vector<int> SentTypes() {
        // The types stand in the order of sending, so a comparison with a vector checks number and
        // order at once.
        std::vector<int> types;
        for (const SocketsMessage& message : manager->sent)
            types.push_back(message.type);
        return types;
    }

    // The bed and the folder are plain members declared first, so they exist before SetUp runs and
    // outlast everything TearDown releases.
    LobbyTestBed bed;
    chattest::ChatFolder folder;
    std::unique_ptr<Window> host;
    std::unique_ptr<chattest::CapturingManager> manager;
    std::unique_ptr<GroupSelectorWin> pane;
    int beeps = 0;
};

// Checks the links between entries as well as the platform tree's own parent and root, since the
// two structures are kept side by side and have to agree.
TEST_F(RoomSelectorTest, RoomListsBuildTheTreeUnderTheirFolderOrReplaceIt) {
    PublishTree();
    const GroupTreeItem* server = pane->GetTreeData().FindRoomItem(1);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(server->firstChild, nullptr);
    EXPECT_EQ(server->firstChild->room->roomId, 10);
    EXPECT_EQ(server->firstChild->nextSibling->room->roomId, 11);
    EXPECT_EQ(pane->GetTreeData().FindRoomItem(20)->parent, server);
    EXPECT_EQ(pane->GetTree().GetPCTreeCtrl()->GetParentItem(Node(12)), Node(1));
    EXPECT_EQ(pane->GetTree().GetSelected(), Node(1)) << "the folder listed is selected";
    EXPECT_TRUE(pane->GetTree().IsExpanded(Node(1)));

    // A list for a parent the tree does not hold replaces the whole tree.
    Publish(77, {{"Elsewhere", 40, 1, false, 2}});
    // One entry means that the folders 1 and 30 went too, not only the rooms below the folder.
    EXPECT_EQ(pane->GetTreeData().GetItems().GetCount(), 1);
    EXPECT_EQ(pane->FindRoom(10), nullptr);
    ASSERT_NE(pane->FindRoom(40), nullptr);
    EXPECT_EQ(pane->GetTree().GetPCTreeCtrl()->GetRootItem(), Node(40));
}

// A count can be missing for two reasons: the count text is empty, as for room 12 with 0 players,
// or the node shows children, as folder 1 does.
TEST_F(RoomSelectorTest, TextsShowCountsOnlyWhereNoChildShows) {
    PublishTree();
    EXPECT_EQ(Text(12), "Quiet") << "a leaf with 0 shows no (0)";
    EXPECT_EQ(Text(10), "Main Hall  (5)");
    EXPECT_EQ(Text(30), "Tournaments  (12)") << "a collapsed folder with 12";
    // Folder 1 was published with 0 players, which would show no count in any case. With 8, the
    // missing text can only come from its visible rooms.
    pane->GetTreeData().FindRoomItem(1)->room->userCount = 8;
    EXPECT_EQ(Text(1), "Server") << "an open folder shows its rooms' counts, not its own";
    EXPECT_EQ(std::string(pane->GetTreeData().GetText(nullptr).GetStr()), "INCONS");
}

TEST_F(RoomSelectorTest, PicturesFollowTheKindAndAccess) {
    struct Case {
        std::int32_t kind;
        bool folder;
        std::int32_t access;
        int picture;
    };
    // Kind 11 appears three times: as an unrestricted folder it gives 10, as a restricted one 0,
    // and as a room 4. Kind 3 as a folder and kind 7 as a room have no picture of their own and
    // fall back to 0.
    const Case cases[] = {{11, true, 1, 10}, {11, true, 0, 0}, {12, true, 1, 11}, {3, true, 1, 0},
                          {1, false, 1, 1},  {2, false, 1, 2}, {4, false, 1, 3},  {11, false, 1, 4},
                          {6, false, 1, 5},  {8, false, 1, 7}, {10, false, 1, 9}, {7, false, 1, 0}};
    for (const Case& c : cases) {
        GroupItem room;
        room.kind = c.kind;
        room.folder = c.folder ? 1 : 0;
        room.word2 = c.access;
        // The entry needs no node, parent or tree here, because the picture depends on the room's
        // values alone.
        const GroupTreeItem item(nullptr, nullptr, room);
        EXPECT_EQ(item.GetImageInx(), c.picture)
            << "kind " << c.kind << (c.folder ? " folder" : " room") << " access " << c.access;
        EXPECT_EQ(item.IsRestricted(), c.access != 1);
    }
}

TEST_F(RoomSelectorTest, CountReportsOfTwoChangeTwoAndFullReportsZeroTheRest) {
    PublishTree();
    Counts({{10, 7, 0}, {12, 4, 0}});
    EXPECT_EQ(Count(10), 7);
    EXPECT_EQ(Count(11), 3) << "a report of two leaves the others";
    EXPECT_EQ(Count(12), 4);
    EXPECT_EQ(Count(30), 12);
    // 7 + 3 + 4 + 0 + 12 = 26. Folder 1 adds nothing of its own because its rooms are loaded;
    // folder 20 is unloaded and adds its own 0.
    EXPECT_EQ(std::string(pane->GetOnlineText().GetStr()), "26 online");

    // Three triples already count as a full report, although the tree holds six entries.
    Counts({{10, 1, 0}, {11, 2, 0}, {20, 6, 0}});
    EXPECT_EQ(Count(10), 1);
    EXPECT_EQ(Count(11), 2);
    EXPECT_EQ(Count(20), 6);
    EXPECT_EQ(Count(12), 0) << "a full report zeroes the unlisted rooms";
    EXPECT_EQ(Count(30), 0);
    // 1 + 2 + 0 + 6 + 0 = 9, with the unloaded folder 20 now adding its own 6.
    EXPECT_EQ(std::string(pane->GetOnlineText().GetStr()), "9 online");
}

TEST_F(RoomSelectorTest, TheRefreshButtonAsksOnceWithinFiveSecondsAndBeepsAfter) {
    PublishTree();
    EXPECT_TRUE(pane->ProcessCommandMsg(GroupSelectorWin::kCmdRefreshCounts));
    // The second press comes at once and is still answered as handled, but it beeps instead of
    // sending another request.
    EXPECT_TRUE(pane->ProcessCommandMsg(GroupSelectorWin::kCmdRefreshCounts));
    ASSERT_EQ(SentTypes(), std::vector<int>{117});
    EXPECT_EQ(manager->sent[0].userId, manager->GetOwnId());
    EXPECT_EQ(manager->sent[0].value, 1);
    EXPECT_EQ(beeps, 1);
    // The press itself sets the counts to 0, and no report arrives in this test to fill them
    // again.
    EXPECT_EQ(Count(10), 0) << "the counts wait for the server's report";
    EXPECT_EQ(pane->GetTreeData().GetTotalCount(), 0);
    // A command the pane does not know must be passed back as not handled.
    EXPECT_FALSE(pane->ProcessCommandMsg(4711));
}

// The recorder is a free function without access to the fixture, so it writes to a variable
// outside it. That variable outlives a test, which is why the test clears it first.
std::vector<std::string> recordedActions;
void RecordAction(const SString& action) {
    recordedActions.push_back(action.GetStr());
}

TEST_F(RoomSelectorTest, CommandsRecordThemselvesAsTheLatestAction) {
    recordedActions.clear();
    GroupSelectorWin::SetActionRecorder(&RecordAction);
    pane->ProcessCommandMsg(GroupSelectorWin::kCmdRefreshCounts);
    GroupSelectorWin::SetActionRecorder(nullptr);
    // With the recorder taken out, this second command must leave no entry, so the list below
    // still has just one.
    pane->ProcessCommandMsg(GroupSelectorWin::kCmdRefreshCounts);
    EXPECT_EQ(recordedActions, std::vector<std::string>{"Groups_1031"});
}

TEST_F(RoomSelectorTest, ArrivalsUpdateTheOwnRoomsCountASecondAfterTheLast) {
    PublishTree();
    // The pane has to know which room is the own one; room 10 is listed with 5 players.
    manager->GetCurrentRoom().roomId = 10;
    const std::int32_t players = manager->CountPlayers();
    // With equal numbers the wait below would end at once and prove nothing.
    ASSERT_NE(players, 5) << "the room's listed count must differ from the lobby's players";
    LobbyEvent arrival(LobbyEvent::kPlayerAdded, manager->GetOwnId());
    manager->Broadcast(arrival);
    // The second arrival follows directly, before the count has been brought up to date for the
    // first.
    manager->Broadcast(arrival);
    EXPECT_EQ(Count(10), 5) << "the count waits for the timer";
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Count(10) == players; }))
        << "the own room's count never followed";
    EXPECT_EQ(Count(11), 3) << "the other rooms keep theirs";
}

// The room's list as the user enters it, and the players leaving it, count as arrivals do:
// the tree's number follows who is in the room, not the number the tree was sent with.
TEST_F(RoomSelectorTest, EnteringTheRoomAndPlayersLeavingItUpdateTheOwnRoomsCount) {
    for (const std::int32_t kind : {LobbyEvent::kPlayersListed, LobbyEvent::kPlayersLeft}) {
        // Publishing again in each pass puts room 10 back to 5. Otherwise the second pass would
        // find the count already right from the first and could not fail.
        PublishTree();
        manager->GetCurrentRoom().roomId = 10;
        const std::int32_t players = manager->CountPlayers();
        ASSERT_NE(players, 5) << "the room's listed count must differ from the lobby's players";
        LobbyEvent changed(kind, manager->GetOwnId());
        manager->Broadcast(changed);
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return Count(10) == players; }))
            << "lobby event " << kind << ": the own room's count never followed";
        EXPECT_EQ(Count(11), 3) << "the other rooms keep theirs";
    }
}

TEST_F(RoomSelectorTest, AnUnloadedFolderAsksForItsRoomsOnceALoadedOneNever) {
    PublishTree();
    RZTreeCtrl& platform = *pane->GetTree().GetPCTreeCtrl();
    // Folder 1 is already open after its list came in, so it is closed first to make the next call
    // a real opening.
    platform.Expand(Node(1), plat::TVE_COLLAPSE);
    platform.Expand(Node(1), plat::TVE_EXPAND);
    EXPECT_TRUE(manager->sent.empty()) << "the server folder is loaded";
    platform.Expand(Node(20), plat::TVE_EXPAND);
    platform.Expand(Node(20), plat::TVE_COLLAPSE);
    // No rooms have arrived for folder 20, so its entry still has no first child and the tree data
    // asks again. It is the lobby manager that leaves out the repeated request.
    platform.Expand(Node(20), plat::TVE_EXPAND);
    ASSERT_EQ(SentTypes(), std::vector<int>{110});
    // The request carries the folder's room id in aux2.
    EXPECT_EQ(manager->sent[0].aux2, 20);
}

TEST_F(RoomSelectorTest, AClickOnARoomEntersItAndOnAFolderOpensIt) {
    PublishTree();
    GroupTreeControl& tree = pane->GetTree();
    // The handler is called directly with a hit code, so the test does not depend on where the row
    // is drawn.
    tree.OnItemLClick(Node(11), Point(0, 0), plat::TVHT_ONITEMLABEL);
    Pump();
    EXPECT_EQ(manager->GetCurrentRoom().roomId, 11);
    // Room 10 is not the current room, so entering it by mistake would show in the next check.
    tree.OnItemLClick(Node(10), Point(0, 0), 0x10);
    EXPECT_EQ(manager->GetCurrentRoom().roomId, 11) << "a click beside the item does nothing";
    tree.OnItemLClick(Node(30), Point(0, 0), plat::TVHT_ONITEMICON);
    EXPECT_TRUE(tree.IsExpanded(Node(30)));
}

TEST_F(RoomSelectorTest, InquiriesAnswerRoomsByIdAndTheCurrentRoom) {
    PublishTree();
    // An inquiry with user id 0 is answered as well as one with the manager's own id; 4242 below
    // belongs to nobody here and finds no one to answer.
    LobbyInquiry byId(GroupSelectorWin::kInquiryRoomById, 0, 11);
    ASSERT_TRUE(byId.Ask());
    ASSERT_NE(byId.answer, nullptr);
    EXPECT_EQ(std::string(static_cast<GroupItem*>(byId.answer)->name.GetStr()), "Blitz");
    LobbyInquiry unknown(GroupSelectorWin::kInquiryRoomById, manager->GetOwnId(), 99);
    // Ask tells whether the inquiry was taken, not whether the room exists: for room 99 it is true
    // while the answer stays null.
    EXPECT_TRUE(unknown.Ask());
    EXPECT_EQ(unknown.answer, nullptr);
    LobbyInquiry current(GroupSelectorWin::kInquiryCurrentRoom, 0);
    ASSERT_TRUE(current.Ask());
    // The answer is the manager's own room object, not the copy kept in the tree.
    EXPECT_EQ(current.answer, &manager->GetCurrentRoom());
    LobbyInquiry someoneElse(GroupSelectorWin::kInquiryRoomById, 4242, 11);
    EXPECT_FALSE(someoneElse.Ask());
}

TEST_F(RoomSelectorTest, AnotherManagersRoomsAreIgnoredAndRoomEntryIsSelected) {
    PublishTree();
    chattest::CapturingManager other(LogonIdentity("other"), nullptr);
    // Parent 0 is not in the tree, so this list would replace all rooms if the pane listened to
    // the other manager.
    other.GetRoomsHandler().TakeRoomList(RoomList(0, {{"Other", 50, 1, false, 1}}));
    // Room 10 exists in the pane's tree, so a description taken from the wrong manager would show
    // up in its extraText.
    other.GetRoomsHandler().TellRoomDescription(10, SString("Elsewhere"));
    EXPECT_NE(pane->FindRoom(10), nullptr);
    EXPECT_EQ(pane->FindRoom(50), nullptr);
    EXPECT_EQ(std::string(pane->FindRoom(10)->extraText.GetStr()), "");
    LobbyEvent entered(LobbyEvent::kRoomEntered, manager->GetOwnId());
    // For a room entry the event's value is the id of the room entered.
    entered.value = 12;
    manager->Broadcast(entered);
    EXPECT_EQ(pane->GetTree().GetSelected(), Node(12));
}

// Only the own lobby's events move the tree: another user's room entry and an event of
// another class with the own id leave the selection.
TEST_F(RoomSelectorTest, OnlyTheOwnUsersLobbyEventsSelectARoom) {
    PublishTree();
    // The published folder 1 is selected at this point, so a wrong jump to room 12 would be
    // noticed.
    const TreeItem before = pane->GetTree().GetSelected();
    LobbyEvent othersEntry(LobbyEvent::kRoomEntered, 4242);
    othersEntry.value = 12;
    manager->Broadcast(othersEntry);
    EXPECT_EQ(pane->GetTree().GetSelected(), before) << "another user entered";
    LobbyEvent otherClass(LobbyEvent::kRoomEntered, manager->GetOwnId());
    otherClass.value = 12;
    // Only the class is changed; user id and room are valid, so the class alone must make the pane
    // ignore the event. It is given to the pane directly instead of through the manager.
    otherClass.kind = LobbyEvent::kEventClass + 1;
    pane->OnAppEvent(otherClass);
    EXPECT_EQ(pane->GetTree().GetSelected(), before) << "not a lobby event";
    // The same entry under the own id and class does select room 12, which shows that the earlier
    // events were held back by the user and class checks.
    LobbyEvent own(LobbyEvent::kRoomEntered, manager->GetOwnId());
    own.value = 12;
    manager->Broadcast(own);
    EXPECT_EQ(pane->GetTree().GetSelected(), Node(12));
}

TEST_F(RoomSelectorTest, TheMenusCloseAndRefreshAreHandledAndOthersNot) {
    EXPECT_TRUE(pane->ProcessMenuCommand(InGridWindow::kCloseCommand))
        << "a pane outside a grid stays, the command is still its own";
    EXPECT_TRUE(pane->ProcessMenuCommand(GroupSelectorWin::kCmdRefreshCounts));
    // The id next to the refresh command belongs to no menu entry of the pane.
    EXPECT_FALSE(pane->ProcessMenuCommand(GroupSelectorWin::kCmdRefreshCounts + 1));
}

TEST_F(RoomSelectorTest, ANodeTheTreeDoesNotHoldHasNoChildrenTextOrPicture) {
    PublishTree();
    GroupTreeControlData& data = pane->GetTreeData();
    // The folder and the room show both answers for nodes that exist; the null node then has to
    // get the fallback of each method.
    EXPECT_TRUE(data.HasChildren(Node(1)));
    EXPECT_FALSE(data.HasChildren(Node(10)));
    EXPECT_FALSE(data.HasChildren(nullptr));
    EXPECT_EQ(data.GetText(nullptr), SString("INCONS"));
    EXPECT_EQ(data.GetImageInx(nullptr), 0);
    EXPECT_EQ(data.GetSelectedImageInx(nullptr), 0);
}

// The server's welcome text of a room (116) reaches the room's entry in the tree through the
// manager; one for a room the tree does not hold changes nothing.
TEST_F(RoomSelectorTest, ARoomsWelcomeTextReachesItsEntry) {
    PublishTree();
    // The message holds the room id followed by the text.
    const auto welcome = [](std::int32_t roomId, const char* text) {
        SocketsMessage message(MessageType::WelcomePage, 1, 0);
        message.GetStream().WriteInt(roomId);
        message.GetStream().WriteString(SString(text));
        return message;
    };
    SocketsMessage blitz = welcome(11, "Three minutes a game");
    ASSERT_TRUE(manager->Dispatch(blitz));
    EXPECT_EQ(std::string(pane->FindRoom(11)->extraText.GetStr()), "Three minutes a game");
    EXPECT_EQ(std::string(pane->FindRoom(12)->extraText.GetStr()), "");
    SocketsMessage unknown = welcome(77, "Nowhere");
    // The manager takes the message as handled even though no entry is there for room 77.
    ASSERT_TRUE(manager->Dispatch(unknown));
    EXPECT_EQ(pane->FindRoom(77), nullptr);
    EXPECT_EQ(std::string(pane->FindRoom(11)->extraText.GetStr()), "Three minutes a game");
}

TEST_F(RoomSelectorTest, ANewWindowDesignShowsInThePaneAtOnce) {
    LayoutParams layout;
    const Color green(30, 160, 90);
    layout.backgroundTexture = Texture(green);
    // The settings point to a local object, so they must be unbound before the test ends. The
    // checks between are EXPECT and not ASSERT, so a failure cannot skip the unbinding.
    BindLayoutSettings(&layout);
    const auto treeGround = [this] {
        return pane->GetTree().GetPCTreeCtrl()->GetBackgroundColor();
    };
    // The new layout is already bound here, and the two events differ only in their second value,
    // so the colour may change with the design event alone.
    AppEvent splitter(17, 0x4);
    BroadcastAppEvent(splitter);
    EXPECT_NE(treeGround(), green) << "the splitter leaves the background";
    AppEvent design(17, GroupSelectorWin::kWindowDesignChanged);
    BroadcastAppEvent(design);
    EXPECT_EQ(treeGround(), green);
    BindLayoutSettings(nullptr);
}

TEST_F(RoomSelectorTest, ScreenshotOfTheRoomTreeShowsEachShownNodesLabel) {
    PublishTree();
    // Four triples make a full report; folder 20 is not listed and gets 0, which it had before.
    Counts({{10, 7, 0}, {11, 3, 0}, {12, 0, 0}, {30, 12, 0}});
    pane->GetTree().GetPCTreeCtrl()->Expand(Node(30), plat::TVE_COLLAPSE);
    // Lets waiting window messages be handled before the pictures are taken.
    Pump();
    RZTreeCtrl& tree = *pane->GetTree().GetPCTreeCtrl();
    const SavedPicture whole(pane->GetHWND(), "room_selector_tree.png");
    // The checks use the picture of the tree alone, because GetItemRect answers in the tree
    // window's own coordinates.
    const SavedPicture picture(tree.GetSafeHwnd(), "room_selector_tree-only.png");
    ASSERT_GT(picture.Width(), 0);
    // The background colour is read 3 pixels in from the lower right corner, so the rows must not
    // reach that spot.
    const plat::COLORREF ground = picture.At(picture.Width() - 3, picture.Height() - 3);

    // Each shown node's label holds text, one row below the other; below the last row the tree
    // is empty.
    int lowest = 0;
    // The ids are in the order the rows appear from top to bottom: folder 1, its four entries,
    // then folder 30. The check of each top edge depends on it.
    for (const std::int32_t room : {1, 10, 11, 12, 20, 30}) {
        plat::RECT label{};
        ASSERT_TRUE(tree.GetItemRect(Node(room), &label, true)) << "room " << room;
        EXPECT_GT(picture.Ink(ground, label.left, label.top, label.right, label.bottom), 20)
            << "the label of room " << room << " (" << Text(room) << ") is drawn";
        EXPECT_GE(label.top, lowest) << "room " << room << " stands below the one before";
        lowest = label.bottom;
    }
    // A margin of 20 pixels at the right and at the bottom is left out of the check.
    EXPECT_EQ(picture.Ink(ground, 0, lowest + 1, picture.Width() - 20, picture.Height() - 20), 0)
        << "nothing is drawn below the last room";
}

} // namespace
