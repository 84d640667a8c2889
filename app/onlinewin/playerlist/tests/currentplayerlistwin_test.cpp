// The lobby's player list pane over a lobby manager that keeps what it sends, in a lobby window:
// the room's players in the order friends first, then by rating, foes last, with their rank
// pictures (screenshots/playerlist.png); the lobby's player news (a list reset from the bus; an
// added, a changed and a departed player from the pane's own manager, a player's arrival from the
// server's client list); the menus of one, two and three selected rows; the challenge
// button by the room; the photo, map and country tips; the kernel's double click and clone; the
// pane's inquiries; the commands that send votes, pings and pairings.
#include "app/core/events/appeventbus.h"
#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/clientdata.h"
#include "app/online/connectionquality.h"
#include "app/online/groupitem.h"
#include "app/online/lobby/photoiconmanager.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/online/memberrank.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/lobbyplayerlistcontrol.h"
#include "app/onlinewin/playerlist/lobbyplayerlistkernel.h"
#include "app/onlinewin/playerlist/playerlistitems.h"
#include "app/onlinewin/playerlist/tooltippictures.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/testing/pumpmessages.h"
#include "framework/draw/outputdevice.h"
#include "framework/window/rzlistctrl.h"
#include "framework/window/toolbar.h"
#include "framework/window/tooltip.h"
#include "framework/window/zwinit.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/toolbarcontrol.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"
#include "platform/window/imagelist.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The user's id: the manager's own id, which is 0 without a connection.
constexpr std::int32_t kOwnId = 0;

struct Listed {
    const char* name;
    std::int32_t id;
    std::int16_t rank;
    std::int16_t extra;
    std::int32_t rating;
    std::uint16_t connection;
    const char* mark; // "Friend", "Foe" or null
};

// The room: a friend, a foe, a helper, a system operator and a plain member.
constexpr Listed kRoom[] = {
    {"Orlanda", 2, 5, 0, 2310, 0x0A10, nullptr},  {"Grimbald", 3, 4, 0, 2450, 0x2840, "Foe"},
    {"Fenna", 1, 2, 0x1, 1480, 0x0305, "Friend"}, {"Vesna", 7, 3, 0x40, 1795, 0x0304, nullptr},
    {"Ramon", 8, 9, 0, 1700, 0xFF90, nullptr},
};

class PlayerListPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        lobby = std::make_unique<LobbyWin>(nullptr);
        lobby->ChangeOutputSizePixel(Size(760, 260));
        lobby->Show();
        manager = std::make_unique<chattest::CapturingManager>(LogonIdentity("Tester"), nullptr);
        manager->GetLocalPlayer()->userId = kOwnId;
        chattest::SetMemberRank(*manager->GetLocalPlayer(), 3);
        lobby->SetLobbyManager(manager.get());
        for (const Listed& one : kRoom)
            Add(one);
        LobbyPlayerListKernel kernel(manager.get());
        pane = std::make_unique<CurrentPlayerListWin>(lobby.get(), kernel, SString("Players"));
        pane->SetPosSizePixel(Point(0, 0), Size(760, 260));
        pane->Show();
    }
    void TearDown() override {
        PlayerPairingDia::SetRunner(nullptr);
        CPlayerEvalDia::SetRunner(nullptr);
        PlayerListControl::SetSettingTest(nullptr);
        pane.reset();
        manager.reset();
        lobby.reset();
        ardenix_testing::PumpUntil([] { return false; }, 20);
        ZWExit();
    }
    PlayerItem& Add(const Listed& one) {
        auto player = std::make_unique<PlayerItem>(one.id, SString(one.name));
        player->data.rank = MemberRank(one.rank, one.extra);
        player->SetMemberRank(one.rank);
        player->data.ratings.Set(2, one.rating);
        player->data.geoPosition = {48.0 + one.id, 9.0, 53};
        player->connection = one.connection;
        if (one.mark)
            player->friendMarker = GetMessageText(std::string(one.mark) == "Friend" ? 2084 : 2085);
        PlayerItem& added = *player;
        manager->GetPlayerList()->Append(std::move(player));
        return added;
    }
    void Broadcast(std::int32_t kind, void* data = nullptr) {
        LobbyEvent event(kind, data, kOwnId);
        manager->Broadcast(event);
    }
    LobbyPlayerListControl& List() {
        return dynamic_cast<LobbyPlayerListControl&>(pane->GetListControl());
    }
    std::string Names() {
        std::string names;
        const PlayerItemList& players = pane->GetItems().GetPlayers();
        for (std::int32_t row = 0; row < players.GetCount(); ++row)
            names += (row ? " " : "") + std::string(players.GetItem(row)->GetName().GetStr());
        return names;
    }
    int RowOf(std::int32_t id) { return pane->GetItems().GetPlayers().IndexOfId(id); }
    void SelectIds(const std::vector<std::int32_t>& ids) {
        List().ClearSelection();
        for (const std::int32_t id : ids)
            List().Select(RowOf(id), false);
    }
    void MakeStaff() { chattest::SetMemberRank(*manager->GetLocalPlayer(), 9); }
    // The command numbers of the menu's items, -1 for separators and submenus.
    static std::vector<int> Items(const RZPopupMenu* menu) {
        std::vector<int> ids;
        for (int k = 0; menu && k < menu->GetMenuItemCount(); ++k)
            if (menu->GetMenuItemID(k) > 0)
                ids.push_back(menu->GetMenuItemID(k));
        return ids;
    }
    static bool Has(const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    static bool IsGreyed(const RZPopupMenu& menu, int id) {
        return (menu.GetMenuState(static_cast<plat::UINT>(id), plat::MF_BYCOMMAND) &
                plat::MF_GRAYED) != 0;
    }
    std::string ButtonText(unsigned id) {
        char text[128] = {};
        plat::TBBUTTONINFOA info;
        info.dwMask = plat::TBIF_TEXT;
        info.pszText = text;
        info.cchText = sizeof text;
        pane->GetToolBar()->GetPCToolBarCtrl()->GetButtonInfo(static_cast<int>(id), &info);
        return text;
    }
    int CountSent(std::uint16_t type, std::uint16_t subType) {
        int count = 0;
        for (const SocketsMessage& message : manager->sent)
            count += message.type == type && message.subType == subType ? 1 : 0;
        return count;
    }
    static std::string Text(std::int32_t number) { return GetMessageText(number).GetStr(); }
    static std::string Plain(std::int32_t number) { return GetPlainMessageText(number).GetStr(); }

    LobbyTestBed bed;
    chattest::ChatFolder folder;
    std::unique_ptr<LobbyWin> lobby;
    std::unique_ptr<chattest::CapturingManager> manager;
    std::unique_ptr<CurrentPlayerListWin> pane;
};

