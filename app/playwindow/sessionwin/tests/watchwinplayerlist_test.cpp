// The observer list's menu and commands: the chairman's entries only for the chairman, the
// focus offer only with one selected row and never to the user himself, "Kick Out" only when
// the session allows it, and invitations, dismissals and kicks without the user's own row.
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/sessionaction.h"
#include "app/online/models/sessionhost.h"
#include "app/playwindow/sessionwin/watchwinplayerlistcontrol.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kOwnId = 41;

// The room of the test and the session actions sent.
class RoomHost : public SessionHost {
public:
    RoomHost() {
        for (const std::int32_t id : {kOwnId, 52, 53})
            players[id] = std::make_unique<PlayerItem>(id, SString("p") + SString(int(id)));
    }
    int Send(const SocketsMessage& message, std::int32_t) override {
        SocketsMessage copy = message;
        SessionAction action;
        if (action.Read(copy))
            actions.push_back({static_cast<int>(action.actionType), action.value3});
        return 1;
    }
    std::int32_t GetOwnId() const override { return kOwnId; }
    SString GetOwnName() const override { return "p41"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int) const override { return true; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t id) const override {
        auto found = players.find(id);
        return found == players.end() ? nullptr : found->second.get();
    }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return false; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t, std::int32_t, std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    struct Sent {
        int type;
        std::int32_t target;
        bool operator==(const Sent& other) const = default;
    };
    std::vector<Sent> actions;
    std::map<std::int32_t, std::unique_ptr<PlayerItem>> players;
};

std::vector<int> Ids(RZPopupMenu& menu) {
    std::vector<int> ids;
    for (int k = 0; k < menu.GetMenuItemCount(); ++k)
        if (const int id = static_cast<int>(menu.GetMenuItemID(k)); id > 0)
            ids.push_back(id);
    return ids;
}

class ObserverMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        parent = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        parent->ChangeOutputSizePixel(Size(400, 300));
    }
    void TearDown() override {
        list.reset();
        session.reset();
        parent.reset();
        ZWExit();
    }
    void Open(bool chairman, std::uint32_t flags) {
        RZStartGameData start;
        start.sessionId = 3301;
        start.flags = flags;
        session = std::make_unique<GameSession>(&host, &start, chairman);
        for (const std::int32_t id : {kOwnId, 52, 53})
            session->AddObserver(id);
        list = std::make_unique<WatchWinPlayerListControl>(parent.get(), session.get());
        list->SetPosSizePixel(Point(0, 0), Size(400, 300));
        list->Resort();
    }
    int RowOf(std::int32_t id) {
        for (int row = 0; row < 3; ++row)
            if (const auto* player = dynamic_cast<const PlayerItem*>(list->GetItems().GetItem(row));
                player && player->userId == id)
                return row;
        return -1;
    }

    LobbyTestBed bed;
    RoomHost host;
    std::unique_ptr<Window> parent;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<WatchWinPlayerListControl> list;
};

TEST_F(ObserverMenuTest, ANonChairmanGetsOnlyThePlayerEntries) {
    Open(false, GameSession::kKickAllowedFlag);
    list->Select(RowOf(52), true);
    auto menu = list->BuildMenu();
    EXPECT_EQ(Ids(*menu), (std::vector<int>{1023, 1021, 1142}));
    EXPECT_EQ(menu->subMenuCount, 1) << "the player's submenu";
}

TEST_F(ObserverMenuTest, TheChairmansEntriesFollowTheSelectionAndTheKickRule) {
    Open(true, 0);
    list->Select(RowOf(52), true);
    EXPECT_EQ(Ids(*list->BuildMenu()), (std::vector<int>{1017, 1018, 1019, 1023, 1021, 1142}));
    list->SelectAll();
    EXPECT_EQ(Ids(*list->BuildMenu()), (std::vector<int>{1018, 1019, 1023, 1021, 1142}))
        << "no focus offer to several rows; no kick without the start data's leave";
    session.reset();
    Open(true, GameSession::kKickAllowedFlag);
    list->SelectAll();
    EXPECT_EQ(Ids(*list->BuildMenu()), (std::vector<int>{1018, 1019, 1020, 1023, 1021, 1142}));
}

TEST_F(ObserverMenuTest, TheCommandsSkipTheUsersOwnRow) {
    Open(true, GameSession::kKickAllowedFlag);
    list->Select(RowOf(kOwnId), true);
    EXPECT_TRUE(list->OnCommand(WatchWinPlayerListControl::kOfferFocus));
    EXPECT_TRUE(host.actions.empty()) << "no focus offer to oneself";
    list->Select(RowOf(53), true);
    list->OnCommand(WatchWinPlayerListControl::kOfferFocus);
    list->SelectAll();
    EXPECT_EQ(list->GetSelectedIds().size(), 2u);
    list->OnCommand(WatchWinPlayerListControl::kKick);
    ASSERT_EQ(host.actions.size(), 3u);
    EXPECT_EQ(host.actions[0], (RoomHost::Sent{9, 53}));
    EXPECT_EQ(host.actions[1].type, 14);
    EXPECT_EQ(host.actions[2].type, 14);
    EXPECT_NE(host.actions[1].target, kOwnId);
    EXPECT_NE(host.actions[2].target, kOwnId);
    EXPECT_FALSE(list->OnCommand(4000));
}

} // namespace
