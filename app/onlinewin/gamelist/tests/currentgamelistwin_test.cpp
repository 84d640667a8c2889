// The lobby's game list pane over a lobby manager that keeps what it sends, in a lobby window:
// the refresh rules of the games handler's news, each from the server's message through the
// manager (a list read anew, a game added while hidden, a removed and a changed game, a room
// entered), the row menu of a member and of an operator, the commands that
// send session actions, and the action trail's "GameList=" texts; the pane's screenshot
// (screenshots/gamelist.png).
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/sessionaction.h"
#include "app/online/records/gameheaderupdate.h"
#include "app/onlinewin/gamelist/currentgamelistwin.h"
#include "app/onlinewin/gamelist/gamelistcontrol.h"
#include "app/onlinewin/gamelist/gamelistitems.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/tests/savedpicture.h"
#include "framework/window/zwinit.h"
#include "platform/controls/popupmenu.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Feeds a game list pane with server messages, menu commands and timer ticks, then checks its
// rows, its row menus and what the manager was asked to send. The pane takes its games from the
// manager's list when it is made, so a test fills that list before MakePane. Later news mostly
// goes in through Dispatch and reaches the rows in one of two ways, with a short batch or with the
// refresh tick; tests call these timers directly or pump messages until they fire. The last group
// of tests partly leaves the window out and works on the pane's item list alone.
constexpr std::int32_t kOwnId = 0;

// The fields follow from the id, so a test can name a game by its id and know its contents: id 3
// gives White3 against Black3, player ids 1003 and 2003, ratings 1503 and 1603.
ClientGameItem Game(std::int32_t id, std::uint16_t word = ClientGameItem::kPlayedGame) {
    ClientGameItem game(id);
    game.name = SString(("White" + std::to_string(id)).c_str());
    game.secondName = SString(("Black" + std::to_string(id)).c_str());
    game.whiteId = 1000 + id;
    game.blackId = 2000 + id;
    game.whiteRating = static_cast<std::uint16_t>(1500 + id);
    game.blackRating = static_cast<std::uint16_t>(1600 + id);
    game.gameWord = word;
    game.gameFlags = ClientGameItem::kClockShown;
    game.clock = ClockParams(3, 2, 0);
    // Start times rise by 60 from one id to the next, so no two games of a test share one.
    game.startTime = static_cast<std::uint32_t>(1797426300 + id * 60);
    game.eventText = SString("Blitz Arena");
    // Game 1 has one viewer, game 6 has six and game 7 has none again; the test of a joining
    // watcher counts on game 1's one.
    game.viewerCount = id % 7;
    return game;
}