TEST_F(PlayerListPaneTest, FriendsComeFirstThenRatingsWithTheirRankPictures) {
    EXPECT_EQ(Names(), "Fenna Orlanda Vesna Ramon Grimbald");
    EXPECT_EQ(List().GetSortColumn(), CurrentPlayerListWin::kStartColumn);
    EXPECT_EQ(pane->GetLobbyWindow(), lobby.get());
    EXPECT_EQ(pane->GetLobbyManager(), manager.get());
    ASSERT_NE(List().GetSmallImages(), nullptr);
    EXPECT_EQ(List().GetSmallImages()->GetImageCount(), 23);
    // A knight with a plus mark, the helper, a plain system operator.
    EXPECT_EQ(List().GetItemImage(0), 2 + 11);
    EXPECT_EQ(List().GetItemImage(2), 22);
    EXPECT_EQ(List().GetItemImage(3), 9);
    EXPECT_TRUE(pane->GetItems().IsColumnCustomDrawn(PlayerListItems::kConnectionColumn));
    EXPECT_TRUE(pane->GetItems().IsColumnCustomDrawn(PlayerListItems::kFlagColumn));
    EXPECT_EQ(std::string(pane->GetItems().GetColumnTitle(1).GetStr()), Plain(1952));
    // The tool bar: challenge, watch, query, ratings, map, ping.
    ASSERT_NE(pane->GetToolBar(), nullptr);
    EXPECT_EQ(ButtonText(1008), Plain(1156));
    EXPECT_EQ(ButtonText(1025), "Ping");
    EXPECT_EQ(std::string(pane->GetToolBar()->GetToolTipText(1028).GetStr()), Text(2646));
    EXPECT_TRUE(pane->IsRefreshTimerRunning());

    List().Select(RowOf(7), true);
    ardenix_testing::PumpUntil([] { return false; }, 50);
    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/playerlist.png";
    ASSERT_TRUE(plat::SaveWindowImage(pane->GetHWND(), path));
}

// The lobby's menu by the selection: none for three rows; two rows only for staff and only
// when neither is the user; one row the shared menu with the lobby's commands.
struct MenuCase {
    const char* name;
    bool staff;
    std::vector<std::int32_t> selected;
    std::vector<int> present;
    std::vector<int> absent;
    bool none;
};

class PlayerListMenuTest : public PlayerListPaneTest,
                           public ::testing::WithParamInterface<MenuCase> {};

