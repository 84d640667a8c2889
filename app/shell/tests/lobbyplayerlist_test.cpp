// The lobby frame's player list on a headless window: copies of the room's players in the
// order friends first, then by rating, foes last; each row's rank picture; the connection
// column drawn as a bar; lobby events refilling the list once for a burst of them; pictured in
// screenshots/lobbyplayerlist.png.
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbyevent.h"
#include "app/online/models/playeritemlist.h"
#include "app/shell/frames/lobbyplayerlist.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/imagecodec.h"
#include "platform/window/imagelist.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// One player of the room, as SetUp turns it into a PlayerItem. A null mark leaves the friend
// marker unset; "Friend" picks one catalog text and any other mark the foe's.
struct Listed {
    const char* name;
    std::int32_t id;
    std::int16_t rank;
    std::int16_t extra;
    std::int32_t rating;
    std::uint16_t connection;
    const char* mark; // catalog text of the mark, or null
};

class LobbyPlayerListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalogs come first, because GetMessageText below reads the marker texts from them.
        SetProgramMessageManager(&messages);
        ZWInit();
        feedback = std::make_unique<FeedBackManager>();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(700, 220));
        host->Show();
        // The rows are out of the expected order on purpose: Grimbald has the highest rating,
        // 2450, yet must come last as a foe, and Fenna the lowest, 1480, yet must come first as a
        // friend.
        const Listed room[] = {
            {"Orlanda", 2, 5, 0, 2310, 0x0A10, nullptr},
            {"Grimbald", 3, 4, 0, 2450, 0x2840, "Foe"},
            {"Fenna", 1, 2, 0x1, 1480, 0x0305, "Friend"},
            {"Vesna", 7, 3, 0x40, 1795, 0x0304, nullptr},
            {"Ramon", 8, 9, 0, 1700, 0xFF90, nullptr},
        };
        for (const Listed& one : room) {
            auto player = std::make_unique<PlayerItem>(one.id, SString(one.name));
            player->data.rank = MemberRank(one.rank, one.extra);
            // The order of the rows rests on this value. In the second test Grimbald, once
            // unmarked, passes Orlanda with 2450 against 2310 although Orlanda was appended first.
            player->data.ratings.Set(2, one.rating);
            player->data.geoPosition = {48.0 + one.id, 9.0, 53};
            player->connection = one.connection;
            if (one.mark)
                player->friendMarker =
                    GetMessageText(std::string(one.mark) == "Friend" ? 2084 : 2085);
            // The source takes over the player here, so the local pointer is empty afterwards and
            // later changes go through source.FindById.
            source.Append(std::move(player));
        }
        control = std::make_unique<LobbyPlayerListControl>(host.get());
        control->SetPosSizePixel(Point(0, 0), Size(700, 220));
        // The source is complete before the control gets it. The first test reads the rows without
        // pumping messages, so this call alone has to fill the list.
        control->SetSource(&source);
    }
    void TearDown() override {
        // The control goes before the host window it was created on, and both go while the
        // feedback manager and the catalogs still exist.
        control.reset();
        host.reset();
        // The condition never holds, so this handles messages for the whole given time and lets
        // work left by the closed windows run before ZWExit.
        ardenix_testing::PumpUntil([] { return false; }, 20);
        feedback.reset();
        ZWExit();
        // The catalog object is a member of the fixture, so the global pointer to it has to be
        // cleared before the fixture dies.
        SetProgramMessageManager(nullptr);
    }
    // Reads the control's own items, not the source, so the result is the order shown, with one
    // space between names.
    std::string Names() {
        std::string names;
        const PlayerItemList& players = control->GetItems().GetPlayers();
        for (std::int32_t row = 0; row < players.GetCount(); ++row)
            names += (row ? " " : "") + std::string(players.GetItem(row)->GetName().GetStr());
        return names;
    }

    ProgramMessageManager messages{0};
    AppEventBus bus;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<Window> host;
    PlayerItemList source;
    std::unique_ptr<LobbyPlayerListControl> control;
};

TEST_F(LobbyPlayerListTest, FriendsComeFirstThenRatingsWithTheirRankPictures) {
    // Orlanda, Vesna and Ramon follow by falling rating: 2310, 1795, 1700.
    EXPECT_EQ(Names(), "Fenna Orlanda Vesna Ramon Grimbald");
    EXPECT_EQ(control->GetSortColumn(), LobbyPlayerListControl::kStartColumn);
    ASSERT_NE(control->GetSmallImages(), nullptr);
    // With 23 pictures the last valid index is 22, the one expected for Vesna below.
    EXPECT_EQ(control->GetSmallImages()->GetImageCount(), 23);
    // A knight with a plus mark, the helper, a plain system operator.
    EXPECT_EQ(control->GetItemImage(0), 2 + 11);
    // Vesna has rank 3, but her extra value 0x40 decides the picture; Ramon's extra value is 0, so
    // his rank 9 is the index itself.
    EXPECT_EQ(control->GetItemImage(2), 22);
    EXPECT_EQ(control->GetItemImage(3), 9);
    EXPECT_TRUE(control->GetItems().IsColumnCustomDrawn(LobbyPlayerItems::kConnectionColumn));
    EXPECT_EQ(std::string(control->GetItems().GetColumnTitle(1).GetStr()),
              std::string(GetMessageText(1952).GetStr()));

    // Gives the window time to paint before its picture is saved.
    ardenix_testing::PumpUntil([] { return false; }, 50);
    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/lobbyplayerlist.png";
    ASSERT_TRUE(plat::SaveWindowImage(control->GetHWND(), path));
}

// A burst of player events refills the list once, after a short delay; events of other
// kinds do nothing.
TEST_F(LobbyPlayerListTest, ABurstOfPlayerEventsRefillsOnce) {
    // Changes only the source. The control keeps its copy of Grimbald with the old marker until a
    // refill.
    source.FindById(3)->friendMarker = SString();
    LobbyEvent other(LobbyEvent::kChallengesChanged, 0);
    BroadcastAppEvent(other);
    EXPECT_FALSE(control->IsRefreshPending());
    for (int k = 0; k < 50; ++k) {
        LobbyEvent refreshed(LobbyEvent::kPlayerRefreshed, source.FindById(3), 0);
        BroadcastAppEvent(refreshed);
    }
    EXPECT_TRUE(control->IsRefreshPending());
    // No messages have been handled since the burst, so the delayed refill cannot have run yet.
    EXPECT_EQ(Names(), "Fenna Orlanda Vesna Ramon Grimbald") << "not yet";
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return !control->IsRefreshPending(); }));
    EXPECT_EQ(Names(), "Fenna Grimbald Orlanda Vesna Ramon");
}

} // namespace