// Holds one lobby window, its manager and at most one pane at a time. The local player has rank 3
// unless a test raises it, and the operator entries start at rank 9.
class GameListPaneTest : public ::testing::Test {
protected:
    // The lobby is shown here because a pane inside it can be visible only while its parent is.
    void SetUp() override {
        ZWInit();
        lobby = std::make_unique<LobbyWin>(nullptr);
        lobby->ChangeOutputSizePixel(Size(900, 300));
        lobby->Show();
        manager = std::make_unique<chattest::CapturingManager>(LogonIdentity("Tester"), nullptr);
        manager->GetLocalPlayer()->userId = kOwnId;
        chattest::SetMemberRank(*manager->GetLocalPlayer(), 3);
        lobby->SetLobbyManager(manager.get());
        // The recorder is set on the class, not on one control, and captures this fixture;
        // TearDown has to take it away before the fixture is gone.
        GameListControl::SetActionRecorder(
            [this](const SString& text) { trail.emplace_back(text.GetStr()); });
    }
    // The pane goes first, as it is a child of the lobby window and shows the manager's games.
    void TearDown() override {
        GameListControl::SetActionRecorder(nullptr);
        pane.reset();
        manager.reset();
        lobby.reset();
        // The condition never holds, so this pumps for the full time given and lets messages left
        // by the closed windows be handled before ZWExit.
        ardenix_testing::PumpUntil([] { return false; }, 20);
        ZWExit();
    }
    // Appends straight to the manager's list without telling a pane, so it is meant to run before
    // MakePane. Ids start at 1 again in every call; a test that fills the list twice clears it in
    // between.
    void AddLobbyGames(int count, std::uint16_t word = ClientGameItem::kPlayedGame) {
        for (int k = 1; k <= count; ++k)
            manager->GetGameList()->items.push_back(Game(k, word));
    }
    // Replaces the pane of an earlier call, which lets a test loop over several lobby lists. A
    // pane made with false stays hidden until the test shows it.
    void MakePane(bool shown = true) {
        pane = std::make_unique<CurrentGameListWin>(lobby.get(), SString("Games"));
        pane->SetPosSizePixel(Point(0, 0), Size(900, 300));
        if (shown)
            pane->Show();
    }
    // The server's messages of the room's games, as the manager dispatches them.
    void ListAnew(const std::vector<ClientGameItem>& games) {
        UserDataMessage message(Wire(RoutedType::GameList));
        // The number of games goes first and the games follow one after the other, so the reader
        // knows how many to take.
        message.GetStream().WriteInt(static_cast<std::int32_t>(games.size()));
        for (const ClientGameItem& game : games)
            game.Write(message.GetStream());
        manager->Dispatch(message);
    }
    // Carries a single game with no count before it.
    void NewGame(const ClientGameItem& game) {
        UserDataMessage message(Wire(RoutedType::NewGame));
        game.Write(message.GetStream());
        manager->Dispatch(message);
    }
    // The message holds the id alone; the manager and the pane find the game by it.
    void RemoveGame(std::int32_t gameId) {
        UserDataMessage message(Wire(RoutedType::GameRemoved));
        message.GetStream().WriteInt(gameId);
        manager->Dispatch(message);
    }
    // A spectator joins the game (status 500).
    void WatcherJoins(std::int32_t gameId, std::int32_t userId) {
        SocketsMessage message = RZGameStatusChange(500, gameId, userId).ToMessage();
        manager->Dispatch(message);
    }
    // The lobby's games with one more of the id at the end.
    std::vector<ClientGameItem> LobbyGamesAnd(std::int32_t id) {
        // A copy: the manager's own list stays as it is until the message made from this one is
        // dispatched.
        std::vector<ClientGameItem> games = manager->GetGameList()->items;
        games.push_back(Game(id));
        return games;
    }
    // The rows the pane lists now, which differ from the manager's list while a batch or a refresh
    // is waiting.
    int Rows() { return pane->GetItems().GetItemCount(); }
    // Gives the ids in menu order, so a test can compare the sequence as well as the presence. A
    // null menu reads as no entries.
    static std::vector<int> Items(const RZPopupMenu* menu) {
        std::vector<int> ids;
        for (int k = 0; menu && k < menu->GetMenuItemCount(); ++k)
            ids.push_back(menu->GetMenuItemID(k));
        return ids;
    }
    // Looks through everything sent since the fixture was set up, so the counts hold for the whole
    // test and not for the last command.
    std::vector<SocketsMessage> SessionActions() {
        std::vector<SocketsMessage> actions;
        for (const SocketsMessage& message : manager->sent)
            if (message.subType == SessionAction::kSubType)
                actions.push_back(message);
        return actions;
    }

    // Declared first and therefore destroyed last, after the windows and the manager.
    LobbyTestBed bed;
    std::unique_ptr<LobbyWin> lobby;
    std::unique_ptr<chattest::CapturingManager> manager;
    std::unique_ptr<CurrentGameListWin> pane;
    std::vector<std::string> trail;
};

TEST_F(GameListPaneTest, ThePaneStartsWithACopyOfTheLobbysGamesAndItsTimer) {
    AddLobbyGames(3);
    MakePane();
    EXPECT_EQ(Rows(), 3);
    EXPECT_TRUE(pane->IsRefreshTimerRunning());
    // The list is emptied without a message, so rows that shared it would vanish; the pane's three
    // stay.
    manager->GetGameList()->items.clear();
    EXPECT_EQ(Rows(), 3);
}

// Sixty rows are above the quick refresh limit of 50, so the message leaves a mark and the rows
// change at the refresh timer.
TEST_F(GameListPaneTest, WithSixtyGamesAGameListReadAnewWaitsForTheTick) {
    AddLobbyGames(60);
    MakePane();
    ListAnew(LobbyGamesAnd(61));
    EXPECT_EQ(Rows(), 60);
    EXPECT_TRUE(pane->IsRefreshPending());
    // Called directly, so the test does not wait for the real timer.
    pane->OnRefreshTimer();
    EXPECT_EQ(Rows(), 61);
    EXPECT_FALSE(pane->IsRefreshPending());
}

// Five rows are below the limit, so the same message starts a batch. Here the real timer runs, and
// pumping messages lets it fire.
TEST_F(GameListPaneTest, AShortListReadAnewIsListedWithTheNextBatch) {
    AddLobbyGames(5);
    MakePane();
    ListAnew(LobbyGamesAnd(6));
    EXPECT_TRUE(pane->IsBatchWaiting());
    EXPECT_TRUE(ardenix_testing::PumpUntil([this] { return Rows() == 6; }));
    EXPECT_FALSE(pane->IsBatchWaiting());
}

TEST_F(GameListPaneTest, AGameAddedWhileHiddenIsReadAtTheNextShowingOfAnEmptyList) {
    MakePane(false);
    // In a hidden pane the news sets the pending mark and lists nothing, so the row count stays 0.
    NewGame(Game(9));
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(pane->IsRefreshPending());
    pane->Show();
    // The hook for a showing is called by the test itself; with an empty list and a pending
    // refresh it reads the games at once.
    pane->OnShown();
    EXPECT_EQ(Rows(), 1);
    EXPECT_FALSE(pane->IsRefreshPending());
}