TEST_P(PlayerListMenuTest, TheMenuFollowsTheSelection) {
    const MenuCase& menuCase = GetParam();
    if (menuCase.staff)
        MakeStaff();
    // The user among the listed players.
    Add({"Tester", kOwnId, 3, 0, 1600, 0x0101, nullptr});
    Broadcast(LobbyEvent::kPlayersListed);
    SelectIds(menuCase.selected);
    std::unique_ptr<RZPopupMenu> menu = List().BuildMenu();
    if (menuCase.none) {
        EXPECT_EQ(menu, nullptr);
        return;
    }
    ASSERT_NE(menu, nullptr);
    const std::vector<int> ids = Items(menu.get());
    for (const int id : menuCase.present)
        EXPECT_TRUE(Has(ids, id)) << id;
    for (const int id : menuCase.absent)
        EXPECT_FALSE(Has(ids, id)) << id;
    // Every item and submenu shows its mnemonic as a menu does, never the catalog's raw "~".
    for (int k = 0; k < menu->GetMenuItemCount(); ++k) {
        const std::string text =
            menu->GetMenuString(static_cast<plat::UINT>(k), plat::MF_BYPOSITION);
        EXPECT_EQ(text.find('~'), std::string::npos) << "item " << k << ": " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Selections, PlayerListMenuTest,
    ::testing::Values(
        MenuCase{"ThreeRowsGiveNoMenu", true, {1, 2, 3}, {}, {}, true},
        MenuCase{"StaffWithHimselfAndAnotherGetsNoPairing", true, {kOwnId, 2}, {}, {}, true},
        MenuCase{"StaffWithTwoOthersGetsOnlyThePairing", true, {2, 3}, {1229}, {1008, 1035}, false},
        MenuCase{"AMemberWithTwoOthersGetsNoMenu", false, {2, 3}, {}, {}, true},
        MenuCase{"AnotherPlayer",
                 false,
                 {2},
                 {1035, 1036, 1026, 1027, 1294, 1008, 1015, 1021, 1023, 1024, 1029, 1142},
                 {1028, 1297, 1298, 1037, 1140},
                 false},
        MenuCase{"TheUserHimselfIsNeitherChallengedNorAskedAbout",
                 false,
                 {kOwnId},
                 {1035, 1021, 1142},
                 {1008, 1015, 1028, 1029},
                 false},
        MenuCase{"StaffGetTheirCommands", true, {2}, {1297, 1298}, {}, false}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerListPaneTest, ABusyPlayerIsWatchedAndAGuestSeesTheQueriesGreyed) {
    manager->GetPlayerList()->FindById(2)->state = 0x4;
    Broadcast(LobbyEvent::kPlayersListed);
    SelectIds({2});
    std::unique_ptr<RZPopupMenu> menu = List().BuildMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Has(Items(menu.get()), 1028));
    EXPECT_FALSE(Has(Items(menu.get()), 1008));
    EXPECT_FALSE(IsGreyed(*menu, 1021));

    chattest::SetMemberRank(*manager->GetLocalPlayer(), 0);
    menu = List().BuildMenu();
    ASSERT_NE(menu, nullptr);
    for (const int id : {1021, 1023, 1029, 1035, 1036})
        EXPECT_TRUE(IsGreyed(*menu, id)) << id;
    EXPECT_FALSE(List().CanShowPhotos()) << "a guest sees no photos";
}

// The challenge button's text and tip by the current room's flags and the registrations.
struct ButtonCase {
    const char* name;
    std::uint32_t flags;
    std::int32_t registeredAs; // 0 none, 1 first, 2 second
    std::int32_t text;
    std::int32_t tip;
};

class ChallengeButtonTest : public PlayerListPaneTest,
                            public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ChallengeButtonTest, TheButtonReadsTheRoomsTexts) {
    const ButtonCase& button = GetParam();
    GroupItem& room = manager->GetCurrentRoom();
    room.roomId = 40;
    room.flags = button.flags;
    manager->SetRegistrationRooms(button.registeredAs == 1 ? 40 : 0,
                                  button.registeredAs == 2 ? 40 : 0, 0);
    pane->OnRoomChanged(room);
    EXPECT_EQ(ButtonText(1008), Plain(button.text));
    EXPECT_EQ(std::string(pane->GetToolBar()->GetToolTipText(1008).GetStr()), Text(button.tip));
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ChallengeButtonTest,
    ::testing::Values(ButtonCase{"FollowRoom", 0x1000, 0, 379, 2632},
                      ButtonCase{"PlainRoom", 0x4, 0, 1156, 2633},
                      ButtonCase{"EventRoom", 0x2000, 0, 2517, 2631},
                      ButtonCase{"EventRoomFirstRegistration", 0x10000, 1, 2515, 2629},
                      ButtonCase{"EventRoomSecondRegistration", 0x2000, 2, 2516, 2630}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerListPaneTest, HoveringTheSameRowTwiceAsksForThePhotoOnce) {
    const int row = RowOf(2);
    const std::string first = List().GetCellToolTip(row, 0).GetStr();
    EXPECT_EQ(first.rfind("@..............\r\n", 0), 0u) << first;
    EXPECT_EQ(List().GetToolTipPicture(), kPhotoPendingPicture);
    List().GetCellToolTip(row, 0);
    EXPECT_EQ(CountSent(1000, 702), 1);
    EXPECT_EQ(List().GetPhotoRow(), row);
    List().GetCellToolTip(RowOf(3), 0);
    EXPECT_EQ(CountSent(1000, 702), 2) << "another row asks again";

    // The server's answer: the player has no photo; the tip shows the no-photo picture and,
    // once, the name before the reserved lines.
    SocketsMessage answer(1000, 1, 0);
    answer.subType = 703;
    answer.GetStream().WriteString(SString("Grimbald"));
    answer.GetStream().WriteInt(2);
    answer.GetStream().WriteInt(0);
    EXPECT_FALSE(List().IsPhotoReady());
    manager->Dispatch(answer);
    EXPECT_TRUE(List().IsPhotoReady());
    EXPECT_EQ(List().GetToolTipPicture(), kNoPhotoPicture);
    const std::string ready = List().GetCellToolTip(RowOf(3), 0).GetStr();
    EXPECT_EQ(ready.rfind("Grimbald   @..............\r\n", 0), 0u) << ready;
    EXPECT_FALSE(List().IsPhotoReady());
}

// A photo the server sent shows in the name's tip, the tip's lines reserving its room;
// pictured in screenshots/playerlist-photo-tip.png.
TEST_F(PlayerListPaneTest, APhotoThatArrivedShowsInTheNamesTip) {
    const int row = RowOf(7);
    List().GetCellToolTip(row, 0);
    ASSERT_EQ(CountSent(1000, 702), 1);
    // The server's photo of Vesna: a picture of the program's own, as JPEG bytes.
    int length = 0;
    const std::unique_ptr<std::uint8_t[]> jpeg =
        MakeToolTipPicture(kWorldMapPicture).CreateJPEGData(length);
    ASSERT_GT(length, 0);
    PhotoIconManager& photos = *manager->GetPhotoIcons();
    photos.SetCurrentName(SString("Vesna"));
    ASSERT_TRUE(photos.StorePhoto(std::vector<std::uint8_t>(jpeg.get(), jpeg.get() + length)));
    // Asked again, the fresh photo is settled at once.
    manager->RequestPhoto(7);
    EXPECT_EQ(CountSent(1000, 702), 1);
    EXPECT_EQ(List().GetToolTipPicture(), 0u) << "the stored photo";
    const SString text = List().GetCellToolTip(row, 0);

    // The list's own tip over a tool of that text.
    ToolTip* tip = List().GetPToolTip();
    ASSERT_NE(tip, nullptr);
    const plat::RECT whole{0, 0, 760, 260};
    tip->AddTool(lobby->GetPCWnd(), text.GetStr(), &whole, 99);
    tip->SetDelayTime(1);
    plat::SendMessage(tip->GetHWND(), plat::TTM_SETDELAYTIME, plat::TTDT_AUTOPOP, 60000);
    plat::MSG move;
    move.hwnd = lobby->GetHWND();
    move.message = plat::WM_MOUSEMOVE;
    move.lParam = plat::MakePointParam(40, 60);
    tip->RelayEvent(move);
    ASSERT_TRUE(
        ardenix_testing::PumpUntil([tip] { return plat::IsWindowVisible(tip->GetHWND()) != 0; }));
    ardenix_testing::PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(tip->GetPCToolTipCtrl()->IsDrawBitmap());
    // The photo's sea blue fills the tip's middle.
    plat::RECT area;
    plat::GetClientRect(tip->GetHWND(), &area);
    const plat::HDC dc = plat::GetDC(tip->GetHWND());
    const plat::COLORREF middle = plat::GetPixel(dc, area.right / 2 + 3, area.bottom / 2 + 3);
    plat::ReleaseDC(tip->GetHWND(), dc);
    EXPECT_GT(static_cast<int>((middle >> 16) & 0xFF), static_cast<int>(middle & 0xFF) + 60)
        << std::hex << middle;
    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/playerlist-photo-tip.png";
    ASSERT_TRUE(plat::SaveWindowImage(tip->GetHWND(), path));
}

TEST_F(PlayerListPaneTest, TheMapCountryAndPlainTips) {
    const int row = RowOf(2);
    const std::string map = List().GetCellToolTip(row, 7).GetStr();
    EXPECT_EQ(map.rfind("@GEOCOORDINATES@\r\n@50.0000, 9.0000@\r\n", 0), 0u) << map;
    EXPECT_EQ(List().GetToolTipPicture(), kWorldMapPicture);
    EXPECT_EQ(std::string(List().GetCellToolTip(row, 5).GetStr()),
              std::string(manager->GetPlayerList()->FindById(2)->GetCountryText().GetStr()));
    EXPECT_EQ(std::string(List().GetCellToolTip(row, 1).GetStr()), "2310  ");
    EXPECT_EQ(std::string(List().GetCellToolTip(99, 1).GetStr()), "") << "outside the rows";

    // Without the map setting the distance column shows its text and two blanks.
    PlayerListControl::SetSettingTest(
        [](const char* name) { return std::string(name) != "V_MAP_TOOLTIP"; });
    const std::string plain = List().GetCellToolTip(row, 7).GetStr();
    EXPECT_EQ(plain, std::string(pane->GetItems().GetCellText(row, 7).GetStr()) + "  ");
}

TEST_F(PlayerListPaneTest, ADepartedPlayerStaysMarkedUntilTheNextTickWithTheSelectionKept) {
    SelectIds({7});
    std::vector<std::int32_t> left{2};
    manager->MarkPlayerLeft(2);
    manager->TellPlayersLeft(left);
    ASSERT_GE(RowOf(2), 0) << "still listed";
    EXPECT_NE(pane->GetItems().GetPlayers().FindById(2)->GetState() & PlayerItem::kLeft, 0u);
    EXPECT_TRUE(pane->NeedsRefresh());
    EXPECT_EQ(List().GetSelectedUserId(), 7);

    pane->OnRefreshTimer();
    EXPECT_EQ(RowOf(2), -1) << "gone after the tick";
    EXPECT_FALSE(pane->NeedsRefresh());
    EXPECT_EQ(List().GetSelectedUserId(), 7);
    EXPECT_EQ(List().CountSelected(), 1);
    EXPECT_TRUE(List().IsItemVisible(List().GetSelected()));
    EXPECT_TRUE(pane->IsRefreshTimerRunning());
}

TEST_F(PlayerListPaneTest, AnEmptyDepartureLeavesTheRefreshFlag) {
    std::vector<std::int32_t> none;
    manager->TellPlayersLeft(none);
    EXPECT_FALSE(pane->NeedsRefresh());
    std::vector<std::int32_t> left{3};
    manager->TellPlayersLeft(left);
    ASSERT_TRUE(pane->NeedsRefresh());
    manager->TellPlayersLeft(none);
    EXPECT_TRUE(pane->NeedsRefresh()) << "an empty array keeps it set";
}

TEST_F(PlayerListPaneTest, AnAddedPlayerAlreadyListedReplacesHisRow) {
    const std::int32_t count = pane->GetItems().GetPlayers().GetCount();
    PlayerItem* listed = manager->GetPlayerList()->FindById(7);
    listed->SetText(SString("back again"));
    manager->TellPlayerAdded(*listed);
    EXPECT_EQ(pane->GetItems().GetPlayers().GetCount(), count);
    EXPECT_EQ(std::string(pane->GetItems().GetPlayers().FindById(7)->text.GetStr()), "back again");

    PlayerItem& newcomer = Add({"Ilse", 12, 4, 0, 1900, 0x0202, nullptr});
    manager->TellPlayerAdded(newcomer);
    EXPECT_EQ(pane->GetItems().GetPlayers().GetCount(), count + 1);
}

// The pane hears the players of its own lobby's manager only: another manager's arrival and a
// player event on the bus, even one naming the own user, add nobody.
TEST_F(PlayerListPaneTest, OnlyItsOwnManagersArrivalsReachThePane) {
    chattest::CapturingManager other(LogonIdentity("Other"), nullptr);
    PlayerItem& elsewhere = chattest::AddPlayer(other, 13, "Zora", 4);
    other.TellPlayerAdded(elsewhere);
    EXPECT_EQ(RowOf(13), -1) << "another manager's";

    PlayerItem& onTheBus = Add({"Ilse", 12, 4, 0, 1900, 0x0202, nullptr});
    Broadcast(LobbyEvent::kPlayerAdded, &onTheBus);
    Broadcast(LobbyEvent::kPlayerRefreshed, &onTheBus);
    EXPECT_EQ(RowOf(12), -1) << "the bus's";
    std::vector<std::int32_t> left{2};
    Broadcast(LobbyEvent::kPlayersLeft, &left);
    EXPECT_FALSE(pane->NeedsRefresh());
    EXPECT_EQ(pane->GetItems().GetPlayers().FindById(2)->GetState() & PlayerItem::kLeft, 0u);

    // The pane that closed is told nothing any more.
    pane.reset();
    manager->TellPlayerAdded(onTheBus);
    manager->TellPlayersLeft(left);
}

// A player who comes into the room (the server's client list) reaches the pane through its
// manager with his record: a row of his own, with his name and state, once the arrivals' tick
// lays the rows out.
TEST_F(PlayerListPaneTest, APlayerWhoArrivesReachesThePaneWithHisRecord) {
    const auto clients = [](MessageType type, const std::vector<ChessClientData>& records) {
        SocketsMessage message(type, 1, 0);
        message.GetStream().WriteInt(static_cast<std::int32_t>(records.size()));
        for (const ChessClientData& record : records)
            record.WritePayload(message.GetStream());
        return message;
    };
    const auto client = [](std::int32_t id, const char* name) {
        ChessClientData record;
        record.userId = id;
        record.name = name;
        record.stateBits = 0x2;
        return record;
    };
    // The room's own list comes first: arrivals count only after it.
    std::vector<ChessClientData> room;
    for (const Listed& one : kRoom)
        room.push_back(client(one.id, one.name));
    SocketsMessage listed = clients(MessageType::RoomClientList, room);
    ASSERT_TRUE(manager->Dispatch(listed));
    const std::int32_t rows = pane->GetItems().GetItemCount();
    ASSERT_EQ(rows, 5);

    SocketsMessage arrived = clients(MessageType::ClientList, {client(21, "Ilse")});
    ASSERT_TRUE(manager->Dispatch(arrived));

    const PlayerItem* shown = pane->GetItems().GetPlayers().FindById(21);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown->GetName().GetStr()), "Ilse");
    EXPECT_EQ(shown->GetState(), 0x2u);
    EXPECT_NE(shown, manager->GetPlayerList()->FindById(21)) << "the pane keeps a copy";
    pane->OnArrivalsTimer();
    EXPECT_EQ(pane->GetItems().GetItemCount(), rows + 1);
}