TEST_F(GameListPaneTest, AddedRemovedAndChangedGamesUpdateTheShownList) {
    AddLobbyGames(2);
    MakePane();
    NewGame(Game(3));
    // Run by hand after each piece of news, so the test sees the effect of one change at a time.
    pane->OnBatchTimer();
    EXPECT_EQ(Rows(), 3);
    WatcherJoins(1, 77);
    pane->OnBatchTimer();
    // Looked up by id, as the place of a game in the list may change with a batch.
    const int row = pane->GetItems().RowOfGame(1);
    EXPECT_EQ(std::string(pane->GetItems().GetCellText(row, 5).GetStr()), "2")
        << "game 1's one watcher and the one who joined";
    RemoveGame(2);
    pane->OnBatchTimer();
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(pane->GetItems().RowOfGame(2), -1);
    // Small changes to a shown list go through the batch alone and leave no full refresh behind.
    EXPECT_FALSE(pane->IsRefreshPending());
}

// The server features a listed game and takes the feature back: the pane's copy follows, so
// what the pane's rows open carries the game's highlight as the lobby's list does.
TEST_F(GameListPaneTest, AFeaturedGameIsHighlightedInThePanesCopy) {
    AddLobbyGames(2);
    MakePane();
    // Reads the flag from the pane's own copy of game 2. A game that is not listed counts as not
    // highlighted, so the null from GetGame is never followed.
    const auto highlighted = [this] {
        const ClientGameItem* game = pane->GetItems().GetGame(pane->GetItems().RowOfGame(2));
        return game && (game->gameFlags & ClientGameItem::kHighlighted) != 0;
    };
    // The order matters: 550 sets the highlight first, so that 551 has something to take back.
    for (const std::int32_t code : {550, 551}) {
        SocketsMessage message = RZGameStatusChange(code, 2, 77).ToMessage();
        manager->Dispatch(message);
        pane->OnBatchTimer();
        EXPECT_EQ(highlighted(), code == 550) << "status " << code;
    }
}

// Entering another room empties the shown list with the next batch, however long it was.
TEST_F(GameListPaneTest, EnteringARoomEmptiesTheShownListSoon) {
    AddLobbyGames(60);
    MakePane();
    GroupItem room;
    room.roomId = 12;
    ASSERT_EQ(manager->EnterRoom(room), 1);
    // Sixty rows would make a list read anew wait for the tick. Entering a room takes the batch
    // instead, so the old room's games do not stay up for long.
    EXPECT_EQ(Rows(), 60);
    EXPECT_TRUE(pane->IsBatchWaiting());
    EXPECT_TRUE(ardenix_testing::PumpUntil([this] { return Rows() == 0; }));
}

// A server that sends game after game: the shown list takes them together, a quarter of a
// second after the first, in one listing, however many came.
TEST_F(GameListPaneTest, GamesAddedInARowAreListedTogether) {
    AddLobbyGames(2);
    MakePane();
    // Adds 1000 games to the two there, 1002 in all. The loop pumps no messages of its own, so the
    // batch timer gets no turn between two games.
    for (std::int32_t id = 3; id <= 1002; ++id) {
        NewGame(Game(id));
    }
    EXPECT_EQ(Rows(), 2) << "nothing is listed game by game";
    EXPECT_TRUE(pane->IsBatchWaiting());
    EXPECT_TRUE(ardenix_testing::PumpUntil([this] { return Rows() == 1002; }));
    EXPECT_FALSE(pane->IsBatchWaiting());
}

TEST_F(GameListPaneTest, AMembersMenuHoldsTheEntriesOfTheGameWordOnly) {
    struct Case {
        const char* name;
        std::uint16_t word;
        std::vector<int> expected;
    };
    // The ids stand in menu order. The entries of a played game come before those of an open one
    // when the word has both bits, and the featured and shown bits add nothing for a member.
    const std::vector<Case> cases = {
        {"played", ClientGameItem::kPlayedGame, {1169, 40467, 0, 1173, 1174}},
        {"open", ClientGameItem::kOpenGame, {1169, 40467, 0, 1170, 1171}},
        {"both featured and shown",
         ClientGameItem::kPlayedGame | ClientGameItem::kOpenGame | ClientGameItem::kFeatured |
             ClientGameItem::kShownKind,
         {1169, 40467, 0, 1173, 1174, 1170, 1171}},
    };
    for (const Case& one : cases) {
        // Has to come before MakePane, as the new pane copies the list when it is made.
        manager->GetGameList()->items = {Game(1, one.word)};
        MakePane();
        // With true the row becomes the whole selection; with false, as used further down, it is
        // added to the rows selected already.
        pane->GetListControl().Select(0, true);
        const std::unique_ptr<RZPopupMenu> menu = pane->GetListControl().CreateRowMenu(0);
        EXPECT_EQ(Items(menu.get()), one.expected) << one.name;
    }
}

TEST_F(GameListPaneTest, AnOperatorsMenuOffersTheFeatureEntryCheckedForAFeaturedGame) {
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 10);
    // The word has the featured bit, which is what the check mark on 1172 reflects.
    manager->GetGameList()->items = {Game(1, ClientGameItem::kOpenGame | ClientGameItem::kFeatured |
                                                 ClientGameItem::kShownKind)};
    MakePane();
    pane->GetListControl().Select(0, true);
    const std::unique_ptr<RZPopupMenu> menu = pane->GetListControl().CreateRowMenu(0);
    const std::vector<int> ids = Items(menu.get());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 1230), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 1172), ids.end());
    // The 0 makes GetMenuState look the entry up by its command id and not by its position.
    EXPECT_NE(menu->GetMenuState(1172, 0) & plat::MF_CHECKED, 0u);
}

TEST_F(GameListPaneTest, AnOperatorsMenuOffersTheWatchListForAGameThatIsNotOpen) {
    // Nine is the lowest rank with operator entries; the next test covers eight.
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 9);
    for (const std::uint16_t word : {ClientGameItem::kPlayedGame, ClientGameItem::kOpenGame}) {
        manager->GetGameList()->items = {Game(1, word)};
        MakePane();
        pane->GetListControl().Select(0, true);
        // The menu lives until the end of this statement, which is enough because Items copies the
        // ids out.
        const std::vector<int> ids = Items(pane->GetListControl().CreateRowMenu(0).get());
        const bool offered = std::find(ids.begin(), ids.end(), 1231) != ids.end();
        EXPECT_EQ(offered, word == ClientGameItem::kPlayedGame) << "game word " << word;
    }
}

// Rank 8 is the last without the operator's entries, for an open and a played game alike.
TEST_F(GameListPaneTest, RankEightSeesNoOperatorsEntries) {
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 8);
    for (const std::uint16_t word : {ClientGameItem::kPlayedGame, ClientGameItem::kOpenGame}) {
        // The shown bit is set for both kinds of game, so the missing entries are checked with it
        // as well.
        manager->GetGameList()->items = {Game(1, word | ClientGameItem::kShownKind)};
        MakePane();
        pane->GetListControl().Select(0, true);
        const std::vector<int> ids = Items(pane->GetListControl().CreateRowMenu(0).get());
        for (const int operatorEntry : {1230, 1231, 1172, 1232})
            EXPECT_EQ(std::find(ids.begin(), ids.end(), operatorEntry), ids.end())
                << "game word " << word << ", entry " << operatorEntry;
    }
}

TEST_F(GameListPaneTest, AnOperatorsGameDataEntryFollowsTheFeatureEntryOfAnOpenGame) {
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 9);
    for (const std::uint16_t word : {ClientGameItem::kOpenGame, ClientGameItem::kPlayedGame}) {
        manager->GetGameList()->items = {Game(1, word)};
        MakePane();
        pane->GetListControl().Select(0, true);
        const std::vector<int> ids = Items(pane->GetListControl().CreateRowMenu(0).get());
        const auto feature = std::find(ids.begin(), ids.end(), 1172);
        const bool open = word == ClientGameItem::kOpenGame;
        // Stops the test on a mismatch, so that for an open game the iterator below points at a
        // real entry.
        ASSERT_EQ(feature != ids.end(), open) << word;
        if (open) {
            // The entry after 1172 is read next, so there must be one.
            ASSERT_NE(feature + 1, ids.end());
            EXPECT_EQ(*(feature + 1), 1232);
        }
    }
}