// A flood of arrivals: each arrived player joins the pane's list at once, and their rows are laid
// out together once the arrivals' period has passed, not once a player.
TEST_F(PlayerListPaneTest, ArrivalsShowTogetherOnceTheirPeriodHasPassed) {
    const std::int32_t rows = pane->GetItems().GetItemCount();
    for (std::int32_t id = 100; id < 160; ++id) {
        PlayerItem& arrival = Add({"Arrival", id, 4, 0, 1500, 0x0202, nullptr});
        manager->TellPlayerAdded(arrival);
    }
    EXPECT_EQ(pane->GetItems().GetPlayers().GetCount(), rows + 60);
    EXPECT_EQ(pane->GetItems().GetItemCount(), rows) << "not laid out per arrival";
    EXPECT_TRUE(pane->HasWaitingArrivals());
    pane->OnArrivalsTimer();
    EXPECT_EQ(pane->GetItems().GetItemCount(), rows + 60);
    EXPECT_FALSE(pane->HasWaitingArrivals());
    EXPECT_EQ(RowOf(159), rows + 59);
}

TEST_F(PlayerListPaneTest, AChangedPlayerTakesTheManagersRecord) {
    manager->GetPlayerList()->FindById(8)->SetText(SString("away"));
    manager->TellPlayerRefreshed(*manager->GetPlayerList()->FindById(8));
    EXPECT_EQ(std::string(pane->GetItems().GetPlayers().FindById(8)->text.GetStr()), "away");
    EXPECT_FALSE(pane->NeedsRefresh());
}