TEST_F(GameListPaneTest, TheGameDataEntrySendsTheEditedHeaderOnlyWhenConfirmed) {
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 9);
    // An id other than the fixture's 0, so that the check of the sent message shows it carries the
    // local player's id.
    manager->GetLocalPlayer()->userId = 77;
    AddLobbyGames(2, ClientGameItem::kOpenGame);
    MakePane();
    // Collects the header updates sent so far. It is called again after every step, so the count
    // must stay at 0 until the confirmed one.
    const auto headers = [&] {
        std::vector<SocketsMessage> found;
        for (const SocketsMessage& message : manager->sent)
            if (message.subType == GameHeaderUpdate::kSubType)
                found.push_back(message);
        return found;
    };
    // Without a dialog installed the entry does nothing.
    pane->GetListControl().Select(1, true);
    // The command counts as handled even when there is nothing to open.
    EXPECT_TRUE(pane->ProcessMenuCommand(GameListControl::kCmdEditHeader));
    EXPECT_TRUE(headers().empty());

    bool confirm = false;
    std::int32_t edited = -1;
    // The editor is set on the class and captures locals of this test by reference, so it is taken
    // away again below, before they go out of scope.
    GameListControl::SetHeaderEditor([&](const ClientGameItem& game, GameHeaderUpdate& update) {
        edited = game.gameId;
        // The round is changed on a cancelled call too, which shows that the returned value, and
        // not a changed update, decides whether it is sent.
        update.SetRound(7);
        return confirm;
    });
    // Read from the pane and not assumed, so the test does not depend on how the rows are ordered.
    const std::int32_t chosen = pane->GetItems().GetGame(1)->gameId;
    pane->ProcessMenuCommand(GameListControl::kCmdEditHeader);
    EXPECT_EQ(edited, chosen);
    EXPECT_TRUE(headers().empty()) << "cancelled";
    confirm = true;
    pane->ProcessMenuCommand(GameListControl::kCmdEditHeader);
    GameListControl::SetHeaderEditor(nullptr);
    const std::vector<SocketsMessage> sent = headers();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userId, 77);
    EXPECT_EQ(sent[0].value, 1);
    // A copy, because reading the payload needs a message that may be changed and the collected
    // ones are const.
    SocketsMessage copy = sent[0];
    DataBuffer& payload = copy.GetReadStream();
    // The payload begins with the game's id, followed by a word equal to kRound, as the round was
    // the one value set.
    EXPECT_EQ(payload.ReadInt(), chosen);
    EXPECT_EQ(static_cast<std::uint32_t>(payload.ReadInt()), GameHeaderUpdate::kRound);
}

TEST_F(GameListPaneTest, WithTwoGamesSelectedAMemberSendsSessionAction12ForTheSelectedRow) {
    AddLobbyGames(3, ClientGameItem::kOpenGame);
    MakePane();
    pane->GetListControl().Select(1, true);
    // Adds a second row to the selection. Still one action goes out, for the game of row 1
    // selected first.
    pane->GetListControl().Select(2, false);
    const std::int32_t first = pane->GetItems().GetGame(1)->gameId;
    // Rank 3 matters here: for an operator the same command opens watch sessions and sends no
    // action, as a later test shows.
    EXPECT_TRUE(pane->ProcessMenuCommand(GameListControl::kCmdAction12));
    const std::vector<SocketsMessage> actions = SessionActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].aux2, first);
    EXPECT_EQ(actions[0].value, 1);
    SessionAction read;
    SocketsMessage copy = actions[0];
    ASSERT_TRUE(read.Read(copy));
    EXPECT_EQ(static_cast<int>(read.actionType), 12);
}

TEST_F(GameListPaneTest, TheFeatureCommandSendsAction15Or16ByTheGameWord) {
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 10);
    manager->GetGameList()->items = {
        Game(1, ClientGameItem::kOpenGame),
        Game(2, ClientGameItem::kOpenGame | ClientGameItem::kFeatured)};
    MakePane();
    // The command runs once on the plain open game and once on the featured one, with one row
    // selected each time.
    for (int row = 0; row < 2; ++row) {
        pane->GetListControl().Select(row, true);
        pane->ProcessMenuCommand(GameListControl::kCmdFeature);
    }
    const std::vector<SocketsMessage> actions = SessionActions();
    ASSERT_EQ(actions.size(), 2u);
    std::vector<int> types;
    for (SocketsMessage copy : actions) {
        SessionAction read;
        ASSERT_TRUE(read.Read(copy));
        types.push_back(static_cast<int>(read.actionType));
    }
    // Sorted so that the comparison needs no assumption about which game stands in row 0.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int>{15, 16}));
}

// The publishing point settings are asked for by routed 460 with the game's name, and only for
// a game whose word has the shown bit.
TEST_F(GameListPaneTest, ThePublishingPointEntryAsksForAShownGamesPointByItsName) {
    manager->GetGameList()->items = {
        Game(1, ClientGameItem::kOpenGame),
        Game(2, ClientGameItem::kOpenGame | ClientGameItem::kShownKind)};
    MakePane();
    // Both rows get the command, so a single request in the end means the game without the shown
    // bit asked for nothing.
    for (int row = 0; row < 2; ++row) {
        pane->GetListControl().Select(row, true);
        pane->ProcessMenuCommand(GameListControl::kCmdPublishingPoint);
    }
    std::vector<SocketsMessage> requests;
    for (const SocketsMessage& message : manager->sent)
        if (message.type == 1000 && message.subType == 460)
            requests.push_back(message);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].userId, kOwnId);
    EXPECT_EQ(requests[0].value, 1);
    SString name;
    ASSERT_TRUE(requests[0].GetReadStream().ReadString(name, 100));
    EXPECT_EQ(std::string(name.GetStr()), "White2");
}

TEST_F(GameListPaneTest, EveryCommandFirstRecordsItsNumberAlsoTheListsOwn) {
    // The pane has no games and no selection, so the commands have no game to act on; their
    // numbers are recorded all the same.
    MakePane();
    pane->ProcessMenuCommand(GameListControl::kCmdAction13);
    pane->ProcessMenuCommand(1004);
    EXPECT_EQ(trail, (std::vector<std::string>{"GameList=1171", "GameList=1004"}));
    EXPECT_TRUE(SessionActions().empty());
}

TEST_F(GameListPaneTest, ADoubleClickRunsTheWatchCommand) {
    AddLobbyGames(2);
    MakePane();
    pane->GetListControl().Select(0, true);
    // Goes in at the item list, as a double click on a row would, and must come out as command
    // 1169, the first entry of the row menu.
    pane->GetItems().OnDoubleClick(0);
    EXPECT_EQ(trail, std::vector<std::string>{"GameList=1169"});
}

TEST_F(GameListPaneTest, RefreshKeepsTheSelectedGameSelected) {
    AddLobbyGames(4);
    MakePane();
    pane->GetListControl().SetSortColumn(0);
    pane->GetListControl().Select(pane->GetItems().RowOfGame(3), true);
    std::vector<ClientGameItem> games = manager->GetGameList()->items;
    // A game put in front may move the others to new rows, so the selection has to be carried over
    // by game and not by row number.
    games.insert(games.begin(), Game(0));
    ListAnew(games);
    // Called directly, so the new list is taken without waiting for the batch.
    pane->Refresh();
    const std::vector<std::int32_t>& selected = pane->GetListControl().GetSelection();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(pane->GetItems().GetGame(selected[0])->gameId, 3);
}

TEST_F(GameListPaneTest, ScreenshotShowsARowPerGameAndNothingBelow) {
    constexpr int kGames = 8;
    // Makes a new pane on every call, which copies the manager's list as it is then. That is why
    // the empty picture is taken before the games are added.
    const auto picture = [this](const char* name) {
        MakePane();
        pane->Refresh();
        // The picture is taken only after the control has laid out its last row; with no rows
        // there is no rectangle to wait for.
        EXPECT_TRUE(ardenix_testing::PumpUntil([this] {
            return !pane->IsRefreshPending() &&
                   (Rows() == 0 || pane->GetListControl().GetItemRect(Rows() - 1).GetHeight() > 0);
        })) << "the list control takes the pane's games";
        return SavedPicture(pane->GetListControl().GetHWND(), name);
    };
    const SavedPicture empty = picture("gamelist-empty.png");
    AddLobbyGames(kGames);
    // Different kinds of game, a result, a round and an opening word vary what the rows have to
    // draw.
    manager->GetGameList()->items[2].gameWord = ClientGameItem::kOpenGame;
    manager->GetGameList()->items[3].gameWord = ClientGameItem::kShownKind;
    manager->GetGameList()->items[4].result = 2;
    manager->GetGameList()->items[5].roundNumber = 4;
    // 243 times 128 is 31104, which fits the 16 bits of the field.
    manager->GetGameList()->items[5].ecoWord = static_cast<std::uint16_t>((242 + 1) * 128);
    const SavedPicture games = picture("gamelist.png");
    ASSERT_EQ(Rows(), kGames);
    // Index 8 is one past the last row, and a row that does not exist has a rectangle without
    // height.
    EXPECT_EQ(pane->GetListControl().GetItemRect(kGames).GetHeight(), 0) << "no ninth row";

    // Each game's row shows text on its background (the colour of its first pixel) where the
    // empty list shows nothing; the band of a ninth row stays as the empty list's.
    const CRectangle first = pane->GetListControl().GetItemRect(0);
    // Taken from two row tops, so space between rows would be counted too. Tops of 20 and 38 would
    // give 18, and row 3 would start at 74.
    const int pitch = pane->GetListControl().GetItemRect(1).Top() - first.Top();
    // With a pitch of 0 all bands would be empty and the pixel checks below would compare nothing.
    ASSERT_GT(pitch, 0);
    // Runs one step past the games: rows 0 to 7 take the first branch, and row 8, the band below
    // the last game, takes the second.
    for (int row = 0; row <= kGames; ++row) {
        const int top = first.Top() + row * pitch;
        const int bottom = top + pitch;
        const plat::COLORREF background = games.At(first.Left() + 1, top + 1);
        if (row < kGames) {
            EXPECT_GT(games.Ink(background, first.Left(), top, first.Right(), bottom), 50)
                << "game " << row + 1 << "'s row shows its texts";
            EXPECT_EQ(empty.Ink(empty.At(first.Left() + 1, top + 1), first.Left(), top,
                                first.Right(), bottom),
                      0)
                << "the empty list shows no text at row " << row + 1;
        } else {
            EXPECT_EQ(games.Differing(empty, first.Left(), top, first.Right(), bottom), 0)
                << "nothing is drawn below the last game";
        }
    }
}