// Kind 2 (a room entered) refills the list as kind 8 (the players listed) does.
class ListResetTest : public PlayerListPaneTest,
                      public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(ListResetTest, TheListIsFilledAnew) {
    SelectIds({8});
    Add({"Ilse", 12, 4, 0, 1900, 0x0202, nullptr});
    manager->GetPlayerList()->RemoveById(3);
    Broadcast(GetParam());
    EXPECT_GE(RowOf(12), 0);
    EXPECT_EQ(RowOf(3), -1);
    EXPECT_EQ(List().GetSelectedUserId(), 8) << "the selection follows its player";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListResetTest,
                         ::testing::Values(LobbyEvent::kRoomEntered, LobbyEvent::kPlayersListed),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                             return "Kind" + std::to_string(info.param);
                         });

// A double click challenges a free player (without a connection the manager answers with the
// player's state in a box) and watches a busy one (the room value of his game goes out).
TEST_F(PlayerListPaneTest, ADoubleClickChallengesOnlyAPlayerWhoMayBeChallenged) {
    LobbyPlayerListKernel& kernel = dynamic_cast<LobbyPlayerListKernel&>(pane->GetKernel());
    const auto challenges = [this] { return bed.ui.boxes.size(); };
    PlayerItem* busy = manager->GetPlayerList()->FindById(2);
    busy->state = 0x8;
    EXPECT_EQ(kernel.OnDoubleClick(busy), 1);
    EXPECT_EQ(challenges(), 0u) << "a busy player is never challenged";
    EXPECT_EQ(CountSent(1000, 18), 1) << "but watched";

    PlayerItem* free = manager->GetPlayerList()->FindById(7);
    free->state = 0x2;
    kernel.OnDoubleClick(free);
    EXPECT_EQ(challenges(), 1u);
    manager->GetCurrentRoom().flags |= 0x20000;
    kernel.OnDoubleClick(free);
    EXPECT_EQ(challenges(), 1u) << "a room without challenges follows him";
}

TEST_F(PlayerListPaneTest, AClonedKernelKeepsItsReservePictures) {
    LobbyPlayerListKernel kernel(manager.get());
    kernel.state = 5;
    kernel.firstReserve = 6;
    kernel.secondReserve = 7;
    const std::unique_ptr<ListControlKernel> clone = kernel.Clone();
    auto* lobbyClone = dynamic_cast<LobbyPlayerListKernel*>(clone.get());
    ASSERT_NE(lobbyClone, nullptr);
    EXPECT_EQ(lobbyClone->state, 5);
    EXPECT_EQ(lobbyClone->firstReserve, 6);
    EXPECT_EQ(lobbyClone->secondReserve, 7);
    EXPECT_EQ(lobbyClone->GetLobbyManager(), manager.get());
    // The pane's own clone was taken after the tool bar set its state.
    EXPECT_EQ(pane->GetKernel().state, 0);
    EXPECT_EQ(std::string(kernel.GetName().GetStr()).rfind("LobbyPlayerList: 'Tester', Id=0", 0),
              0u);
}