// Up to 49 rows a list read anew or an ended game is listed with the next batch; from 50 rows
// it waits for the refresh tick, as it does in a hidden pane.
TEST_F(GameListPaneTest, FromFiftyRowsAListReadAnewOrAnEndedGameWaitsForTheTick) {
    struct Case {
        const char* name;
        int rows;
        bool shown;
        bool ended;
        bool batched;
    };
    // The limits come from the pane's constant, so the cases stay on both sides of it: one row
    // fewer is batched, the limit itself waits. The last case is short but hidden, and hidden
    // wins.
    const Case cases[] = {
        {"49 rows, read anew", CurrentGameListWin::kQuickRefreshRows - 1, true, false, true},
        {"50 rows, read anew", CurrentGameListWin::kQuickRefreshRows, true, false, false},
        {"49 rows, a game ended", CurrentGameListWin::kQuickRefreshRows - 1, true, true, true},
        {"50 rows, a game ended", CurrentGameListWin::kQuickRefreshRows, true, true, false},
        {"hidden, a game ended", 5, false, true, false},
    };
    for (const Case& c : cases) {
        // The old pane goes before the list is changed, and the list is cleared because
        // AddLobbyGames would append ids from 1 again.
        pane.reset();
        manager->GetGameList()->items.clear();
        AddLobbyGames(c.rows);
        MakePane(c.shown);
        if (c.ended) {
            ClientGameItem ended = Game(1);
            // Game 1 was listed with one viewer, so the ended game differs from the pane's copy.
            ended.viewerCount = 6;
            pane->OnGameEnded(ended);
        } else {
            ListAnew(LobbyGamesAnd(c.rows + 1));
        }
        // In every case exactly one of the two marks is set, never both and never neither.
        EXPECT_EQ(pane->IsBatchWaiting(), c.batched) << c.name;
        EXPECT_EQ(pane->IsRefreshPending(), !c.batched) << c.name;
    }
}

TEST_F(GameListPaneTest, ARefreshKeepsTheSortColumnAndItsDirection) {
    AddLobbyGames(3);
    MakePane();
    // Reads the ids off the rows as they are displayed, not from the list of games underneath.
    const auto order = [this] {
        std::vector<std::int32_t> ids;
        for (int row = 0; row < Rows(); ++row)
            ids.push_back(static_cast<const GameListRow*>(pane->GetItems().GetItem(row))->gameId);
        return ids;
    };
    for (const bool descending : {false, true}) {
        pane->GetListControl().SetSortColumn(0);
        // Set after the column is chosen, so the pass does not rely on the direction that choosing
        // it leaves behind.
        pane->GetItems().SetSortDescending(0, descending);
        pane->GetListControl().Resort();
        const std::vector<std::int32_t> sorted =
            descending ? std::vector<std::int32_t>{3, 2, 1} : std::vector<std::int32_t>{1, 2, 3};
        // Checked before the refresh as well, so that the order to be kept is known to be there.
        ASSERT_EQ(order(), sorted) << descending;
        pane->Refresh();
        EXPECT_EQ(order(), sorted) << "after a refresh, descending " << descending;
        EXPECT_EQ(pane->GetItems().IsSortDescending(0), descending);
    }
}

// A refresh brings the selected row back into view only where it was in view before.
TEST_F(GameListPaneTest, ARefreshScrollsToTheSelectionOnlyWhereItWasShown) {
    AddLobbyGames(60);
    MakePane();
    GameListControl& list = pane->GetListControl();
    list.Select(0, true);
    list.EnsureVisible(59);
    // Row 0 must have left the view first; otherwise the unchanged top row would say nothing about
    // the selection.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&list] { return !list.IsItemVisible(0); }));
    const int top = list.GetTopIndex();
    pane->Refresh();
    EXPECT_EQ(list.GetTopIndex(), top) << "scrolled away from the selection, the list stays";
    list.Select(30, true);
    list.EnsureVisible(30);
    pane->Refresh();
    EXPECT_TRUE(list.IsItemVisible(30));
    // Without a selection a refresh has nothing to restore and must not select a row of its own.
    list.ClearSelection();
    pane->Refresh();
    EXPECT_TRUE(list.GetSelection().empty());
}