TEST_F(PlayerListPaneTest, ThePaneAnswersInquiriesAboutItsPlayers) {
    GlobalInquiry country(100, CurrentPlayerListWin::kInquiryCountry);
    country.firstText = "Vesna";
    EXPECT_EQ(pane->AnswerInquiry(&country), InquiryResponder::FinalAnswer);
    EXPECT_EQ(country.value, 53);
    country.firstText = "Nobody";
    EXPECT_EQ(pane->AnswerInquiry(&country), InquiryResponder::NoAnswer);

    GlobalInquiry row(100, CurrentPlayerListWin::kInquiryRowName);
    row.value = 0;
    EXPECT_EQ(pane->AnswerInquiry(&row), InquiryResponder::FinalAnswer);
    EXPECT_EQ(std::string(row.firstText.GetStr()), "Fenna");

    GlobalInquiry selected(100, CurrentPlayerListWin::kInquirySelectedName);
    EXPECT_EQ(pane->AnswerInquiry(&selected), InquiryResponder::NoAnswer);
    SelectIds({8});
    EXPECT_EQ(pane->AnswerInquiry(&selected), InquiryResponder::FinalAnswer);
    EXPECT_EQ(std::string(selected.firstText.GetStr()), "Ramon");
    EXPECT_EQ(pane->GetSingleSelectedPlayer(), manager->GetPlayerList()->FindById(8));

    SelectIds({8, 2});
    PlayerItemList copies;
    EXPECT_EQ(pane->CopySelectedPlayers(copies), 2);
    EXPECT_EQ(copies.GetCount(), 2);
    EXPECT_EQ(pane->GetSingleSelectedPlayer(), nullptr);
    PlayerItemList members;
    EXPECT_EQ(
        pane->CopyPlayersOfRank(members, [](const MemberRank& rank) { return rank.code >= 4; }), 5);
    EXPECT_EQ(members.GetCount(), 3);
}

TEST_F(PlayerListPaneTest, TheCommandsSendWhatTheyAsk) {
    manager->GetAccountLimits().Set(0, 3);
    manager->GetAccountLimits().Set(1, 2);
    SelectIds({7});
    ASSERT_TRUE(List().OnCommand(PlayerListControl::kCmdApplaud));
    ASSERT_EQ(CountSent(1000, 402), 1);
    const SocketsMessage& vote = manager->sent.back();
    EXPECT_EQ(vote.userId, kOwnId);
    EXPECT_EQ(vote.value, 1);
    EXPECT_EQ(manager->GetAccountLimits().Get(1), 1) << "an applause counts against the second";

    // The evaluation dialog's confirmed vote goes out and counts against the first allowance.
    CPlayerEvalDia::SetRunner([](CPlayerEvalDia& dialog) {
        dialog.vote.marks[0] = 1;
        dialog.vote.marks[2] = -1;
        return std::string(dialog.vote.name.GetStr()) == "Vesna" && dialog.allowance == 3;
    });
    List().OnCommand(PlayerListControl::kCmdEvaluate);
    EXPECT_EQ(CountSent(1000, 402), 2);
    EXPECT_EQ(manager->GetAccountLimits().Get(0), 1);

    List().OnCommand(LobbyPlayerListControl::kCmdPing);
    EXPECT_EQ(CountSent(31, 0), 1);
    List().OnCommand(LobbyPlayerListControl::kCmdMap);
    EXPECT_TRUE(lobby->record.Has("SelectWorldMapAt 55.0000 9.0000"));

    // A friend is made and shown as such.
    List().OnCommand(PlayerListControl::kCmdFriend);
    EXPECT_TRUE(manager->GetFriendsFoes().IsFriend(SString("Vesna")));
    EXPECT_EQ(std::string(manager->GetPlayerList()->FindById(7)->friendMarker.GetStr()),
              Text(2084));
}

// The opponent information opens for a player whose id the name cache knows, with his name and
// id; without the user's own results at hand they are asked for first.
TEST_F(PlayerListPaneTest, TheOpponentInformationOpensForAKnownPlayer) {
    std::vector<std::string> shown;
    OpponentInfoDia::SetRunner([&](OpponentInfoDia& dialog) {
        shown.push_back(std::string(dialog.name.GetStr()) + " " + std::to_string(dialog.userId));
        return true;
    });
    SelectIds({7});
    List().OnCommand(LobbyPlayerListControl::kCmdOpponentInfo);
    EXPECT_TRUE(shown.empty()) << "the cache does not know him";
    manager->GetPlayerIdCache().AddPlaces({DatabaseIdItem{4077, SString("Vesna"), {}}});
    List().OnCommand(LobbyPlayerListControl::kCmdOpponentInfo);
    OpponentInfoDia::SetRunner(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"Vesna 7"});
}

TEST_F(PlayerListPaneTest, StaffPairTwoPlayersForATimedGame) {
    MakeStaff();
    SelectIds({2, 7});
    PlayerPairingDia::SetRunner([](PlayerPairingDia& dialog) {
        return dialog.minutes == 3 && dialog.seconds == 2 && dialog.firstOption &&
               dialog.secondOption;
    });
    List().OnCommand(LobbyPlayerListControl::kCmdPair);
    ASSERT_EQ(CountSent(1000, 22), 1);
    EXPECT_EQ(manager->sent.back().userId, kOwnId);
    EXPECT_EQ(manager->sent.back().value, 1);

    // Himself and another: nothing goes out.
    Add({"Tester", kOwnId, 9, 0, 1600, 0x0101, nullptr});
    Broadcast(LobbyEvent::kPlayersListed);
    SelectIds({kOwnId, 7});
    List().OnCommand(LobbyPlayerListControl::kCmdPair);
    EXPECT_EQ(CountSent(1000, 22), 1);
}

// A pairing takes two selected rows: with one row selected nothing is asked and nothing sent.
TEST_F(PlayerListPaneTest, APairingOfOneSelectedRowAsksAndSendsNothing) {
    MakeStaff();
    SelectIds({7});
    int asked = 0;
    PlayerPairingDia::SetRunner([&asked](PlayerPairingDia&) { return ++asked > 0; });
    List().OnCommand(LobbyPlayerListControl::kCmdPair);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(CountSent(1000, 22), 0);
}