// A selected game shown before a refresh is shown after it, also where new games push it down.
TEST_F(GameListPaneTest, ARefreshFollowsAShownSelectionThatMoves) {
    AddLobbyGames(60);
    MakePane();
    GameListControl& list = pane->GetListControl();
    list.Select(0, true);
    ASSERT_TRUE(list.IsItemVisible(0));
    std::vector<ClientGameItem> games;
    // Forty new games go in front of the sixty old ones, so game 1 moves from row 0 to row 40.
    for (std::int32_t id = 101; id <= 140; ++id)
        games.push_back(Game(id));
    for (const ClientGameItem& game : manager->GetGameList()->items)
        games.push_back(game);
    ListAnew(games);
    // Sixty rows make the new list wait for the tick, so the refresh is run by hand.
    pane->Refresh();
    const int moved = pane->GetItems().RowOfGame(1);
    ASSERT_EQ(moved, 40);
    ASSERT_EQ(list.GetSelection(), std::vector<std::int32_t>{moved});
    EXPECT_TRUE(list.IsItemVisible(moved));
}

TEST_F(GameListPaneTest, AColumnsMenuEntryReachesTheList) {
    AddLobbyGames(2);
    MakePane();
    ItemListControl& list = pane->GetListControl();
    // The state is read first and compared after, so the test holds whether column 2 starts
    // visible or not.
    const bool shown = list.GetColumnStates().IsVisible(2);
    // The column is coded as an offset from kColumnCommand, and the pane has to pass the command
    // on to its list.
    EXPECT_TRUE(pane->ProcessMenuCommand(ItemList::kColumnCommand + 2));
    EXPECT_NE(list.GetColumnStates().IsVisible(2), shown) << "the column's menu entry toggles it";
}

TEST(GameListItemsTest, RowsAndGamesAreFoundOnlyInsideTheList) {
    GameListItems items;
    for (const std::int32_t id : {4, 7})
        items.GetGames().items.push_back(Game(id));
    // Rows are made from the games in a step of their own; games pushed in are not found by row
    // before it.
    items.RebuildRows();
    EXPECT_EQ(items.GetGame(-1), nullptr);
    ASSERT_NE(items.GetGame(1), nullptr);
    EXPECT_EQ(items.GetGame(1)->gameId, 7);
    // Two games give rows 0 and 1, so 2 is the first index outside, and both lookups answer null
    // there as they do for -1.
    EXPECT_EQ(items.GetGame(2), nullptr);
    EXPECT_EQ(items.RowOfGame(4), 0);
    EXPECT_EQ(items.RowOfGame(7), 1);
    EXPECT_EQ(items.RowOfGame(5), -1);
    EXPECT_EQ(items.GetItem(-1), nullptr);
    EXPECT_EQ(items.GetItem(2), nullptr);
    ASSERT_NE(items.GetItem(1), nullptr);
    EXPECT_EQ(static_cast<GameListRow*>(items.GetItem(1))->gameId, 7);
}

TEST(GameListItemsTest, SortingTakesEachColumnAndAToggleTurnsTheOrder) {
    GameListItems items;
    for (const std::int32_t id : {2, 3, 1})
        items.GetGames().items.push_back(Game(id));
    items.RebuildRows();
    const auto ids = [&items] {
        std::vector<std::int32_t> order;
        for (int row = 0; row < items.GetItemCount(); ++row)
            order.push_back(static_cast<GameListRow*>(items.GetItem(row))->gameId);
        return order;
    };
    // Columns run from 0 to kColumns - 1. An index outside is refused with false and leaves the
    // rows in the order they were added.
    EXPECT_FALSE(items.Sort(-1, false));
    EXPECT_FALSE(items.Sort(GameItemList::kColumns, false));
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{2, 3, 1})) << "no column, no change";
    // Fixes the starting direction, since the second argument of Sort turns the direction kept for
    // the column: false sorts 1, 2, 3 and true turns it to 3, 2, 1.
    items.SetSortDescending(0, false);
    EXPECT_TRUE(items.Sort(0, false));
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(items.Sort(0, true));
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_TRUE(items.Sort(GameItemList::kColumns - 1, false));
}
TEST_F(GameListPaneTest, OpenWatchesTheRowsGameAndAnOperatorsAction12TheSelectedNotYetWatched) {
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 9);
    AddLobbyGames(3, ClientGameItem::kOpenGame);
    MakePane();
    LobbySessionAssistant& sessions = *manager->GetSessionAssistant();
    GameListControl& list = pane->GetListControl();
    list.Select(0, true);
    EXPECT_TRUE(pane->ProcessMenuCommand(GameListControl::kCmdOpen));
    ASSERT_EQ(sessions.CountWatchSessions(), 1);
    // Adds row 1 to row 0, whose game is being watched already.
    list.Select(1, false);
    ASSERT_EQ(list.GetSelection().size(), 2u);
    EXPECT_TRUE(pane->ProcessMenuCommand(GameListControl::kCmdAction12));
    // One session from the open command and one for row 1 make 2; opening both selected games
    // again would make 3.
    EXPECT_EQ(sessions.CountWatchSessions(), 2) << "the game watched already is not opened again";
    EXPECT_TRUE(SessionActions().empty()) << "an operator's action 12 sends no session action";
}

} // namespace