// The friend and foe items show the mark of the selected player, and a member may use them.
TEST_F(PlayerListPaneTest, TheFriendAndFoeItemsShowTheSelectedPlayersMark) {
    struct Case {
        const char* name;
        std::int32_t id;
        bool friendChecked, foeChecked;
    };
    const auto checked = [](const RZPopupMenu& menu, unsigned long id) {
        return (menu.GetMenuState(static_cast<plat::UINT>(id), plat::MF_BYCOMMAND) &
                plat::MF_CHECKED) != 0;
    };
    manager->GetFriendsFoes().AddFriend(SString("Fenna"));
    manager->GetFriendsFoes().AddFoe(SString("Grimbald"));
    for (const Case& c : {Case{"a friend", 1, true, false}, Case{"a foe", 3, false, true},
                          Case{"neither", 7, false, false}}) {
        SelectIds({c.id});
        const std::unique_ptr<RZPopupMenu> menu = List().BuildMenu();
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_EQ(checked(*menu, PlayerListControl::kCmdFriend), c.friendChecked) << c.name;
        EXPECT_EQ(checked(*menu, PlayerListControl::kCmdFoe), c.foeChecked) << c.name;
        EXPECT_FALSE(IsGreyed(*menu, PlayerListControl::kCmdFriend)) << c.name;
        EXPECT_FALSE(IsGreyed(*menu, PlayerListControl::kCmdFoe)) << c.name;
    }
}

// Paying is offered for a player who takes payments, and not for one who does not.
TEST_F(PlayerListPaneTest, PayingIsOfferedOnlyForAPlayerWhoTakesPayments) {
    SelectIds({7});
    EXPECT_FALSE(Has(Items(List().BuildMenu().get()), LobbyPlayerListControl::kCmdPay));
    manager->GetPlayerList()->FindById(7)->flagA = 1;
    Broadcast(LobbyEvent::kPlayersListed);
    SelectIds({7});
    EXPECT_TRUE(Has(Items(List().BuildMenu().get()), LobbyPlayerListControl::kCmdPay));
}

// The lobby's word to pick a player selects his row; a command of the list given to the pane
// is the list's, answered as handled.
TEST_F(PlayerListPaneTest, TheLobbysWordSelectsAPlayerAndThePaneTakesTheListsCommands) {
    LobbyEvent select(CurrentPlayerListWin::kSelectUserEvent, nullptr, 8);
    manager->Broadcast(select);
    EXPECT_EQ(List().GetSelectedUserId(), 8);
    EXPECT_TRUE(pane->OnCommand(LobbyPlayerListControl::kCmdPing));
    EXPECT_EQ(CountSent(31, 0), 1);
}

// A player who has left is no longer among the selected players the pane hands on, nor its
// single selection.
TEST_F(PlayerListPaneTest, APlayerWhoLeftIsNotHandedOnAsSelected) {
    SelectIds({8, 2});
    manager->GetPlayerList()->FindById(2)->state |= PlayerItem::kLeft;
    pane->GetItems().GetPlayers().FindById(2)->state |= PlayerItem::kLeft;
    PlayerItemList copies;
    EXPECT_EQ(pane->CopySelectedPlayers(copies), 2) << "the rows selected";
    ASSERT_EQ(copies.GetCount(), 1);
    EXPECT_EQ(copies.GetItem(0)->userId, 8);
    EXPECT_EQ(pane->GetSingleSelectedPlayer(), manager->GetPlayerList()->FindById(8));
}

// The user's own changed status redraws the challenge button for the current room; another
// user's does not.
TEST_F(PlayerListPaneTest, TheOwnChangedStatusAloneRedrawsTheChallengeButton) {
    GroupItem& room = manager->GetCurrentRoom();
    room.roomId = 40;
    room.flags = 0x4;
    pane->OnRoomChanged(room);
    ASSERT_EQ(ButtonText(1008), Plain(1156));
    room.flags = 0x2000;
    LobbyEvent another(LobbyEvent::kOwnStatusChanged, nullptr, kOwnId + 5);
    manager->Broadcast(another);
    EXPECT_EQ(ButtonText(1008), Plain(1156));
    Broadcast(LobbyEvent::kOwnStatusChanged);
    EXPECT_EQ(ButtonText(1008), Plain(2517));
}

// The tips' own pictures: the world map's sea, the light portrait of a photo on its way and
// the dark one of a player without a photo, each at its size; no picture for another number.
TEST_F(PlayerListPaneTest, EachTipPictureHasItsSizeAndGround) {
    struct Case {
        unsigned number;
        int width, height;
        plat::COLORREF ground;
    };
    for (const Case& c : {Case{kWorldMapPicture, 180, 90, plat::RGB(40, 90, 160)},
                          Case{kPhotoPendingPicture, 64, 64, plat::RGB(225, 225, 225)},
                          Case{kNoPhotoPicture, 64, 64, plat::RGB(150, 150, 150)}}) {
        const Bitmap picture = MakeToolTipPicture(c.number);
        ASSERT_NE(picture.GetHBitmap(), nullptr) << c.number;
        EXPECT_EQ(picture.GetSizePixel(), Size(c.width, c.height)) << c.number;
        const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
        const plat::HGDIOBJ old = plat::SelectObject(dc, picture.GetHBitmap());
        EXPECT_EQ(plat::GetPixel(dc, 3, 3), c.ground) << c.number;
        plat::SelectObject(dc, old);
        plat::DeleteDC(dc);
    }
    EXPECT_EQ(MakeToolTipPicture(kWorldMapPicture + 10).GetHBitmap(), nullptr);
}

// The picture a cell draws on a fresh white surface of the cell's size, pixel by pixel.
std::vector<plat::COLORREF> CellPicture(const std::function<void(plat::HDC)>& draw) {
    constexpr int kWidth = 40;
    constexpr int kHeight = 16;
    const plat::HDC screen = plat::GetDC(nullptr);
    const plat::HDC dc = plat::CreateCompatibleDC(screen);
    const plat::HBITMAP surface = plat::CreateCompatibleBitmap(screen, kWidth, kHeight);
    plat::ReleaseDC(nullptr, screen);
    const plat::HGDIOBJ old = plat::SelectObject(dc, surface);
    const plat::HBRUSH white = plat::CreateSolidBrush(plat::RGB(255, 255, 255));
    plat::FillRect(dc, plat::RECT{0, 0, kWidth, kHeight}, white);
    plat::DeleteObject(white);
    draw(dc);
    std::vector<plat::COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(plat::GetPixel(dc, x, y));
    plat::SelectObject(dc, old);
    plat::DeleteObject(surface);
    plat::DeleteDC(dc);
    return pixels;
}

// The flag column draws the player's flag, the connection column his connection's bar; any
// other column, and a row past the list, are left to the list.
TEST_F(PlayerListPaneTest, TheFlagAndConnectionCellsDrawTheirOwnPictures) {
    PlayerListItems& items = pane->GetItems();
    const PlayerItem& first = *items.GetPlayer(0);
    const CRectangle cell(Point(0, 0), Size(40, 16));
    const Color ground(ColorWhite);
    const auto drawn = [&](int row, int column, bool& answer) {
        return CellPicture(
            [&](plat::HDC dc) { answer = items.DrawCell(dc, row, column, cell, ground); });
    };
    bool answer = false;
    const std::vector<plat::COLORREF> flag = drawn(0, PlayerListItems::kFlagColumn, answer);
    EXPECT_TRUE(answer);
    EXPECT_EQ(flag, CellPicture([&](plat::HDC dc) {
                  OutputDevice device(dc);
                  Nation(first.data.geoPosition.nation).DrawFlag(device, cell, ground);
              }));
    const std::vector<plat::COLORREF> bar = drawn(0, PlayerListItems::kConnectionColumn, answer);
    EXPECT_TRUE(answer);
    EXPECT_EQ(bar, CellPicture([&](plat::HDC dc) {
                  OutputDevice device(dc);
                  ConnectionWord(first.connection).Draw(device, cell);
              }));
    EXPECT_NE(flag, bar);
    drawn(0, 1, answer);
    EXPECT_FALSE(answer) << "a plain column";
    drawn(items.GetPlayers().GetCount(), PlayerListItems::kFlagColumn, answer);
    EXPECT_FALSE(answer) << "no row";
}

// Sorting takes every column of the list and no other; with a toggle the order turns round,
// without it stays.
TEST_F(PlayerListPaneTest, SortingTakesTheListsColumnsAndTurnsOnAToggle) {
    PlayerListItems& items = pane->GetItems();
    EXPECT_FALSE(items.Sort(-1, false));
    EXPECT_FALSE(items.Sort(PlayerItemList::kColumns, false));
    EXPECT_TRUE(items.Sort(0, false));
    EXPECT_TRUE(items.Sort(PlayerItemList::kColumns - 1, false));
    const bool descending = items.IsSortDescending(1);
    EXPECT_TRUE(items.Sort(1, false));
    EXPECT_EQ(items.IsSortDescending(1), descending);
    const std::string once = Names();
    EXPECT_TRUE(items.Sort(1, true));
    EXPECT_EQ(items.IsSortDescending(1), !descending);
    std::vector<std::string> words;
    std::string reversed;
    for (std::size_t at = 0, next = 0; at <= once.size(); at = next + 1) {
        next = std::min(once.find(' ', at), once.size());
        words.insert(words.begin(), once.substr(at, next - at));
    }
    for (const std::string& word : words)
        reversed += (reversed.empty() ? "" : " ") + word;
    EXPECT_EQ(Names(), reversed);
}

// Sysop Follow is the statistics request (type 40) with the followed player's id in aux2; a
// member without the operator's rank sends nothing.
TEST_F(PlayerListPaneTest, SysopFollowSendsTheStatisticsRequestWithThePlayersId) {
    SelectIds({7});
    List().OnCommand(PlayerListControl::kCmdSysopFollow);
    EXPECT_EQ(CountSent(40, 0), 0);

    MakeStaff();
    List().OnCommand(PlayerListControl::kCmdSysopFollow);
    ASSERT_EQ(CountSent(40, 0), 1);
    SocketsMessage& follow = manager->sent.back();
    EXPECT_EQ(follow.userId, kOwnId);
    EXPECT_EQ(follow.value, 1);
    EXPECT_EQ(follow.aux2, 7);
    EXPECT_EQ(follow.GetStream().GetDataLength(), 0);
}

} // namespace
namespace {

// A click on a row moves the focus to the list, which erases it; every row is drawn again,
// not only the selected one.
TEST_F(PlayerListPaneTest, AClickOnARowKeepsEveryRowDrawn) {
    ardenix_testing::PumpUntil([] { return false; }, 100);
    const plat::HWND list = List().GetPCListCtrl()->m_hWnd;
    const CRectangle first = List().GetItemRect(0);
    const CRectangle second = List().GetItemRect(1);
    const int x = first.Left() + 60;
    const int y = second.Top() + 4;
    plat::PostMessage(list, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MakePointParam(x, y));
    plat::PostMessage(list, plat::WM_LBUTTONUP, 0, plat::MakePointParam(x, y));
    ASSERT_TRUE(ardenix_testing::PumpUntil([this] { return List().GetSelected() == 1; }));
    ardenix_testing::PumpUntil([] { return false; }, 100);
    const plat::HDC dc = plat::GetDC(list);
    const plat::COLORREF ground = plat::GetPixel(dc, first.Right() - 4, first.Top() + 2);
    plat::ReleaseDC(list, dc);
    EXPECT_NE(ground, plat::RGB(255, 255, 255)) << "the first row was not drawn again";
}

} // namespace
